// Cockpit control variables: the named variables a module shares with the 3D
// cockpit model. A module lists them as a table in registration order (name,
// the form its cache holds the value in, the destination field in its own
// control struct); one of them is the action-code variable, whose value names
// an action of the radio as base + action number.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/panel.h"

namespace siminterface {

enum class Held : uint8_t {
  kActionCode,      // int32_t, truncated toward zero: the module's `pendingAction`
  kFloat,           // float
  kDouble,          // double
  kFlag,            // bool, true when not 0
  kInt16,           // int16_t, truncated toward zero
  kRegisteredOnly,  // registered, never read or written; the offset is unused
};

struct ControlVarRow {
  const char* name;
  Held held;
  uint32_t offset;  // of the destination field in the module's control struct
};

template <size_t N>
struct ControlVarIds {
  std::array<int32_t, N> ids;
};

// The codes a module accepts: base to base + highest action number.
struct ActionCodes {
  int32_t base;
  int32_t highest;
};

// The radio's DispatchAction: gets the accepted code and its action number
// (code - base).
using DispatchActionFn = void (*)(void* context, int32_t code, int32_t action);

// A double truncated toward zero, saturated to the int32 range; NaN gives
// INT32_MIN, which no module accepts (the hardware conversion's result).
int32_t TruncateToInt32(double value);

// Registers every row, in table order. [panel thread]
void RegisterControlVars(const panel::HostFunctionTable& host, std::span<const ControlVarRow> rows,
                         int32_t* ids);

// One poll: the action-code variable is read into its field; a non-zero code
// is dispatched when it lies within `codes`, and in every case the field and
// the variable are then reset to 0. Then every other readable row is read, in
// table order, into the struct at `vars`. [panel thread]
void PollControlVarRows(const panel::HostFunctionTable& host, std::span<const ControlVarRow> rows,
                        const int32_t* ids, ActionCodes codes, DispatchActionFn dispatch, void* context,
                        void* vars);

// [panel thread]
template <class Vars, size_t N>
void PollControlVars(const panel::HostFunctionTable& host, const std::array<ControlVarRow, N>& rows,
                     const ControlVarIds<N>& ids, ActionCodes codes, DispatchActionFn dispatch, void* context,
                     Vars* vars) {
  PollControlVarRows(host, rows, ids.ids.data(), codes, dispatch, context, vars);
}

// Writes a position back for the 3D model to show; the cache sees it at the
// next poll. [panel thread]
void WriteControlVar(const panel::HostFunctionTable& host, int32_t id, double value);

// [panel thread]
template <size_t N>
void WriteControlVar(const panel::HostFunctionTable& host, const ControlVarIds<N>& ids, size_t row,
                     double value) {
  if (row < N) WriteControlVar(host, ids.ids[row], value);
}

// The table position of a variable, found at compile time, so a radio names
// the variables it writes without a second list that could drift:
//   constexpr size_t kComXfer = ControlVarIndex(kControlVars, "ZEPH310A01");
consteval size_t ControlVarIndex(std::span<const ControlVarRow> rows, std::string_view name) {
  for (size_t i = 0; i < rows.size(); ++i) {
    if (std::string_view(rows[i].name) == name) return i;
  }
  throw "no control variable of that name";
}

// Compile-time check of a table against its struct: exactly one action-code
// row, and every destination inside `Vars` and aligned for its form.
template <class Vars, size_t N>
constexpr bool ControlRowsFit(const std::array<ControlVarRow, N>& rows) {
  size_t actionCodes = 0;
  for (const ControlVarRow& row : rows) {
    size_t size = 0;
    switch (row.held) {
      case Held::kActionCode:
        ++actionCodes;
        size = sizeof(int32_t);
        break;
      case Held::kFloat:
        size = sizeof(float);
        break;
      case Held::kDouble:
        size = sizeof(double);
        break;
      case Held::kFlag:
        size = sizeof(bool);
        break;
      case Held::kInt16:
        size = sizeof(int16_t);
        break;
      case Held::kRegisteredOnly:
        continue;
    }
    if (row.offset + size > sizeof(Vars) || row.offset % size != 0) return false;
  }
  return actionCodes == 1;
}

}  // namespace siminterface
