/*
 * Builds both radio objects on one shared ModuleState and step table; only the 2D one loads face
 * images.
 */
#include "radios/navcom_cdi/zc310a.h"

namespace zc310a {

ZC310A::ZC310A(ModuleState& state) : NavComCdiRadio(state, kRadioSteps) { variant = VariantVC; }

ZC310A2D::ZC310A2D(ModuleState& state) : NavComCdiRadio(state, kRadioSteps) {
  variant = Variant2D;
  navcom::LoadFaceImages(faceImages, kFaceImageIds, kFaceImageCount, state.core.moduleInstance);
}

}  // namespace zc310a
