// Tuning, the flip-flop, the views and the timer gestures.
#include <cmath>

#include "radios/adf/radio_rules.h"
#include "siminterface/key_events.h"

namespace zr40 {
namespace {

constexpr float kOuterStep = 100.0f;
constexpr float kInnerStep = 10.0f;
constexpr float kInnerPulledStep = 1.0f;
constexpr double kOuterPresetStep = 60.0;
constexpr double kInnerPresetStep = 10.0;
constexpr double kInnerPulledPresetStep = 1.0;
constexpr float kBcdScale = 10000.0f;
// The ET starts from the FLT/ET release only while it shows under a second.
constexpr double kEtStartsBelow = 1.0;
constexpr double kPresetCountsAbove = 1.0;

// In the timer view a knob sets the countdown preset in set mode, and
// otherwise tunes the active frequency directly.
void StepPresetOrActive(ModuleState& state, double presetStep, bool up, KeyEvent event) {
  RadioState& radio = state.radio;
  if (up && radio.countdownSetMode && radio.countdownPreset < kPresetStepsUpBelow) {
    radio.countdownPreset += presetStep;
    return;
  }
  SendKeyEvent(state, event, 0);
}

}  // namespace

float TunedStandby(float standbyOffset, float step, bool up) {
  double offset =
      std::isfinite(standbyOffset) ? std::fmod(static_cast<double>(standbyOffset), kBandWidth) : 0.0;
  if (offset < 0.0) offset += kBandWidth;
  const double stepped =
      up ? std::fmod(offset + step, kBandWidth) : std::fmod(offset - step + kBandWidth, kBandWidth);
  return static_cast<float>(stepped + kBandLowest);
}

uint32_t StandbyToBcd(float standby) {
  const float scaled = standby * kBcdScale;
  // Past 2^32 the conversion has no result; the BCD keeps eight digits anyway.
  if (!(scaled >= 0.0f && scaled < 4294967296.0f)) return 0;
  return siminterface::DigitsToBcd(static_cast<uint32_t>(scaled));
}

bool IsOperating(const ModuleState& state) { return IsOperating(state.radio.powered, state.controls.volume); }

void PressFrq(ModuleState& state) {
  if (!IsOperating(state)) return;
  RadioState& radio = state.radio;
  if (!radio.timerView) {
    const float active = state.aircraft.core.adfActiveFrequency;
    SendKeyEvent(state, kActiveSet, StandbyToBcd(radio.standby));
    radio.standby = active;
  }
  radio.timerView = false;
  radio.fltSelected = false;
}

void PressFltEt(ModuleState& state) {
  if (!IsOperating(state)) return;
  state.radio.timerView = true;
  state.radio.fltSelected = !state.radio.fltSelected;
}

void ReleaseFltEt(ModuleState& state) {
  if (!IsOperating(state)) return;
  RadioState& radio = state.radio;
  if (!radio.fltSelected && radio.etValue < kEtStartsBelow) {
    radio.etRunning = true;
    radio.countdownSetMode = false;
  }
}

void ReleaseSetRst(ModuleState& state) {
  if (!IsOperating(state)) return;
  RadioState& radio = state.radio;
  if (radio.setRstHeld > kLongPress) {
    radio.etRunning = false;
    radio.countdownSetMode = true;
    radio.etValue = 0.0;
    radio.countdownPreset = 0.0;
    return;
  }
  // A short press restarts a count-up from 0; a countdown or the flight
  // timer's view keeps its start.
  if (!radio.fltSelected && radio.countdownPreset < kPresetCountsAbove) radio.etStart = Now(state);
  radio.etRunning = true;
  radio.countdownSetMode = false;
}

void StepVolumeDown(ModuleState& state) {
  if (state.radio.powered && state.controls.volume < kVolumeOnAbove) {
    state.radio.etRunning = false;
    state.radio.countdownSetMode = false;
  }
}

void StepOuterKnob(ModuleState& state, bool up) {
  if (!IsOperating(state)) return;
  RadioState& radio = state.radio;
  if (!radio.timerView) {
    radio.standby = TunedStandby(radio.standbyOffset, kOuterStep, up);
    return;
  }
  if (!up && radio.countdownSetMode && radio.countdownPreset > kOuterPresetStep) {
    radio.countdownPreset -= kOuterPresetStep;
    return;
  }
  StepPresetOrActive(state, kOuterPresetStep, up, up ? kActive100Up : kActive100Down);
}

void StepInnerKnob(ModuleState& state, bool up) {
  if (!IsOperating(state)) return;
  RadioState& radio = state.radio;
  const bool pulled = state.controls.innerPulled;
  if (!radio.timerView) {
    radio.standby = TunedStandby(radio.standbyOffset, pulled ? kInnerPulledStep : kInnerStep, up);
    return;
  }
  if (!up && radio.countdownSetMode && radio.countdownPreset > 0.0) {
    // Pushed in, a preset of 10 s or less stays: it never goes below 0.
    if (pulled) {
      radio.countdownPreset -= kInnerPulledPresetStep;
    } else if (radio.countdownPreset > kInnerPresetStep) {
      radio.countdownPreset -= kInnerPresetStep;
    }
    return;
  }
  StepPresetOrActive(state, pulled ? kInnerPulledPresetStep : kInnerPresetStep, up,
                     up ? (pulled ? kActive1Up : kActive10Up) : (pulled ? kActive1Down : kActive10Down));
}

TimerFields SplitTimer(double seconds) {
  const double shown = seconds > 0.0 ? seconds : 0.0;  // NaN too
  return {std::fmod(std::floor(shown / 60.0), 60.0), std::floor(std::fmod(shown, 60.0))};
}

}  // namespace zr40
