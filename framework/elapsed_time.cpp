/*
 * Chooses which export of the loaded scheduler module serves as the elapsed-time function.
 * FindElapsedSimTime wraps the module in a lookup, and ResolveElapsedSimTime ranks the candidates
 * through that lookup alone. An ordinal is preferred only when its address lies at a known offset
 * from the module's base.
 */
#include "framework/elapsed_time.h"

#include "platform/os.h"

namespace framework {
namespace {

ElapsedSimTimeFn AsFunction(void* address) { return reinterpret_cast<ElapsedSimTimeFn>(address); }

bool LiesAt(void* address, uintptr_t base, uintptr_t offset) {
  return address != nullptr && reinterpret_cast<uintptr_t>(address) == base + offset;
}

class LoadedModuleExports : public ExportLookup {
 public:
  explicit LoadedModuleExports(const os::LoadedModule& module) : module_(module) {}
  void* ByOrdinal(uint16_t ordinal) const override { return os::ModuleExportByOrdinal(module_, ordinal); }
  void* ByName(const char* name) const override { return os::ModuleExportByName(module_, name); }
  uintptr_t Base() const override { return module_.base; }

 private:
  os::LoadedModule module_;
};

}  // namespace

ElapsedSimTimeFn ResolveElapsedSimTime(const ExportLookup& exports) {
  void* byOrdinal = exports.ByOrdinal(kElapsedTimeOrdinal);
  void* byName = exports.ByName(kElapsedTimeStdcallName);
  // A build that exports the cdecl name is trusted by name alone.
  if (void* cdecl = exports.ByName(kElapsedTimeCdeclName)) {
    byName = cdecl;
    // Dropping the ordinal makes the offset test below fail, so the cdecl name wins even when
    // ordinal 6 sits at its expected place.
    byOrdinal = nullptr;
  }
  const uintptr_t base = exports.Base();
  // With a base of 0x10000000, ordinal 6 is accepted here only at 0x10001530; otherwise the name,
  // then ordinal 4 at 0x100014D0, get their turn.
  if (LiesAt(byOrdinal, base, kElapsedTimeOffset)) return AsFunction(byOrdinal);
  if (byName != nullptr) return AsFunction(byName);
  void* oldOrdinal = exports.ByOrdinal(kElapsedTimeOldOrdinal);
  if (LiesAt(oldOrdinal, base, kElapsedTimeOldOffset)) return AsFunction(oldOrdinal);
  return AsFunction(byOrdinal);  // still ordinal 6 here: no cdecl name was found
}

ElapsedSimTimeFn FindElapsedSimTime() {
  os::LoadedModule scheduler{};
  if (!os::FindLoadedModule(kSchedulerModule, &scheduler)) return nullptr;
  return ResolveElapsedSimTime(LoadedModuleExports(scheduler));
}

}  // namespace framework
