/*
 * Loads a small shared library and checks that it can be found by Windows-style names and that its
 * exports can be looked up by name and by ordinal. The fixture opens the library before each of
 * its tests and closes it afterwards; the answers are compared with those of dlopen, dlsym and
 * dladdr. A last test uses a module that has no ordinal table, and an empty module record.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/os.h"

namespace {

using Elapsed = double (*)();

// Loaded for the test only; closing it must unload it, which shows the
// lookups kept no reference.
class ExportsModule : public testing::Test {
 protected:
  void SetUp() override {
    // The library must not be loaded yet: dlopen counts references, and another holder would keep
    // it loaded after the test closes it.
    ASSERT_FALSE(os::IsModuleLoaded("vl_test_exports.dll"));
    handle_ = dlopen(VL_TEST_EXPORTS_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
  }
  void TearDown() override {
    if (handle_ != nullptr) dlclose(handle_);
  }
  void* handle_ = nullptr;
};

TEST_F(ExportsModule, FoundByWindowsNameWithoutKeepingIt) {
  // Case and folder are ignored, and the \"lib\" prefix and the extension may be left out.
  for (const char* name : {"vl_test_exports.dll", "VL_Test_Exports.DLL", "libvl_test_exports.so",
                           "vl_test_exports", "C:\\Sim\\Modules\\vl_test_exports.dll"}) {
    os::LoadedModule module{};
    ASSERT_TRUE(os::FindLoadedModule(name, &module)) << name;
    EXPECT_EQ(module.handle, handle_) << name;
    Dl_info info;
    // dladdr reports the load address of the library that holds a symbol, so any symbol of the
    // module will do.
    ASSERT_NE(dladdr(dlsym(handle_, "Fourth"), &info), 0);
    EXPECT_EQ(module.base, reinterpret_cast<uintptr_t>(info.dli_fbase)) << name;
  }
  // Only the full name matches: not its beginning or end, nor a name with the extension doubled.
  for (const char* name : {"vl_test.dll", "test_exports.dll", "vl_test_exports.dll.dll", ".dll", ""}) {
    EXPECT_FALSE(os::IsModuleLoaded(name)) << name;
  }
  dlclose(handle_);
  // Keeps TearDown from closing the handle a second time.
  handle_ = nullptr;
  EXPECT_FALSE(os::IsModuleLoaded("vl_test_exports.dll"));
}

TEST_F(ExportsModule, ExportsByPlainAndDecoratedName) {
  os::LoadedModule module{};
  ASSERT_TRUE(os::FindLoadedModule("vl_test_exports.dll", &module));
  auto cdecl = reinterpret_cast<Elapsed>(os::ModuleExportByName(module, "?GetElapsedSimTimeSec@@YANXZ"));
  auto stdcall = reinterpret_cast<Elapsed>(os::ModuleExportByName(module, "?GetElapsedSimTimeSec@@YGNXZ"));
  ASSERT_NE(cdecl, nullptr);
  ASSERT_NE(stdcall, nullptr);
  EXPECT_EQ(cdecl(), 1.5);
  EXPECT_EQ(stdcall(), 2.5);
  EXPECT_EQ(os::ModuleExportByName(module, "Fourth"), dlsym(handle_, "Fourth"));
  // A decorated name has to match as a whole. Another signature, the function's name alone or the
  // signature alone finds nothing.
  for (const char* absent : {"?GetElapsedSimTimeSec@@YAXXZ", "?Other@@YANXZ", "GetElapsedSimTimeSec",
                             "@@YANXZ", "?GetElapsedSimTimeSec@@", ""}) {
    EXPECT_EQ(os::ModuleExportByName(module, absent), nullptr) << absent;
  }
  // Found through the module's dependencies, but not exported by it.
  EXPECT_EQ(os::ModuleExportByName(module, "malloc"), nullptr);
}

TEST_F(ExportsModule, ExportsByOrdinalFromItsTable) {
  os::LoadedModule module{};
  ASSERT_TRUE(os::FindLoadedModule("vl_test_exports.dll", &module));
  EXPECT_EQ(os::ModuleExportByOrdinal(module, 4), dlsym(handle_, "Fourth"));
  // The table gives ordinal 6 the same function that is exported under this name, so both ways
  // must lead to one address.
  EXPECT_EQ(os::ModuleExportByOrdinal(module, 6),
            os::ModuleExportByName(module, "?GetElapsedSimTimeSec@@YANXZ"));
  // 5 is a gap between the table's entries 4 and 6, and 0 is the entry that ends the table, so it
  // must not count as a match.
  EXPECT_EQ(os::ModuleExportByOrdinal(module, 5), nullptr);
  EXPECT_EQ(os::ModuleExportByOrdinal(module, 0), nullptr);
}

TEST(LoadedModules, ModuleWithoutOrdinalTableHasNone) {
  // The system stand-in is loaded in every test program and has no table.
  os::LoadedModule module{};
  ASSERT_TRUE(os::FindLoadedModule("vlsystem.dll", &module));
  EXPECT_NE(os::ModuleExportByName(module, "vlsystem_MessageBox"), nullptr);
  EXPECT_EQ(os::ModuleExportByOrdinal(module, 1), nullptr);
  // An empty record has no handle. In glibc a null handle makes dlsym search the whole program, so
  // a null answer here shows that no such search took place.
  EXPECT_EQ(os::ModuleExportByOrdinal(os::LoadedModule{}, 1), nullptr);
  EXPECT_EQ(os::ModuleExportByName(os::LoadedModule{}, "x"), nullptr);
}

}  // namespace
