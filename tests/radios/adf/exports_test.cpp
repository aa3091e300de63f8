// The built VL_ZR40 module's exports, found by ordinal as other code in the
// simulator's process finds them, called before and after the host filled
// `ImportTable`, with the inputs such callers may pass.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/os.h"
#include "platform/panel.h"
#include "tests/fakes/fake_host.h"

namespace {

using GetAVar = double (*)(int32_t, int32_t, int32_t);
using GetLVar = double (*)(int32_t);
using SetLVar = int32_t (*)(int32_t, double);
using SetLVarByName = int32_t (*)(const char*, const char*, double);

// Every host call the exports make, counted, then passed to the fake.
int hostCalls = 0;
// Counts the typed sets alone; they are included in hostCalls as well.
int typedSets = 0;
// The fake's own table, kept apart from the one the module sees. The wrappers below forward
// through it; forwarding through the patched table would make them call themselves.
panel::HostFunctionTable fakeTable{};

// The table holds plain function pointers, which cannot carry a fixture, so the wrappers and their
// counters live at file scope. The comma operator counts first and then returns the fake's answer.
int32_t PANEL_API Check(const char* name) { return ++hostCalls, fakeTable.checkNamedVariable(name); }
int32_t PANEL_API Register(const char* name) { return ++hostCalls, fakeTable.registerNamedVariable(name); }
double PANEL_API Get(int32_t id) { return ++hostCalls, fakeTable.getNamedVariableValue(id); }
void PANEL_API Set(int32_t id, double value) { ++hostCalls, fakeTable.setNamedVariableValue(id, value); }
void PANEL_API SetTyped(int32_t id, double value, int32_t units) {
  ++hostCalls, ++typedSets, fakeTable.setNamedVariableTypedValue(id, value, units);
}
int32_t PANEL_API Units(const char* name) { return ++hostCalls, fakeTable.getUnitsEnum(name); }
double PANEL_API Varget(int32_t var, int32_t units, int32_t index) {
  return ++hostCalls, fakeTable.aircraftVarget(var, units, index);
}

// Loads the module, finds its exports by ordinal and prepares a host table whose wrapped members
// count calls. The module's import pointer is left alone by SetUp, so a test decides when the host
// "fills" it.
class ExportsTest : public ::testing::Test {
 public:
  void SetUp() override {
    // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a test. RTLD_LOCAL
    // keeps the module's symbols out of the global lookup.
    library = dlopen(VL_ZR40_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    ASSERT_TRUE(os::FindLoadedModule("VL_ZR40.dll", &module));
    getAVar = reinterpret_cast<GetAVar>(os::ModuleExportByOrdinal(module, 1));
    getLVar = reinterpret_cast<GetLVar>(os::ModuleExportByOrdinal(module, 2));
    // Ordinal 3 is a data record, not a function, hence the different cast. Writing to it changes
    // the module's own memory.
    importTable = static_cast<panel::ImportTableRecord*>(os::ModuleExportByOrdinal(module, 3));
    setLVar = reinterpret_cast<SetLVar>(os::ModuleExportByOrdinal(module, 5));
    setLVarByName = reinterpret_cast<SetLVarByName>(os::ModuleExportByOrdinal(module, 6));
    ASSERT_TRUE(getAVar && getLVar && importTable && setLVar && setLVarByName);
    // The fake's table is saved before its copy is patched, so that the wrappers reach the
    // original functions.
    fakeTable = host.Table();
    table = fakeTable;
    table.checkNamedVariable = &Check;
    table.registerNamedVariable = &Register;
    table.getNamedVariableValue = &Get;
    table.setNamedVariableValue = &Set;
    table.setNamedVariableTypedValue = &SetTyped;
    table.getUnitsEnum = &Units;
    table.aircraftVarget = &Varget;
    // The counters are globals and would otherwise carry over from the test before.
    hostCalls = typedSets = 0;
  }
  void TearDown() override {
    // The table dies with the fixture, and dlclose need not unload the module, so the pointer is
    // cleared first. The null checks cover a SetUp that stopped early.
    if (importTable != nullptr) importTable->panels.pointer = nullptr;
    if (library != nullptr) dlclose(library);
  }
  // The module gets the address of the table, not a copy, so a test can change members afterwards
  // without filling again.
  void Fill() { importTable->panels.pointer = &table; }

  void* library = nullptr;
  os::LoadedModule module{};
  GetAVar getAVar = nullptr;
  GetLVar getLVar = nullptr;
  panel::ImportTableRecord* importTable = nullptr;
  SetLVar setLVar = nullptr;
  SetLVarByName setLVarByName = nullptr;
  vltest::FakeHost host;
  panel::HostFunctionTable table{};
};

TEST_F(ExportsTest, TheOrdinalsAreTheAccessorsAroundThePanelRecords) {
  EXPECT_EQ(os::ModuleExportByOrdinal(module, 1), os::ModuleExportByName(module, "GetAVarValue"));
  EXPECT_EQ(os::ModuleExportByOrdinal(module, 2), os::ModuleExportByName(module, "GetLVarValue"));
  EXPECT_EQ(os::ModuleExportByOrdinal(module, 3), os::ModuleExportByName(module, "ImportTable"));
  EXPECT_EQ(os::ModuleExportByOrdinal(module, 4), os::ModuleExportByName(module, "Linkage"));
  EXPECT_EQ(os::ModuleExportByOrdinal(module, 5), os::ModuleExportByName(module, "SetLVarValue"));
  EXPECT_EQ(os::ModuleExportByOrdinal(module, 6), os::ModuleExportByName(module, "SetLVarValueByName"));
  // Ordinal 6 is the last one in use.
  EXPECT_EQ(os::ModuleExportByOrdinal(module, 7), nullptr);
}

// The cases run in order and share one host. "X" does not exist until the first by-name set
// creates it, and later cases rely on it being known.
TEST_F(ExportsTest, EveryCallAnswersSafelyAndOnlyUsableInputReachesTheHost) {
  host.SetNamed("KNOWN", 4.5);
  host.SetAircraftVar("ADF ACTIVE FREQUENCY", "kilohertz", 1, 350);
  const std::string longName(300, 'N');
  struct Case {
    const char* what;
    bool filled;
    std::function<double(ExportsTest&)> call;
    // A double holds both kinds of answer: the value from a getter and the status from a setter.
    // SetLVarValue returns 1 in every case here, even for -1, while SetLVarValueByName returns 0
    // when it has set the variable and 1 when it refuses.
    double result;
    // The number of counted host calls tells refused input from input passed on. A known name
    // costs three calls, check, units and typed set; without units only the check and the plain
    // set remain.
    int hostCalls;
  };
  const Case cases[] = {
      {"an early GetLVarValue", false, [](ExportsTest& t) { return t.getLVar(0); }, 0.0, 0},
      {"an early GetAVarValue", false, [](ExportsTest& t) { return t.getAVar(0, 0, 1); }, 0.0, 0},
      {"an early SetLVarValue", false, [](ExportsTest& t) { return t.setLVar(0, 1.0); }, 1, 0},
      {"an early SetLVarValueByName", false,
       [](ExportsTest& t) { return t.setLVarByName("X", "number", 2.5); }, 1, 0},
      {"GetLVarValue", true, [](ExportsTest& t) { return t.getLVar(t.host.NamedId("KNOWN")); }, 4.5, 1},
      {"GetLVarValue of -1", true, [](ExportsTest& t) { return t.getLVar(-1); }, 0.0, 0},
      {"SetLVarValue", true, [](ExportsTest& t) { return t.setLVar(t.host.NamedId("KNOWN"), 6.0); }, 1, 1},
      {"SetLVarValue of -1", true, [](ExportsTest& t) { return t.setLVar(-1, 6.0); }, 1, 0},
      {"SetLVarValue of an unknown id", true, [](ExportsTest& t) { return t.setLVar(999, 6.0); }, 1, 1},
      {"GetAVarValue", true,
       [](ExportsTest& t) {
         const int32_t var = t.table.getAircraftVarEnum("ADF ACTIVE FREQUENCY");
         const int32_t units = t.table.getUnitsEnum("kilohertz");
         // Looking up the units above went through a counted wrapper, so the count restarts here
         // and leaves only the read itself.
         hostCalls = 0;
         return t.getAVar(var, units, 1);
       },
       350.0, 1},
      {"GetAVarValue of -1", true, [](ExportsTest& t) { return t.getAVar(-1, 0, 1); }, 0.0, 0},
      {"SetLVarValueByName, new", true, [](ExportsTest& t) { return t.setLVarByName("X", "number", 2.5); }, 0,
       4},  // check, register, units, typed set
      {"SetLVarValueByName, known", true, [](ExportsTest& t) { return t.setLVarByName("X", "number", 3.5); },
       0, 3},
      {"SetLVarValueByName without units", true,
       [](ExportsTest& t) { return t.setLVarByName("X", nullptr, 7.0); }, 0, 2},
      {"SetLVarValueByName with empty units", true,
       [](ExportsTest& t) { return t.setLVarByName("X", "", 8.0); }, 0, 2},
      {"SetLVarValueByName without a name", true,
       [](ExportsTest& t) { return t.setLVarByName(nullptr, "number", 1.0); }, 1, 0},
      {"SetLVarValueByName without either", true,
       [](ExportsTest& t) { return t.setLVarByName(nullptr, nullptr, 1.0); }, 1, 0},
      {"SetLVarValueByName with an empty name", true,
       [](ExportsTest& t) { return t.setLVarByName("", "number", 1.0); }, 1, 0},
      {"SetLVarValueByName with an over-long name", true,
       [&longName](ExportsTest& t) { return t.setLVarByName(longName.c_str(), "number", 1.0); }, 1, 0},
      {"SetLVarValueByName with over-long units", true,
       [&longName](ExportsTest& t) { return t.setLVarByName("X", longName.c_str(), 1.0); }, 1, 0},
  };
  for (const Case& c : cases) {
    // A null pointer stands for a host that has not filled the table yet.
    importTable->panels.pointer = c.filled ? &table : nullptr;
    hostCalls = 0;
    EXPECT_EQ(c.call(*this), c.result) << c.what;
    EXPECT_EQ(hostCalls, c.hostCalls) << c.what;
  }
  // 8.0 comes from the last accepted set, the one with empty units. The refused calls after it
  // tried 1.0 and must not have changed the value.
  EXPECT_EQ(host.Named("X"), 8.0);
  EXPECT_EQ(host.Named("KNOWN"), 6.0);
  // A refused name must not even be registered.
  EXPECT_FALSE(host.Named(longName).has_value());
  EXPECT_FALSE(host.Named("").has_value());
}

TEST_F(ExportsTest, AByNameSetIsTypedWithUnitsAndFallsBackWithoutTheOptionalMembers) {
  Fill();
  EXPECT_EQ(setLVarByName("NEW", "number", 2.5), 0);
  EXPECT_EQ(typedSets, 1);
  EXPECT_EQ(host.Named("NEW"), 2.5);
  EXPECT_EQ(setLVarByName("NEW", nullptr, 3.0), 0);
  // The count stays at 1 because a set without units goes through the plain function.
  EXPECT_EQ(typedSets, 1);
  // A host without check_named_variable and the typed set: register and set.
  table.checkNamedVariable = nullptr;
  table.setNamedVariableTypedValue = nullptr;
  EXPECT_EQ(setLVarByName("OLDER", "number", 4.0), 0);
  EXPECT_EQ(host.Named("OLDER"), 4.0);
  // With no check function to ask, the name is registered again; that must lead to the same
  // variable, which now takes 5.0.
  EXPECT_EQ(setLVarByName("OLDER", "number", 5.0), 0);
  EXPECT_EQ(host.Named("OLDER"), 5.0);
  // A host that will not create the variable: nothing set.
  table.registerNamedVariable = [](const char*) -> int32_t { return -1; };
  // A negative id from the registration ends the call with 1 before any value is written.
  EXPECT_EQ(setLVarByName("REFUSED", "number", 1.0), 1);
  EXPECT_FALSE(host.Named("REFUSED").has_value());
}

}  // namespace
