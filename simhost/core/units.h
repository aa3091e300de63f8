// Units names the simulator knows, and conversion between the pairs that
// measure the same quantity.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace simhost {

// Id (1-based) of a known units name, compared case-insensitively and
// accepting a few common spellings ("foot", "MHz"); 0 when unknown. [any thread]
int32_t FindUnits(std::string_view name);
// The canonical name of a known units id; null for anything else. [any thread]
const char* UnitsName(int32_t id);
bool IsStringUnits(int32_t id);  // [any thread]
bool IsBoolUnits(int32_t id);    // [any thread]

// `value` measured in `from` expressed in `to`: the same value for equal ids
// or when either is "number"; 1/0 when `to` is "bool"; scaled within one
// quantity (frequency, length, angle, speed, pressure, ratio); null when the
// pair has no known conversion. [any thread]
std::optional<double> ConvertUnits(double value, int32_t from, int32_t to);

}  // namespace simhost
