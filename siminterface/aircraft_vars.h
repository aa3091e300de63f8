// The module-wide cache of aircraft variables. A module describes its cache as
// a table of rows (simulator name, units, receiver index, storage form and the
// destination field in its own cache struct); the radios read the struct, never
// the simulator, while they draw. Shared row groups and cache structs live in
// core_aircraft_vars.h; a module joins the groups it needs with its own rows.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/panel.h"

namespace siminterface {

// Units resolved by every module, in lookup order; "nautical mile" last, and
// only for modules that have a row in it.
enum class Units : uint8_t {
  kAmperes,
  kBool,
  kCelsius,
  kDegrees,
  kDegreesPerSecond,
  kFeet,
  kFeetPerSecond,
  kGallons,
  kGforce,
  kInHg,
  kKilohertz,
  kKnots,
  kMegahertz,
  kMeters,
  kMillibars,
  kNumber,
  kPercent,
  kPosition,
  kPsi,
  kRpm,
  kRadians,
  kRatio,
  kVolts,
  kNauticalMile,
};
inline constexpr size_t kUnitsCount = 24;
inline constexpr std::array<const char*, kUnitsCount> kUnitsNames = {"amperes",
                                                                     "bool",
                                                                     "celsius",
                                                                     "degrees",
                                                                     "degrees per second",
                                                                     "feet",
                                                                     "feet per second",
                                                                     "gallons",
                                                                     "gforce",
                                                                     "inHG",
                                                                     "kilohertz",
                                                                     "knots",
                                                                     "megahertz",
                                                                     "meters",
                                                                     "millibars",
                                                                     "number",
                                                                     "percent",
                                                                     "position",
                                                                     "psi",
                                                                     "rpm",
                                                                     "radians",
                                                                     "Ratio",
                                                                     "volts",
                                                                     "nautical mile"};

// The index a row is read at: a fixed one, or the COM or NAV receiver the
// radio is assigned to (2 when its COM2 or NAV2 flag is set, else 1).
enum class Receiver : uint8_t { kIndex0, kIndex1, kIndex2, kAssignedCom, kAssignedNav };

// How a value is stored. Flags are true when the value is not 0 (a NaN too);
// the altitude forms keep the remainder after division, with the value's sign.
enum class Storage : uint8_t {
  kFloat,
  kFlag,
  kDouble,
  kFloatFlag,  // float 1.0 when not 0, else 0.0
  kRemainder1000,
  kRemainder10000,
  kRemainder100000,
};

// Size of the destination field a storage form writes.
constexpr size_t StorageSize(Storage storage) {
  switch (storage) {
    case Storage::kFlag:
      return sizeof(bool);
    case Storage::kDouble:
      return sizeof(double);
    default:
      return sizeof(float);
  }
}

struct AircraftVarRow {
  const char* name;
  Units units;
  Receiver receiver;
  Storage storage;
  uint32_t offset;  // of the destination field in the module's cache struct
};

// Which simulator receivers a radio serves (the assignment file's flags).
struct ReceiverAssignment {
  bool isCom2;
  bool isNav2;
};

// Host ids of a module's units and rows, resolved by LookUpSimIds.
template <size_t N>
struct AircraftVarIds {
  std::array<int32_t, kUnitsCount> units;
  std::array<int32_t, N> rows;
};

// True when some row is in "nautical mile", so the module resolves that unit.
constexpr bool UsesNauticalMile(std::span<const AircraftVarRow> rows) {
  for (const AircraftVarRow& row : rows) {
    if (row.units == Units::kNauticalMile) return true;
  }
  return false;
}

// Resolves the units (in order) and every row's name. [panel thread]
void LookUpAircraftVarIds(const panel::HostFunctionTable& host, std::span<const AircraftVarRow> rows,
                          int32_t* unitIds, int32_t* rowIds);

// Evaluates "(A:ADF IDENT:1, String)" into `*adfIdent` (the host's string, null
// when it gives none), then reads every row into the struct at `vars`.
// [panel thread]
void RefreshAircraftVarRows(const panel::HostFunctionTable& host, std::span<const AircraftVarRow> rows,
                            const int32_t* unitIds, const int32_t* rowIds, ReceiverAssignment assignment,
                            const char** adfIdent, void* vars);

// One value read at once, outside the cache pass, for the restart steps that
// need a receiver the cache may not hold: looks the ids up, then reads.
// [panel thread]
double ReadAircraftVar(const panel::HostFunctionTable& host, const char* name, Units units, int32_t index);

// The cache pass of a module: `Vars` has a `const char* adfIdent` and the
// fields the rows point at. [panel thread]
template <class Vars, size_t N>
void RefreshAircraftVars(const panel::HostFunctionTable& host, const std::array<AircraftVarRow, N>& rows,
                         const AircraftVarIds<N>& ids, ReceiverAssignment assignment, Vars* vars) {
  RefreshAircraftVarRows(host, rows, ids.units.data(), ids.rows.data(), assignment, &vars->adfIdent, vars);
}

// Composition of tables at compile time: a group of rows whose offsets are
// relative to a sub-struct, placed at that sub-struct's offset in the module's
// struct; optionally read at a fixed receiver instead of the assigned one.
template <size_t N>
constexpr std::array<AircraftVarRow, N> PlaceRows(const std::array<AircraftVarRow, N>& rows, size_t offset) {
  std::array<AircraftVarRow, N> placed = rows;
  for (AircraftVarRow& row : placed) row.offset += static_cast<uint32_t>(offset);
  return placed;
}

template <size_t N>
constexpr std::array<AircraftVarRow, N> PlaceRowsAtReceiver(const std::array<AircraftVarRow, N>& rows,
                                                            size_t offset, Receiver receiver) {
  std::array<AircraftVarRow, N> placed = PlaceRows(rows, offset);
  for (AircraftVarRow& row : placed) {
    if (row.receiver == Receiver::kAssignedCom || row.receiver == Receiver::kAssignedNav)
      row.receiver = receiver;
  }
  return placed;
}

template <size_t... N>
constexpr std::array<AircraftVarRow, (N + ...)> JoinRows(const std::array<AircraftVarRow, N>&... groups) {
  std::array<AircraftVarRow, (N + ...)> joined{};
  size_t next = 0;
  ((std::copy(groups.begin(), groups.end(), joined.begin() + next), next += N), ...);
  return joined;
}

// Compile-time check of a table against its struct: every destination lies
// inside `Vars` and is aligned for the form that writes it.
template <class Vars, size_t N>
constexpr bool RowsFit(const std::array<AircraftVarRow, N>& rows) {
  for (const AircraftVarRow& row : rows) {
    const size_t size = StorageSize(row.storage);
    if (row.offset + size > sizeof(Vars) || row.offset % size != 0) return false;
  }
  return true;
}

}  // namespace siminterface
