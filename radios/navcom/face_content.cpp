// The content rules of the display, the same on both faces; only the
// positions come from the face's layout. No channel, program, CDI, timer or
// self-test items: four frequency fields, "T" and "R".
#include "radios/navcom/face_layout.h"
#include "radios/navcom_common/panel_rules.h"

namespace zc310 {
namespace {

constexpr const wchar_t* kFrequencyFormat = L"%3.2f";
constexpr const wchar_t* kAllSegments = L"888.88";

using navcom::DrawCellField;
using navcom::DrawFrequencyField;
using navcom::DrawLabel;

// Every frequency field showing every segment: faint as the unlit layer, lit
// in the display test.
void DrawAllFields(const Face& face, const draw::SolidBrush& brush) {
  const FaceLayout& layout = face.layout;
  DrawCellField(face, kAllSegments, layout.fields.comActive, brush);
  DrawCellField(face, kAllSegments, layout.fields.comStandby, brush);
  DrawCellField(face, kAllSegments, layout.fields.navActive, brush);
  DrawCellField(face, kAllSegments, layout.fields.navStandby, brush);
}

void DrawFrequencies(const Face& face) {
  const FaceLayout& layout = face.layout;
  const FaceState& state = face.state;
  const draw::SolidBrush& lit = face.radio.litBrush;
  DrawFrequencyField(face, kFrequencyFormat, state.com.activeFrequency, layout.fields.comActive, lit);
  DrawFrequencyField(face, kFrequencyFormat, state.com.standbyFrequency, layout.fields.comStandby, lit);
  DrawFrequencyField(face, kFrequencyFormat, state.nav.activeFrequency, layout.fields.navActive, lit);
  if (state.controls.radialMode) {
    navcom::DrawStationAngle(face, state.nav.hasNav, state.nav.radial, L"%1.0f", layout.radial,
                             layout.radial);
  } else {
    DrawFrequencyField(face, kFrequencyFormat, state.nav.standbyFrequency, layout.fields.navStandby, lit);
  }
}

}  // namespace

void DrawDisplay(const Face& face) {
  const FaceLayout& layout = face.layout;
  const navcom::NavComRadio& radio = face.radio;
  DrawAllFields(face, radio.unlitBrush);
  DrawLabel(face, L"T", layout.t, radio.unlitBrush);
  DrawLabel(face, L"R", layout.r, radio.unlitBrush);
  // The COM volume knob is the radio's only power switch.
  if (!navcom::IsRadioOn(face.state.radio.radioPowered, face.state.controls.comVolume)) return;
  DrawLabel(face, L"R", layout.r, radio.litBrush);
  if (face.state.radio.testLit) {
    DrawAllFields(face, radio.litBrush);
    DrawLabel(face, L"T", layout.t, radio.litBrush);
    return;
  }
  DrawFrequencies(face);
}

}  // namespace zc310
