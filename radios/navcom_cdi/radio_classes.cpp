#include "framework/fonts.h"
#include "radios/navcom_cdi/zc310a.h"

namespace zc310a {

NavComCdiRadio::NavComCdiRadio(ModuleState& state)
    : ZX(state.core, kRadioSteps),
      state(state),
      segmentFontVC(framework::MakeFont(state.core, "LCD714QV155", 58.0f)),
      segmentFont2D(framework::MakeFont(state.core, "LCD714QV155", 28.0f)),
      labelFontVC(framework::MakeFont(state.core, "Arial", 19.0f)),
      labelFont2D(framework::MakeFont(state.core, "Arial", 9.0f)),
      labelFont18(framework::MakeFont(state.core, "Arial", 18.0f)),
      formats(framework::CreateStringFormats()) {}

NavComCdiRadio::~NavComCdiRadio() { StopRenderThread(); }

ZC310A::ZC310A(ModuleState& state) : NavComCdiRadio(state) { variant = VariantVC; }

ZC310A2D::ZC310A2D(ModuleState& state) : NavComCdiRadio(state) {
  variant = Variant2D;
  // A failed load leaves its image empty; the face draws without it.
  for (int i = 0; i < kFaceImageCount; ++i)
    faceImages[i].LoadPng(kFaceImageIds[i], state.core.moduleInstance);
}

}  // namespace zc310a
