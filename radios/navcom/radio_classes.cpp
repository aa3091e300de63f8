/*
 * Constructs the radio objects of both gauges, loading their face images and setting the variant
 * DrawFace branches on.
 */
#include "radios/navcom/zc310.h"

namespace zc310 {

ZC310::ZC310(ModuleState& state) : RadioOf(state, kRadioSteps) {
  variant = VariantVC;
  navcom::LoadFaceImages(faceImages, kFaceImageIds, kFaceImageCount, state.core.moduleInstance);
}

// Runs after the base constructor, so it replaces VariantVC.
ZC3102D::ZC3102D(ModuleState& state) : ZC310(state) { variant = Variant2D; }

}  // namespace zc310
