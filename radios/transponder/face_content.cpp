// The content rules of the lit display, the same on both faces; only the
// positions, fonts and colours come from the face's layout.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "framework/text.h"
#include "radios/transponder/face_layout.h"
#include "radios/transponder/transponder_rules.h"

namespace zt20 {
namespace {

constexpr double kReplyShown = 0.7;  // s of each 2 s reply period
constexpr double kArcDelay = 0.1;    // s between the arcs' appearance
constexpr int kArcs = 5;
// With y growing downwards, 30 to 150 degrees is the lower part of the circle, centred on straight
// down.
constexpr float kArcStart = 30.0f;  // degrees, clockwise from 3 o'clock
constexpr float kArcSweep = 120.0f;
// Nine points make eight straight pieces of 15 degrees each.
constexpr int kArcPoints = 9;
constexpr double kBlinkOn = 0.5;
// Length kept of a flight level text: "FL" and up to four more characters.
constexpr size_t kAltitudeChars = 6;  // "FL%03.0f"
// Indexed by mode minus one, since off has no annunciator; the order must follow Mode.
constexpr const wchar_t* kAnnunciators[] = {L"SBY", L"ON", L"ALT"};
constexpr const wchar_t* kEditorDigits[kDigitKeys] = {L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7"};
// The characters of each digit key, in the order of the keys above.
constexpr const wchar_t* kEditorGroups[kDigitKeys] = {L"ABCD", L"EFGH", L"IJKL", L"MNOP",
                                                      L"QRST", L"UVW",  L"XYZ",  L"89_"};

void DrawText(Face& face, const wchar_t* text, draw::RectF box, FontMember font,
              const draw::StringFormat& format, const draw::SolidBrush& brush) {
  framework::DrawBufferText(face.graphics, text, face.Font(font), box, format, brush);
}

void DrawLabel(Face& face, const wchar_t* text, draw::RectF box) {
  DrawText(face, text, box, face.layout.textFont, face.radio.formats.leading, face.Brush());
}

// A text of the state, up to its first NUL and at most `length` characters.
void DrawChars(Face& face, const char* chars, size_t length, draw::RectF box, FontMember font) {
  TextBuffer& text = face.radio.text;
  // Bounded by the field and by the buffer, with one place kept for the terminator. The source
  // need not end in a NUL when it fills its field.
  const size_t count = std::min(strnlen(chars, length), std::size(text) - 1);
  // The step through unsigned char keeps characters above 127 from turning negative where char is
  // signed.
  for (size_t i = 0; i < count; ++i) text[i] = static_cast<wchar_t>(static_cast<unsigned char>(chars[i]));
  text[count] = L'\0';
  DrawText(face, text, box, font, face.radio.formats.leading, face.Brush());
}

// Combines an x from a list with the y and size of a shared box, whose own x is ignored.
draw::RectF At(float x, draw::RectF size) { return {x, size.y, size.width, size.height}; }

void DrawArc(Face& face, draw::RectF square) {
  draw::PointF points[kArcPoints];
  const float rx = square.width / 2;
  const float ry = square.height / 2;
  for (int i = 0; i < kArcPoints; ++i) {
    // Dividing by the number of pieces, not of points, puts the last point exactly at the end of
    // the sweep.
    const double degrees = kArcStart + kArcSweep * i / (kArcPoints - 1);
    const double radians = degrees * std::numbers::pi / 180.0;
    points[i] = {square.x + rx + static_cast<float>(rx * std::cos(radians)),
                 square.y + ry + static_cast<float>(ry * std::sin(radians))};
  }
  face.graphics.DrawLines(face.radio.linePen1, points, kArcPoints);
}

void DrawIdent(Face& face) {
  const TransponderState& radio = face.state.radio;
  // The time limit is tested here as well, so the box disappears at kIdentTime even if identActive
  // is still set.
  if (!radio.identActive || radio.identSeconds >= kIdentTime) return;
  // The box is filled first and the word is then written over it in black.
  face.graphics.FillRectangle(face.Brush(), face.layout.identBox);
  DrawText(face, L"IDENT", face.layout.identText, face.layout.smallFont, face.radio.formats.leading,
           face.radio.blackBrush);
}

void DrawReply(Face& face) {
  const TransponderState& radio = face.state.radio;
  // No reply is shown in standby or off, nor during flight ID editing.
  if (radio.knob <= kStandbyStop || radio.replyPhase >= kReplyShown || radio.editingFlightId) return;
  const draw::RectF first = face.layout.firstArc;
  const float growth = face.layout.arcGrowth;
  for (int n = 0; n < kArcs; ++n) {
    // The arcs appear one after another and then stay until kReplyShown: at phase 0.25 the first
    // three are drawn, at 0.45 all five.
    if (radio.replyPhase <= kArcDelay * n) break;
    // Each arc is wider and taller than the one before. Moving x back by half the extra width
    // keeps the arcs centred, while the fixed top makes them spread downwards. On the 2D face the
    // fifth is 14 wide and starts at x 106, against 6 and 110 for the first.
    const float more = growth * static_cast<float>(n);
    DrawArc(face, {first.x - more / 2, first.y, first.width + more, first.height + more});
  }
}

void DrawTopLine(Face& face) {
  const FaceLayout& layout = face.layout;
  const TransponderState& radio = face.state.radio;
  DrawChars(face, radio.flightId, kFlightIdSize, layout.flightId, layout.flightIdFont);
  DrawChars(face, radio.entryText, kEntrySize, layout.code, layout.codeFont);
  // The block marks the place of the second, third or fourth digit. At cursor 0 no entry has
  // begun, so none is shown. The test also guards the index into cursorX.
  if (radio.cursor >= 1 && radio.cursor <= 3 && radio.blinkPhase > kBlinkOn) {
    face.graphics.FillRectangle(
        face.radio.cursorBrush,
        At(layout.cursorX[static_cast<size_t>(radio.cursor - 1)], layout.cursorBlock));
  }
  const Mode mode = ModeOf(radio.knob);
  if (mode != kOff) {
    DrawLabel(face, kAnnunciators[mode - 1], layout.annunciator[static_cast<size_t>(mode - 1)]);
  }
}

// A flight level: hundreds of feet, rounded, without a "-0".
void DrawFlightLevel(Face& face, float feet, draw::RectF box) {
  TextBuffer& text = face.radio.text;
  // Values that are not finite show as zero. Ties go to the even number in the default rounding
  // mode: 5450 ft is 54.5 and shows FL054, while 12360 ft shows FL124.
  const double hundreds = std::isfinite(feet) ? std::nearbyint(feet / 100.0) + 0.0 : 0.0;
  framework::FormatText(text, L"FL%03.0f", hundreds);
  // Cuts off whatever an extreme altitude would add beyond the field.
  text[kAltitudeChars] = L'\0';
  DrawLabel(face, text, box);
}

void DrawClock(Face& face, double seconds) {
  const FaceLayout& layout = face.layout;
  TextBuffer& text = face.radio.text;
  // Whole seconds are taken before the split, so that formatting cannot round 59.6 up to 60.
  // Negative and non-finite times show as zero.
  const double s = std::isfinite(seconds) && seconds > 0.0 ? std::floor(seconds) : 0.0;
  // 3725 s gives 1, 2 and 5, shown as 01:02:05. The hours wrap after a day, so 25 hours show as
  // 01.
  const double fields[3] = {std::fmod(std::floor(s / 3600.0), 24.0), std::fmod(std::floor(s / 60.0), 60.0),
                            std::fmod(s, 60.0)};
  for (size_t i = 0; i < 3; ++i) {
    // The fields share one text buffer, so each is drawn before the next is formatted.
    framework::FormatText(text, L"%02.0f", fields[i]);
    DrawText(face, text, At(layout.clockX[i], layout.clockField), layout.textFont,
             face.radio.formats.trailing, face.Brush());
  }
  for (float x : layout.colonX) {
    DrawText(face, L":", At(x, layout.colon), layout.textFont, face.radio.formats.trailing, face.Brush());
  }
}

void DrawMonitor(Face& face) {
  const FaceLayout& layout = face.layout;
  face.graphics.DrawLines(face.LinePen(), layout.monitorLine.data(), 2);
  const draw::RectF dot = layout.monitorDot;
  // Subtracted from y below, so a positive offset lifts the dot above the line: on the 2D face an
  // offset of 10 moves it up by 5 units.
  const float offset = face.state.radio.monitorOffset * layout.monitorDotScale;
  face.graphics.TranslateTransform(dot.x + dot.width / 2, dot.y - offset + dot.height / 2);
  // The scale gives the shared dot path the size of its box, after the move to the box's centre.
  face.graphics.ScaleTransform(dot.width, dot.height);
  face.graphics.FillPath(face.Brush(), face.radio.dot);
  // Both changes must be undone before anything else is drawn. A face with a surface width goes
  // back to its design transform; one without has none and is reset.
  if (face.surface.width != 0) {
    radiokit::SetDesignTransform(face.graphics, face.surface);
  } else {
    face.graphics.ResetTransform();
  }
}

void DrawPosition(Face& face) {
  const FaceLayout& layout = face.layout;
  const TransponderState& radio = face.state.radio;
  // Dashes stand in for the position until the knob has reached kOnStop and activeSeconds has
  // reached kPositionDelay.
  if (radio.knob < kOnStop || radio.activeSeconds < kPositionDelay) {
    for (const draw::RectF& box : layout.dashes) DrawLabel(face, L"--- ---", box);
    return;
  }
  TextBuffer& text = face.radio.text;
  // Index 0 is latitude and index 1 longitude, in these arrays and in the layout's rows. The
  // hemisphere letter is part of the minutes' format.
  const float degrees[2] = {radio.latitudeDegrees, radio.longitudeDegrees};
  const float minutes[2] = {radio.latitudeMinutes, radio.longitudeMinutes};
  const wchar_t* minuteFormats[2] = {radio.southFlag ? L"%02.0fS" : L"%02.0fN",
                                     radio.westFlag ? L"%02.0fW" : L"%02.0fE"};
  for (size_t i = 0; i < 2; ++i) {
    framework::FormatText(text, L"%3.0f\u00B0", static_cast<double>(degrees[i]));
    DrawText(face, text, layout.degrees[i], layout.textFont, face.radio.formats.trailing, face.Brush());
    framework::FormatText(text, minuteFormats[i], static_cast<double>(minutes[i]));
    DrawText(face, text, layout.minutes[i], layout.textFont, face.radio.formats.trailing, face.Brush());
  }
}

void DrawEditor(Face& face) {
  const FaceLayout& layout = face.layout;
  const TransponderState& radio = face.state.radio;
  DrawChars(face, radio.entryText, kEntrySize, layout.editorText, layout.editorFont);
  // ENT can move the cursor past the last character, so the range is checked before it indexes
  // editorCursorX.
  if (radio.cursor >= 0 && radio.cursor < static_cast<int32_t>(kFlightIdSize) &&
      radio.blinkPhase > kBlinkOn) {
    face.graphics.FillRectangle(
        face.radio.cursorBrush,
        At(layout.editorCursorX[static_cast<size_t>(radio.cursor)], layout.editorCursor));
  }
  for (const Line& row : layout.gridRows) face.graphics.DrawLines(face.LinePen(), row.data(), 2);
  for (float x : layout.gridColumnX) {
    // The columns share their top and bottom; only x differs.
    const draw::PointF column[2] = {{x, layout.gridTop}, {x, layout.gridBottom}};
    face.graphics.DrawLines(face.LinePen(), column, 2);
  }
  // Each key gets its digit and, in a separate box, the letters that can be tapped with it.
  for (size_t k = 0; k < kDigitKeys; ++k) {
    DrawText(face, kEditorDigits[k], At(layout.digitX[k], layout.digit), layout.smallFont,
             face.radio.formats.leading, face.Brush());
    DrawText(face, kEditorGroups[k],
             {layout.groupX[k], layout.groupY, layout.groupWidth[k], layout.groupHeight}, layout.smallFont,
             face.radio.formats.leading, face.Brush());
  }
}

void DrawPage(Face& face) {
  const FaceLayout& layout = face.layout;
  const TransponderState& radio = face.state.radio;
  // The page indexes the label and value rows, so it is clamped even though the key code keeps it
  // in range.
  const auto page = static_cast<size_t>(std::clamp<int16_t>(radio.page, 0, kPages - 1));
  switch (page) {
    case kAltitudePage:
      DrawLabel(face, L"P Alt", layout.label[page]);
      DrawFlightLevel(face, face.state.indicatedAltitude, layout.value[page]);
      // The deviation line appears only once ENT on the monitor page has armed it and stored the
      // reference altitude.
      if (radio.monitorArmed) DrawMonitor(face);
      break;
    case kFlightTimePage:
      DrawLabel(face, L"Flight Time", layout.label[page]);
      DrawClock(face, radio.flightSeconds);
      break;
    case kTimerPage:
      DrawLabel(face, L"Timer", layout.label[page]);
      DrawClock(face, radio.timerSeconds);
      break;
    case kFlightIdPage:
      // While a VFR code is being programmed this area stays empty, and the digits appear in the
      // top line's code field.
      if (radio.editingFlightId) {
        DrawEditor(face);
      } else if (!radio.programmingVfr) {
        DrawLabel(face, L"Edit FlightID", layout.label[page]);
        DrawLabel(face, L"Press ENT", layout.value[page]);
      }
      break;
    case kMonitorPage:
      DrawLabel(face, L"M Alt", layout.label[page]);
      // Shows the stored reference, not the current altitude.
      DrawFlightLevel(face, radio.monitorReference, layout.value[page]);
      break;
    case kPositionPage:
      DrawLabel(face, L"ADS", layout.label[page]);
      DrawLabel(face, L"Pos", layout.value[page]);
      DrawPosition(face);
      break;
    default:
      break;
  }
}

}  // namespace

// The same condition as KeysLive, so the keys respond just when the display is lit; keep the two
// in step.
bool DisplayLit(const FaceState& state) { return state.radio.powered && state.radio.knob > 0.0f; }

void DrawDisplay(Face& face) {
  DrawIdent(face);
  DrawReply(face);
  // The editor draws entryText at its own position, where the flight ID and code would otherwise
  // stand, so the top line is left out while it is open.
  if (!face.state.radio.editingFlightId) DrawTopLine(face);
  DrawPage(face);
}

}  // namespace zt20
