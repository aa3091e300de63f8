// How the radio reaches the simulator: cockpit variables and the click sounds.
#include "radios/dme/radio_rules.h"
#include "radios/kit/panel_rules.h"

namespace zd70a {

void WriteVar(ModuleState& state, Var var, double value) {
  if (state.core.host == nullptr) return;
  siminterface::WriteControlVar(*state.core.host, state.controlVarIds, static_cast<size_t>(var), value);
}

void PlayClick(ModuleState& state, SoundSlot click) {
  radiokit::PlayWhenIdle(state.core.sounds[click], static_cast<int32_t>(state.radio.clickVolume),
                         state.radio.soundPan);
}

}  // namespace zd70a
