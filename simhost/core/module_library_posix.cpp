#include <dlfcn.h>
#include <link.h>

#include "platform/posix/exports.h"
#include "simhost/core/module_library.h"

namespace simhost {
namespace {

// dlsym also searches the libraries a library depends on; an export table
// is the library's own.
bool InLibrary(void* library, const void* address) {
  link_map* own = nullptr;
  link_map* holder = nullptr;
  Dl_info info;
  if (address == nullptr || dlinfo(library, RTLD_DI_LINKMAP, &own) != 0 ||
      dladdr1(address, &info, reinterpret_cast<void**>(&holder), RTLD_DL_LINKMAP) == 0) {
    return false;
  }
  return own == holder;
}

}  // namespace

void* OpenLibrary(const std::string& path, std::string* error) {
  dlerror();
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    *error = why ? why : "unknown loader error";
  }
  return library;
}

void* LibrarySymbol(void* library, const char* name) { return dlsym(library, name); }

void* LibraryExport(void* library, const char* name) {
  void* address = dlsym(library, name);
  return InLibrary(library, address) ? address : nullptr;
}

// ELF has no ordinals: a module that serves them has the table of exports.h.
void* LibraryOrdinal(void* library, uint16_t ordinal) {
  const auto* table = static_cast<const os::OrdinalExport*>(dlsym(library, VL_ORDINAL_EXPORTS_SYMBOL));
  if (ordinal == 0 || !InLibrary(library, table)) return nullptr;
  for (uint32_t i = 0; i <= UINT16_MAX && table[i].ordinal != 0; ++i) {
    if (table[i].ordinal == ordinal) return table[i].address;
  }
  return nullptr;
}

void CloseLibrary(void* library) { dlclose(library); }

}  // namespace simhost
