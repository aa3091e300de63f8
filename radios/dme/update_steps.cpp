// The radio's pre-draw step, after the update: the time to station from the
// followed receiver's distance and ground speed, then the power. The DME
// keeps no time of its own, so the simulation time goes unused.
#include "radios/dme/radio_rules.h"
#include "radios/dme/zd70a.h"
#include "radios/kit/panel_rules.h"

namespace zd70a {

void AdvanceRadio(ModuleState& state, double) {
  RadioState& radio = state.radio;
  radio.timeToStation = NextTimeToStation(state.aircraft.nav, radio.timeToStation);
  radio.powered = radiokit::IsRadioPowered(state.aircraft.core);
}

}  // namespace zd70a
