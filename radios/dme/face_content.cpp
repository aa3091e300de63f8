// The content rules of the display, the same on both faces; only the places
// and the legends' alignment come from the face's layout. Every figure goes
// through a field of its own width, so a value that does not fit shows
// dashes rather than a cut number. The figures need the DME's signal: a
// station without DME (a plain VOR, a localizer) reads as 0 nm, which the
// display must not show as a distance.
#include "radios/dme/face_layout.h"
#include "radios/dme/radio_rules.h"
#include "radios/kit/field_text.h"

namespace zd70a {
namespace {

using radiokit::FormatField;

// The distance changes to its wide field here, compared as read.
constexpr double kWideDistanceFrom = 9.99;
constexpr size_t kNarrowDistanceWidth = 4;
constexpr size_t kWideDistanceWidth = 5;
constexpr size_t kGroundSpeedWidth = 4;
// Two cells: the time's field ends two cells right of the ground speed's, so
// a third digit would overwrite the speed's last one.
constexpr size_t kTimeWidth = 2;
constexpr size_t kFrequencyWidth = 7;

void DrawSegments(Face& face, const wchar_t* text, draw::RectF box, const draw::StringFormat& format,
                  const draw::SolidBrush& brush) {
  framework::DrawBufferText(face.graphics, text, face.SegmentFont(), box, format, brush);
}

void DrawLegend(Face& face, const wchar_t* text, draw::RectF box, const draw::SolidBrush& brush) {
  framework::DrawBufferText(face.graphics, text, face.LabelFont(), box,
                            face.radio.formats.*face.layout.labelAlignment, brush);
}

void DrawDistance(Face& face) {
  DmeRadio& radio = face.radio;
  const float distance = face.state.nav.dme;
  const bool wide = static_cast<double>(distance) >= kWideDistanceFrom;
  const wchar_t* text = wide ? FormatField<kWideDistanceWidth>(radio.text, L"%2.1f", distance)
                             : FormatField<kNarrowDistanceWidth>(radio.text, L"%2.1f", distance);
  DrawSegments(face, text, wide ? face.layout.distanceWide : face.layout.distanceNarrow,
               radio.formats.centred, radio.litBrush);
}

void DrawSpeedAndTime(Face& face) {
  DmeRadio& radio = face.radio;
  DrawSegments(face, FormatField<kGroundSpeedWidth>(radio.text, L"%3.0f", face.state.nav.dmeSpeed),
               face.layout.groundSpeed, radio.formats.trailing, radio.litBrush);
  DrawSegments(face, FormatField<kTimeWidth>(radio.text, L"%2.0f", face.state.radio.timeToStation),
               face.layout.timeToStation, radio.formats.trailing, radio.litBrush);
}

void DrawFigures(Face& face, bool signal) {
  DmeRadio& radio = face.radio;
  if (!signal) {
    DrawSegments(face, L"---", face.layout.distanceDashes, radio.formats.leading, radio.litBrush);
    DrawSegments(face, L"-----", face.layout.rightDashes, radio.formats.leading, radio.litBrush);
    return;
  }
  DrawDistance(face);
  DrawSpeedAndTime(face);
}

void DrawFrequencyMode(Face& face) {
  DmeRadio& radio = face.radio;
  if (face.state.nav.hasDme) {
    DrawDistance(face);
  } else {
    DrawSegments(face, L"---", face.layout.distanceDashes, radio.formats.leading, radio.litBrush);
  }
  DrawSegments(face, FormatField<kFrequencyWidth>(radio.text, L"%3.2f", face.state.nav.activeFrequency),
               face.layout.frequency, radio.formats.leading, radio.litBrush);
  DrawLegend(face, L"NM", face.layout.nm, radio.litBrush);
  DrawLegend(face, L"MHZ", face.layout.mhz, radio.litBrush);
}

}  // namespace

bool DisplayOn(const FaceState& state) { return state.radio.powered && state.controls.switchOn; }

void DrawUnlitLayer(Face& face) {
  DmeRadio& radio = face.radio;
  const FaceLayout& layout = face.layout;
  DrawSegments(face, L"88.8", layout.unlitDistance, radio.formats.leading, radio.unlitBrush);
  DrawSegments(face, L"888.88", layout.unlitRight, radio.formats.leading, radio.unlitBrush);
  DrawLegend(face, L"NM", layout.nm, radio.unlitBrush);
  DrawLegend(face, L"RMT", layout.rmt, radio.unlitBrush);
  DrawLegend(face, L"KT", layout.kt, radio.unlitBrush);
  DrawLegend(face, L"MHZ", layout.mhz, radio.unlitBrush);
  DrawLegend(face, L"MIN", layout.min, radio.unlitBrush);
}

void DrawLitDisplay(Face& face) {
  const siminterface::NavReceiverVars& nav = face.state.nav;
  const FaceLayout& layout = face.layout;
  const draw::SolidBrush& lit = face.radio.litBrush;
  const std::optional<Mode> mode = ModeOf(face.state.controls.mode);
  if (mode == Mode::kFrequency) return DrawFrequencyMode(face);
  if (mode == Mode::kRemote) {
    DrawFigures(face, nav.hasDme);
    DrawLegend(face, L"NM", layout.nm, lit);
    DrawLegend(face, L"RMT", layout.rmt, lit);
    DrawLegend(face, L"KT", layout.kt, lit);
    DrawLegend(face, L"MIN", layout.min, lit);
  } else if (mode == Mode::kGroundSpeedTime) {
    DrawFigures(face, nav.hasDme);
    DrawLegend(face, L"NM", layout.nm, lit);
    DrawLegend(face, L"KT", layout.kt, lit);
    DrawLegend(face, L"MIN", layout.min, lit);
  }
}

}  // namespace zd70a
