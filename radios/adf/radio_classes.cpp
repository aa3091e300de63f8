/*
 * Builds the two gauges' radio objects. The shared base makes the fonts and text formats once from
 * the module core; each derived constructor then sets its variant, and the 2D one also loads the
 * face images.
 */
#include "framework/fonts.h"
#include "radios/adf/zr40.h"

namespace zr40 {

AdfRadio::AdfRadio(ModuleState& state)
    : ZX(state.core, kRadioSteps),
      state(state),
      segmentFontVC(framework::MakeFont(state.core, "LCD714QV155", 58.0f)),
      segmentFont2D(framework::MakeFont(state.core, "LCD714QV155", 28.0f)),
      labelFont2D(framework::MakeFont(state.core, "Arial", 9.0f)),
      labelFont18(framework::MakeFont(state.core, "Arial", 18.0f)),
      labelFontVC(framework::MakeFont(state.core, "Arial", 19.0f)),
      formats(framework::CreateStringFormats()) {}

AdfRadio::~AdfRadio() { StopRenderThread(); }

// The variant is a member inherited from the framework's base, so it is assigned in the body, not
// in the initialiser list.
ZR40::ZR40(ModuleState& state) : AdfRadio(state) { variant = VariantVC; }

ZR402D::ZR402D(ModuleState& state) : AdfRadio(state) {
  variant = Variant2D;
  // A failed load leaves its image empty; the face draws without it.
  for (int i = 0; i < kFaceImageCount; ++i)
    faceImages[i].LoadPng(kFaceImageIds[i], state.core.moduleInstance);
}

}  // namespace zr40
