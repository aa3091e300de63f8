// Codes and their entry: the digit keys, ENT, FUNC, VFR, IDENT and the knob.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "radios/transponder/transponder_rules.h"

namespace zt20 {
namespace {

constexpr float kHighestCode = 7777.0f;
constexpr char kNoCode[] = "----";

// The cursor indexes entryText, so it is bounded before a digit is written through it.
int32_t BoundedCursor(int32_t cursor) { return std::clamp<int32_t>(cursor, 0, kLastEntryCursor); }

// The VFR programming commit, on each digit release while it is open.
void CommitVfr(ModuleState& state) {
  TransponderState& radio = state.radio;
  radio.editingFlightId = false;
  // Until the fourth digit is in, the entry stays open and the later releases come back here.
  if (radio.cursor != static_cast<int32_t>(kCodeDigits)) return;
  std::memcpy(radio.vfrCodeText, radio.entryText, kCodeDigits);
  radio.vfrCodeText[kCodeDigits] = '\0';
  SaveTransponderState(state);
  radio.page = kAltitudePage;
  radio.programmingVfr = false;
  // Puts the active squawk back on the display and sets the cursor to 0. ReleaseDigit tests the
  // cursor right after this call, so the reset also keeps the new VFR code from being sent as a
  // squawk.
  RestoreEntry(radio);
}

// A digit, ENT or FUNC press ends a VFR recall and the entry timeout.
void OtherKeyPressed(TransponderState& radio) {
  radio.entryPending = false;
  radio.vfrRecalled = false;
}

}  // namespace

std::optional<uint32_t> CodeToBcd(float code) {
  // Written as a negated range test so that NaN is refused too. The range must be checked before
  // the cast below, which is undefined for values that do not fit.
  if (!(code >= 0.0f && code <= kHighestCode) || code != std::trunc(code)) return std::nullopt;
  uint32_t c = static_cast<uint32_t>(code);
  uint32_t bcd = 0;
  // Takes decimal digits from the right and puts each into four bits: 1200 yields 0, 0, 2, 1 and
  // becomes 0x1200. A code such as 1280 is refused at its 8.
  for (uint32_t shift = 0; shift < 16; shift += 4, c /= 10) {
    const uint32_t digit = c % 10;
    if (digit > 7) return std::nullopt;
    bcd |= digit << shift;
  }
  return bcd;
}

// Reads at most `length` characters, so the text needs no terminator. Parsing stops at the first
// character that does not fit: " 12.5x" gives 12.5, and a text without digits gives zero.
float TextValue(const char* text, size_t length) {
  size_t i = 0;
  while (i < length && text[i] == ' ') ++i;
  bool negative = false;
  if (i < length && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  double value = 0.0;
  for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10.0 + (text[i] - '0');
  if (i < length && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < length && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10.0)
      value += (text[i] - '0') * scale;
  }
  return static_cast<float>(negative ? -value : value);
}

void ShowCode(TransponderState& radio, float code) {
  // The zero fill also terminates the text, since only the four characters are copied below.
  std::memset(radio.entryText, 0, sizeof radio.entryText);
  // "%04.0f" of anything but a four-digit number would overrun the field.
  const double whole = std::nearbyint(static_cast<double>(code));
  if (!(whole >= 0.0 && whole <= 9999.0)) {
    std::memcpy(radio.entryText, kNoCode, kCodeDigits);
    return;
  }
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04.0f", whole + 0.0);  // + 0.0: no "-000"
  std::memcpy(radio.entryText, digits, kCodeDigits);
}

void RestoreEntry(TransponderState& radio) {
  // Drops a partial entry by showing the active squawk again.
  ShowCode(radio, radio.squawk);
  radio.cursor = 0;
  radio.entryPending = false;
}

bool KeysLive(const ModuleState& state) { return state.radio.powered && state.radio.knob > 0.0f; }

void PressDigit(ModuleState& state, int32_t key) {
  TransponderState& radio = state.radio;
  // Runs before the check for live keys, so even a dead key cancels a pending timeout and a VFR
  // recall.
  OtherKeyPressed(radio);
  if (!KeysLive(state) || key < 0 || key >= static_cast<int32_t>(kDigitKeys)) return;
  if (radio.editingFlightId) {
    // In the flight ID editor a digit key counts taps instead of entering a digit. The count wraps
    // at the key's limit: with a limit of 4 it runs 1, 2, 3, 0.
    radio.tapCount[key] = static_cast<int16_t>((radio.tapCount[key] + 1) % TapCountLimit(key));
    return;
  }
  radio.cursor = BoundedCursor(radio.cursor);
  radio.entryText[radio.cursor] = static_cast<char>('0' + key);
  if (radio.cursor < kLastEntryCursor) ++radio.cursor;
}

void ReleaseDigit(ModuleState& state, int32_t) {
  TransponderState& radio = state.radio;
  // The VFR commit goes first; when it completes, it leaves the cursor at 0 and the squawk branch
  // below is skipped.
  if (radio.programmingVfr) CommitVfr(state);
  if (!radio.editingFlightId && radio.cursor == static_cast<int32_t>(kCodeDigits)) {
    // The four digits as they stand now: a press and release within one
    // frame must not send the digits of the frame before.
    SendCode(state, TextValue(radio.entryText, kCodeDigits));
    // The next digit starts a new code from the first place.
    radio.cursor = 0;
  }
  // The timeout counts from the release of the last digit; the next key press cancels it.
  radio.entryPending = true;
  radio.entryTimer = Now(state);
}

void PressVfr(ModuleState& state) {
  TransponderState& radio = state.radio;
  if (!KeysLive(state) || radio.editingFlightId) return;
  // On the flight ID page the key starts programming a new VFR code instead of recalling the
  // stored one.
  if (radio.page == kFlightIdPage) {
    radio.programmingVfr = true;
    ShowCode(radio, radio.vfrCode);
    return;
  }
  // Presses alternate: with squawk 4512 and VFR code 1200, the first sends 1200 and the second
  // sends 4512 again. A digit, ENT or FUNC in between ends the recall, so the next VFR press saves
  // the squawk then active.
  if (!radio.vfrRecalled) {
    radio.savedCode = radio.squawk;
    ShowCode(radio, radio.vfrCode);
    SendCode(state, radio.vfrCode);
  } else {
    ShowCode(radio, radio.savedCode);
    SendCode(state, radio.savedCode);
  }
  radio.cursor = 0;
  radio.vfrRecalled = !radio.vfrRecalled;
}

void PressEnt(ModuleState& state) {
  TransponderState& radio = state.radio;
  OtherKeyPressed(radio);
  if (!KeysLive(state)) return;
  switch (radio.page) {
    case kTimerPage:
      radio.timerRunning = !radio.timerRunning;
      break;
    case kFlightIdPage:
      // The cursor may go one place past kLastEditorCursor, but no further.
      if (radio.editingFlightId && radio.cursor <= kLastEditorCursor) ++radio.cursor;
      break;
    case kMonitorPage:
      radio.monitorArmed = true;
      radio.monitorReference = state.aircraft.common.core.indicatedAltitude;
      radio.page = kAltitudePage;
      break;
    default:
      break;
  }
  // Runs on each page, after the switch, so it sees the cursor and page as just changed.
  FlightIdStep(state);
}

// Only with the keys live: a release must not open the editor of a dark
// display.
void ReleaseEnt(ModuleState& state) {
  state.radio.entryPending = false;
  if (KeysLive(state)) FlightIdStep(state);
}

void PressFunc(ModuleState& state) {
  TransponderState& radio = state.radio;
  OtherKeyPressed(radio);
  if (!KeysLive(state) || radio.editingFlightId) return;
  // The page is clamped before the step, so a value out of range still leads to a valid page; the
  // last page wraps to 0.
  radio.page = static_cast<int16_t>((std::clamp<int16_t>(radio.page, 0, kPages - 1) + 1) % kPages);
}

void PressIdent(ModuleState& state) {
  TransponderState& radio = state.radio;
  if (!KeysLive(state) || radio.knob <= kStandbyStop) return;
  radio.identActive = !radio.identActive;
  // The client is told only when both of its status flags are set.
  if (radio.peerPresent && radio.peerReady) ReportIdent(state);
}

float ClampKnob(float value) {
  if (!(value > 0.0f)) return 0.0f;  // NaN too
  return std::min(value, kHighestKnob);
}

// ClampKnob comes before the cast because converting NaN or a huge float to an integer is
// undefined. Positions between stops count as the lower one: 2.7 gives 2.
Mode ModeOf(float knob) { return static_cast<Mode>(std::clamp(static_cast<int32_t>(ClampKnob(knob)), 0, 3)); }

// Steps land on the stops, also from a position the 3D model wrote between
// them.
void StepKnob(ModuleState& state, bool right) {
  // From 1.4 a step right lands on 2 and a step left on 1; from the stop at 2 they land on 3 and
  // 1. At either end nothing is written.
  const float knob = ClampKnob(state.controls.knob);
  if (right && knob < kHighestKnob) {
    WriteVar(state, kKnobVar, std::min(std::floor(knob) + 1.0f, kHighestKnob));
  } else if (!right && knob > 0.0f) {
    WriteVar(state, kKnobVar, std::max(std::ceil(knob) - 1.0f, 0.0f));
  }
  // Reads the variable back, so the client is told the position that now stands there, also when
  // the knob was already at its end.
  if (state.radio.peerReady) ReportMode(state, ClampKnob(static_cast<float>(ReadVar(state, kKnobVar))));
}

}  // namespace zt20
