// The subset of calculator code the stand-in simulator answers: one read of
// an aircraft variable "(A:NAME[:INDEX], units)" or of a named variable
// "(L:NAME[, units])".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace simhost {

struct CalculatorRead {
  bool aircraft;  // A: (else L:)
  std::string name;
  int32_t index;      // 0 when not given
  std::string units;  // "" when not given
};

// Null for code outside the subset. [any thread]
std::optional<CalculatorRead> ParseCalculatorCode(std::string_view code);

}  // namespace simhost
