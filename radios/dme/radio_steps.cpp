// The radio's steps as the frame calls them, its start of a flight and its
// client messages.
#include "radios/kit/radio_steps.h"

#include <cstring>

#include "config/assignment.h"
#include "radios/dme/radio_rules.h"
#include "radios/dme/zd70a.h"
#include "radios/navcom_common/band_tuning.h"
#include "siminterface/sim_client.h"
#include "siminterface/sim_ids.h"

namespace zd70a {
namespace {

constexpr const char* kModelTag = "ZD70";
constexpr float kClickVolumeInFlight = -100.0f;

// The poll hands back the context UpdateRadio gave it, so that pointer must be the ModuleState;
// the middle argument is ignored and the action number alone decides.
void DispatchPolledAction(void* context, int32_t, int32_t action) {
  DispatchAction(*static_cast<ModuleState*>(context), action);
}

void InstallRadio(DmeRadio& radio) { radio.LoadFaceImages(); }

constexpr radiokit::RadioFunctions<DmeRadio, ModuleState> kFunctions{
    .initialize = &InitializeRadio,
    .preUpdate = nullptr,
    .update = &UpdateRadio,
    .advance = &AdvanceRadio,
    .install = &InstallRadio,
};

}  // namespace

// Initialised at compile time, so a DmeRadio constructor can take it whatever the order of static
// initialisation.
constinit const framework::RadioSteps kRadioSteps =
    radiokit::StepsOf<DmeRadio, ModuleState, kFunctions>::Make(&DrawVC, &Draw2D);

// Drawing reads these copies, so the panel thread can go on changing `state` without a face mixing
// two updates.
void DmeRadio::KeepFace() {
  face.controls = state.controls;
  face.nav = state.aircraft.nav;
  face.radio = state.radio;
}

void DmeRadio::LoadFaceImages() {
  // A failed load leaves its image empty; the face draws without it.
  for (int i = 0; i < kFaceImageCount; ++i)
    faceImages[i].LoadPng(kFaceImageIds[i], state.core.moduleInstance);
}

// A gauge whose name lacks the tag (a case-sensitive substring match) leaves the parameters,
// assignment, event and ids as they were.
void InitializeRadio(ModuleState& state, const panel::GaugeHeader* gauge) {
  if (gauge == nullptr || gauge->gaugeName == nullptr || std::strstr(gauge->gaugeName, kModelTag) == nullptr)
    return;
  // Copied first, because the assignment is read from the copy.
  config::CopyGaugeParameters(&state.gaugeParameters, gauge->parameters);
  state.assignment.isNav2 = config::ReadAssignment(state.gaugeParameters, "ZD70A_NAV2");
  // The event always tunes the receiver the cache reads, also when a later
  // gauge's assignment names NAV 1 again.
  state.navEvent = state.assignment.isNav2 ? kNav2ActiveSet : kNav1ActiveSet;
  LookUpSimIds(state);
}

void LookUpSimIds(ModuleState& state) {
  if (state.core.host == nullptr) return;
  // UpdateRadio passes the same two tables together with these ids, so a table and its ids must
  // stay paired.
  siminterface::LookUpSimIds(*state.core.host, kDmeAircraftVarRows, &state.aircraftVarIds, kControlVars,
                             &state.controlVarIds);
}

void UpdateRadio(ModuleState& state) {
  if (state.core.host == nullptr) return;
  const panel::HostFunctionTable& host = *state.core.host;
  siminterface::RefreshAircraftVars(host, kDmeAircraftVarRows, state.aircraftVarIds, state.assignment,
                                    &state.aircraft);
  // Runs after the refresh, which supplies the active frequency, and before the poll, so a knob
  // step dispatched there starts from a retune made elsewhere.
  FollowReceiver(state);
  siminterface::PollControlVars(host, kControlVars, state.controlVarIds, kActionCodes, &DispatchPolledAction,
                                &state, &state.controls);
  // Derived last, since an action in the poll may have changed the tuned frequency; 110.50 MHz
  // leaves 2.50 for the next step.
  state.radio.frequencyOffset = navcom::BandOffset(state.radio.tunedFrequency, navcom::kNavBand);
}

// Every flight starts the knobs from the followed receiver's frequency.
void RestartRadio(ModuleState& state) {
  // Also marks the frequency as sent and seen, so the next FollowReceiver takes no retune from it.
  // Without a host it changes nothing, while the click settings below are still made.
  SeedTunedFrequency(state);
  state.radio.clickVolume = kClickVolumeInFlight;
  state.radio.soundPan = 0;
}

void HandleSimMessage(ModuleState& state, const simclient::Recv* message, uint32_t size) {
  const siminterface::SimClientRules rules{
      .events = siminterface::SystemEvents::kSimStartOnly,
      .simStart = siminterface::SimStartPolicy::kEveryStart,
      .context = &state,
      .lookUpSimIds = &radiokit::ContextHook<ModuleState, &LookUpSimIds>,
      .restartRadio = &radiokit::ContextHook<ModuleState, &RestartRadio>,
      .entryKey = nullptr,
      .opened = nullptr,
      .otherMessage = nullptr,
  };
  // Both hooks get `context` back as a ModuleState, so it must point to the state they are
  // instantiated for.
  siminterface::OnSimMessage(&state.core.simClient, state.core.client, rules, message, size);
}

}  // namespace zd70a
