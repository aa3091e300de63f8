// The content rules of the display, the same on both faces; only the
// positions, fonts and label alignment come from the face's layout.
#include <cmath>

#include "framework/text.h"
#include "radios/adf/face_layout.h"
#include "radios/adf/radio_rules.h"

namespace zr40 {
namespace {

// Seconds into a blink cycle before a flashing item shows; the cycle's length is up to the face's
// clock.
constexpr double kBlinkShownAfter = 0.5;

// The layout holds pointers to members, which pick the font and alignment out of the radio being
// drawn.
void DrawLabel(Face& face, const wchar_t* text, draw::RectF box, const draw::SolidBrush& brush) {
  framework::DrawBufferText(face.graphics, text, *(face.radio.*face.layout.labelFont), box,
                            face.radio.formats.*face.layout.labelFormat, brush);
}

void DrawDigits(Face& face, const wchar_t* text, draw::RectF box, const draw::SolidBrush& brush) {
  framework::DrawBufferText(face.graphics, text, *(face.radio.*face.layout.segmentFont), box,
                            face.radio.formats.trailing, brush);
}

// "%4.0f": four characters, right-aligned, no decimals. A value the field
// cannot hold draws nothing.
void DrawFrequency(Face& face, float kilohertz, draw::RectF box) {
  // Four characters and the terminator: 350 becomes " 350". The finite test is needed because
  // "inf" or "nan" would fit the field and be drawn.
  wchar_t(&text)[5] = face.radio.frequencyText;
  if (!std::isfinite(kilohertz) || framework::FormatText(text, L"%4.0f", static_cast<double>(kilohertz)) < 0)
    return;
  DrawDigits(face, text, box, face.radio.litBrush);
}

// Two digits with a leading zero, 7 as "07". SplitTimer keeps both fields within 0 to 59, so they
// fit.
void DrawTimerField(Face& face, double value, draw::RectF box) {
  wchar_t(&text)[3] = face.radio.timerText;
  if (framework::FormatText(text, L"%02.0f", value) < 0) return;
  DrawDigits(face, text, box, face.radio.litBrush);
}

// 3725 s shows as "02:05": 62 minutes wrap to 2, and the hours are dropped. The seconds share the
// lower window with the standby frequency.
void DrawTimer(Face& face, double seconds) {
  const TimerFields fields = SplitTimer(seconds);
  DrawTimerField(face, fields.minutes, face.layout.timerMinutes);
  DrawDigits(face, L":", face.layout.timerColon, face.radio.litBrush);
  DrawTimerField(face, fields.seconds, face.layout.lowerWindow);
}

// Reads no radio state, so the unlit segments show with the power off too. It must be drawn first,
// for the lit items to lie over it.
void DrawUnlit(Face& face) {
  const FaceLayout& layout = face.layout;
  const draw::SolidBrush& unlit = face.radio.unlitBrush;
  DrawDigits(face, L"8888", layout.upperWindow, unlit);
  DrawDigits(face, L"8888", layout.lowerWindow, unlit);
  if (layout.colonGhost) DrawDigits(face, L":", layout.timerColon, unlit);
  DrawLabel(face, L"ANT", layout.ant, unlit);
  DrawLabel(face, L"ADF", layout.adf, unlit);
  DrawLabel(face, L"BFO", layout.bfo, unlit);
  DrawLabel(face, L"FRQ", layout.frq, unlit);
  DrawLabel(face, L"FLT", layout.flt, unlit);
  DrawLabel(face, L"ET", layout.et, unlit);
}

void DrawElapsedTimer(Face& face) {
  const RadioState& radio = face.state.radio;
  const bool blinkOn = face.blinkAge > kBlinkShownAfter;
  // With `expiryFlash` set, the digits blink until etValue reaches kExpiryFlashTime, then stay
  // dark while the flag lasts.
  if (!radio.expiryFlash || (blinkOn && radio.etValue < kExpiryFlashTime)) DrawTimer(face, radio.etValue);
  // "ET" flashes while the knobs set the preset or SET/RST is held long.
  if ((!radio.countdownSetMode && radio.setRstHeld <= kLongPress) || blinkOn)
    DrawLabel(face, L"ET", face.layout.et, face.radio.litBrush);
}

}  // namespace

void DrawDisplay(Face& face) {
  DrawUnlit(face);
  const FaceState& state = face.state;
  const RadioState& radio = state.radio;
  if (!IsOperating(radio.powered, state.controls.volume)) return;
  const FaceLayout& layout = face.layout;
  const draw::SolidBrush& lit = face.radio.litBrush;
  // The active frequency stays up in all views; only the lower window changes.
  DrawFrequency(face, state.activeFrequency, layout.upperWindow);
  if (!radio.timerView) {
    DrawFrequency(face, radio.standby, layout.lowerWindow);
    DrawLabel(face, L"FRQ", layout.frq, lit);
  } else if (radio.fltSelected) {
    // PressFrq clears `fltSelected` and PressFltEt flips it, so from the frequency view the first
    // FLT/ET press brings the flight time and the second the elapsed timer.
    DrawTimer(face, radio.flightTime);
    DrawLabel(face, L"FLT", layout.flt, lit);
  } else {
    DrawElapsedTimer(face);
  }
  if (state.controls.bfo) DrawLabel(face, L"BFO", layout.bfo, lit);
  // One of ANT and ADF is lit at a time; the other keeps its unlit label.
  DrawLabel(face, state.controls.antMode ? L"ANT" : L"ADF", state.controls.antMode ? layout.ant : layout.adf,
            lit);
}

}  // namespace zr40
