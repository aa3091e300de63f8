/*
 * Turns one parenthesised variable read into its parts by trimming and cutting string views, and
 * answers null as soon as something does not fit; whether the variable exists is not checked here.
 */
#include "simhost/core/calculator.h"

#include "simhost/core/text.h"

namespace simhost {

std::optional<CalculatorRead> ParseCalculatorCode(std::string_view code) {
  std::string_view text = Trim(code);
  if (text.size() < 4 || text.front() != '(' || text.back() != ')') return std::nullopt;
  text = Trim(text.substr(1, text.size() - 2));
  if (text.size() < 2 || text[1] != ':') return std::nullopt;
  CalculatorRead read{};
  if (text[0] == 'A' || text[0] == 'a') {
    read.aircraft = true;
  } else if (text[0] != 'L' && text[0] != 'l') {
    return std::nullopt;
  }
  text.remove_prefix(2);
  std::string_view units;
  if (size_t comma = text.find(','); comma != std::string_view::npos) {
    units = Trim(text.substr(comma + 1));
    text = text.substr(0, comma);
    if (units.empty()) return std::nullopt;
  }
  std::string_view name = Trim(text);
  // Only an A: name has its index split off: "(A:NAV OBS:2, degrees)" gives "NAV OBS" and 2, while
  // a colon in an L: name stays part of the name.
  if (size_t colon = name.rfind(':'); read.aircraft && colon != std::string_view::npos) {
    if (!ParseIndex(Trim(name.substr(colon + 1)), &read.index)) return std::nullopt;
    name = Trim(name.substr(0, colon));
  }
  // One read only: anything that looks like more code is outside the subset.
  if (name.empty() || name.find_first_of("()") != std::string_view::npos ||
      units.find_first_of("(),") != std::string_view::npos) {
    return std::nullopt;
  }
  read.name = std::string(name);
  read.units = std::string(units);
  return read;
}

}  // namespace simhost
