/*
 * Holds one number and one text per variable and index, in two maps that share the key type
 * VarKey. Names from outside come in through Address, which parses and checks them, while the core
 * builds its keys with Key; both settle the index the same way. The readers and writers use a key
 * exactly as given, so keys have to come from those two: a value stored under index 0 of an
 * indexed variable would not be found under index 1.
 */
#include "simhost/core/aircraft_state.h"

#include <cstdlib>

#include "simhost/core/text.h"
#include "simhost/core/units.h"

namespace simhost {

std::optional<VarKey> AircraftState::Address(std::string_view nameIndex, std::string* error) const {
  std::string_view text = Trim(nameIndex);
  std::string_view name = text;
  int32_t index = 0;
  bool hasIndex = false;
  if (size_t colon = text.rfind(':'); colon != std::string_view::npos) {
    name = Trim(text.substr(0, colon));
    if (!ParseIndex(Trim(text.substr(colon + 1)), &index)) {
      if (error) *error = "bad index in aircraft variable \"" + std::string(text) + "\"";
      return std::nullopt;
    }
    hasIndex = true;
  }
  int32_t aliasIndex = 0;
  int32_t var = FindAircraftVar(name, &aliasIndex);
  if (var == 0) {
    if (error) *error = "unknown aircraft variable \"" + std::string(name) + "\"";
    return std::nullopt;
  }
  if (aliasIndex != 0) {
    // An index after a name that already carries its receiver has to agree with it: "NAV2 IDENT:2"
    // and "NAV2 IDENT:0" both give index 2, "NAV2 IDENT:1" is refused.
    if (hasIndex && index != 0 && index != aliasIndex) {
      if (error) *error = "\"" + std::string(text) + "\" names two receivers";
      return std::nullopt;
    }
    return VarKey{var, aliasIndex};
  }
  if (hasIndex && index != 0 && !AircraftVarById(var)->indexed) {
    if (error) *error = "aircraft variable \"" + std::string(name) + "\" takes no index";
    return std::nullopt;
  }
  return Key(var, index);
}

VarKey AircraftState::Key(int32_t var, int32_t index) {
  const AircraftVarInfo* info = AircraftVarById(var);
  if (!info || !info->indexed) return {var, 0};
  return {var, index <= 0 ? 1 : index};
}

VarKey AircraftState::Key(std::string_view name, int32_t index) {
  int32_t var = FindAircraftVar(name);
  if (var == 0) std::abort();  // the core names only variables of its own table
  return Key(var, index);
}

std::string AircraftState::Describe(VarKey key) {
  const AircraftVarInfo* info = AircraftVarById(key.var);
  std::string out = info ? info->name : "?";
  if (info && info->indexed) out += ":" + std::to_string(key.index);
  return out;
}

int32_t AircraftState::UnitsOf(VarKey key) { return AircraftVarUnits(key.var); }

double AircraftState::Value(VarKey key) const {
  // Looked up with find, not [], so that reading an unset variable adds no entry that List would
  // then show.
  auto it = values_.find(key);
  return it == values_.end() ? 0.0 : it->second;
}

void AircraftState::SetValue(VarKey key, double value) { values_[key] = value; }

const std::string* AircraftState::Text(VarKey key) const {
  auto it = texts_.find(key);
  return it == texts_.end() ? nullptr : &it->second;
}

void AircraftState::SetText(VarKey key, std::string text) { texts_[key] = std::move(text); }

std::vector<AircraftVariable> AircraftState::List() const {
  // Merges both maps by name and index, so a variable with a number and a text becomes one entry.
  // One with a text only is listed with the value 0.0.
  std::map<std::pair<std::string, int32_t>, AircraftVariable> sorted;
  auto entry = [&](VarKey key) -> AircraftVariable& {
    const AircraftVarInfo* info = AircraftVarById(key.var);
    auto [it, inserted] = sorted.try_emplace({info->name, key.index});
    if (inserted) it->second = AircraftVariable{info->name, key.index, 0.0, info->units, std::nullopt};
    return it->second;
  };
  for (const auto& [key, value] : values_) entry(key).value = value;
  for (const auto& [key, text] : texts_) entry(key).text = text;
  std::vector<AircraftVariable> out;
  out.reserve(sorted.size());
  for (auto& [k, v] : sorted) out.push_back(std::move(v));
  return out;
}

}  // namespace simhost
