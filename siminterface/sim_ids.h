// LookUpSimIds: one call resolves a module's units and aircraft variables and
// registers its control variables, at every initialisation and at the
// "SimStart" events its rules name. Calling it again only refreshes the ids.
#pragma once

#include <array>
#include <cstddef>

#include "platform/panel.h"
#include "siminterface/aircraft_vars.h"
#include "siminterface/control_vars.h"

namespace siminterface {

// [panel thread]
template <size_t R, size_t C>
void LookUpSimIds(const panel::HostFunctionTable& host, const std::array<AircraftVarRow, R>& rows,
                  AircraftVarIds<R>* ids, const std::array<ControlVarRow, C>& controls,
                  ControlVarIds<C>* controlIds) {
  LookUpAircraftVarIds(host, rows, ids->units.data(), ids->rows.data());
  RegisterControlVars(host, controls, controlIds->ids.data());
}

}  // namespace siminterface
