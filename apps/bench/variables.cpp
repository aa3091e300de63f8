/*
 * Takes a snapshot of the host's variables as panel rows and turns what the user types or scrolls
 * on a row back into writes. AircraftRows and CockpitRows build the rows, FormatRowValue and
 * ShortUnits give their text, and ApplyEdit and StepRow take a row back. A step is reckoned from
 * the value in the row, not read again from the host, so a stale row steps from its stale value.
 * Numeric writes pass through Set; a successful write to an aircraft variable also marks it
 * overridden in the World, when there is one.
 */
#include "apps/bench/variables.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "simhost/core/aircraft_state.h"

namespace bench {
namespace {

// Shown first, set or not: what the radios read and a user changes most.
constexpr const char* kFeatured[] = {
    "AVIONICS MASTER SWITCH",
    "ELECTRICAL MAIN BUS VOLTAGE",
    "COM ACTIVE FREQUENCY:1",
    "COM STANDBY FREQUENCY:1",
    "COM ACTIVE FREQUENCY:2",
    "COM STANDBY FREQUENCY:2",
    "NAV ACTIVE FREQUENCY:1",
    "NAV STANDBY FREQUENCY:1",
    "NAV OBS:1",
    "NAV HAS NAV:1",
    "NAV HAS LOCALIZER:1",
    "NAV CDI:1",
    "NAV RADIAL:1",
    "NAV TOFROM:1",
    "NAV ACTIVE FREQUENCY:2",
    "NAV STANDBY FREQUENCY:2",
    "NAV OBS:2",
    "NAV HAS NAV:2",
    "NAV CDI:2",
    "NAV RADIAL:2",
    "NAV TOFROM:2",
    "NAV HAS DME:2",
    "NAV DME:2",
    "NAV DMESPEED:2",
    "HEADING INDICATOR",
    "ADF ACTIVE FREQUENCY:1",
    "ADF STANDBY FREQUENCY:1",
    "ADF SIGNAL:1",
    "ADF RADIAL:1",
    "OUTER MARKER",
    "MIDDLE MARKER",
    "INNER MARKER",
    "TRANSPONDER CODE:1",
    "INDICATED ALTITUDE",
};

struct UnitsStep {
  const char* units;
  double step;
};
constexpr UnitsStep kSteps[] = {
    {"kilohertz", 1.0}, {"degrees", 1.0},       {"volts", 0.5},   {"feet", 100.0},
    {"knots", 5.0},     {"nautical mile", 0.5}, {"percent", 5.0}, {"number", 1.0},
};
struct UnitsLabel {
  const char* units;
  const char* label;
};
constexpr UnitsLabel kUnitsLabels[] = {
    {"megahertz", "MHz"}, {"kilohertz", "kHz"},    {"volts", "V"},
    {"amperes", "A"},     {"degrees", "\u00B0"},   {"feet", "ft"},
    {"knots", "kt"},      {"nautical mile", "nm"}, {"feet per second", "ft/s"},
    {"percent", "%"},     {"inHG", "inHg"},        {"gforce", "g"},
    {"bool", ""},         {"number", ""},          {"string", ""},
};

// In the row's own megahertz, so 0.025 is 25 kHz.
constexpr double kComStep = 0.025;
constexpr double kNavStep = 0.05;
constexpr double kCdiStep = 10.0;
constexpr double kCockpitStep = 5.0;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The whole trimmed text must be a number: "12 ft" leaves end at the space and is refused, as are
// an empty text, "nan" and "1e999", which overflows to infinity. "0x1F" gives 31. The copy into a
// std::string is needed because strtod wants a terminated string and a view has no terminator.
std::optional<double> ParseNumber(std::string_view text) {
  const std::string s(Trim(text));
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  double value = 0;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    value = static_cast<double>(std::strtoull(s.c_str() + 2, &end, 16));
  } else {
    value = std::strtod(s.c_str(), &end);
  }
  if (end == nullptr || *end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Returns nullopt for digits too, so ApplyEdit can go on to ParseNumber and accept "1" or "0" for
// a bool.
std::optional<double> ParseBool(std::string_view text) {
  const std::string s = Lower(Trim(text));
  if (s == "on" || s == "true" || s == "yes") return 1.0;
  if (s == "off" || s == "false" || s == "no") return 0.0;
  return std::nullopt;
}

// The order of the tests matters: COM must be tested before the general megahertz case, and NAV
// CDI before the table, or the step of its units would be taken instead. Units missing from the
// table step by 1.
double StepOf(const VariableRow& row) {
  if (!row.aircraft) return kCockpitStep;
  if (row.name.starts_with("COM ") && row.units == "megahertz") return kComStep;
  if (row.units == "megahertz") return kNavStep;
  if (row.name.starts_with("NAV CDI")) return kCdiStep;
  for (const UnitsStep& s : kSteps) {
    if (row.units == s.units) return s.step;
  }
  return 1.0;
}

VariableRow RowOf(const simhost::Host& host, const std::string& name, const World* world) {
  VariableRow row;
  row.name = name;
  std::string error;
  // Address only resolves the name to a key here; the values come from the host. A name that does
  // not resolve leaves a row without units or text and with value 0.
  const std::optional<simhost::VarKey> key = simhost::AircraftState().Address(name, &error);
  if (key) {
    const simhost::AircraftVarInfo* info = simhost::AircraftVarById(key->var);
    row.units = info != nullptr ? info->units : "";
    if (info != nullptr && info->text) {
      // Assigning even an empty string makes row.text present, and its presence is what marks a
      // text row for formatting, editing and stepping.
      row.text = host.AircraftString(name).value_or("");
    } else {
      row.value = host.AircraftVar(name).value_or(0.0);
    }
  }
  row.fromWorld = world != nullptr && world->Owns(name) && !world->IsOverridden(name);
  return row;
}

std::string Set(simhost::Host& host, World* world, const VariableRow& row, double value) {
  if (!row.aircraft) {
    host.SetNamedValue(row.name, value);
    return "";
  }
  std::string error = host.SetAircraftVar(row.name, value);
  // Overriding waits for a successful write, so a refused value leaves the world in charge of the
  // variable.
  if (error.empty() && world != nullptr) world->Override(row.name);
  return error;
}

}  // namespace

std::vector<VariableRow> AircraftRows(const simhost::Host& host, const World* world) {
  std::vector<VariableRow> rows;
  // Featured rows come out in the table's order with set still false; the loop below turns it on
  // for those the host lists.
  for (const char* name : kFeatured) rows.push_back(RowOf(host, name, world));
  for (const simhost::AircraftVariable& var : host.AircraftVariables()) {
    std::string error;
    // Index 0 means no suffix: index 2 of "NAV OBS" becomes "NAV OBS:2", which is the form the
    // featured names use and the comparisons below rely on.
    const std::string name = var.name + (var.index != 0 ? ":" + std::to_string(var.index) : "");
    for (VariableRow& row : rows) {
      if (row.name == name) row.set = true;
    }
    if (std::find(std::begin(kFeatured), std::end(kFeatured), name) != std::end(kFeatured)) continue;
    VariableRow row = RowOf(host, name, world);
    row.set = true;
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<VariableRow> CockpitRows(const simhost::Host& host) {
  std::vector<VariableRow> rows;
  for (const simhost::NamedVariable& var : host.NamedVariables()) {
    VariableRow row;
    row.aircraft = false;
    row.name = var.name;
    row.value = var.value;
    row.set = true;
    if (const radiokit::VariableMeaning* meaning = MeaningOf(var.name)) row.meaning = meaning->meaning;
    rows.push_back(std::move(row));
  }
  return rows;
}

// Joins the parts in the order of the radio's table: a position of 50 followed by a pulled value
// of 1 gives "50, pulled". A variable without a value counts as 0, so a kPulled one then reads
// "pushed in", while kHeld adds nothing.
std::string ControlState(const simhost::Host& host, const RadioEntry& radio, const std::string& control) {
  using radiokit::VarRole;
  std::string state;
  auto add = [&state](const std::string& part) { state += (state.empty() ? "" : ", ") + part; };
  for (const radiokit::VariableMeaning& meaning : radio.variables) {
    if (control != meaning.control) continue;
    const double value = host.NamedValue(meaning.name).value_or(0.0);
    char number[32];
    std::snprintf(number, sizeof number, "%.6g", value);
    switch (meaning.role) {
      case VarRole::kPosition:
        add(number);
        break;
      case VarRole::kAngle:
        add(std::string("at ") + number);
        break;
      case VarRole::kHeld:
        if (value != 0.0) add("held");
        break;
      case VarRole::kPulled:
        add(value != 0.0 ? "pulled" : "pushed in");
        break;
      case VarRole::kOther:
        break;
    }
  }
  return state;
}

std::string FormatRowValue(const VariableRow& row) {
  if (row.text) return "\"" + *row.text + "\"";
  if (row.units == "bool") return row.value != 0.0 ? "on" : "off";
  char text[48];
  if (row.units == "megahertz") {
    std::snprintf(text, sizeof text, "%.3f", row.value);
  } else {
    // Six significant digits without trailing zeros: 50.0 shows as "50" and 1013.2567 as
    // "1013.26".
    std::snprintf(text, sizeof text, "%.6g", row.value);
  }
  return text;
}

std::string ShortUnits(const std::string& units) {
  for (const UnitsLabel& label : kUnitsLabels) {
    if (units == label.units) return label.label;
  }
  return units;
}

std::string ApplyEdit(simhost::Host& host, World* world, const VariableRow& row, std::string_view typed) {
  std::string_view text = Trim(typed);
  if (row.text) {
    // Trimming came first, so spaces inside the quotes survive; typing quotes is the way to keep
    // leading or trailing spaces.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    std::string error = host.SetAircraftString(row.name, std::string(text));
    if (error.empty() && world != nullptr) world->Override(row.name);
    return error;
  }
  std::optional<double> value = row.units == "bool" ? ParseBool(text) : std::nullopt;
  if (!value) value = ParseNumber(text);
  if (!value) {
    return row.name + ": \"" + std::string(text) + "\" is not " +
           (row.units == "bool" ? "on, off or a number" : "a number");
  }
  return Set(host, world, row, *value);
}

std::string StepRow(simhost::Host& host, World* world, const VariableRow& row, int notches) {
  if (row.text) return row.name + " holds text; type its new value";
  // An even number of notches cancels out and writes nothing; three notches act as one.
  if (row.units == "bool") return notches % 2 == 0 ? "" : Set(host, world, row, row.value != 0.0 ? 0.0 : 1.0);
  // The sum is rounded to a thousandth of a step, which removes floating-point noise but keeps an
  // offset from the step's grid: 1234 feet plus one notch is 13.34 steps, hence 1334 and not 1300.
  const double step = StepOf(row);
  // Whole steps, so repeated notches do not gather rounding.
  double value = std::round((row.value + step * notches) / step * 1000.0) / 1000.0 * step;
  // fmod keeps the sign of its argument, so 360 is added and the remainder taken again: -1 becomes
  // 359, and 360 becomes 0.
  if (row.units == "degrees") value = std::fmod(std::fmod(value, 360.0) + 360.0, 360.0);
  return Set(host, world, row, value);
}

}  // namespace bench
