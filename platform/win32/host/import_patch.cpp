/*
 * Finds the import tables of a module already mapped in memory and overwrites the address slots
 * whose library and function match a hook. PatchImports walks the PE headers, then each library's
 * lookup and address tables side by side, and hands matching slots to WriteSlot. It stops at the
 * first slot that cannot be written, leaving the earlier ones redirected.
 */
#include "platform/win32/host/import_patch.h"

#include <windows.h>

namespace winhost {
namespace {

template <typename T>
T* At(BYTE* base, DWORD rva) {
  return reinterpret_cast<T*>(base + rva);
}

// The address table may sit in read-only pages, so the slot is made writable for the store and
// then given its former protection again.
bool WriteSlot(ULONG_PTR* slot, void* value) {
  DWORD old = 0;
  if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old)) return false;
  *slot = reinterpret_cast<ULONG_PTR>(value);
  DWORD ignored = 0;
  VirtualProtect(slot, sizeof *slot, old, &ignored);
  FlushInstructionCache(GetCurrentProcess(), slot, sizeof *slot);
  return true;
}

}  // namespace

std::string PatchImports(void* module, const ImportHook* hooks, size_t count) {
  auto* base = static_cast<BYTE*>(module);
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
  if (base == nullptr || dos->e_magic != IMAGE_DOS_SIGNATURE) return "not a loaded module";
  auto* nt = At<IMAGE_NT_HEADERS>(base, static_cast<DWORD>(dos->e_lfanew));
  if (nt->Signature != IMAGE_NT_SIGNATURE) return "not a loaded module";
  const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (directory.VirtualAddress == 0) return "";  // imports nothing
  for (auto* library = At<IMAGE_IMPORT_DESCRIPTOR>(base, directory.VirtualAddress); library->Name != 0;
       ++library) {
    const char* libraryName = At<const char>(base, library->Name);
    // Names live in the lookup table; the address table holds the bound
    // addresses that calls go through.
    if (library->OriginalFirstThunk == 0) continue;
    auto* names = At<IMAGE_THUNK_DATA>(base, library->OriginalFirstThunk);
    auto* slots = At<IMAGE_THUNK_DATA>(base, library->FirstThunk);
    // Entries at the same index stand for the same function, so both tables advance together; a
    // zero entry ends the list.
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      // An import by ordinal carries no name to compare.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const char* functionName =
          At<IMAGE_IMPORT_BY_NAME>(base, static_cast<DWORD>(names->u1.AddressOfData))->Name;
      for (size_t i = 0; i < count; ++i) {
        if (lstrcmpiA(libraryName, hooks[i].library) != 0 || lstrcmpA(functionName, hooks[i].function) != 0) {
          continue;
        }
        if (!WriteSlot(reinterpret_cast<ULONG_PTR*>(&slots->u1.Function), hooks[i].replacement)) {
          return std::string("cannot redirect the import ") + libraryName + "!" + functionName + ": error " +
                 std::to_string(GetLastError());
        }
      }
    }
  }
  return "";
}

}  // namespace winhost
