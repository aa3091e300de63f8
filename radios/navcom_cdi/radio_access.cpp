// How the radio reaches the simulator: cockpit variables, key events, the
// clock and the click sounds.
#include "radios/kit/panel_rules.h"
#include "radios/navcom_cdi/radio_rules.h"
#include "radios/navcom_common/panel_rules.h"

namespace zc310a {

void WriteVar(ModuleState& state, Var var, double value) {
  // With no host the write is dropped. state.controls is not changed here in either case.
  if (state.core.host == nullptr) return;
  // The Var value is the variable's row in kControlVars, so it also picks the matching id.
  siminterface::WriteControlVar(*state.core.host, state.controlVarIds, static_cast<size_t>(var), value);
}

void SendKeyEvent(ModuleState& state, siminterface::NavComCdiKeyEvent role, uint32_t value) {
  if (state.core.host == nullptr) return;
  siminterface::TriggerKeyEvent(*state.core.host, state.keyEvents[role], value);
}

double Now(const ModuleState& state) { return radiokit::Now(state.core, state.radio.simTime); }

void PlayClick(ModuleState& state, SoundSlot click) {
  // The slot number indexes the loaded sounds, so SoundSlot must keep the order of the module's
  // sound list.
  radiokit::PlayWhenIdle(state.core.sounds[click], static_cast<int32_t>(state.radio.clickVolume),
                         state.radio.soundPan);
}

bool IsOn(const ModuleState& state) {
  // Uses the volume from the last poll, so turning the knob counts only after the next one.
  return navcom::IsRadioOn(state.radio.radioPowered, state.controls.comVolume);
}

}  // namespace zc310a
