/*
 * Builds the radio object both gauges share and its two variants. The base constructor makes the
 * fonts of both faces whichever gauge is built, and each derived constructor then only sets
 * `variant`, which the shared drawing resources do not depend on.
 */
#include "framework/fonts.h"
#include "radios/dme/zd70a.h"

namespace zd70a {

DmeRadio::DmeRadio(ModuleState& state)
    : ZX(state.core, kRadioSteps),
      state(state),
      segmentFontVC(framework::MakeFont(state.core, "LCD714QV155", 58.0f)),
      segmentFont2D(framework::MakeFont(state.core, "LCD714QV155", 28.0f)),
      labelFontVC(framework::MakeFont(state.core, "Arial", 19.0f)),
      labelFont2D(framework::MakeFont(state.core, "Arial", 9.0f)),
      labelFont18(framework::MakeFont(state.core, "Arial", 18.0f)),
      formats(framework::CreateStringFormats()) {}

DmeRadio::~DmeRadio() { StopRenderThread(); }

ZD70A::ZD70A(ModuleState& state) : DmeRadio(state) { variant = VariantVC; }

ZD70A2D::ZD70A2D(ModuleState& state) : DmeRadio(state) { variant = Variant2D; }

}  // namespace zd70a
