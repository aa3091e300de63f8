// Loaded modules by their Windows names: "x.dll" is the shared object
// "libx.so" or "x.so". Nothing here adds a lasting reference.
#include <dlfcn.h>
#include <link.h>
#include <strings.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "platform/os.h"
#include "platform/posix/exports.h"

namespace os {
namespace {

bool EndsWithIgnoringCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() &&
         strncasecmp(s.data() + s.size() - suffix.size(), suffix.data(), suffix.size()) == 0;
}

// A file name is `stem` followed by ".so", optionally with a version
// (".so.1.2").
bool MatchesSharedObject(std::string_view file, std::string_view stem) {
  if (file.size() < stem.size() + 3 || strncasecmp(file.data(), stem.data(), stem.size()) != 0) return false;
  std::string_view rest = file.substr(stem.size());
  if (strncasecmp(rest.data(), ".so", 3) != 0) return false;
  rest.remove_prefix(3);
  while (!rest.empty()) {
    if (rest.front() != '.' || rest.size() < 2) return false;
    rest.remove_prefix(1);
    while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') rest.remove_prefix(1);
  }
  return true;
}

// The stems a Windows module name may have on disk.
std::vector<std::string> CandidateStems(std::string_view name) {
  const size_t slash = name.find_last_of("/\\");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  if (EndsWithIgnoringCase(name, ".dll")) {
    name.remove_suffix(4);
  } else if (EndsWithIgnoringCase(name, ".so")) {
    name.remove_suffix(3);
  }
  if (name.empty()) return {};
  std::string stem(name);
  return {stem, "lib" + stem};
}

struct Search {
  std::vector<std::string> stems;
  std::string path;
  uintptr_t base = 0;
  bool found = false;
};

int Visit(dl_phdr_info* info, size_t, void* data) {
  Search& search = *static_cast<Search*>(data);
  if (info->dlpi_name == nullptr || *info->dlpi_name == '\0') return 0;  // the program itself
  std::string_view file(info->dlpi_name);
  const size_t slash = file.rfind('/');
  if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
  for (const std::string& stem : search.stems) {
    if (MatchesSharedObject(file, stem)) {
      search.path = info->dlpi_name;
      search.base = info->dlpi_addr;
      search.found = true;
      return 1;
    }
  }
  return 0;
}

// Whether `address` lies in the module itself rather than in a library it
// depends on (dlsym searches those too; a Windows export table does not).
bool InModule(const LoadedModule& module, const void* address) {
  Dl_info info;
  link_map* map = nullptr;
  if (address == nullptr || dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 ||
      map == nullptr) {
    return false;
  }
  return map->l_addr == module.base;
}

}  // namespace

bool FindLoadedModule(const char* name, LoadedModule* out) {
  if (name == nullptr) return false;
  Search search;
  search.stems = CandidateStems(name);
  if (search.stems.empty()) return false;
  dl_iterate_phdr(Visit, &search);
  if (!search.found) return false;
  // Opened outside the iteration, which holds the loader's lock.
  void* handle = dlopen(search.path.c_str(), RTLD_NOLOAD | RTLD_NOW);
  if (handle == nullptr) return false;
  // The handle stays valid while the module is loaded, as a Windows module
  // handle does; the reference dlopen just added is given back at once.
  dlclose(handle);
  if (out != nullptr) *out = {handle, search.base};
  return true;
}

void* ModuleExportByName(const LoadedModule& module, const char* name) {
  if (module.handle == nullptr || name == nullptr || *name == '\0') return nullptr;
  void* address = dlsym(module.handle, name);
  if (InModule(module, address)) return address;
  // A decorated name "base@@VER" or "base@VER" is exported as `base` in
  // version VER (see exports.h).
  const char* at = std::strchr(name, '@');
  if (at == nullptr || at == name) return nullptr;
  const std::string base(name, at);
  const char* version = at[1] == '@' ? at + 2 : at + 1;
  if (*version == '\0') return nullptr;
  address = dlvsym(module.handle, base.c_str(), version);
  return InModule(module, address) ? address : nullptr;
}

void* ModuleExportByOrdinal(const LoadedModule& module, uint16_t ordinal) {
  if (module.handle == nullptr || ordinal == 0) return nullptr;
  const auto* table = static_cast<const OrdinalExport*>(dlsym(module.handle, VL_ORDINAL_EXPORTS_SYMBOL));
  if (!InModule(module, table)) return nullptr;
  // Ordinals are 16-bit and unique, which bounds a table without its end.
  for (uint32_t i = 0; i <= UINT16_MAX && table[i].ordinal != 0; ++i) {
    if (table[i].ordinal == ordinal) return table[i].address;
  }
  return nullptr;
}

bool IsModuleLoaded(const char* name) { return FindLoadedModule(name, nullptr); }

}  // namespace os
