// Loading a shared library and finding its exports: the one place that
// knows the system's loader.
#pragma once

#include <cstdint>
#include <string>

namespace simhost {

// Null with `error` when the library cannot be loaded. [panel thread]
void* OpenLibrary(const std::string& path, std::string* error);
void* LibrarySymbol(void* library, const char* name);  // null when absent [panel thread]
// An export of the library itself (not of a library it depends on), by name
// or by ordinal; null when it has none. [panel thread]
void* LibraryExport(void* library, const char* name);
void* LibraryOrdinal(void* library, uint16_t ordinal);
void CloseLibrary(void* library);  // [panel thread]

}  // namespace simhost
