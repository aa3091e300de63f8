// The simulated aircraft's variables: the names the simulator knows, with
// the units each is kept in, and the values a scenario or the radio stack set.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "simhost/core/host.h"

namespace simhost {

struct AircraftVarInfo {
  const char* name;
  const char* units;  // the units values are kept in; "" for none fixed
  bool indexed;       // one value per receiver or engine (index 1, 2, ...)
  bool text;          // a string variable (idents)
};

// Known variables, id = row + 1. [any thread]
const AircraftVarInfo* AircraftVarById(int32_t id);
// The units id a known variable is kept in; 0 for none fixed or an unknown id. [any thread]
int32_t AircraftVarUnits(int32_t id);
// Id of a known name (case-insensitive), 0 when unknown. Names of one
// receiver ("NAV1 IDENT") come back as the indexed variable and set `index`.
int32_t FindAircraftVar(std::string_view name, int32_t* index = nullptr);

// A variable and an index, as kept: index 0 of an indexed variable is 1 and
// a variable without index always has 0.
struct VarKey {
  int32_t var;
  int32_t index;
  auto operator<=>(const VarKey&) const = default;
};

class AircraftState {
 public:
  // "NAME" or "NAME:INDEX"; null with `error` for an unknown name, a bad
  // index or an index on a variable that has none. [panel thread]
  std::optional<VarKey> Address(std::string_view nameIndex, std::string* error) const;
  // The key a read of (known id, index) uses. [panel thread]
  static VarKey Key(int32_t var, int32_t index);
  // Key of a variable the core itself names; the name must be known. [panel thread]
  static VarKey Key(std::string_view name, int32_t index);
  static std::string Describe(VarKey key);  // "COM STANDBY FREQUENCY:1" [any thread]
  static int32_t UnitsOf(VarKey key);       // units id, 0 when none fixed [any thread]

  double Value(VarKey key) const;  // 0 when never set [panel thread]
  void SetValue(VarKey key, double value);
  const std::string* Text(VarKey key) const;  // null when never set [panel thread]
  void SetText(VarKey key, std::string text);
  std::vector<AircraftVariable> List() const;  // [panel thread]

 private:
  std::map<VarKey, double> values_;
  std::map<VarKey, std::string> texts_;
};

}  // namespace simhost
