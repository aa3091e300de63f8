/*
 * Turns a table of aircraft variable rows into host ids, then reads every row on each pass and
 * stores it in the module's struct in the row's own form. LookUpAircraftVarIds has to fill both id
 * arrays before RefreshAircraftVarRows uses them, with the same rows in the same order, because
 * ids are matched by position. ReadAircraftVar stands apart: it looks up its ids at each call and
 * leaves the struct alone. The ids and the struct belong to the caller; nothing is kept here
 * between calls.
 */
#include "siminterface/aircraft_vars.h"

#include <cmath>

namespace siminterface {
namespace {

constexpr size_t kAlwaysResolvedUnits = kUnitsCount - 1;  // all but "nautical mile"

int32_t IndexFor(Receiver receiver, ReceiverAssignment assignment) {
  switch (receiver) {
    case Receiver::kIndex0:
      return 0;
    case Receiver::kIndex1:
      return 1;
    case Receiver::kIndex2:
      return 2;
    case Receiver::kAssignedCom:
      return assignment.isCom2 ? 2 : 1;
    case Receiver::kAssignedNav:
      return assignment.isNav2 ? 2 : 1;
  }
  return 0;
}

// A field is written with one store of its type, so a render thread reading
// it meanwhile sees the old or the new value, never a mix.
template <class T>
void Store(void* vars, uint32_t offset, T value) {
  *reinterpret_cast<T*>(static_cast<unsigned char*>(vars) + offset) = value;
}

// The type handed to Store sets how many bytes are written, so each case must agree with
// StorageSize, on which RowsFit bases its check.
void StoreValue(void* vars, const AircraftVarRow& row, double value) {
  switch (row.storage) {
    case Storage::kFloat:
      Store(vars, row.offset, static_cast<float>(value));
      break;
    case Storage::kFlag:
      Store(vars, row.offset, value != 0.0);
      break;
    case Storage::kDouble:
      Store(vars, row.offset, value);
      break;
    case Storage::kFloatFlag:
      Store(vars, row.offset, value != 0.0 ? 1.0f : 0.0f);
      break;
    case Storage::kRemainder1000:
      // The remainder is taken in double before narrowing: 12345 gives 345 and -1200 gives -200.
      Store(vars, row.offset, static_cast<float>(std::fmod(value, 1000.0)));
      break;
    case Storage::kRemainder10000:
      Store(vars, row.offset, static_cast<float>(std::fmod(value, 10000.0)));
      break;
    case Storage::kRemainder100000:
      Store(vars, row.offset, static_cast<float>(std::fmod(value, 100000.0)));
      break;
  }
}

}  // namespace

void LookUpAircraftVarIds(const panel::HostFunctionTable& host, std::span<const AircraftVarRow> rows,
                          int32_t* unitIds, int32_t* rowIds) {
  // Without a "nautical mile" row the last entry of `unitIds` is left unwritten, and no row then
  // reads it.
  const size_t unitCount = UsesNauticalMile(rows) ? kUnitsCount : kAlwaysResolvedUnits;
  for (size_t u = 0; u < unitCount; ++u) unitIds[u] = host.getUnitsEnum(kUnitsNames[u]);
  for (size_t r = 0; r < rows.size(); ++r) rowIds[r] = host.getAircraftVarEnum(rows[r].name);
}

void RefreshAircraftVarRows(const panel::HostFunctionTable& host, std::span<const AircraftVarRow> rows,
                            const int32_t* unitIds, const int32_t* rowIds, ReceiverAssignment assignment,
                            const char** adfIdent, void* vars) {
  const char* ident = nullptr;
  // `ident` starts as null, so an evaluation that sets nothing clears the former string.
  host.executeCalculatorCode("(A:ADF IDENT:1, String)", nullptr, nullptr, &ident);
  *adfIdent = ident;
  for (size_t r = 0; r < rows.size(); ++r) {
    const AircraftVarRow& row = rows[r];
    // The receiver is worked out anew on each pass, so a changed assignment takes effect at the
    // next one.
    const double value = host.aircraftVarget(rowIds[r], unitIds[static_cast<size_t>(row.units)],
                                             IndexFor(row.receiver, assignment));
    StoreValue(vars, row, value);
  }
}

double ReadAircraftVar(const panel::HostFunctionTable& host, const char* name, Units units, int32_t index) {
  const int32_t unitsId = host.getUnitsEnum(kUnitsNames[static_cast<size_t>(units)]);
  return host.aircraftVarget(host.getAircraftVarEnum(name), unitsId, index);
}

}  // namespace siminterface
