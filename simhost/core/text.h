// Small text helpers shared by the core's parsers.
#pragma once

#include <string>
#include <string_view>

namespace simhost {

bool EqualsIgnoreCase(std::string_view a, std::string_view b);  // ASCII [any thread]
std::string_view Trim(std::string_view text);                   // spaces and tabs [any thread]
std::string ToUpper(std::string_view text);                     // ASCII [any thread]
// Non-empty run of decimal digits, no sign, within int32 range. [any thread]
bool ParseIndex(std::string_view text, int32_t* out);

}  // namespace simhost
