// The radio's time step, run at every pre-draw; it uses no time. In this
// order: the published volume, the test-lit flag, the radial-mode sync, and
// the power.
#include "radios/navcom/radio_rules.h"
#include "radios/navcom/zc310.h"

namespace zc310 {

void AdvanceRadio(ModuleState& state, double t) {
  const ControlVars& controls = state.controls;
  RadioState& radio = state.radio;
  radio.simTime = t;
  if (controls.publishedVolume != controls.navVolume)
    WriteVar(state, Var::kPublishedVolume, controls.navVolume);
  radio.testLit = radio.radioPowered && controls.testPulled;
  if (controls.radialMode) navcom::SyncNavActive(state, KeyEvent::kNavActiveSet);
  radio.radioPowered = radiokit::IsRadioPowered(state.aircraft.core);
}

}  // namespace zc310
