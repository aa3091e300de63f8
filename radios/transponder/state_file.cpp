// The saved state "ZT20.vlrd": the flight ID and the VFR code, kept from
// one flight to the next (28 bytes: the ID, the code and three floats a
// save writes and a load skips, the VFR code).
#include <array>
#include <cstring>

#include "config/radio_state.h"
#include "radios/transponder/transponder_rules.h"

namespace zt20 {
namespace {

constexpr char kStateName[] = "ZT20";
constexpr float kZero = 0.0f;

// The file's two texts as a load found them: each starts as the one in use,
// so a short file leaves the rest as it was.
struct LoadedTexts {
  char flightId[kFlightIdSize];
  char vfrCode[kCodeDigits];
};

std::array<config::StateField, 6> Fields(ModuleState& state, LoadedTexts* loaded) {
  using config::StateEncoding;
  TransponderState& radio = state.radio;
  const siminterface::CoreAircraftVars& core = state.aircraft.common.core;
  return {{
      {loaded != nullptr ? loaded->flightId : nullptr, radio.flightId, kFlightIdSize, StateEncoding::kBytes},
      config::SavedFloatField(&radio.squawk),
      config::SavedFloatField(&core.turnCoordinatorBall),
      config::SavedFloatField(&core.verticalSpeed),
      config::SavedFloatField(&kZero),
      {loaded != nullptr ? loaded->vfrCode : nullptr, radio.vfrCodeText, kCodeDigits, StateEncoding::kBytes},
  }};
}

// Printable up to its first NUL, which pads the rest.
bool IsFlightId(const char (&id)[kFlightIdSize]) {
  const size_t length = strnlen(id, kFlightIdSize);
  for (size_t i = 0; i < kFlightIdSize; ++i) {
    if (i < length ? (id[i] < ' ' || id[i] > '~') : id[i] != '\0') return false;
  }
  return true;
}

bool IsVfrCode(const char (&code)[kCodeDigits]) {
  for (char c : code) {
    if (c < '0' || c > '7') return false;
  }
  return true;
}

}  // namespace

void LoadTransponderState(ModuleState& state) {
  TransponderState& radio = state.radio;
  LoadedTexts loaded{};
  std::memcpy(loaded.flightId, radio.flightId, kFlightIdSize);
  std::memcpy(loaded.vfrCode, radio.vfrCodeText, kCodeDigits);
  const auto fields = Fields(state, &loaded);
  const config::StateFileResult result = config::LoadRadioState(kStateName, fields);
  radio.stateFileUsable = config::MaySaveAfterLoad(result);
  if (result != config::StateFileResult::kDone) return;
  // Anything else is kept out, as for a missing file.
  if (IsFlightId(loaded.flightId)) std::memcpy(radio.flightId, loaded.flightId, kFlightIdSize);
  if (IsVfrCode(loaded.vfrCode)) {
    std::memcpy(radio.vfrCodeText, loaded.vfrCode, kCodeDigits);
    radio.vfrCodeText[kCodeDigits] = '\0';
  }
}

void SaveTransponderState(ModuleState& state) {
  // A file that could not be read (or a start that never read it) holds
  // what the radio does not: it stays as it is.
  if (!state.radio.stateFileUsable) return;
  config::SaveRadioState(kStateName, Fields(state, nullptr));
}

}  // namespace zt20
