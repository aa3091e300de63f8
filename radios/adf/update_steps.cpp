// The radio's time step, run at every pre-draw with the simulation time, in
// this order: the blink clock, the ET stop while off, the SET/RST hold, the
// flight timer, the off-resets of the view, power, the published volume and
// the elapsed timer.
#include "radios/adf/radio_rules.h"
#include "radios/adf/zr40.h"
#include "radios/kit/panel_rules.h"

namespace zr40 {
namespace {

constexpr double kBlinkCycle = 1.0;

void AdvanceBlink(RadioState& radio, double t) {
  radio.blinkAge = t - radio.blinkStart;
  if (radio.blinkAge > kBlinkCycle) radio.blinkStart = t;
}

// Only while the avionics master is on: losing the bus alone keeps the ET.
void StopEtWhileOff(ModuleState& state) {
  if (state.aircraft.core.avionicsMasterSwitch && IsOff(state.controls.volume)) {
    state.radio.etRunning = false;
    state.radio.countdownSetMode = false;
  }
}

// A long press holds the ET at 0.
void MeasureSetRstHold(ModuleState& state, double t) {
  RadioState& radio = state.radio;
  radio.setRstHeld = radiokit::HeldFor(state.controls.setRstDown, radio.setRstReleasedAt, t);
  if (radio.setRstHeld > kLongPress) radio.etStart = t;
}

// The flight timer counts from the moment the knob last left off.
void RunFlightTimer(ModuleState& state, double t) {
  RadioState& radio = state.radio;
  radio.flightTime = t - radio.flightStart;
  if (!IsOff(state.controls.volume)) return;
  radio.flightStart = t;
  radio.timerView = false;
  radio.fltSelected = false;
}

void PublishVolume(ModuleState& state) {
  if (state.controls.publishedVolume != state.controls.volume)
    WriteVar(state, Var::kPublishedVolume, state.controls.volume);
}

// Decided on the previous cycle's value, so the ET is slightly negative for
// one cycle when a countdown expires.
void RunElapsedTimer(RadioState& radio, double t) {
  if (!radio.etRunning) {
    radio.etStart = t;
    radio.etValue = radio.countdownPreset;
    return;
  }
  if (radio.etValue < 0.0 && radio.countdownPreset != 0.0) {
    radio.countdownPreset = 0.0;
    radio.etStart = t;
    radio.expiryFlash = true;
  }
  if (radio.etValue > kExpiryFlashTime) radio.expiryFlash = false;
  const double elapsed = t - radio.etStart;
  radio.etValue = radio.countdownPreset > 0.0 ? radio.countdownPreset - elapsed : elapsed;
}

}  // namespace

void AdvanceRadio(ModuleState& state, double t) {
  state.radio.simTime = t;
  AdvanceBlink(state.radio, t);
  StopEtWhileOff(state);
  MeasureSetRstHold(state, t);
  RunFlightTimer(state, t);
  state.radio.powered = radiokit::IsRadioPowered(state.aircraft.core);
  PublishVolume(state);
  RunElapsedTimer(state.radio, t);
}

}  // namespace zr40
