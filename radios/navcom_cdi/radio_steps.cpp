// The radio's steps as the frame calls them, its start of a flight and its
// client messages.
#include "radios/kit/radio_steps.h"

#include "radios/navcom_cdi/radio_rules.h"
#include "radios/navcom_cdi/zc310a.h"
#include "radios/navcom_common/band_tuning.h"
#include "radios/navcom_common/radio_access.h"

namespace zc310a {
namespace {

constexpr navcom::ModelKeys kModelKeys{.tag = "ZC310", .com2Key = "ZC310A_COM2", .nav2Key = "ZC310A_NAV2"};

constexpr radiokit::RadioFunctions<NavComCdiRadio, ModuleState> kFunctions{
    .initialize = &InitializeRadio,
    .preUpdate = &PreUpdateRadio,
    .update = &UpdateRadio,
    .advance = &AdvanceRadio,
};

}  // namespace

// Both radio classes hand this one table to their base, so the rules run alike for both faces and
// only the drawing differs.
constinit const framework::RadioSteps kRadioSteps =
    radiokit::StepsOf<NavComCdiRadio, ModuleState, kFunctions>::Make(&DrawVC, &Draw2D);

void InitializeRadio(ModuleState& state, const panel::GaugeHeader* gauge) {
  // The channel file is read only when the common initialisation reports true; otherwise the
  // channel table is left as it was.
  if (navcom::InitializeNavCom<kControlVars>(state, gauge, kModelKeys)) LoadChannels(state);
}

void LookUpSimIds(ModuleState& state) { navcom::LookUpSimIds<kControlVars>(state); }

void UpdateRadio(ModuleState& state) {
  navcom::RefreshAndPoll<kControlVars, kActionCodes, ModuleState, &DispatchAction>(state);
  // Taken after the poll, which may dispatch an action that retunes comTuned, so the offset
  // matches the final value: 118.50 MHz gives 0.55.
  state.radio.comTunedOffset = navcom::BandOffset(state.radio.comTuned, navcom::kComBand);
}

void PreUpdateRadio(ModuleState& state) { SyncNavActive(state); }

// The knobs start a flight from the radio's own standby frequencies.
void RestartRadio(ModuleState& state) {
  // When the restart reports false, comTuned keeps its value and no standby is read.
  if (!navcom::RestartNavCom(state)) return;
  // isCom2 selects which COM's standby is read, so a radio assigned to COM2 does not start on
  // COM1's frequency.
  state.radio.comTuned = static_cast<float>(
      navcom::ReadStandby(*state.core.host, "COM STANDBY FREQUENCY", state.assignment.isCom2));
}

void HandleSimMessage(ModuleState& state, const simclient::Recv* message, uint32_t size) {
  navcom::HandleSimMessage<ModuleState, &LookUpSimIds, &RestartRadio>(
      state, siminterface::SimStartPolicy::kFirstFourStarts, message, size);
}

}  // namespace zc310a
