// Named and aircraft variables and calculator code, called through the
// function table as a module calls them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "simhost/core/host.h"

namespace simhost {
namespace {

// Each test gets a new Host. `host` must stay declared before `t`, because members are initialised
// in declaration order and `t` refers to the host's table.
class VariablesTest : public ::testing::Test {
 protected:
  Host host;
  const panel::HostFunctionTable& t = host.FunctionTable();

  // Counts warnings logged since the mark, so the mark has to be taken before the calls under
  // test. Lines of other levels add 0.
  int Warnings(uint64_t mark) {
    int n = 0;
    for (const LogLine& line : host.LogSince(mark)) n += line.level == LogLevel::Warning;
    return n;
  }
};

// Checking a name never creates it and gives -1 while it is absent. Registering creates it with
// the value 0, or returns the id it already has.
TEST_F(VariablesTest, NamedVariablesAreCreatedOnRegistration) {
  EXPECT_EQ(t.checkNamedVariable("ZEPH310A00"), -1);
  int32_t id = t.registerNamedVariable("ZEPH310A00");
  ASSERT_GE(id, 0);
  EXPECT_EQ(t.getNamedVariableValue(id), 0.0);
  EXPECT_EQ(t.checkNamedVariable("ZEPH310A00"), id);
  EXPECT_EQ(t.registerNamedVariable("zeph310a00"), id);  // names are case-insensitive
  int32_t other = t.registerNamedVariable("ZEPH310AVOL");
  EXPECT_NE(other, id);

  t.setNamedVariableValue(id, 55.5);
  t.setNamedVariableTypedValue(other, 20.0, t.getUnitsEnum("number"));
  EXPECT_EQ(t.getNamedVariableValue(id), 55.5);
  EXPECT_EQ(host.NamedValue("ZEPH310AVOL"), 20.0);

  // The 3D model's side: it may write first; the gauge then finds the value.
  host.SetNamedValue("VLZC310A_EVID", 69634);
  // Registering a name that exists must not reset its value, or what the other side wrote first
  // would be lost.
  EXPECT_EQ(t.getNamedVariableValue(t.registerNamedVariable("VLZC310A_EVID")), 69634.0);
  // Registering the first name again in lower case added no fourth entry, and the list keeps the
  // spelling used first.
  ASSERT_EQ(host.NamedVariables().size(), 3u);
  EXPECT_EQ(host.NamedVariables()[0].name, "ZEPH310A00");
  EXPECT_FALSE(host.NamedValue("NOT_THERE").has_value());
}

// The two reads of id 7 share one warning. The write to id -1 and the null name add one each,
// which makes three.
TEST_F(VariablesTest, BadNamedVariableIdsReadZeroAndWarnOnce) {
  uint64_t mark = host.LogMark();
  EXPECT_EQ(t.getNamedVariableValue(7), 0.0);
  EXPECT_EQ(t.getNamedVariableValue(7), 0.0);
  t.setNamedVariableValue(-1, 3.0);
  EXPECT_EQ(t.registerNamedVariable(nullptr), -1);
  EXPECT_EQ(Warnings(mark), 3);
  EXPECT_TRUE(host.NamedVariables().empty());
}

TEST_F(VariablesTest, UnknownAircraftVariableReadsZeroAndIsReportedOnce) {
  uint64_t mark = host.LogMark();
  // An unknown name still gets an id, the same one each time and different from that of the
  // correctly spelled variable. A module that does not check can go on using it and reads 0.
  int32_t id = t.getAircraftVarEnum("COM RECEIVE ALL");  // the simulator spells it RECIEVE
  EXPECT_EQ(t.getAircraftVarEnum("COM RECEIVE ALL"), id);
  EXPECT_NE(id, t.getAircraftVarEnum("COM RECIEVE ALL"));
  EXPECT_EQ(t.aircraftVarget(id, t.getUnitsEnum("bool"), 0), 0.0);
  ASSERT_EQ(host.UnknownNameReports().size(), 1u);
  EXPECT_EQ(host.UnknownNameReports()[0], "aircraft variable \"COM RECEIVE ALL\"");
  // Two lookups and a read of the misspelled name together give a single warning. Setting it from
  // the host side is refused outright.
  EXPECT_EQ(Warnings(mark), 1);
  EXPECT_NE(host.SetAircraftVar("COM RECEIVE ALL", 1), "");
}

TEST_F(VariablesTest, AircraftVariablesReadInTheUnitsAsked) {
  ASSERT_EQ(host.SetAircraftVar("COM ACTIVE FREQUENCY:1", 118.5), "");
  ASSERT_EQ(host.SetAircraftVar("INDICATED ALTITUDE", 1000), "");
  // Stored as 0.5 to tell the units apart: read as bool a non-zero value becomes 1, read as number
  // it stays 0.5.
  ASSERT_EQ(host.SetAircraftVar("NAV HAS NAV:2", 0.5), "");
  ASSERT_EQ(host.SetAircraftVar("ADF ACTIVE FREQUENCY:1", 350), "");
  struct Case {
    const char* var;
    const char* units;
    int32_t index;
    double expected;
  };
  // COM values are kept in MHz and ADF values in kHz, so 118.5 reads as 118500 kilohertz and 350
  // as 0.35 megahertz. 1000 feet times 0.3048 gives 304.8 meters. Receiver 2 was never set and
  // reads 0.
  for (const Case& c :
       {Case{"COM ACTIVE FREQUENCY", "megahertz", 1, 118.5},
        Case{"COM ACTIVE FREQUENCY", "MHz", 0, 118.5},  // index 0 of a receiver is 1
        Case{"COM ACTIVE FREQUENCY", "kilohertz", 1, 118500},
        Case{"COM ACTIVE FREQUENCY", "hertz", 1, 118.5e6}, Case{"COM ACTIVE FREQUENCY", "megahertz", 2, 0},
        Case{"ADF ACTIVE FREQUENCY", "kilohertz", 1, 350}, Case{"ADF ACTIVE FREQUENCY", "megahertz", 1, 0.35},
        Case{"INDICATED ALTITUDE", "feet", 0, 1000}, Case{"INDICATED ALTITUDE", "meters", 0, 304.8},
        Case{"INDICATED ALTITUDE", "feet", 3, 1000},  // no index of its own
        Case{"NAV HAS NAV", "bool", 2, 1}, Case{"NAV HAS NAV", "number", 2, 0.5}}) {
    EXPECT_NEAR(t.aircraftVarget(t.getAircraftVarEnum(c.var), t.getUnitsEnum(c.units), c.index), c.expected,
                1e-6)
        << c.var << " in " << c.units;
  }
  EXPECT_TRUE(host.UnknownNameReports().empty());

  // A pair with no conversion is read as kept and said once.
  uint64_t mark = host.LogMark();
  int32_t alt = t.getAircraftVarEnum("INDICATED ALTITUDE");
  EXPECT_EQ(t.aircraftVarget(alt, t.getUnitsEnum("volts"), 0), 1000);
  EXPECT_EQ(t.aircraftVarget(alt, t.getUnitsEnum("volts"), 0), 1000);
  EXPECT_EQ(Warnings(mark), 1);
  // An unknown units name is reported and reads the value as kept.
  EXPECT_EQ(t.aircraftVarget(alt, t.getUnitsEnum("furlongs"), 0), 1000);
  ASSERT_EQ(host.UnknownNameReports().size(), 1u);
  EXPECT_EQ(host.UnknownNameReports()[0], "units \"furlongs\"");
}

// Covers the ways an address can be refused: unknown name, index that is not a number or is
// negative, index on a variable that has none, and text used as a number or the reverse.
TEST_F(VariablesTest, AircraftVariableAddressErrors) {
  struct Case {
    const char* address;
    const char* error;
  };
  for (const Case& c :
       {Case{"NO SUCH VARIABLE", "unknown aircraft variable \"NO SUCH VARIABLE\""},
        Case{"NAV OBS:x", "bad index in aircraft variable \"NAV OBS:x\""},
        Case{"NAV OBS:-1", "bad index in aircraft variable \"NAV OBS:-1\""},
        Case{"INDICATED ALTITUDE:2", "aircraft variable \"INDICATED ALTITUDE\" takes no index"},
        Case{"NAV IDENT:1", "NAV IDENT:1 holds text, not a number"}}) {
    EXPECT_EQ(host.SetAircraftVar(c.address, 1.0), c.error);
  }
  EXPECT_EQ(host.SetAircraftString("NAV OBS:1", "x"), "NAV OBS:1 holds a number, not text");
  std::string error;
  EXPECT_FALSE(host.AircraftVar("NO SUCH VARIABLE", &error).has_value());
  EXPECT_FALSE(error.empty());
  // Neither a refused write nor a failed read may leave an entry behind.
  EXPECT_TRUE(host.AircraftVariables().empty());
}

// The accepted code is a single read of an A: or L: variable. Operators, other prefixes and empty
// code fail, and a failed call still fills the outputs with 0 and an empty string.
TEST_F(VariablesTest, CalculatorSubset) {
  ASSERT_EQ(host.SetAircraftString("ADF IDENT:1", "ABC"), "");
  ASSERT_EQ(host.SetAircraftString("NAV IDENT:1", "OKL"), "");
  ASSERT_EQ(host.SetAircraftString("NAV2 IDENT", "VOR"), "");
  ASSERT_EQ(host.SetAircraftVar("NAV ACTIVE FREQUENCY:2", 113.9), "");
  host.SetNamedValue("ZEPHZR40VOL", 35);
  struct Case {
    const char* code;
    bool ok;
    double number;
    const char* text;
  };
  // A receiver's number may follow the name or the colon: NAV2 IDENT and NAV IDENT:2 are the same
  // variable. A string read gives 0 as its number, and a numeric read also gives its text, such as
  // "113.9".
  for (const Case& c :
       {Case{"(A:ADF IDENT:1, String)", true, 0, "ABC"}, Case{"(A:ADF1 IDENT,string)", true, 0, "ABC"},
        Case{"(A:NAV1 IDENT,string)", true, 0, "OKL"}, Case{"(A:NAV2 IDENT,string)", true, 0, "VOR"},
        Case{"(A:NAV IDENT:2, string)", true, 0, "VOR"}, Case{" ( A:ADF2 IDENT , STRING ) ", true, 0, ""},
        Case{"(A:NAV ACTIVE FREQUENCY:2, kilohertz)", true, 113900, "113900"},
        Case{"(A:NAV ACTIVE FREQUENCY:2, MHz)", true, 113.9, "113.9"},
        Case{"(L:ZEPHZR40VOL)", true, 35, "35"}, Case{"(L:ZEPHZR40VOL, number)", true, 35, "35"},
        Case{"(L:UNSET)", true, 0, "0"}, Case{"(A:NAV ACTIVE FREQUENCY:2, MHz) 2 +", false, 0, ""},
        Case{"(A:NO SUCH IDENT, string)", false, 0, ""}, Case{"(A:NAV OBS:1, furlongs)", false, 0, ""},
        Case{"(E:SIMULATION TIME, seconds)", false, 0, ""}, Case{"", false, 0, ""}}) {
    // Starting values no row expects, so an output the call left untouched would show.
    double number = -1;
    int32_t integer = -1;
    const char* text = nullptr;
    int32_t ok = t.executeCalculatorCode(c.code, &number, &integer, &text);
    EXPECT_EQ(ok != 0, c.ok) << c.code;
    EXPECT_NEAR(number, c.number, 1e-6) << c.code;
    // The integer output drops the fraction, so 113.9 becomes 113.
    EXPECT_EQ(integer, static_cast<int32_t>(c.number)) << c.code;
    ASSERT_NE(text, nullptr) << c.code;
    EXPECT_STREQ(text, c.text) << c.code;
  }
  // Matches the five rows above that are expected to fail; L:UNSET reads 0 without counting as
  // unknown.
  EXPECT_EQ(host.UnknownNameReports().size(), 5u);
  // Only the string is asked for, as the radios do.
  const char* ident = nullptr;
  EXPECT_EQ(t.executeCalculatorCode("(A:ADF IDENT:1, String)", nullptr, nullptr, &ident), 1);
  EXPECT_STREQ(ident, "ABC");
}

TEST_F(VariablesTest, IdentStringOutlivesItsValue) {
  // A radio keeps the returned pointer and reads it from its render thread.
  ASSERT_EQ(host.SetAircraftString("ADF IDENT:1", "ABC"), "");
  // This pointer must still read "ABC" after the variable changes. The new text is much longer, so
  // handing out the variable's own buffer would likely leave the pointer dangling.
  const char* first = nullptr;
  t.executeCalculatorCode("(A:ADF IDENT:1, String)", nullptr, nullptr, &first);
  ASSERT_EQ(host.SetAircraftString("ADF IDENT:1", "a much longer identifier text"), "");
  const char* second = nullptr;
  t.executeCalculatorCode("(A:ADF IDENT:1, String)", nullptr, nullptr, &second);
  EXPECT_STREQ(first, "ABC");
  EXPECT_STREQ(second, "a much longer identifier text");
  EXPECT_EQ(host.AircraftString("ADF1 IDENT"), "a much longer identifier text");
}

// The current host is set by the constructor and cleared by the destructor. A refused second host
// must leave the first one registered, which is checked after the throw.
TEST(HostInstance, OnlyOnePerProcess) {
  EXPECT_EQ(Host::Current(), nullptr);
  {
    Host host;
    EXPECT_EQ(Host::Current(), &host);
    EXPECT_THROW(Host second, std::logic_error);
    EXPECT_EQ(Host::Current(), &host);
  }
  EXPECT_EQ(Host::Current(), nullptr);
}

}  // namespace
}  // namespace simhost
