// The plain host the update benchmarks run against, and the host calls one
// update makes on it, so a radio's update is measured against the calls it
// cannot avoid.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/panel.h"
#include "siminterface/aircraft_vars.h"

// A plain host: variables in arrays found by name with strcmp, reads and
// writes one bounds check and one load or store, the calls a simple panel
// system would make.
namespace benchsupport::flat {

inline constexpr int32_t kIndices = 4;
inline std::vector<std::string> named;
inline std::vector<double> namedValues;
inline std::vector<std::string> aircraft;
inline std::vector<double> aircraftValues;
inline std::vector<std::string> units;
inline uint64_t keyEvents = 0;

inline int32_t Find(const std::vector<std::string>& names, const char* name) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (std::strcmp(names[i].c_str(), name) == 0) return static_cast<int32_t>(i);
  }
  return -1;
}
inline int32_t Intern(std::vector<std::string>& names, const char* name) {
  if (const int32_t id = Find(names, name); id >= 0) return id;
  names.emplace_back(name);
  return static_cast<int32_t>(names.size() - 1);
}

inline int32_t PANEL_API Trigger(uint32_t, uint32_t) { return static_cast<int32_t>(++keyEvents); }
inline int32_t PANEL_API Check(const char* name) { return Find(named, name); }
inline int32_t PANEL_API Register(const char* name) {
  const int32_t id = Intern(named, name);
  namedValues.resize(named.size(), 0.0);
  return id;
}
inline double PANEL_API Get(int32_t id) {
  return id >= 0 && static_cast<size_t>(id) < namedValues.size() ? namedValues[static_cast<size_t>(id)] : 0.0;
}
inline void PANEL_API Set(int32_t id, double value) {
  if (id >= 0 && static_cast<size_t>(id) < namedValues.size()) namedValues[static_cast<size_t>(id)] = value;
}
inline void PANEL_API SetTyped(int32_t id, double value, int32_t) { Set(id, value); }
inline int32_t PANEL_API Calculate(const char*, double*, int32_t*, const char** text) {
  if (text != nullptr) *text = "ABC";
  return 1;
}
inline int32_t PANEL_API Units(const char* name) { return Intern(units, name); }
inline int32_t PANEL_API AircraftEnum(const char* name) {
  const int32_t id = Intern(aircraft, name);
  aircraftValues.resize(aircraft.size() * kIndices, 0.0);
  return id;
}
inline double PANEL_API Varget(int32_t var, int32_t, int32_t index) {
  const size_t at = static_cast<size_t>(var) * kIndices + static_cast<size_t>(index);
  return var >= 0 && index >= 0 && index < kIndices && at < aircraftValues.size() ? aircraftValues[at] : 0.0;
}
inline void SetAircraft(const char* name, int32_t index, double value) {
  aircraftValues[static_cast<size_t>(AircraftEnum(name)) * kIndices + static_cast<size_t>(index)] = value;
}

inline panel::HostFunctionTable MakeTable() {
  panel::HostFunctionTable table{};
  table.triggerKeyEvent = &Trigger;
  table.checkNamedVariable = &Check;
  table.registerNamedVariable = &Register;
  table.getNamedVariableValue = &Get;
  table.setNamedVariableValue = &Set;
  table.setNamedVariableTypedValue = &SetTyped;
  table.executeCalculatorCode = &Calculate;
  table.getUnitsEnum = &Units;
  table.getAircraftVarEnum = &AircraftEnum;
  table.aircraftVarget = &Varget;
  return table;
}
inline const panel::HostFunctionTable kTable = MakeTable();

}  // namespace benchsupport::flat

namespace benchsupport {

// The host calls of one update alone: the calculator string, every
// aircraft-variable row at receiver 1 and every cockpit variable; their sum.
template <size_t R, size_t C>
double UpdateHostCalls(const panel::HostFunctionTable& host,
                       const std::array<siminterface::AircraftVarRow, R>& rows,
                       const siminterface::AircraftVarIds<R>& rowIds,
                       const std::array<int32_t, C>& controlIds) {
  const char* ident = nullptr;
  host.executeCalculatorCode("(A:ADF IDENT:1, String)", nullptr, nullptr, &ident);
  double sum = ident != nullptr ? 1.0 : 0.0;
  for (size_t r = 0; r < R; ++r)
    sum += host.aircraftVarget(rowIds.rows[r], rowIds.units[static_cast<size_t>(rows[r].units)], 1);
  for (int32_t id : controlIds) sum += host.getNamedVariableValue(id);
  return sum;
}

}  // namespace benchsupport
