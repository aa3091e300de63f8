// The bench's stations: what a receiver gets from the station it is tuned to.
#include "apps/bench/world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bench {
namespace {

// Compass angles are given in degrees, while std::sin and std::cos take radians.
constexpr double kPi = 3.14159265358979323846;

// The axes follow the compass: x runs east and y north, in nautical miles.
AircraftMotion At(double x, double y) { return {x, y, 0.0, 0.0, 3000.0, 0.0, 47.0, 8.0}; }

// The VOR stands at the origin, so an aircraft's own coordinates give its radial and distance. The
// marker lies 5 miles south of the localizer, on the line of its 360 course.
std::vector<Station> Stations() {
  return {{"VOR", StationKind::Vor, 113.90, 0.0, 0.0, 0.0, true},
          {"LOC", StationKind::Localizer, 110.30, 50.0, 0.0, 360.0, false},
          {"", StationKind::OuterMarker, 0.0, 50.0, -5.0, 0.0, false}};
}

// A variable the host doesn't have reads as -999, so one that was never written can't pass a check
// for 0.
double Var(simhost::Host& host, const std::string& name) { return host.AircraftVar(name).value_or(-999); }

TEST(BenchWorld, VorGivesRadialToFromAndCdiAgainstTheObs) {
  struct Case {
    double radial, obs;
    double toFrom, cdi;
  };
  // Full scale (127) at 10 degrees off the course; right of the course the
  // needle points left (negative) when flying FROM on it.
  const Case cases[] = {
      {90, 90, 2, 0},   {90, 270, 1, 0}, {100, 90, 2, -127}, {96, 90, 2, -76},
      {96, 270, 1, 76}, {84, 90, 2, 76}, {140, 90, 2, -127}, {350, 10, 2, 127},
  };
  // 6 degrees off the course is 6 / 10 * 127 = 76.2, expected as the whole number 76. Radial 350
  // on OBS 10 is 20 degrees left across north, so the difference has to wrap before it is held at
  // 127.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "radial " << c.radial << " obs " << c.obs);
    simhost::Host host;
    // A radial turns clockwise from north, so the sine gives x and the cosine y: radial 90 at 20
    // miles is (20, 0).
    World world(Stations(), At(20 * std::sin(c.radial * kPi / 180), 20 * std::cos(c.radial * kPi / 180)));
    host.SetAircraftVar("NAV ACTIVE FREQUENCY:1", 113.90);
    host.SetAircraftVar("NAV OBS:1", c.obs);
    world.Step(host, 0);
    EXPECT_EQ(Var(host, "NAV HAS NAV:1"), 1);
    EXPECT_EQ(Var(host, "NAV HAS LOCALIZER:1"), 0);
    EXPECT_NEAR(Var(host, "NAV RADIAL:1"), c.radial, 0.011);
    EXPECT_EQ(Var(host, "NAV TOFROM:1"), c.toFrom);
    EXPECT_EQ(Var(host, "NAV CDI:1"), c.cdi);
    EXPECT_EQ(Var(host, "NAV HAS DME:1"), 1);
    EXPECT_NEAR(Var(host, "NAV DME:1"), 20.0, 0.011);
    EXPECT_EQ(host.AircraftString("NAV IDENT:1"), "VOR");
  }
}

TEST(BenchWorld, AStationsIdentCanBeChangedAndReachesItsReceivers) {
  simhost::Host host;
  World world(Stations(), At(0, 20));
  host.SetAircraftVar("NAV ACTIVE FREQUENCY:2", 113.90);
  // An empty reply means success; a refusal returns its message.
  EXPECT_EQ(world.SetIdent("VOR", "ABC12"), "");
  world.Step(host, 0);
  EXPECT_EQ(host.AircraftString("NAV IDENT:2"), "ABC12");
  // The lookup goes by the current ident, so the old name is gone after the change.
  EXPECT_EQ(world.SetIdent("VOR", "X"), "no station has the ident VOR (the stations: ABC12, LOC)");
  // Only the start of the message is compared. The marker's ident is empty too, yet must not
  // match.
  EXPECT_EQ(world.SetIdent("", "X").rfind("no station has the ident", 0), 0u);  // not the markers
  EXPECT_EQ(world.SetIdent("LOC", "I-LR"), "an ident has letters, digits and blanks only: I-LR");
  // 16 characters, one over the limit.
  EXPECT_EQ(world.SetIdent("LOC", "ABCDEFGHIJKLMNOP"),
            "an ident has at most 15 characters: ABCDEFGHIJKLMNOP");
}

TEST(BenchWorld, LocalizerDeviationTuningAwayAndMarkers) {
  simhost::Host host;
  World world(Stations(), At(50.1, -5.0));  // right of the centreline, over the outer marker
  host.SetAircraftVar("NAV ACTIVE FREQUENCY:1", 110.30);
  host.SetAircraftVar("NAV ACTIVE FREQUENCY:2", 110.50);  // nothing there
  world.Step(host, 0);
  EXPECT_EQ(Var(host, "NAV HAS LOCALIZER:1"), 1);
  EXPECT_LT(Var(host, "NAV CDI:1"), -50);  // 1.15 degrees right: the needle well left
  EXPECT_EQ(Var(host, "OUTER MARKER"), 1);
  EXPECT_EQ(Var(host, "NAV HAS NAV:2"), 0);
  // The untuned receiver must be given zeros; left unwritten, these would read -999.
  EXPECT_EQ(Var(host, "NAV CDI:2"), 0);
  EXPECT_EQ(Var(host, "NAV TOFROM:2"), 0);

  // Receiver 1 held the localizer a step ago, so this step has to clear its flags.
  host.SetAircraftVar("NAV ACTIVE FREQUENCY:1", 108.00);
  world.Step(host, 0);
  EXPECT_EQ(Var(host, "NAV HAS NAV:1"), 0);
  EXPECT_EQ(Var(host, "NAV HAS LOCALIZER:1"), 0);
}

TEST(BenchWorld, DmeSpeedFollowsTheAircraftAndOverriddenVariablesStayTheUsers) {
  simhost::Host host;
  AircraftMotion motion = At(0, -10);  // flying north towards the VOR
  motion.groundSpeed = 120;
  World world(Stations(), motion);
  host.SetAircraftVar("NAV ACTIVE FREQUENCY:2", 113.90);
  world.Step(host, 1);
  world.Step(host, 30);  // one nautical mile closer
  // At 120 knots the aircraft covers 1/30 mile in a second: steps of 1 and 30 seconds bring it
  // from 10 to about 8.967 miles.
  EXPECT_NEAR(Var(host, "NAV DME:2"), 10 - 1.0 - 1.0 / 30, 0.011);
  EXPECT_EQ(Var(host, "NAV DMESPEED:2"), 120);

  // The receiver is still tuned in range, so without the override the next Step would set the
  // variable back to 1.
  world.Override("NAV HAS NAV:2");
  host.SetAircraftVar("NAV HAS NAV:2", 0);
  world.Step(host, 1);
  EXPECT_EQ(Var(host, "NAV HAS NAV:2"), 0);
  EXPECT_TRUE(world.Owns("NAV HAS NAV:2"));
  // Case is folded and a missing index becomes 1.
  EXPECT_EQ(CanonicalName("nav has nav"), "NAV HAS NAV:1");
  EXPECT_EQ(CanonicalName("NO SUCH VARIABLE"), std::nullopt);
}

}  // namespace
}  // namespace bench
