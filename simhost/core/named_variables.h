// The simulator's named (cockpit) variables: doubles created on first
// registration, ids in creation order from 0, names case-insensitive.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace simhost {

class NamedVariableStore {
 public:
  int32_t Find(std::string_view name) const;  // -1 when absent [panel thread]
  int32_t Register(std::string_view name);    // existing id or a new one at 0.0 [panel thread]
  bool Valid(int32_t id) const { return id >= 0 && id < static_cast<int32_t>(entries_.size()); }
  const std::string& Name(int32_t id) const { return entries_[id].name; }
  double Value(int32_t id) const { return entries_[id].value; }
  void SetValue(int32_t id, double value) { entries_[id].value = value; }
  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }

 private:
  struct Entry {
    std::string name;
    double value;
  };
  std::vector<Entry> entries_;
  std::unordered_map<std::string, int32_t> byKey_;
};

}  // namespace simhost
