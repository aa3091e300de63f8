/*
 * Loads Windows libraries and finds their exports by name or ordinal. Each load has a fixed order:
 * winhost is started, the library loaded, then patched, and a failed patch undoes the load.
 */
#include <windows.h>

#include "platform/win32/host/winhost.h"
#include "simhost/core/module_library.h"

namespace simhost {

void* OpenLibrary(const std::string& path, std::string* error) {
  winhost::StartSystem();
  HMODULE library = LoadLibraryA(path.c_str());
  if (!library) {
    *error = "LoadLibrary failed with error " + std::to_string(GetLastError());
    return nullptr;
  }
  // Before module init: the module's boxes, debugger lines, sounds and
  // surfaces must reach the stand-in from its first call on.
  if (std::string why = winhost::PatchModule(library); !why.empty()) {
    // Balances the load above, so that a refused library does not keep a reference.
    FreeLibrary(library);
    *error = why;
    return nullptr;
  }
  return reinterpret_cast<void*>(library);
}

void* LibrarySymbol(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void* LibraryExport(void* library, const char* name) { return LibrarySymbol(library, name); }

void* LibraryOrdinal(void* library, uint16_t ordinal) {
  // MAKEINTRESOURCEA turns the ordinal into a pointer value, so 0 would arrive as a null name.
  if (ordinal == 0) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), MAKEINTRESOURCEA(ordinal)));
}

void CloseLibrary(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

}  // namespace simhost
