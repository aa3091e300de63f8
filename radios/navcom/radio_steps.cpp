// The radio's steps as the frame calls them (it has no pre-update step), its
// start of a flight and its client messages.
#include "radios/kit/radio_steps.h"

#include "radios/navcom/radio_rules.h"
#include "radios/navcom/zc310.h"

namespace zc310 {
namespace {

constexpr navcom::ModelKeys kModelKeys{.tag = "ZC310", .com2Key = "ZC310_COM2", .nav2Key = "ZC310_NAV2"};

// Initialise, pre-update (none), update, advance.
constexpr radiokit::RadioFunctions<ZC310, ModuleState> kFunctions{&InitializeRadio, nullptr, &UpdateRadio,
                                                                  &AdvanceRadio};

}  // namespace

constinit const framework::RadioSteps kRadioSteps =
    radiokit::StepsOf<ZC310, ModuleState, kFunctions>::Make(&DrawFace, &DrawFace);

// No saved state: the radio keeps nothing between flights.
void InitializeRadio(ModuleState& state, const panel::GaugeHeader* gauge) {
  navcom::InitializeNavCom<kControlVars>(state, gauge, kModelKeys);
}

void LookUpSimIds(ModuleState& state) { navcom::LookUpSimIds<kControlVars>(state); }

void UpdateRadio(ModuleState& state) {
  navcom::RefreshAndPoll<kControlVars, kActionCodes, ModuleState, &DispatchAction>(state);
}

// Radial mode starts from the standby of the receiver the radio serves.
void RestartRadio(ModuleState& state) { navcom::RestartNavCom(state); }

void HandleSimMessage(ModuleState& state, const simclient::Recv* message, uint32_t size) {
  navcom::HandleSimMessage<ModuleState, &LookUpSimIds, &RestartRadio>(
      state, siminterface::SimStartPolicy::kEveryStart, message, size);
}

}  // namespace zc310
