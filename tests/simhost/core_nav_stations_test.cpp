// The stations the NAV receivers hear: which receiver gets which signal, and
// a DME that follows the aircraft toward a station, over it and away.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "simhost/core/host.h"

namespace simhost {
namespace {

double Avar(const Host& host, const std::string& name) { return host.AircraftVar(name).value_or(NAN); }

TEST(NavStations, WithoutStationsTheReceiversKeepWhatTheScenarioSets) {
  Host host;
  ASSERT_EQ(host.SetAircraftVar("NAV DME:1", 7.5), "");
  ASSERT_EQ(host.SetGroundSpeed(200), "");
  host.RunFrames(10);
  EXPECT_EQ(Avar(host, "NAV DME:1"), 7.5);
}

TEST(NavStations, ATunedReceiverHearsItsStationAndTheDmeCountsDownOverItAndUp) {
  Host host;
  ASSERT_EQ(host.SetAircraftVar("NAV ACTIVE FREQUENCY:1", 113.9), "");
  ASSERT_EQ(host.SetAircraftVar("NAV ACTIVE FREQUENCY:2", 110.3), "");
  ASSERT_EQ(host.SetGroundSpeed(120), "");
  ASSERT_EQ(host.AddNavStation(113.9, 2.0, 0.0, true), "");
  ASSERT_EQ(host.AddNavStation(110.3, 5.0, 0.0, false), "");
  // At once, before a frame.
  EXPECT_EQ(Avar(host, "NAV HAS NAV:1"), 1);
  EXPECT_EQ(Avar(host, "NAV HAS DME:1"), 1);
  EXPECT_DOUBLE_EQ(Avar(host, "NAV DME:1"), 2.0);
  EXPECT_DOUBLE_EQ(Avar(host, "NAV DMESPEED:1"), 120);
  EXPECT_EQ(Avar(host, "NAV HAS NAV:2"), 1);
  EXPECT_EQ(Avar(host, "NAV HAS DME:2"), 0);
  EXPECT_EQ(Avar(host, "NAV DME:2"), 0);

  ASSERT_EQ(host.SetFrameStep(1.0), "");
  host.Advance(30);  // 1 nm at 120 kt
  EXPECT_NEAR(Avar(host, "NAV DME:1"), 1.0, 1e-9);
  host.Advance(60);  // 3 nm in all: a nautical mile past the station
  EXPECT_NEAR(Avar(host, "NAV DME:1"), 1.0, 1e-9);
  EXPECT_NEAR(Avar(host, "NAV DMESPEED:1"), 120, 1e-9);

  // Retuned to nothing: no signal; a station tuned later is ahead of where
  // the aircraft is then.
  host.TriggerKeyEvent(65708, 0x11100);
  host.RunFrames();
  EXPECT_EQ(Avar(host, "NAV HAS NAV:1"), 0);
  EXPECT_EQ(Avar(host, "NAV DME:1"), 0);
  ASSERT_EQ(host.AddNavStation(111.0, 10.0, 0.0, true), "");
  EXPECT_NEAR(Avar(host, "NAV DME:1"), 10.0, 1e-9);
}

TEST(NavStations, AbeamTheDistanceStopsAtTheOffsetAndTheSpeedDropsToZero) {
  Host host;
  ASSERT_EQ(host.SetAircraftVar("NAV ACTIVE FREQUENCY:2", 113.45), "");
  ASSERT_EQ(host.SetGroundSpeed(60), "");
  ASSERT_EQ(host.AddNavStation(113.45, 4.0, 3.0, true), "");
  EXPECT_DOUBLE_EQ(Avar(host, "NAV DME:2"), 5.0);
  EXPECT_DOUBLE_EQ(Avar(host, "NAV DMESPEED:2"), 60 * 4.0 / 5.0);
  ASSERT_EQ(host.SetFrameStep(1.0), "");
  host.Advance(240);  // abeam
  EXPECT_NEAR(Avar(host, "NAV DME:2"), 3.0, 1e-9);
  EXPECT_NEAR(Avar(host, "NAV DMESPEED:2"), 0.0, 1e-9);
}

TEST(NavStations, BadStationsAndSpeedsAreRefusedWithTheReason) {
  Host host;
  EXPECT_EQ(host.AddNavStation(118.0, 1, 0, true).find("118.000 MHz is not a NAV channel"), 0u);
  EXPECT_NE(host.AddNavStation(113.92, 1, 0, true), "");
  EXPECT_NE(host.AddNavStation(113.9, NAN, 0, true), "");
  EXPECT_NE(host.SetGroundSpeed(-1), "");
  host.RunFrames();
  EXPECT_EQ(host.AircraftVar("NAV HAS NAV:1"), 0.0);  // nothing was added
}

}  // namespace
}  // namespace simhost
