// The side panel's edits of aircraft and cockpit variables.
#include "apps/bench/variables.h"

#include <gtest/gtest.h>

namespace bench {
namespace {

// Searches the aircraft rows first, then the cockpit rows, and returns a copy of the first with
// that name. A missing name records a failure and gives an empty row, so the test runs on but is
// marked as failed.
VariableRow Row(const simhost::Host& host, const World* world, const std::string& name) {
  for (const VariableRow& row : AircraftRows(host, world)) {
    if (row.name == name) return row;
  }
  for (const VariableRow& row : CockpitRows(host)) {
    if (row.name == name) return row;
  }
  ADD_FAILURE() << "no row " << name;
  return {};
}

TEST(BenchVariables, TypedValuesSetTheVariableOrSayWhatIsWrong) {
  struct Case {
    const char* name;
    const char* typed;
    double expected;  // when the error is empty
    const char* error;
  };
  // Switches take words in either case with spaces around them, or a number; the other variables
  // take numbers only, including hexadecimal. A rejected row's expected value is not looked at.
  const Case cases[] = {
      {"AVIONICS MASTER SWITCH", "on", 1, ""},
      {"AVIONICS MASTER SWITCH", " Off ", 0, ""},
      {"AVIONICS MASTER SWITCH", "1", 1, ""},
      {"AVIONICS MASTER SWITCH", "maybe", 0, "AVIONICS MASTER SWITCH: \"maybe\" is not on, off or a number"},
      {"COM ACTIVE FREQUENCY:1", "121.5", 121.5, ""},
      {"COM ACTIVE FREQUENCY:1", "12l.5", 0, "COM ACTIVE FREQUENCY:1: \"12l.5\" is not a number"},
      {"COM ACTIVE FREQUENCY:1", "", 0, "COM ACTIVE FREQUENCY:1: \"\" is not a number"},
      {"TRANSPONDER CODE:1", "0x7000", 0x7000, ""},
      {"ZEPH310A00", "50", 50, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " <- " << c.typed);
    // A new host for each case keeps one edit from showing up in the next.
    simhost::Host host;
    host.SetNamedValue("ZEPH310A00", 0);
    const std::string error = ApplyEdit(host, nullptr, Row(host, nullptr, c.name), c.typed);
    EXPECT_EQ(error, c.error);
    if (error.empty()) {
      // The value stays optional, so a variable that was never set fails the comparison instead of
      // passing as 0.
      const std::optional<double> value =
          std::string(c.name).starts_with("ZEPH") ? host.NamedValue(c.name) : host.AircraftVar(c.name);
      EXPECT_EQ(value, c.expected);
    }
  }
}

TEST(BenchVariables, WheelStepsByTheVariablesUnitsAndTogglesSwitches) {
  struct Case {
    const char* name;
    double start;
    int notches;
    double expected;
  };
  // The step per notch depends on the variable: 0.025 for the COM frequency, 0.05 for NAV, 1
  // degree for the OBS, half a volt for the bus and 5 for the cockpit value. So 28 less three
  // notches is 26.5, and 359 plus two wraps past 360 to 1.
  const Case cases[] = {
      {"COM STANDBY FREQUENCY:1", 118.300, 1, 118.325},
      {"NAV STANDBY FREQUENCY:1", 110.30, -1, 110.25},
      {"NAV OBS:1", 359, 2, 1},
      {"ELECTRICAL MAIN BUS VOLTAGE", 28, -3, 26.5},
      {"AVIONICS MASTER SWITCH", 0, 1, 1},
      {"AVIONICS MASTER SWITCH", 1, -1, 0},
      {"ZEPH310A07", 50, 2, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    simhost::Host host;
    const bool cockpit = std::string(c.name).starts_with("ZEPH");
    // Both arms of the conditional must have type void, hence the cast that drops the aircraft
    // setter's result.
    cockpit ? host.SetNamedValue(c.name, c.start) : (void)host.SetAircraftVar(c.name, c.start);
    EXPECT_EQ(StepRow(host, nullptr, Row(host, nullptr, c.name), c.notches), "");
    // An unset variable becomes -1, which no case expects, so it fails the check.
    const double value = (cockpit ? host.NamedValue(c.name) : host.AircraftVar(c.name)).value_or(-1);
    EXPECT_NEAR(value, c.expected, 1e-9);
  }
}

TEST(BenchVariables, RowsShowWhatTheStationsGiveAndAnEditTakesItOver) {
  simhost::Host host;
  World world(std::vector<Station>(DefaultStations().begin(), DefaultStations().end()), DefaultAircraft());
  host.SetAircraftVar("NAV ACTIVE FREQUENCY:1", 110.30);
  host.SetAircraftString("ADF IDENT:2", "XYZ");
  // The rows can show station values only after a step has worked them out from the tuned
  // frequency, which is why the frequency is set first.
  world.Step(host, 0);
  const VariableRow hasNav = Row(host, &world, "NAV HAS NAV:1");
  EXPECT_TRUE(hasNav.set);
  EXPECT_TRUE(hasNav.fromWorld);
  EXPECT_EQ(FormatRowValue(hasNav), "on");
  EXPECT_EQ(FormatRowValue(Row(host, &world, "NAV ACTIVE FREQUENCY:1")), "110.300");
  EXPECT_EQ(FormatRowValue(Row(host, &world, "ADF IDENT:2")), "\"XYZ\"");
  EXPECT_FALSE(Row(host, &world, "COM ACTIVE FREQUENCY:2").set);  // listed, never set

  EXPECT_EQ(ApplyEdit(host, &world, hasNav, "off"), "");
  // The second step is the real test: the station is still tuned, so without the takeover it would
  // turn the value back on.
  world.Step(host, 1);
  EXPECT_EQ(host.AircraftVar("NAV HAS NAV:1"), 0.0);
  EXPECT_FALSE(Row(host, &world, "NAV HAS NAV:1").fromWorld);
  // The quotes typed around the text are not stored, matching the quoted form in which the row
  // shows it.
  EXPECT_EQ(ApplyEdit(host, &world, Row(host, &world, "ADF IDENT:2"), "\"ABC\""), "");
  EXPECT_EQ(host.AircraftString("ADF IDENT:2"), "ABC");
}

}  // namespace
}  // namespace bench
