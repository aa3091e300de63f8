// What the radio benchmarks share: a count of the program's allocations (so
// a benchmark shows its loop makes none), and a plain host a module could
// meet: variables in arrays found by name, a read or a write one bounds check
// and one load or store, key events counted. Link bench_host.cpp into the
// program; it replaces the global allocation functions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/panel.h"
#include "siminterface/aircraft_vars.h"

namespace benchsupport {

// Allocations by operator new (every form) since the program started. The
// drawing library's own C allocations are not seen. [any thread]
uint64_t Allocations();

namespace flat {

inline constexpr int32_t kIndices = 4;
extern uint64_t keyEvents;

// [panel thread], each of them.
int32_t PANEL_API Trigger(uint32_t, uint32_t);
int32_t PANEL_API Check(const char* name);  // -1 when not registered
int32_t PANEL_API Register(const char* name);
double PANEL_API Get(int32_t id);
void PANEL_API Set(int32_t id, double value);
int32_t PANEL_API Units(const char* name);
int32_t PANEL_API AircraftEnum(const char* name);
double PANEL_API Varget(int32_t var, int32_t units, int32_t index);

// An aircraft variable at a receiver index, and a named variable by name
// (registered when it is not yet).
void SetAircraft(const char* name, int32_t index, double value);
void SetNamed(const char* name, double value);

extern const panel::HostFunctionTable kTable;

}  // namespace flat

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
