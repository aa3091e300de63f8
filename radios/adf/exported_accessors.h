// The variable accessors the module exports for other code in the
// simulator's process: named variables read and written by id or by name,
// aircraft variables read by their enums, through the host's function table.
// Every input comes from code the module does not know, so nothing unusable
// reaches the host: a missing table or member, a negative id, a null, empty
// or over-long name. Inline, so each export is its checks and one host call.
// [any thread]: they run on the caller's thread, and the host's functions
// decide what that thread may do.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/panel.h"

namespace zr40 {

// Names and units longer than this are refused.
inline constexpr size_t kMaxVariableName = 255;

namespace detail {

// Looks at no more than kMaxVariableName + 1 characters of a text that may
// not be terminated where it should be.
inline bool IsUsableText(const char* text) {
  if (text == nullptr) return false;
  size_t length = 0;
  while (length <= kMaxVariableName && text[length] != '\0') ++length;
  return length > 0 && length <= kMaxVariableName;
}

}  // namespace detail

// aircraft_varget; 0.0 without a table or for a negative enum.
inline double GetAVarValue(const panel::HostFunctionTable* host, int32_t var, int32_t units, int32_t index) {
  if (host == nullptr || host->aircraftVarget == nullptr || var < 0 || units < 0) return 0.0;
  return host->aircraftVarget(var, units, index);
}

// get_named_variable_value; 0.0 without a table or for a negative id.
inline double GetLVarValue(const panel::HostFunctionTable* host, int32_t id) {
  if (host == nullptr || host->getNamedVariableValue == nullptr || id < 0) return 0.0;
  return host->getNamedVariableValue(id);
}

// set_named_variable_value, unless the id is negative or there is no table;
// always 1, which callers rely on.
inline int32_t SetLVarValue(const panel::HostFunctionTable* host, int32_t id, double value) {
  if (host != nullptr && host->setNamedVariableValue != nullptr && id >= 0)
    host->setNamedVariableValue(id, value);
  return 1;
}

// Finds the variable (check_named_variable) or creates it
// (register_named_variable), then sets it in the units named, or untyped
// when `units` is null or empty. Without check_named_variable or the typed
// set the plain register and set serve. 0 when it set the value, 1 when it
// did nothing: no usable name, over-long or unknown units, no table, or no
// variable the host would create.
inline int32_t SetLVarValueByName(const panel::HostFunctionTable* host, const char* name, const char* units,
                                  double value) {
  constexpr int32_t kSet = 0;
  constexpr int32_t kNothingDone = 1;
  if (!detail::IsUsableText(name)) return kNothingDone;
  const bool typed = units != nullptr && units[0] != '\0';
  if (typed && !detail::IsUsableText(units)) return kNothingDone;
  if (host == nullptr || host->registerNamedVariable == nullptr || host->setNamedVariableValue == nullptr)
    return kNothingDone;

  int32_t id = host->checkNamedVariable != nullptr ? host->checkNamedVariable(name) : -1;
  if (id <= 0) id = host->registerNamedVariable(name);
  if (id < 0) return kNothingDone;

  if (!typed || host->getUnitsEnum == nullptr || host->setNamedVariableTypedValue == nullptr) {
    host->setNamedVariableValue(id, value);
    return kSet;
  }
  const int32_t unitsId = host->getUnitsEnum(units);
  if (unitsId < 0) return kNothingDone;
  host->setNamedVariableTypedValue(id, value, unitsId);
  return kSet;
}

}  // namespace zr40
