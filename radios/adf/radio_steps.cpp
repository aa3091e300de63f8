// The radio's steps as the frame calls them, its start of a flight and its
// client messages.
#include "radios/kit/radio_steps.h"

#include "radios/adf/radio_rules.h"
#include "radios/adf/zr40.h"
#include "siminterface/sim_client.h"
#include "siminterface/sim_ids.h"

namespace zr40 {
namespace {

constexpr float kClickVolumeInFlight = -100.0f;

// The context is the state pointer that UpdateRadio hands to the poll, so the cast holds only
// while both name the same type.
void DispatchPolledAction(void* context, int32_t, int32_t action) {
  DispatchAction(*static_cast<ModuleState*>(context), action);
}

constexpr radiokit::RadioFunctions<AdfRadio, ModuleState> kFunctions{
    .initialize = &InitializeRadio,
    .preUpdate = nullptr,
    .update = &UpdateRadio,
    .advance = &AdvanceRadio,
};

}  // namespace

constinit const framework::RadioSteps kRadioSteps =
    radiokit::StepsOf<AdfRadio, ModuleState, kFunctions>::Make(&DrawVC, &Draw2D);

// Copies by value, so later updates and actions can change the module state without altering what
// this gauge is drawing.
void AdfRadio::KeepFace() {
  face.controls = state.controls;
  face.activeFrequency = state.aircraft.core.adfActiveFrequency;
  face.radio = state.radio;
}

void InitializeRadio(ModuleState& state, const panel::GaugeHeader*) { LookUpSimIds(state); }

// Without a host nothing is looked up, and the stored ids stay as they were.
void LookUpSimIds(ModuleState& state) {
  if (state.core.host == nullptr) return;
  siminterface::LookUpSimIds(*state.core.host, siminterface::kTwoReceiverAircraftVarRows,
                             &state.aircraftVarIds, kControlVars, &state.controlVarIds);
}

void UpdateRadio(ModuleState& state) {
  if (state.core.host == nullptr) return;
  const panel::HostFunctionTable& host = *state.core.host;
  // Refreshed before the poll, so an action that the poll dispatches works on this cycle's
  // aircraft values.
  siminterface::RefreshAircraftVars(host, siminterface::kTwoReceiverAircraftVarRows, state.aircraftVarIds,
                                    siminterface::ReceiverAssignment{}, &state.aircraft);
  siminterface::PollControlVars(host, kControlVars, state.controlVarIds, kActionCodes, &DispatchPolledAction,
                                &state, &state.controls);
  // Taken after the poll, so a standby changed by an action dispatched there is counted. A standby
  // of 350 gives 150; the initial 0 gives -200, which TunedStandby brings into the band.
  state.radio.standbyOffset = state.radio.standby - kBandLowest;
}

// Every flight starts from the simulator's standby frequency.
void RestartRadio(ModuleState& state) {
  if (state.core.host == nullptr) return;
  state.radio.clickPan = 0;
  state.radio.clickVolume = kClickVolumeInFlight;
  // Index 1 is the same ADF the key events address. Whatever standby was tuned before is replaced;
  // standbyOffset follows at the next UpdateRadio.
  state.radio.standby = static_cast<float>(siminterface::ReadAircraftVar(
      *state.core.host, "ADF STANDBY FREQUENCY", siminterface::Units::kKilohertz, 1));
}

void HandleSimMessage(ModuleState& state, const simclient::Recv* message, uint32_t size) {
  // The hooks receive only the context pointer, so it must be the state whose client and ids are
  // used here. The rules are rebuilt for each message and need not outlive the call.
  const siminterface::SimClientRules rules{
      .events = siminterface::SystemEvents::kAll,
      .simStart = siminterface::SimStartPolicy::kEveryStart,
      .context = &state,
      .lookUpSimIds = &radiokit::ContextHook<ModuleState, &LookUpSimIds>,
      .restartRadio = &radiokit::ContextHook<ModuleState, &RestartRadio>,
      .entryKey = nullptr,
      .opened = nullptr,
      .otherMessage = nullptr,
  };
  siminterface::OnSimMessage(&state.core.simClient, state.core.client, rules, message, size);
}

}  // namespace zr40
