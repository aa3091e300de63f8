/*
 * Finds variables by upper-cased name and gives out ids that index the entries.
 */
#include "simhost/core/named_variables.h"

#include "simhost/core/text.h"

namespace simhost {

int32_t NamedVariableStore::Find(std::string_view name) const {
  auto it = byKey_.find(ToUpper(name));
  return it == byKey_.end() ? -1 : it->second;
}

int32_t NamedVariableStore::Register(std::string_view name) {
  // Count() before the append is the new entry's index.
  auto [it, inserted] = byKey_.try_emplace(ToUpper(name), Count());
  if (inserted) entries_.push_back({std::string(name), 0.0});
  return it->second;
}

}  // namespace simhost
