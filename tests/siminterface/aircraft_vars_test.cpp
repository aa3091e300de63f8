/*
 * Drives the table-based refresh of aircraft variables against a fake simulator host and checks
 * which reads are made and how the answers are stored. The tests share one path: LookUpSimIds
 * fills an id array from a row table, then RefreshAircraftVars uses the same table and ids to fill
 * a cache struct, so the lookup has to come first. The receiver assignment given to the refresh
 * decides which radio's index is read, unless a row is placed at a fixed receiver. Tests build
 * their own host, and where cases run in a loop each case gets a new one, so recorded reads do not
 * mix.
 */
#include <gtest/gtest.h>
#include <strings.h>

#include <cmath>
#include <limits>

#include "siminterface/core_aircraft_vars.h"
#include "siminterface/sim_ids.h"
#include "tests/fakes/fake_host.h"

namespace siminterface {
namespace {

// The lookup takes a control table beside the aircraft rows; an empty one keeps control variables
// out of these tests.
constexpr std::array<ControlVarRow, 0> kNoControls{};

struct NavComCache {
  NavComAircraftVars vars{};
  // Sized from the row table, so there is one id for each row and a table that grows takes the
  // array with it.
  AircraftVarIds<kNavComAircraftVarRows.size()> ids{};
  ControlVarIds<0> controlIds{};
};

// Searches only the reads the host had no answer for, so it suits variables the test has not set;
// one given a value with SetAircraftVar is not expected in this list.
bool WasRead(const vltest::FakeHost& host, const std::string& name, const std::string& units, int32_t index) {
  for (const vltest::AircraftRead& read : host.UnansweredReads()) {
    // The fake keeps names and units folded to one case.
    if (strcasecmp(read.name.c_str(), name.c_str()) == 0 &&
        strcasecmp(read.units.c_str(), units.c_str()) == 0 && read.index == index) {
      return true;
    }
  }
  return false;
}

TEST(AircraftVars, NavComPassReadsEveryRowOnceAfterTheIdentString) {
  vltest::FakeHost host;
  NavComCache cache;
  LookUpSimIds(host.Table(), kNavComAircraftVarRows, &cache.ids, kNoControls, &cache.controlIds);
  RefreshAircraftVars(host.Table(), kNavComAircraftVarRows, cache.ids, {}, &cache.vars);

  // No variable is set on this host, so every read stays unanswered and this count is the number
  // of reads in the whole pass.
  EXPECT_EQ(host.UnansweredReads().size(), 104u);
  // The ident goes through the calculator and not through an aircraft read, so it is counted apart
  // from the 104.
  ASSERT_EQ(host.CalculatorCalls().size(), 1u);
  EXPECT_EQ(host.CalculatorCalls()[0], "(A:ADF IDENT:1, String)");
  // Units in lookup order; the nav/com radios have no row in nautical miles.
  EXPECT_EQ(host.UnitsId("amperes"), 0);
  // Unit ids are handed out in the order of lookup, starting at 0, so moving a unit in the lookup
  // order changes these numbers. A unit that was never looked up answers -1.
  EXPECT_EQ(host.UnitsId("Ratio"), 21);
  EXPECT_EQ(host.UnitsId("volts"), 22);
  EXPECT_EQ(host.UnitsId("nautical mile"), -1);
}

// One expectation: under this assignment, the named variable must be read at this index.
struct IndexCase {
  ReceiverAssignment assignment;
  const char* name;
  const char* units;
  int32_t index;
};

// The two flags act separately. With only isCom2 set, COM TRANSMIT is read at 2 while NAV OBS
// stays at 1; with only isNav2 set it is the other way round. ADF rows stay at 1 and the bus
// voltage at 0 even when both flags are set.
TEST(AircraftVars, AssignedReceiverRowsFollowTheFlags) {
  const IndexCase cases[] = {
      {{false, false}, "COM ACTIVE FREQUENCY", "megahertz", 1},
      {{true, false}, "COM ACTIVE FREQUENCY", "megahertz", 2},
      {{true, false}, "COM STANDBY FREQUENCY", "megahertz", 2},
      {{true, false}, "COM TRANSMIT", "bool", 2},
      {{true, false}, "NAV OBS", "degrees", 1},
      {{false, true}, "NAV OBS", "degrees", 2},
      {{false, true}, "NAV HAS LOCALIZER", "bool", 2},
      {{false, true}, "NAV RELATIVE BEARING TO STATION", "degrees", 2},
      {{false, true}, "COM STANDBY FREQUENCY", "megahertz", 1},
      {{true, true}, "ADF ACTIVE FREQUENCY", "kilohertz", 1},
      {{true, true}, "ADF SIGNAL", "number", 1},
      {{true, true}, "ELECTRICAL MAIN BUS VOLTAGE", "volts", 0},
  };
  for (const IndexCase& c : cases) {
    // A new host for each case, because a read left over from an earlier assignment could satisfy
    // WasRead and hide a wrong index.
    vltest::FakeHost host;
    NavComCache cache;
    LookUpSimIds(host.Table(), kNavComAircraftVarRows, &cache.ids, kNoControls, &cache.controlIds);
    RefreshAircraftVars(host.Table(), kNavComAircraftVarRows, cache.ids, c.assignment, &cache.vars);
    EXPECT_TRUE(WasRead(host, c.name, c.units, c.index))
        << c.name << " at index " << c.index << " com2=" << c.assignment.isCom2
        << " nav2=" << c.assignment.isNav2;
  }
}

TEST(AircraftVars, StorageForms) {
  vltest::FakeHost host;
  // A negative altitude shows that the remainders keep the sign of the value.
  host.SetAircraftVar("INDICATED ALTITUDE", "feet", 0, -1234.5);
  // Flags are set by any value other than zero, so 0.5 must not be truncated to false. NaN
  // compares unequal to zero and therefore counts as set too.
  host.SetAircraftVar("STALL WARNING", "bool", 0, 0.5);
  host.SetAircraftVar("LIGHT NAV", "bool", 0, std::numeric_limits<double>::quiet_NaN());
  host.SetAircraftVar("LIGHT TAXI", "bool", 0, 0.0);
  // Asked for as a bool but held in a float: 0.25 has to arrive as 1.0, not as 0.25.
  host.SetAircraftVar("ATTITUDE CAGE", "bool", 0, 0.25);
  host.SetAircraftVar("GEAR LEFT POSITION", "percent", 0, 0.1);
  // Index 2 is needed here, since the refresh below runs with both receivers assigned to the
  // second radio.
  host.SetAircraftVar("NAV HAS NAV", "bool", 2, -1.0);
  host.SetAircraftVar("COM STANDBY FREQUENCY", "megahertz", 2, 121.5);
  host.SetCalculatorAnswer("(A:ADF IDENT:1, String)", 0.0, "ABC");
  NavComCache cache;
  LookUpSimIds(host.Table(), kNavComAircraftVarRows, &cache.ids, kNoControls, &cache.controlIds);
  RefreshAircraftVars(host.Table(), kNavComAircraftVarRows, cache.ids, {true, true}, &cache.vars);

  const CoreAircraftVars& core = cache.vars.core;
  EXPECT_FLOAT_EQ(core.indicatedAltitude, -1234.5f);
  // -1234.5 leaves -234.5 after whole thousands are removed; its magnitude is below 10000, so the
  // two larger remainders equal the altitude itself.
  EXPECT_FLOAT_EQ(core.altitudeRemainder1000, -234.5f);
  EXPECT_FLOAT_EQ(core.altitudeRemainder10000, -1234.5f);
  EXPECT_FLOAT_EQ(core.altitudeRemainder100000, -1234.5f);
  EXPECT_TRUE(core.stallWarning);
  EXPECT_TRUE(core.lightNav);
  EXPECT_FALSE(core.lightTaxi);
  EXPECT_EQ(core.attitudeCage, 1.0f);
  // An exact comparison on purpose: 0.1 passed through a float would come back as a slightly
  // different double and fail.
  EXPECT_EQ(core.gearLeftPosition, 0.1);  // kept as a double
  EXPECT_TRUE(cache.vars.nav.hasNav);
  EXPECT_FLOAT_EQ(cache.vars.com.standbyFrequency, 121.5f);
  ASSERT_NE(cache.vars.adfIdent, nullptr);
  EXPECT_STREQ(cache.vars.adfIdent, "ABC");
}

// The ident is asked for as a string only.
int32_t PANEL_API StringOnlyCalculator(const char*, double* floatOut, int32_t* intOut,
                                       const char** stringOut) {
  // Gives no answer as soon as a numeric output is requested as well, so the ident only arrives if
  // the caller passes null for both of them.
  if (floatOut != nullptr || intOut != nullptr || stringOut == nullptr) return 0;
  *stringOut = "XYZ";
  return 1;
}

TEST(AircraftVars, IdentIsAskedAsStringOnlyAndNullWithoutAnswer) {
  vltest::FakeHost host;
  NavComCache cache;
  LookUpSimIds(host.Table(), kNavComAircraftVarRows, &cache.ids, kNoControls, &cache.controlIds);
  // Planted so that the first refresh must actively clear the pointer; without an answer, an old
  // ident may not survive.
  cache.vars.adfIdent = "stale";
  RefreshAircraftVars(host.Table(), kNavComAircraftVarRows, cache.ids, {}, &cache.vars);
  EXPECT_EQ(cache.vars.adfIdent, nullptr);

  // Only the calculator entry of the table is replaced, so the ids looked up earlier still serve
  // the second refresh.
  host.Table().executeCalculatorCode = &StringOnlyCalculator;
  RefreshAircraftVars(host.Table(), kNavComAircraftVarRows, cache.ids, {}, &cache.vars);
  ASSERT_NE(cache.vars.adfIdent, nullptr);
  EXPECT_STREQ(cache.vars.adfIdent, "XYZ");
}

// A module reading both receivers composes the same groups at fixed indexes.
struct BothReceiversVars {
  const char* adfIdent;
  CoreAircraftVars core;
  // Element 0 holds receiver 1 and element 1 holds receiver 2, here and in nav.
  ComReceiverVars com[2];
  NavReceiverVars nav[2];
  float planeLatitude;
};
// Each group is placed at the offset of its member, and the second receiver's group starts one
// struct size further on, at array element 1. The DME rows are joined to the nav rows first so
// that both get the same base and receiver.
constexpr auto kBothReceiversRows = JoinRows(
    PlaceRows(kCoreRows, offsetof(BothReceiversVars, core)),
    PlaceRows(kAdf1SignalRow, offsetof(BothReceiversVars, core)),
    PlaceRowsAtReceiver(kComRows, offsetof(BothReceiversVars, com), Receiver::kIndex1),
    PlaceRowsAtReceiver(kComRows, offsetof(BothReceiversVars, com) + sizeof(ComReceiverVars),
                        Receiver::kIndex2),
    PlaceRowsAtReceiver(JoinRows(kNavRows, kNavDmeRows), offsetof(BothReceiversVars, nav), Receiver::kIndex1),
    PlaceRowsAtReceiver(JoinRows(kNavRows, kNavDmeRows),
                        offsetof(BothReceiversVars, nav) + sizeof(NavReceiverVars), Receiver::kIndex2),
    std::array<AircraftVarRow, 1>{{{"PLANE LATITUDE", Units::kDegrees, Receiver::kIndex0, Storage::kFloat,
                                    offsetof(BothReceiversVars, planeLatitude)}}});
// Rows store through byte offsets, so the fit is checked at compile time and a mismatch stops the
// build.
static_assert(RowsFit<BothReceiversVars>(kBothReceiversRows));

TEST(AircraftVars, ComposedTableReadsBothReceiversWhateverTheAssignment) {
  vltest::FakeHost host;
  host.SetAircraftVar("COM ACTIVE FREQUENCY", "megahertz", 1, 118.0);
  host.SetAircraftVar("COM ACTIVE FREQUENCY", "megahertz", 2, 119.0);
  host.SetAircraftVar("NAV DME", "nautical mile", 1, 12.5);
  host.SetAircraftVar("NAV HAS DME", "bool", 2, 1.0);
  // This table takes the signal from ADF1 SIGNAL, whereas the nav/com table reads ADF SIGNAL; both
  // end up in core.adfSignal.
  host.SetAircraftVar("ADF1 SIGNAL", "number", 1, 7.0);
  host.SetAircraftVar("PLANE LATITUDE", "degrees", 0, -33.5);
  BothReceiversVars vars{};
  AircraftVarIds<kBothReceiversRows.size()> ids{};
  ControlVarIds<0> controlIds{};
  LookUpSimIds(host.Table(), kBothReceiversRows, &ids, kNoControls, &controlIds);
  // Both flags are set to show that they do not matter here: 118.0 still lands in com[0] and 119.0
  // in com[1].
  RefreshAircraftVars(host.Table(), kBothReceiversRows, ids, {true, true}, &vars);

  EXPECT_EQ(host.UnitsId("nautical mile"), 23);  // resolved last, as a row needs it
  EXPECT_FLOAT_EQ(vars.com[0].activeFrequency, 118.0f);
  EXPECT_FLOAT_EQ(vars.com[1].activeFrequency, 119.0f);
  EXPECT_FLOAT_EQ(vars.nav[0].dme, 12.5f);
  // Only receiver 2 was given DME, so a true value here would mean the two receivers' rows had
  // been mixed up.
  EXPECT_FALSE(vars.nav[0].hasDme);
  EXPECT_TRUE(vars.nav[1].hasDme);
  EXPECT_FLOAT_EQ(vars.core.adfSignal, 7.0f);
  EXPECT_FLOAT_EQ(vars.planeLatitude, -33.5f);
  // A restart step reads a receiver directly, whatever the cache holds.
  EXPECT_EQ(ReadAircraftVar(host.Table(), "COM ACTIVE FREQUENCY", Units::kMegahertz, 2), 119.0);
}

}  // namespace
}  // namespace siminterface
