// The radio's steps as the frame calls them, its start of a flight and its
// client messages.
#include "radios/kit/radio_steps.h"

#include <cstring>

#include "config/assignment.h"
#include "radios/navcom_cdi/radio_rules.h"
#include "radios/navcom_cdi/zc310a.h"
#include "radios/navcom_common/band_tuning.h"
#include "siminterface/sim_client.h"
#include "siminterface/sim_ids.h"

namespace zc310a {
namespace {

constexpr const char* kModelTag = "ZC310";
constexpr float kClickVolumeInFlight = -100.0f;

void DispatchPolledAction(void* context, int32_t, int32_t action) {
  DispatchAction(*static_cast<ModuleState*>(context), action);
}

constexpr radiokit::RadioFunctions<NavComCdiRadio, ModuleState> kFunctions{
    .initialize = &InitializeRadio,
    .preUpdate = &PreUpdateRadio,
    .update = &UpdateRadio,
    .advance = &AdvanceRadio,
};

}  // namespace

constinit const framework::RadioSteps kRadioSteps =
    radiokit::StepsOf<NavComCdiRadio, ModuleState, kFunctions>::Make(&DrawVC, &Draw2D);

void NavComCdiRadio::KeepFace() {
  face.controls = state.controls;
  face.com = state.aircraft.com;
  face.nav = state.aircraft.nav;
  face.radio = state.radio;
}

void InitializeRadio(ModuleState& state, const panel::GaugeHeader* gauge) {
  if (gauge == nullptr || gauge->gaugeName == nullptr || std::strstr(gauge->gaugeName, kModelTag) == nullptr)
    return;
  config::CopyGaugeParameters(&state.gaugeParameters, gauge->parameters);
  state.assignment.isCom2 = config::ReadAssignment(state.gaugeParameters, "ZC310A_COM2");
  state.assignment.isNav2 = config::ReadAssignment(state.gaugeParameters, "ZC310A_NAV2");
  state.keyEvents.SwitchToReceiver2(state.assignment);
  LookUpSimIds(state);
  LoadChannels(state);
}

void LookUpSimIds(ModuleState& state) {
  if (state.core.host == nullptr) return;
  siminterface::LookUpSimIds(*state.core.host, siminterface::kNavComAircraftVarRows, &state.aircraftVarIds,
                             kControlVars, &state.controlVarIds);
}

void UpdateRadio(ModuleState& state) {
  if (state.core.host == nullptr) return;
  const panel::HostFunctionTable& host = *state.core.host;
  siminterface::RefreshAircraftVars(host, siminterface::kNavComAircraftVarRows, state.aircraftVarIds,
                                    state.assignment, &state.aircraft);
  ++state.radio.refreshes;
  siminterface::PollControlVars(host, kControlVars, state.controlVarIds, kActionCodes, &DispatchPolledAction,
                                &state, &state.controls);
  state.radio.comTunedOffset = navcom::BandOffset(state.radio.comTuned, navcom::kComBand);
  state.radio.navTunedOffset = navcom::BandOffset(state.radio.navTuned, navcom::kNavBand);
}

void PreUpdateRadio(ModuleState& state) { SyncNavActive(state); }

// The knobs start a flight from the radio's own standby frequencies.
void RestartRadio(ModuleState& state) {
  if (state.core.host == nullptr) return;
  const panel::HostFunctionTable& host = *state.core.host;
  const int32_t com = state.assignment.isCom2 ? 2 : 1;
  const int32_t nav = state.assignment.isNav2 ? 2 : 1;
  using siminterface::Units;
  state.radio.comTuned = static_cast<float>(
      siminterface::ReadAircraftVar(host, "COM STANDBY FREQUENCY", Units::kMegahertz, com));
  state.radio.navTuned = static_cast<float>(
      siminterface::ReadAircraftVar(host, "NAV STANDBY FREQUENCY", Units::kMegahertz, nav));
  state.radio.clickVolume = kClickVolumeInFlight;
  state.radio.soundPan = 0;
}

void HandleSimMessage(ModuleState& state, const simclient::Recv* message, uint32_t size) {
  const siminterface::SimClientRules rules{
      .events = siminterface::SystemEvents::kAll,
      .simStart = siminterface::SimStartPolicy::kFirstFourStarts,
      .context = &state,
      .lookUpSimIds = &radiokit::ContextHook<ModuleState, &LookUpSimIds>,
      .restartRadio = &radiokit::ContextHook<ModuleState, &RestartRadio>,
      .entryKey = nullptr,
      .opened = nullptr,
      .otherMessage = nullptr,
  };
  siminterface::OnSimMessage(&state.core.simClient, state.core.client, rules, message, size);
}

}  // namespace zc310a
