// The content rules of the lit display, the same on both faces; only the
// positions and a few details come from the face's layout.
#include <algorithm>
#include <cmath>

#include "framework/text.h"
#include "radios/navcom_cdi/face_layout.h"
#include "radios/navcom_cdi/radio_rules.h"

namespace zc310a {
namespace {

// Two decimals are shown, so a third one is rounded away.
constexpr const wchar_t* kFrequencyFormat = L"%3.2f";
// Precision 0 with width 2 pads a single digit on the left and prints the value 0 as blanks, so a
// channel index of -1 shows no number.
constexpr const wchar_t* kChannelFormat = L"%2.d";
constexpr double kSteadyBlink = 0.5;
// Outside these the program frequency shows "---" on the virtual cockpit.
constexpr float kProgramLowest = 118.0f;
// Both limits still show as numbers. A tuned 136.025 is above the upper one and becomes "---" on a
// face with programDashes.
constexpr float kProgramHighest = 136.0f;

// The frequency comes from comTuned, which the knobs move, and takes the place of the standby.
void DrawProgramFrequency(Face& face) {
  const FaceLayout& layout = face.layout;
  const float tuned = face.state.radio.comTuned;
  if (layout.programDashes && (tuned < kProgramLowest || tuned > kProgramHighest)) {
    DrawCellField(face, L"---", layout.fields.comStandby, face.radio.litBrush);
    return;
  }
  DrawFrequencyField(face, layout.programFormat, tuned, layout.fields.comStandby, face.radio.litBrush);
}

void DrawChannelNumber(Face& face) {
  navcom::NavComRadio& radio = face.radio;
  // The index counts from 0 and the display from 1. The text goes through the radio's shared
  // buffer, so it must be drawn before anything else is formatted there.
  framework::FormatText(radio.text, kChannelFormat, face.state.controls.channelIndex + 1);
  DrawCellField(face, radio.text, face.layout.channel, radio.litBrush);
}

void DrawStationAngle(Face& face, float degrees, const wchar_t* hundredsFormat, const wchar_t* label,
                      draw::RectF labelBox) {
  const FaceLayout& layout = face.layout;
  // hasNav decides between the angle and the dashes, while the label below is lit either way.
  navcom::DrawStationAngle(face, face.state.nav.hasNav, degrees, hundredsFormat, layout.angle, layout.dashes);
  DrawLabel(face, label, labelBox, face.radio.litBrush);
}

// The band indexes barX without a check and must be below kDeviationBands, which holds for what
// DeviationBand returns.
void DrawDeviationBar(Face& face, size_t band) {
  const FaceLayout& layout = face.layout;
  DrawSegmentText(face, L"|", {layout.barX[band], layout.barY, layout.barWidth, layout.barHeight},
                  face.radio.formats.leading, face.radio.litBrush);
}

void DrawCdiPage(Face& face) {
  navcom::NavComRadio& radio = face.radio;
  const FaceLayout& layout = face.layout;
  const siminterface::NavReceiverVars& nav = face.state.nav;
  const RadioState& state = face.state.radio;
  // With a localizer tuned, "LOC" takes the cells of the OBS angle, the "L" in the hundreds cell,
  // and the OBS letters stay unlit.
  if (nav.hasLocalizer) {
    DrawSegmentText(face, L"L", layout.angle.hundreds, radio.formats.trailing, radio.litBrush);
    DrawSegmentText(face, L"OC", layout.angle.rest, radio.formats.trailing, radio.litBrush);
  } else {
    navcom::DrawAngle(face.graphics, radio.text, nav.obs, L"%1.0f", layout.angle, face.segmentFont,
                      radio.formats.trailing, radio.litBrush);
    // Blinking while the pulled inner knob turns the OBS.
    if (!face.state.controls.navInnerPulled || face.BlinkOn(kSteadyBlink))
      DrawObsLetters(face, radio.litBrush);
  }
  // The left half of the scale needs a station, because "FLAG" takes its place without one. The
  // right half is always drawn.
  if (nav.hasNav) layout.drawScaleHalf(face, true);
  layout.drawScaleHalf(face, false);

  if (layout.needleInSelfTest || !state.selfTestActive) {
    // No band means no bar, so it disappears when the deviation lies exactly on a bound, such as
    // dead centre.
    const std::optional<size_t> band = DeviationBand(nav.cdi);
    if (nav.hasNav) {
      if (band) DrawDeviationBar(face, *band);
    } else {
      DrawSegmentText(face, L"FLAG", layout.flag, radio.formats.leading, radio.litBrush);
      // Only bars right of centre are drawn beside "FLAG", as one on the left would run into the
      // word.
      if (band && RightOfCentre(*band)) DrawDeviationBar(face, *band);
    }
  }
  // Small whole numbers are exact in a float, so comparing with == works. Any value other than 1
  // or 2 lights neither arrow.
  if (nav.toFrom == 1.0f) DrawChevron(face, layout.toArrow, radio.litPen);
  if (nav.toFrom == 2.0f) DrawChevron(face, layout.fromArrow, radio.litPen);
  if (nav.hasNav && nav.hasLocalizer) {
    DrawChevron(face, layout.localizerLeft, radio.litPen);
    DrawChevron(face, layout.localizerRight, radio.litPen);
  }
}

// Minutes and seconds of the value rounded to whole seconds; hours are not shown.
void DrawTimerPage(Face& face) {
  navcom::NavComRadio& radio = face.radio;
  const FaceLayout& layout = face.layout;
  const RadioState& state = face.state.radio;
  // Rounding before the split lets 59.6 s show as 01:00 and not as 00:60. Negative values show as
  // 00:00, and so does a NaN, because std::max returns its first argument when the comparison
  // fails.
  const double seconds = std::round(std::max(0.0, state.timerValue));
  // While the flash is set the digits blink only below kTimerFlashTime, and from that value on
  // they stay dark.
  const bool digitsShown =
      !state.timerFlash || (face.BlinkOn(kSteadyBlink) && state.timerValue < kTimerFlashTime);
  if (digitsShown) {
    // For 3725 s this gives floor(62.08) = 62, then 62 mod 60 = 02. The seconds below are 3725 mod
    // 60 = 05.
    framework::FormatText(radio.text, L"%02.0f", std::fmod(std::floor(seconds / 60.0), 60.0));
    framework::DrawBufferText(face.graphics, radio.text, face.segmentFont, layout.timerMinutes,
                              radio.formats.trailing, radio.litBrush);
    framework::FormatText(radio.text, L"%02.0f", std::fmod(seconds, 60.0));
    framework::DrawBufferText(face.graphics, radio.text, face.segmentFont, layout.timerSeconds,
                              radio.formats.trailing, radio.litBrush);
  }
  // With colonBlinks the colon goes out together with the digits, and without it the colon stays
  // lit.
  if (digitsShown || !layout.colonBlinks) {
    DrawSegmentText(face, L":", layout.timerColon, radio.formats.trailing, radio.litBrush);
  }
  if (!state.timerSetMode || face.BlinkOn(kSteadyBlink)) DrawLabel(face, L"ET", layout.et, radio.litBrush);
}

}  // namespace

std::optional<size_t> DeviationBand(float cdi) {
  constexpr float kEdge = 120.0f;
  constexpr float kBandWidth = 10.0f;
  // A NaN would fail every comparison below and reach the cast to size_t, which is undefined for
  // it.
  if (std::isnan(cdi)) return std::nullopt;
  // The test is strict, so exactly -120 goes on to the bound check and gives no band.
  if (cdi < -kEdge) return 0;
  if (cdi > kEdge) return kDeviationBands - 1;
  // For -35 this is -3.5, not a whole number, so the band is floor(85 / 10) + 1 = 9. For 35 it is
  // floor(155 / 10) + 1 = 16.
  const float bands = cdi / kBandWidth;
  if (bands == std::floor(bands)) return std::nullopt;  // on a bound
  // Left of centre the bands are 1..12, right of it 13..24.
  return static_cast<size_t>(std::floor((cdi + kEdge) / kBandWidth)) + 1;
}

// Three points give two strokes; the figure stays open.
void DrawChevron(Face& face, const std::array<draw::PointF, 3>& points, const draw::Pen& pen) {
  face.graphics.DrawLines(pen, points.data(), static_cast<int>(points.size()));
}

void DrawObsLetters(Face& face, const draw::SolidBrush& brush) {
  constexpr const wchar_t* kLetters[] = {L"O", L"B", L"S"};
  // kLetters has to keep one letter for each box in layout.obs, since the loop runs over the
  // boxes.
  for (size_t i = 0; i < face.layout.obs.size(); ++i) DrawLabel(face, kLetters[i], face.layout.obs[i], brush);
}

// The radio's state plays no part here. The unlit layer is drawn first and the content rules then
// light single items over it.
void DrawAnnunciators(Face& face, const draw::SolidBrush& brush, const draw::Pen& pen) {
  const FaceLayout& layout = face.layout;
  DrawLabel(face, L"T", layout.t, brush);
  DrawLabel(face, L"R", layout.r, brush);
  DrawLabel(face, L"CH", layout.ch, brush);
  DrawLabel(face, L"PG", layout.pg, brush);
  DrawObsLetters(face, brush);
  DrawLabel(face, L"TO", layout.to, brush);
  DrawLabel(face, L"FR", layout.fr, brush);
  DrawLabel(face, L"ET", layout.et, brush);
  DrawChevron(face, layout.toArrow, pen);
  DrawChevron(face, layout.fromArrow, pen);
  DrawChevron(face, layout.localizerLeft, pen);
  DrawChevron(face, layout.localizerRight, pen);
}

void DrawComContent(Face& face) {
  const FaceLayout& layout = face.layout;
  const ControlVars& controls = face.state.controls;
  const RadioState& state = face.state.radio;
  const draw::SolidBrush& lit = face.radio.litBrush;
  DrawFrequencyField(face, kFrequencyFormat, face.state.com.activeFrequency, layout.fields.comActive, lit);
  // Direct tune, or a transfer held into it: the active frequency alone.
  if (state.comDirectTune || state.comXferHeld > kComDirectTuneHold) return;

  DrawLabel(face, L"R", layout.r, lit);
  // The channel entry flag counts only in program mode, so a value left over from earlier has no
  // effect outside it.
  const bool channelEntry = controls.programMode && controls.channelEntry;
  if (controls.programMode) {
    // Whichever item the knobs change is the one that blinks: the frequency here, or the channel
    // number at the end of this function during channel entry.
    if (channelEntry || face.BlinkOn(layout.programBlink)) DrawProgramFrequency(face);
    DrawLabel(face, L"PG", layout.pg, lit);
  } else if (controls.recallMode) {
    // Recall shows the radio's own comTuned here, not the simulator's standby. Program mode takes
    // precedence when both are set.
    DrawFrequencyField(face, kFrequencyFormat, state.comTuned, layout.fields.comStandby, lit);
  } else {
    DrawFrequencyField(face, kFrequencyFormat, face.state.com.standbyFrequency, layout.fields.comStandby,
                       lit);
  }
  if (controls.recallMode) DrawLabel(face, L"CH", layout.ch, lit);
  if (!channelEntry || face.BlinkOn(kSteadyBlink)) DrawChannelNumber(face);
}

void DrawNavContent(Face& face) {
  const FaceLayout& layout = face.layout;
  const RadioState& state = face.state.radio;
  const draw::SolidBrush& lit = face.radio.litBrush;
  DrawFrequencyField(face, kFrequencyFormat, face.state.nav.activeFrequency, layout.fields.navActive, lit);
  // The page only decides what stands right of the active frequency. An unknown page number leaves
  // that side empty.
  switch (state.navPage) {
    case kFrequencyPage:
      // The standby goes dark as soon as the hold time is reached, while the button is still down.
      if (!state.navDirectTune && state.navXferHeld < kNavDirectTuneHold) {
        DrawFrequencyField(face, kFrequencyFormat, face.state.nav.standbyFrequency, layout.fields.navStandby,
                           lit);
      }
      break;
    case kCdiPage:
      DrawCdiPage(face);
      break;
    case kBearingPage:
      DrawStationAngle(face, state.bearingToStation, L"%1.0f", L"TO", layout.to);
      break;
    case kRadialPage:
      // The 0 flag has no effect at width 1, so the hundreds print just as on the bearing page.
      DrawStationAngle(face, state.radialFromStation, L"%01.0f", L"FR", layout.fr);
      break;
    case kTimerPage:
      DrawTimerPage(face);
      break;
    default:
      break;
  }
}

}  // namespace zc310a
