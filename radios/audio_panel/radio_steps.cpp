// The panel's steps as the frame calls them, its start of a flight and its
// client messages.
#include "radios/kit/radio_steps.h"

#include "radios/audio_panel/za50.h"
#include "siminterface/sim_client.h"
#include "siminterface/sim_ids.h"

namespace za50 {
namespace {

constexpr float kClickVolumeInFlight = -100.0f;

// The poll carries its context as an untyped pointer; the cast holds because UpdateRadio passes
// the address of a ModuleState.
void DispatchPolledAction(void* context, int32_t, int32_t action) {
  DispatchAction(*static_cast<ModuleState*>(context), action);
}

constexpr radiokit::RadioFunctions<AudioPanelRadio, ModuleState> kFunctions{
    .initialize = &InitializeRadio,
    .preUpdate = nullptr,
    .update = &UpdateRadio,
    .advance = &AdvanceRadio,
};

}  // namespace

// Constant initialisation has the table ready before any dynamic initialiser runs, whatever the
// order of the source files.
constinit const framework::RadioSteps kRadioSteps =
    radiokit::StepsOf<AudioPanelRadio, ModuleState, kFunctions>::Make(&DrawVC, &Draw2D);

// Copies only the controls and the panel state; a face has no aircraft values to draw from.
void AudioPanelRadio::KeepFace() {
  face.controls = state.controls;
  face.panel = state.panel;
}

void InitializeRadio(ModuleState& state, const panel::GaugeHeader*) { LookUpSimIds(state); }

// Serves both InitializeRadio and the simulator message rules; without a host the ids stay as they
// were.
void LookUpSimIds(ModuleState& state) {
  if (state.core.host == nullptr) return;
  siminterface::LookUpSimIds(*state.core.host, kAircraftVarRows, &state.aircraftVarIds, kControlVars,
                             &state.controlVarIds);
}

// The aircraft values are refreshed before the poll, so an action it dispatches works on this
// update's values.
void UpdateRadio(ModuleState& state) {
  if (state.core.host == nullptr) return;
  const panel::HostFunctionTable& host = *state.core.host;
  siminterface::RefreshAircraftVars(host, kAircraftVarRows, state.aircraftVarIds, {}, &state.aircraft);
  // RunComLogic compares this count with the one kept at its last receive-all event: sent at count
  // 7, it holds back another until the count is 8.
  ++state.panel.refreshes;
  siminterface::PollControlVars(host, kControlVars, state.controlVarIds, kActionCodes, &DispatchPolledAction,
                                &state, &state.controls);
}

// The first flight start only (the client rules see to that): the panel
// starts off and the clicks get their level.
void RestartRadio(ModuleState& state) {
  // PlayMarkers uses this pan for the marker tones too.
  state.panel.clickPan = 0;
  state.panel.clickVolume = kClickVolumeInFlight;
  state.panel.panelOn = false;
  state.panel.restarted = true;
}

void HandleSimMessage(ModuleState& state, const simclient::Recv* message, uint32_t size) {
  // The context is the state that both hooks work on, so the rules are built afresh for the state
  // of each call.
  const siminterface::SimClientRules rules{
      .events = siminterface::SystemEvents::kAll,
      .simStart = siminterface::SimStartPolicy::kLookUpEveryRestartFirst,
      .context = &state,
      .lookUpSimIds = &radiokit::ContextHook<ModuleState, &LookUpSimIds>,
      .restartRadio = &radiokit::ContextHook<ModuleState, &RestartRadio>,
      .entryKey = nullptr,
      .opened = nullptr,
      .otherMessage = nullptr,
  };
  siminterface::OnSimMessage(&state.core.simClient, state.core.client, rules, message, size);
}

}  // namespace za50
