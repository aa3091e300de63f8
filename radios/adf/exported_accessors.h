// The variable accessors the module exports for other code in the
// simulator's process: named variables read and written by id or by name,
// aircraft variables read by their enums, through the host's function table.
// Every input comes from code the module does not know, so nothing unusable
// reaches the host: a missing table or member, a negative id, a null, empty
// or over-long name. [any thread]: they run on the caller's thread, and the
// host's functions decide what that thread may do.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/panel.h"

namespace zr40 {

// Names and units longer than this are refused.
inline constexpr size_t kMaxVariableName = 255;

// aircraft_varget; 0.0 without a table or for a negative enum.
double GetAVarValue(const panel::HostFunctionTable* host, int32_t var, int32_t units, int32_t index);
// get_named_variable_value; 0.0 without a table or for a negative id.
double GetLVarValue(const panel::HostFunctionTable* host, int32_t id);
// set_named_variable_value, unless the id is negative or there is no table;
// always 1, which callers rely on.
int32_t SetLVarValue(const panel::HostFunctionTable* host, int32_t id, double value);
// Finds the variable (check_named_variable) or creates it
// (register_named_variable), then sets it in the units named, or untyped
// when `units` is null or empty. Without check_named_variable or the typed
// set the plain register and set serve. 0 when it set the value, 1 when it
// did nothing: no usable name, over-long or unknown units, no table, or no
// variable the host would create.
int32_t SetLVarValueByName(const panel::HostFunctionTable* host, const char* name, const char* units,
                           double value);

}  // namespace zr40
