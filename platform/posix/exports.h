// Exporting Windows-style names from an ELF shared library, so a stand-in for
// a Windows module can be found the way the gauges look the original up.
#pragma once

#include <cstdint>

#define VL_EXPORTED extern "C" __attribute__((visibility("default")))

// Decorated names such as "?GetElapsedSimTimeSec@@YANXZ" cannot be plain ELF
// symbol names: every linker reads "name@@VER" as symbol `name` in version
// VER (and GCC's symver attribute does not quote the '?'). So the name is
// exported as exactly that: `.symver` gives the function the version-split
// name, and os::ModuleExportByName falls back to dlvsym(name, VER) when the
// whole string is not a symbol. The library must be linked with version
// nodes for every VER it uses: in CMake, vl_decorated_exports(<target> NAMES
// "?GetElapsedSimTimeSec@@YANXZ" ...) writes the version script.
//
// One name may carry several versions, but only one of them may be the
// default ("@@"); spell the others with a single '@' ("?F@YGNXZ"). The
// lookup accepts either spelling, so callers always pass the Windows name.
// `nm -D` then lists "?GetElapsedSimTimeSec@@YANXZ" and
// "?GetElapsedSimTimeSec@YGNXZ".
//
//   VL_EXPORTED double ElapsedSimTimeCdecl() { ... }
//   VL_EXPORT_AS(ElapsedSimTimeCdecl, "?GetElapsedSimTimeSec@@YANXZ");
#define VL_EXPORT_AS(function, decorated) __asm__(".symver " #function ", \"" decorated "\"")

namespace os {

// ELF has no export ordinals. A module that serves exports by ordinal
// defines the table `vl_ordinal_exports`, ended by ordinal 0:
//
//   VL_ORDINAL_EXPORTS = {{4, reinterpret_cast<void*>(&F)}, {6, ...}, {0, nullptr}};
struct OrdinalExport {
  uint16_t ordinal;
  void* address;
};

}  // namespace os

// Every such module exports the same name, which AddressSanitizer's check
// for one definition across libraries would take for a clash; a table in a
// section of its own is not instrumented.
#define VL_ORDINAL_EXPORTS_SYMBOL "vl_ordinal_exports"
#define VL_ORDINAL_EXPORTS                                                 \
  VL_EXPORTED __attribute__((section(".data.rel.ro.vl_ordinal_exports"))) \
  const os::OrdinalExport vl_ordinal_exports[]
