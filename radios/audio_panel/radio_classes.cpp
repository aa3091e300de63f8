/*
 * Builds the radio objects of both gauges on one shared base, which hands the frame the common
 * step table and makes the fonts; each derived constructor then sets its variant, and the 2D one
 * also loads its images and makes its lamp paths.
 */
#include "framework/fonts.h"
#include "radios/audio_panel/za50.h"

namespace za50 {

AudioPanelRadio::AudioPanelRadio(ModuleState& state)
    : ZX(state.core, kRadioSteps),
      state(state),
      labelFont9(framework::MakeFont(state.core, "Arial", 9.0f)),
      labelFont18(framework::MakeFont(state.core, "Arial", 18.0f)),
      labelFont19(framework::MakeFont(state.core, "Arial", 19.0f)),
      segmentFont58(framework::MakeFont(state.core, "LCD714QV155", 58.0f)),
      segmentFont28(framework::MakeFont(state.core, "LCD714QV155", 28.0f)) {}

AudioPanelRadio::~AudioPanelRadio() { StopRenderThread(); }

// The variant is set only after the base constructor has finished.
ZA50::ZA50(ModuleState& state) : AudioPanelRadio(state) { variant = VariantVC; }

ZA502D::ZA502D(ModuleState& state) : AudioPanelRadio(state) {
  variant = Variant2D;
  // A failed load leaves its image empty; the face draws without it.
  for (int i = 0; i < kFaceImageCount; ++i)
    faceImages[i].LoadPng(kFirstFaceImageId + i, state.core.moduleInstance);
  MakeLampPaths(*this);
}

}  // namespace za50
