// How the transponder reaches the simulator: cockpit variables, the code key
// event, the clock and the click.
#include "radios/kit/panel_rules.h"
#include "radios/transponder/transponder_rules.h"
#include "siminterface/key_events.h"

namespace zt20 {

void WriteVar(ModuleState& state, size_t row, double value) {
  if (state.core.host == nullptr) return;
  siminterface::WriteControlVar(*state.core.host, state.controlVarIds, row, value);
}

double ReadVar(const ModuleState& state, size_t row) {
  const panel::HostFunctionTable* host = state.core.host;
  if (host == nullptr || host->getNamedVariableValue == nullptr || row >= kControlVars.size()) return 0.0;
  return host->getNamedVariableValue(state.controlVarIds.ids[row]);
}

double Now(const ModuleState& state) { return radiokit::Now(state.core, state.radio.simTime); }

// Whatever the simulator's pause and sound state.
void PlayClick(ModuleState& state) {
  radiokit::PlayWhenIdle(state.core.sounds[kButtonClick], static_cast<int32_t>(state.radio.clickVolume),
                         state.radio.soundPan);
}

void SendCode(ModuleState& state, float code) {
  const std::optional<uint32_t> bcd = CodeToBcd(code);
  if (!bcd || state.core.host == nullptr) return;
  siminterface::TriggerKeyEvent(*state.core.host, kCodeSetEvent, *bcd);
}

}  // namespace zt20
