// How the radio reaches the simulator: cockpit variables, key events, the
// clock and the click sounds.
#include "radios/adf/radio_rules.h"
#include "radios/kit/panel_rules.h"
#include "siminterface/key_events.h"

namespace zr40 {

void WriteVar(ModuleState& state, Var var, double value) {
  if (state.core.host == nullptr) return;
  siminterface::WriteControlVar(*state.core.host, state.controlVarIds, static_cast<size_t>(var), value);
}

void SendKeyEvent(ModuleState& state, KeyEvent event, uint32_t value) {
  if (state.core.host == nullptr) return;
  siminterface::TriggerKeyEvent(*state.core.host, event, value);
}

double Now(const ModuleState& state) { return radiokit::Now(state.core, state.radio.simTime); }

void PlayClick(ModuleState& state, SoundSlot click) {
  radiokit::PlayWhenIdle(state.core.sounds[click], static_cast<int32_t>(state.radio.clickVolume),
                         state.radio.clickPan);
}

}  // namespace zr40
