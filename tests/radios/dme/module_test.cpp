// Initialisation by gauge, the NAV receiver the DME follows, and the flight
// starts that re-initialise it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/radios/dme/radio_fixture.h"

namespace zd70a::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using vltest::KeyEvent;

// Takes the gauge from registration into its frames: Initialize registers it, SimStart begins a
// flight, and Act puts a request in the event variable and runs one Frame. Results are read from
// the fake host's names and key events and from the shared radio state. The assignment file has to
// be written before the Initialize that should pick it up, and PowerUp already contains an
// Initialize and a SimStart of its own.
class DmeModuleTest : public RadioTest {};

TEST_F(DmeModuleTest, OnlyGaugesNamedZd70Initialise) {
  Initialize(nullptr, "ZC310A");
  // The other gauge name must leave the host untouched, so the exact list checked next comes from
  // the second call alone.
  EXPECT_THAT(host.NamedNames(), IsEmpty());
  Initialize(nullptr, "ZD70A2D");
  EXPECT_THAT(host.NamedNames(), ElementsAre("VLZD70A_EVID", "ZEPHZD70A00", "ZEPHZD70A01", "ZEPHZD70A02",
                                             "ZEPHZD70A03", "ZEPHZD70A04"));
  EXPECT_NE(host.UnitsId("nautical mile"), -1);
}

TEST_F(DmeModuleTest, PostInstallLoadsTheFaceImagesForBothGauges) {
  ZD70A vc(*state);
  ZD70A2D panel(*state);
  ASSERT_NE(kRadioSteps.installRadio, nullptr);
  for (DmeRadio* radio : {static_cast<DmeRadio*>(&vc), static_cast<DmeRadio*>(&panel)}) {
    kRadioSteps.installRadio(*radio);
    for (const framework::CGdiPlusBitmapResource& image : radio->faceImages) {
      if (image.IsEmpty()) GTEST_SKIP() << "built without the face images";
    }
    EXPECT_EQ(radio->faceImages[kFaceImage].Get()->GetWidth(), 1024);
    EXPECT_EQ(radio->faceImages[kLeverImage].Get()->GetHeight(), 37);
  }
}

TEST_F(DmeModuleTest, AssignedToNav2TheDmeReadsTunesAndStartsFromTheSecondReceiver) {
  WriteAssignment("[N2]\r\nZD70A_NAV2=1\r\n[N1]\r\nZD70A_NAV2=yes\r\n");
  PowerUp(1.0f, 110.0f);
  Initialize("N2");
  Station(2, 12.0, 150.0);
  SetAvar("NAV ACTIVE FREQUENCY", "megahertz", 2, 113.45);
  SimStart();
  Frame();
  EXPECT_EQ(state->aircraft.nav.dme, 12.0f);
  EXPECT_EQ(state->aircraft.nav.activeFrequency, 113.45f);
  // 12 nm at 150 kt is 12 / 150 * 60 = 4.8 minutes; the first receiver's 10 nm at 120 kt would
  // give 5.
  EXPECT_FLOAT_EQ(state->radio.timeToStation, 4.8f);
  // Action 3 adds 1 MHz: 113.45 becomes 114.45, sent as the BCD digits 11445.
  Act(3);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kNav2Set, 0x11445}));

  // An assignment that reads as 0 follows NAV 1 again, events and all.
  Initialize("N1");
  SimStart();
  Frame();
  Act(3);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kNav1Set, 0x11100}));
  // Only receivers 1 and 2 were given a NAV DME, so a read with another index would turn up here.
  for (const vltest::AircraftRead& read : host.UnansweredReads()) EXPECT_NE(read.name, "NAV DME");
}

TEST_F(DmeModuleTest, EveryFlightStartRegistersAgainAndTakesTheReceiversFrequency) {
  Initialize();
  EXPECT_EQ(state->radio.clickVolume, 0.0f);
  for (int start = 0; start < 6; ++start) {
    SetAvar("NAV ACTIVE FREQUENCY", "megahertz", 1, 110.0 + start);
    SimStart();
    // No Frame runs in between, so the flight start itself must take the frequency.
    EXPECT_EQ(state->radio.tunedFrequency, 110.0f + static_cast<float>(start));
  }
  EXPECT_EQ(state->radio.clickVolume, -100.0f);
  EXPECT_EQ(state->radio.soundPan, 0);
}

TEST_F(DmeModuleTest, PowerNeedsTheMasterAndTheBusAboveSeventeenVolts) {
  PowerUp();
  struct Case {
    double master;
    double volts;
    bool powered;
  };
  // The voltage limit is exclusive: 17 is off and 17.1 is on.
  for (const Case c : {Case{1, 28, true}, Case{0, 28, false}, Case{1, 17, false}, Case{1, 17.1, true}}) {
    SetAvar("AVIONICS MASTER SWITCH", "bool", 0, c.master);
    SetAvar("ELECTRICAL MAIN BUS VOLTAGE", "volts", 0, c.volts);
    Frame();
    EXPECT_EQ(state->radio.powered, c.powered) << c.master << " " << c.volts;
  }
}

TEST_F(DmeModuleTest, AfterTheUpdateThePreDrawTakesTheTimeToStationThenThePower) {
  PowerUp();  // FREQ, 10 nm at 120 kt
  // The update's action still sees the power of the last pre-draw, and the
  // time comes from the values this update read.
  SetAvar("AVIONICS MASTER SWITCH", "bool", 0, 0);
  // 20 nm at 120 kt is 10 minutes; the values from PowerUp would still give 5.
  Station(1, 20, 120);
  Act(3);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kNav1Set, 0x11100}));
  EXPECT_FLOAT_EQ(state->radio.timeToStation, 10);
  EXPECT_FALSE(state->radio.powered);
  // The pre-draw before this frame stored the power as off, so the same request now sends nothing.
  Act(3);
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

}  // namespace
}  // namespace zd70a::test
