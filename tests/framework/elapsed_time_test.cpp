// Choosing the scheduler's elapsed-time export.
#include "framework/elapsed_time.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace framework {
namespace {

// Export addresses are only compared, never called: they are offsets from a
// made-up base.
constexpr uintptr_t kBase = 0x10000000;
// At(0x1530) is 0x10001530. Base() reports the same base, so an address minus the base gives back
// the offset a row was written with.
void* At(uintptr_t offset) { return reinterpret_cast<void*>(kBase + offset); }
void* Chosen(ElapsedSimTimeFn fn) { return reinterpret_cast<void*>(fn); }

class FakeExports : public ExportLookup {
 public:
  std::map<uint16_t, void*> ordinals;
  std::map<std::string, void*> names;
  // A missing entry yields null, which stands for an export the module does not have.
  void* ByOrdinal(uint16_t ordinal) const override {
    auto it = ordinals.find(ordinal);
    return it == ordinals.end() ? nullptr : it->second;
  }
  void* ByName(const char* name) const override {
    auto it = names.find(name);
    return it == names.end() ? nullptr : it->second;
  }
  uintptr_t Base() const override { return kBase; }
};

// Together the rows fix an order of preference: the cdecl name, ordinal 6 at 0x1530, the stdcall
// name, and ordinal 6 at another offset last. Ordinal 4 counts only at 0x14D0, where it beats a
// misplaced ordinal 6; at 0x14D4 it is passed over even when nothing else exists. No row sets the
// stdcall name against ordinal 4.
TEST(ResolveElapsedSimTime, PicksTheExportTheSchedulerBuildOffers) {
  const std::string stdcall = kElapsedTimeStdcallName;
  const std::string cdecl = kElapsedTimeCdeclName;
  struct Case {
    const char* what;
    std::map<uint16_t, void*> ordinals;
    std::map<std::string, void*> names;
    void* expected;
  };
  const Case cases[] = {
      {"the cdecl name wins even when ordinal 6 matches",
       {{6, At(0x1530)}},
       {{cdecl, At(0x2000)}, {stdcall, At(0x3000)}},
       At(0x2000)},
      {"ordinal 6 at its offset wins over the stdcall name",
       {{6, At(0x1530)}},
       {{stdcall, At(0x3000)}},
       At(0x1530)},
      {"the stdcall name when ordinal 6 lies elsewhere",
       {{6, At(0x1534)}},
       {{stdcall, At(0x3000)}},
       At(0x3000)},
      {"the old ordinal 4 at its offset", {{4, At(0x14D0)}, {6, At(0x9000)}}, {}, At(0x14D0)},
      {"ordinal 6 as the last resort", {{4, At(0x14D4)}, {6, At(0x9000)}}, {}, At(0x9000)},
      {"ordinal 4 alone, not at its offset", {{4, At(0x14D4)}}, {}, nullptr},
      {"no export at all", {}, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each row, so no export carries over to the next.
    FakeExports exports;
    exports.ordinals = c.ordinals;
    exports.names = c.names;
    EXPECT_EQ(Chosen(ResolveElapsedSimTime(exports)), c.expected);
  }
}

}  // namespace
}  // namespace framework
