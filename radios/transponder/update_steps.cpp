// The transponder's time step, run at every pre-draw with the simulation
// time, in this order: the text values, the multi-tap editor, the timers,
// the derived values.
#include <algorithm>
#include <cmath>

#include "radios/kit/panel_rules.h"
#include "radios/transponder/transponder_rules.h"
#include "radios/transponder/zt20.h"

namespace zt20 {
namespace {

constexpr double kReplyPeriod = 2.0;
constexpr double kBlinkPeriod = 1.0;
constexpr float kMonitorRange = 200.0f;  // feet either side of the reference
constexpr float kMonitorScale = 0.1f;

void UpdateTextValues(TransponderState& radio) {
  radio.vfrCode = TextValue(radio.vfrCodeText, kCodeDigits);
  radio.entryValue = TextValue(radio.entryText, kEntrySize);
}

// A digit key held in the editor shows its character at the cursor; the
// other keys then start again from their digit.
void ApplyMultiTap(ModuleState& state) {
  TransponderState& radio = state.radio;
  if (!radio.editingFlightId) return;
  for (int32_t key = 0; key < static_cast<int32_t>(kDigitKeys); ++key) {
    if (!state.controls.buttonDown[kFirstDigitButton + static_cast<size_t>(key)]) continue;
    if (radio.cursor < 0 || radio.cursor > kLastEditorCursor) radio.cursor = 0;
    radio.entryText[radio.cursor] = TapCharacter(key, radio.tapCount[key]);
    for (int32_t other = 0; other < static_cast<int32_t>(kDigitKeys); ++other) {
      if (other != key) radio.tapCount[other] = static_cast<int16_t>(TapCountLimit(other) - 1);
    }
  }
}

double SawTooth(double& start, double t, double period) {
  const double phase = t - start;
  if (phase > period) start = t;
  return phase;
}

// Counts from `start` while `counting`; otherwise the start follows the clock.
double Running(bool counting, double& start, double t, double held) {
  if (!counting) {
    start = t;
    return held;
  }
  return t - start;
}

void RunTimers(ModuleState& state, double t) {
  TransponderState& radio = state.radio;
  radio.replyPhase = SawTooth(radio.replyStart, t, kReplyPeriod);
  radio.blinkPhase = SawTooth(radio.blinkStart, t, kBlinkPeriod);

  if (!radio.editingFlightId && radio.entryPending && t - radio.entryTimer > kEntryTimeout) {
    if (radio.programmingVfr) {
      radio.programmingVfr = false;
      radio.page = kAltitudePage;
    }
    RestoreEntry(radio);
  }

  const bool off = radio.knob < kStandbyStop;
  if (state.aircraft.common.core.avionicsMasterSwitch && off) radio.timerRunning = false;
  radio.timerSeconds = Running(radio.timerRunning, radio.timerStart, t, radio.timerSeconds);
  radio.flightSeconds = Running(radio.knob > kStandbyStop, radio.flightStart, t, radio.flightSeconds);
  radio.activeSeconds = Running(radio.knob >= kOnStop, radio.activeStart, t, 0.0);

  radio.identSeconds = t - radio.identStart;
  if (!radio.identActive) radio.identStart = t;
  if (radio.identSeconds > kIdentTime) radio.identActive = false;

  if (off) {
    radio.page = kAltitudePage;
    CloseEditing(radio);
    // Nor may letters or a half-typed code wait for the next power-up.
    RestoreEntry(radio);
    radio.vfrRecalled = false;
    radio.timerSeconds = 0.0;
    radio.flightSeconds = 0.0;
    radio.monitorArmed = false;
    radio.monitorReference = 0.0f;
  }
}

// Whole degrees and minutes of arc, cut down after rounding to the second,
// so 51.4833333 (51 deg 29 min) is not shown as 28 minutes and a bit.
void SplitAngle(float value, float& degrees, float& minutes) {
  const double seconds =
      std::isfinite(value) ? std::round(std::fabs(static_cast<double>(value)) * 3600.0) : 0.0;
  degrees = static_cast<float>(std::floor(seconds / 3600.0));
  minutes = static_cast<float>(std::fmod(std::floor(seconds / 60.0), 60.0));
}

void DeriveValues(ModuleState& state) {
  TransponderState& radio = state.radio;
  const AircraftVars& aircraft = state.aircraft;
  if (radio.page != kFlightIdPage) CloseEditing(radio);
  if (radio.monitorArmed) {
    const float offset = aircraft.common.core.indicatedAltitude - radio.monitorReference;
    radio.monitorOffset =
        std::isfinite(offset) ? std::clamp(offset, -kMonitorRange, kMonitorRange) * kMonitorScale : 0.0f;
  }
  radio.southFlag = aircraft.latitude < 0.0f;
  radio.westFlag = aircraft.longitude < 0.0f;
  SplitAngle(aircraft.latitude, radio.latitudeDegrees, radio.latitudeMinutes);
  SplitAngle(aircraft.longitude, radio.longitudeDegrees, radio.longitudeMinutes);
  radio.powered = radiokit::IsRadioPowered(aircraft.common.core);
}

}  // namespace

void AdvanceRadio(ModuleState& state, double t) {
  state.radio.simTime = t;
  UpdateTextValues(state.radio);
  ApplyMultiTap(state);
  RunTimers(state, t);
  DeriveValues(state);
}

}  // namespace zt20
