// The module's exported variable accessors under their plain names, cdecl,
// at ordinals 1 to 6 with `ImportTable` and `Linkage` (VL_ZR40.def on
// Windows, the ordinal table elsewhere). Each call takes the host's table
// from `ImportTable` as it stands, so a call before the host filled it finds
// none. [any thread]
#include <atomic>

#include "platform/panel.h"
#include "radios/adf/exported_accessors.h"

#if defined(_WIN32)
#define ZR40_EXPORT extern "C"  // named by VL_ZR40.def
#define ZR40_CDECL __cdecl
#else
#include "platform/posix/exports.h"
#define ZR40_EXPORT VL_EXPORTED
#define ZR40_CDECL
#endif

// Defined with the module's records in module.cpp.
extern "C" panel::ImportTableRecord ImportTable;
extern "C" panel::Linkage Linkage;

namespace {

const panel::HostFunctionTable* Host() {
  // The host writes the pointer once, before module init, on its own thread.
  return static_cast<const panel::HostFunctionTable*>(
      std::atomic_ref<void*>(ImportTable.panels.pointer).load(std::memory_order_acquire));
}

}  // namespace

ZR40_EXPORT double ZR40_CDECL GetAVarValue(int32_t var, int32_t units, int32_t index) noexcept {
  return zr40::GetAVarValue(Host(), var, units, index);
}

ZR40_EXPORT double ZR40_CDECL GetLVarValue(int32_t id) noexcept { return zr40::GetLVarValue(Host(), id); }

ZR40_EXPORT int32_t ZR40_CDECL SetLVarValue(int32_t id, double value) noexcept {
  return zr40::SetLVarValue(Host(), id, value);
}

ZR40_EXPORT int32_t ZR40_CDECL SetLVarValueByName(const char* name, const char* units,
                                                  double value) noexcept {
  return zr40::SetLVarValueByName(Host(), name, units, value);
}

#if !defined(_WIN32)
VL_ORDINAL_EXPORTS = {{1, reinterpret_cast<void*>(&GetAVarValue)},
                      {2, reinterpret_cast<void*>(&GetLVarValue)},
                      {3, static_cast<void*>(&ImportTable)},
                      {4, static_cast<void*>(&Linkage)},
                      {5, reinterpret_cast<void*>(&SetLVarValue)},
                      {6, reinterpret_cast<void*>(&SetLVarValueByName)},
                      {0, nullptr}};
#endif
