// Rewriting a loaded module's import address table, so the calls it makes
// into system libraries reach the stand-in simulator instead.
#pragma once

#include <cstddef>
#include <string>

namespace winhost {

struct ImportHook {
  const char* library;   // e.g. "user32.dll", compared without case
  const char* function;  // imported by this name
  void* replacement;
};

// Points every import of the module that a hook names at the hook's
// replacement; imports the module does not make are left alone. "" or what
// went wrong. [panel thread]
std::string PatchImports(void* module, const ImportHook* hooks, size_t count);

}  // namespace winhost
