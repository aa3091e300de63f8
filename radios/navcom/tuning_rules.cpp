// The knobs and transfers: the COM side as simulator events, the NAV side
// tuning navTuned in radial mode (the active follows it, update_steps.cpp)
// and the simulator's own standby otherwise.
#include "radios/navcom/radio_rules.h"
#include "radios/navcom_common/band_tuning.h"

namespace zc310 {
namespace {

using siminterface::FrequencyToBcd;

// The pushed-in inner knob's step from the simulator's standby. It does not
// wrap: 136.975 up sends 137.02, which the simulator refuses.
constexpr float kComCoarseStepMhz = 0.05f;

}  // namespace

void StepComOuterKnob(ModuleState& state, bool up) {
  SendKeyEvent(state, up ? KeyEvent::kComWholeIncrease : KeyEvent::kComWholeDecrease, 0);
}

void StepComInnerKnob(ModuleState& state, bool up) {
  if (state.controls.comInnerPulled) {
    SendKeyEvent(state, up ? KeyEvent::kComFineIncrease : KeyEvent::kComFineDecrease, 0);
    return;
  }
  const float standby = state.aircraft.com.standbyFrequency;
  SendKeyEvent(state, KeyEvent::kComStandbySet,
               FrequencyToBcd(up ? standby + kComCoarseStepMhz : standby - kComCoarseStepMhz));
}

void StepNavOuterKnob(ModuleState& state, bool up) {
  RadioState& radio = state.radio;
  if (!state.controls.radialMode) {
    SendKeyEvent(state, up ? KeyEvent::kNavWholeIncrease : KeyEvent::kNavWholeDecrease, 0);
    return;
  }
  radio.navTuned = navcom::StepOuterRing(radio.navTunedOffset, navcom::kNavBand, up);
}

void StepNavInnerKnob(ModuleState& state, bool up) {
  RadioState& radio = state.radio;
  if (!state.controls.radialMode) {
    SendKeyEvent(state, up ? KeyEvent::kNavFractionIncrease : KeyEvent::kNavFractionDecrease, 0);
    return;
  }
  const int32_t step = up ? navcom::kNavInnerStepKhz : -navcom::kNavInnerStepKhz;
  radio.navTuned = navcom::StepInBand(radio.navTunedOffset, navcom::kNavBand, step);
}

void PressNavTransfer(ModuleState& state) {
  if (state.controls.radialMode) {
    navcom::TransferThroughSync(state, KeyEvent::kNavStandbySet);
  } else {
    SendKeyEvent(state, KeyEvent::kNavSwap, 0);
  }
}

void ToggleRadialMode(ModuleState& state) {
  // Taken whenever radial mode comes on, powered or not: the mode survives
  // flight starts and its sync does not wait for power, so a navTuned left
  // from before would retune the active frequency.
  if (!state.controls.radialMode) state.radio.navTuned = state.aircraft.nav.activeFrequency;
  navcom::Toggle(state, Var::kRadialMode, state.controls.radialMode);
}

}  // namespace zc310
