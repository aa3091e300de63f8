// Page 3: the flight-ID editor with its multi-tap letters, and the close of
// the editor and of VFR programming.
#include <algorithm>
#include <cstring>

#include "radios/transponder/transponder_rules.h"

namespace zt20 {
namespace {

// What each digit key enters at each tap count.
constexpr const char* kTapCharacters[kDigitKeys] = {"0ABCD", "1EFGH", "2IJKL", "3MNOP",
                                                    "4QRST", "5UVW",  "6XYZ",  "789 "};

void OpenEditor(TransponderState& radio) {
  // The code's digits must not show through behind a shorter flight ID.
  std::memset(radio.entryText, 0, sizeof radio.entryText);
  std::memcpy(radio.entryText, radio.flightId, strnlen(radio.flightId, kFlightIdSize));
  radio.editingFlightId = true;
}

void CommitFlightId(ModuleState& state) {
  TransponderState& radio = state.radio;
  std::memset(radio.flightId, 0, sizeof radio.flightId);
  std::memcpy(radio.flightId, radio.entryText, strnlen(radio.entryText, kFlightIdSize));
  SaveTransponderState(state);
  radio.editingFlightId = false;
  radio.page = kAltitudePage;
  RestoreEntry(radio);
}

}  // namespace

int16_t TapCountLimit(int32_t key) { return key < 5 ? 5 : 4; }

char TapCharacter(int32_t key, int32_t count) {
  if (key < 0 || key >= static_cast<int32_t>(kDigitKeys) || count < 0 || count >= TapCountLimit(key))
    return '\0';
  return kTapCharacters[key][count];
}

void FlightIdStep(ModuleState& state) {
  TransponderState& radio = state.radio;
  if (radio.page != kFlightIdPage) return;
  if (!radio.editingFlightId) {
    if (!radio.programmingVfr) OpenEditor(radio);
  } else if (radio.cursor == kLastEditorCursor) {
    CommitFlightId(state);
  }
}

void CloseEditing(TransponderState& radio) {
  if (!radio.editingFlightId && !radio.programmingVfr) return;
  radio.editingFlightId = false;
  radio.programmingVfr = false;
  // Letters of the editor or a half-typed VFR code are no code to show or
  // to type on from.
  RestoreEntry(radio);
}

}  // namespace zt20
