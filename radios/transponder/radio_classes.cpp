/*
 * Builds the radio objects of both gauges over the one ModuleState they share. The common base
 * makes the fonts of both faces, the string formats and a unit dot outline, so each object holds a
 * full set. The derived constructors then only mark which face the object is, and the 2D face's
 * images come later, when InstallRadio asks for them.
 */
#include <cmath>
#include <numbers>

#include "framework/fonts.h"
#include "radios/transponder/zt20.h"

namespace zt20 {
namespace {

constexpr int kDiscPoints = 16;

// A disc of diameter 1 centred on the origin, approximated by 16 corners: i = 0 gives (0.5, 0) and
// i = 4 gives (0, 0.5).
void MakeDisc(draw::GraphicsPath& path) {
  draw::PointF points[kDiscPoints];
  for (int i = 0; i < kDiscPoints; ++i) {
    const double angle = 2.0 * std::numbers::pi * i / kDiscPoints;
    points[i] = {static_cast<float>(0.5 * std::cos(angle)), static_cast<float>(0.5 * std::sin(angle))};
  }
  path.StartFigure();
  path.AddLines(points, kDiscPoints);
  // The lines join 16 points with 15 edges; closing adds the last.
  path.CloseFigure();
}

}  // namespace

TransponderRadio::TransponderRadio(ModuleState& state)
    : ZX(state.core, kRadioSteps),
      state(state),
      codeFontVC(framework::MakeFont(state.core, "zt02bigdigit", 48.0f)),
      codeFont2D(framework::MakeFont(state.core, "zt02bigdigit", 25.0f)),
      textFontVC(framework::MakeFont(state.core, "zt02", 42.0f)),
      smallFontVC(framework::MakeFont(state.core, "zt02", 30.0f)),
      textFont2D(framework::MakeFont(state.core, "zt02", 22.0f)),
      smallFont2D(framework::MakeFont(state.core, "zt02", 16.0f)),
      editorFontVC(framework::MakeFont(state.core, "zt02mono", 60.0f)),
      editorFont2D(framework::MakeFont(state.core, "zt02mono", 28.0f)),
      flightIdFont2D(framework::MakeFont(state.core, "zt02mono", 22.0f)),
      semiCondLarge(framework::MakeFont(state.core, "zt02SemiCond", 42.0f)),
      semiCondSmall(framework::MakeFont(state.core, "zt02SemiCond", 15.0f)),
      textFont60(framework::MakeFont(state.core, "zt02", 60.0f)),
      arial9(framework::MakeFont(state.core, "Arial", 9.0f)),
      arial18(framework::MakeFont(state.core, "Arial", 18.0f)),
      arial19(framework::MakeFont(state.core, "Arial", 19.0f)),
      segmentLarge(framework::MakeFont(state.core, "LCD714QV155", 58.0f)),
      segmentSmall(framework::MakeFont(state.core, "LCD714QV155", 28.0f)),
      formats(framework::CreateStringFormats()) {
  MakeDisc(dot);
}

// The body runs before this class's members are destroyed, so the thread stops while its fonts and
// dot still exist.
TransponderRadio::~TransponderRadio() { StopRenderThread(); }

// InstallRadio tests variant before it casts to ZT202D, so the value must match the class.
ZT20::ZT20(ModuleState& state) : TransponderRadio(state) { variant = VariantVC; }

ZT202D::ZT202D(ModuleState& state) : TransponderRadio(state) { variant = Variant2D; }

// A failed load leaves its image empty; the face draws without it.
void ZT202D::LoadFaceImages() {
  // Image ids must be consecutive and in faceImages order.
  for (int i = 0; i < kFaceImageCount; ++i)
    faceImages[i].LoadPng(kFirstFaceImageId + i, state.core.moduleInstance);
}

}  // namespace zt20
