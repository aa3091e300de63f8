/*
 * Maps units names to ids and converts values through one base unit per quantity. Two constant
 * tables drive it: FindUnits turns a name or alias into a row's index plus one, and the other
 * functions look that id up through Row, which answers null for an id outside the table.
 * ConvertUnits then settles its special cases in a fixed order before scaling.
 */
#include "simhost/core/units.h"

#include <cstring>
#include <iterator>

#include "simhost/core/text.h"

namespace simhost {
namespace {

// A kNone unit is not scaled to any other: its value passes only to itself, to number or to bool.
enum Quantity { kNone, kFrequency, kLength, kAngle, kSpeed, kPressure, kRatio, kBool, kNumber, kString };

struct UnitsRow {
  const char* name;
  Quantity quantity;
  double factor;  // in the quantity's base unit
};

// Ids are the row index + 1.
constexpr UnitsRow kUnits[] = {
    {"amperes", kNone, 1},
    {"bool", kBool, 1},
    {"celsius", kNone, 1},
    {"degrees", kAngle, 1},
    {"degrees per second", kNone, 1},
    {"feet", kLength, 0.3048},
    {"feet per second", kSpeed, 0.3048},
    {"gallons", kNone, 1},
    {"gforce", kNone, 1},
    {"inHG", kPressure, 3386.389},
    {"kilohertz", kFrequency, 1e3},
    {"knots", kSpeed, 1852.0 / 3600.0},
    {"megahertz", kFrequency, 1e6},
    {"meters", kLength, 1},
    {"millibars", kPressure, 100},
    {"number", kNumber, 1},
    {"percent", kRatio, 0.01},
    {"position", kNone, 1},
    {"psi", kPressure, 6894.757},
    {"rpm", kNone, 1},
    {"radians", kAngle, 57.29577951308232},
    {"Ratio", kRatio, 1},
    {"volts", kNone, 1},
    {"nautical mile", kLength, 1852},
    {"hertz", kFrequency, 1},
    {"meters per second", kSpeed, 1},
    {"string", kString, 1},
};

struct Alias {
  const char* spelling;
  const char* name;
};

// Each name here must be spelled as in kUnits, ignoring case, or FindUnits gives 0 for the alias.
constexpr Alias kAliases[] = {
    {"amps", "amperes"},
    {"ampere", "amperes"},
    {"boolean", "bool"},
    {"degree", "degrees"},
    {"foot", "feet"},
    {"ft", "feet"},
    {"khz", "kilohertz"},
    {"knot", "knots"},
    {"mhz", "megahertz"},
    {"meter", "meters"},
    {"m", "meters"},
    {"millibar", "millibars"},
    {"mbar", "millibars"},
    {"radian", "radians"},
    {"volt", "volts"},
    {"nautical miles", "nautical mile"},
    {"nmile", "nautical mile"},
    {"nmiles", "nautical mile"},
    {"hz", "hertz"},
    {"percentage", "percent"},
};

int32_t FindCanonical(std::string_view name) {
  for (size_t i = 0; i < std::size(kUnits); ++i) {
    // An id follows from the row's position, so inserting a row shifts the ids after it.
    if (EqualsIgnoreCase(name, kUnits[i].name)) return static_cast<int32_t>(i + 1);
  }
  return 0;
}

const UnitsRow* Row(int32_t id) {
  if (id < 1 || id > static_cast<int32_t>(std::size(kUnits))) return nullptr;
  return &kUnits[id - 1];
}

}  // namespace

int32_t FindUnits(std::string_view name) {
  name = Trim(name);
  if (int32_t id = FindCanonical(name)) return id;
  for (const Alias& a : kAliases) {
    if (EqualsIgnoreCase(name, a.spelling)) return FindCanonical(a.name);
  }
  return 0;
}

const char* UnitsName(int32_t id) {
  const UnitsRow* row = Row(id);
  return row ? row->name : nullptr;
}

bool IsStringUnits(int32_t id) {
  const UnitsRow* row = Row(id);
  return row && row->quantity == kString;
}

bool IsBoolUnits(int32_t id) {
  const UnitsRow* row = Row(id);
  return row && row->quantity == kBool;
}

std::optional<double> ConvertUnits(double value, int32_t from, int32_t to) {
  const UnitsRow* a = Row(from);
  const UnitsRow* b = Row(to);
  // Tested before the equal-ids shortcut, so 5 from bool to bool still becomes 1.
  if (b && b->quantity == kBool) return value != 0.0 ? 1.0 : 0.0;
  if (from == to) return value;
  if (!a || !b) return std::nullopt;
  // Number and bool carry no scale, so the value passes unchanged: 5 number to feet is 5.
  if (a->quantity == kNumber || b->quantity == kNumber || a->quantity == kBool) return value;
  if (a->quantity != b->quantity || a->quantity == kNone || a->quantity == kString) return std::nullopt;
  // Through the base unit: 118 megahertz * 1e6 / 1e3 is 118000 kilohertz.
  return value * a->factor / b->factor;
}

}  // namespace simhost
