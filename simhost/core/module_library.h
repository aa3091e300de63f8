// Loading a shared library and finding its exports: the one place that
// knows the system's loader.
#pragma once

#include <string>

namespace simhost {

// Null with `error` when the library cannot be loaded. [panel thread]
void* OpenLibrary(const std::string& path, std::string* error);
void* LibrarySymbol(void* library, const char* name);  // null when absent [panel thread]
void CloseLibrary(void* library);                      // [panel thread]

}  // namespace simhost
