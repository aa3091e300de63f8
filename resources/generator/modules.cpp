/*
 * Finds a module's artwork by a linear search of one fixed table, which also supplies the names
 * for messages, so a module added there becomes known to both.
 */
#include "modules.h"

#include <algorithm>
#include <cctype>

namespace art {
namespace {

const ModuleArt* const kModules[] = {&kZc310aArt, &kZt20Art, &kZa50Art, &kZc310Art, &kZr40Art, &kZd70aArt};

bool SameName(std::string_view a, std::string_view b) {
  // Given both end iterators, std::equal also compares lengths, so a mere prefix does not match.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

}  // namespace

const ModuleArt* FindModuleArt(std::string_view name) {
  for (const ModuleArt* module : kModules) {
    if (SameName(module->name, name)) return module;
  }
  return nullptr;
}

std::string KnownModuleNames() {
  std::string names;
  for (const ModuleArt* module : kModules) names += (names.empty() ? "" : " ") + std::string(module->name);
  return names;
}

}  // namespace art
