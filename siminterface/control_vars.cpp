/*
 * Exchanges a module's control variables with the host, matching rows and ids by position.
 * RegisterControlVars must run first, with the same table, to fill the ids. A poll makes two
 * passes: it hands on and clears the action code, then reads the other values, so a variable the
 * action has written is read back in the same poll.
 */
#include "siminterface/control_vars.h"

#include <cmath>
#include <limits>

namespace siminterface {
namespace {

template <class T>
void Store(void* vars, uint32_t offset, T value) {
  *reinterpret_cast<T*>(static_cast<unsigned char*>(vars) + offset) = value;
}

void StoreValue(void* vars, const ControlVarRow& row, double value) {
  switch (row.held) {
    case Held::kFloat:
      Store(vars, row.offset, static_cast<float>(value));
      break;
    case Held::kDouble:
      Store(vars, row.offset, value);
      break;
    case Held::kFlag:
      Store(vars, row.offset, value != 0.0);
      break;
    case Held::kInt16:
      // Narrowed like the 32-bit conversion followed by a 16-bit store.
      Store(vars, row.offset, static_cast<int16_t>(TruncateToInt32(value)));
      break;
    case Held::kActionCode:
    case Held::kRegisteredOnly:
      break;
  }
}

}  // namespace

int32_t TruncateToInt32(double value) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // NaN and the limits are dealt with first because casting a double outside the int32 range is
  // undefined. 3e9 gives 2147483647 and -2.7 gives -2.
  if (std::isnan(value)) return kMin;
  if (value <= static_cast<double>(kMin)) return kMin;
  if (value >= static_cast<double>(kMax)) return kMax;
  return static_cast<int32_t>(value);
}

void RegisterControlVars(const panel::HostFunctionTable& host, std::span<const ControlVarRow> rows,
                         int32_t* ids) {
  for (size_t i = 0; i < rows.size(); ++i) ids[i] = host.registerNamedVariable(rows[i].name);
}

void PollControlVarRows(const panel::HostFunctionTable& host, std::span<const ControlVarRow> rows,
                        const int32_t* ids, ActionCodes codes, DispatchActionFn dispatch, void* context,
                        void* vars) {
  for (size_t i = 0; i < rows.size(); ++i) {
    // Only the first action-code row is served; each path below leaves the loop.
    if (rows[i].held != Held::kActionCode) continue;
    auto* pendingAction = reinterpret_cast<int32_t*>(static_cast<unsigned char*>(vars) + rows[i].offset);
    *pendingAction = TruncateToInt32(host.getNamedVariableValue(ids[i]));
    // A value such as 0.5 truncates to 0 and counts as no action; the host's variable is then left
    // as it is.
    if (*pendingAction == 0) break;
    // Compared as 64-bit so a base near the int32 limit cannot overflow.
    const int64_t action = int64_t{*pendingAction} - codes.base;
    // With base 1000 and highest 20, code 1008 is dispatched as action 8, while 1021 is dropped
    // but still cleared.
    if (action >= 0 && action <= codes.highest && dispatch != nullptr) {
      dispatch(context, *pendingAction, static_cast<int32_t>(action));
    }
    *pendingAction = 0;
    // Cleared after the dispatch so the next poll does not repeat the action; a code the callback
    // writes to this variable is lost.
    host.setNamedVariableValue(ids[i], 0.0);
    break;
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].held == Held::kActionCode || rows[i].held == Held::kRegisteredOnly) continue;
    StoreValue(vars, rows[i], host.getNamedVariableValue(ids[i]));
  }
}

void WriteControlVar(const panel::HostFunctionTable& host, int32_t id, double value) {
  host.setNamedVariableValue(id, value);
}

}  // namespace siminterface
