// Tuning the followed receiver from the knobs: the steps and their wraps, when
// the knobs tune, where they start from, and the time to station.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "radios/dme/radio_rules.h"
#include "siminterface/key_events.h"
#include "tests/radios/dme/radio_fixture.h"

namespace zd70a::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using vltest::KeyEvent;

class DmeTuningTest : public RadioTest {};

constexpr int32_t kOuterUp = 3, kOuterDown = 4, kInnerUp = 5, kInnerDown = 6, kPushPull = 8;

TEST_F(DmeTuningTest, EachKnobStepsWithinTheBandAndWrapsExactly) {
  struct Case {
    float from;
    int32_t action;
    uint32_t sent;
  };
  const Case cases[] = {
      {117.00f, kOuterUp, 0x10805},    // the ring wraps with a 50 kHz shift
      {108.00f, kOuterDown, 0x11695},  //
      {116.95f, kOuterUp, 0x11795},    // 9.95 stays on the ring
      {117.95f, kOuterUp, 0x10900},    //
      {113.45f, kOuterDown, 0x11245},  //
      {108.00f, kInnerDown, 0x11790},  // the inner knob carries into the megahertz
      {117.95f, kInnerUp, 0x10805},    //
      {108.10f, kInnerDown, 0x10800},  // not 118.00, as a single-precision step gives
      {109.95f, kInnerUp, 0x11005},    //
      {117.95f, kPushPull, 0x10800},   // pulled: 50 kHz up, exactly to the bottom
  };
  for (const Case& c : cases) {
    PowerUp(1.0f, c.from);
    Act(c.action);
    const uint32_t sent = siminterface::FrequencyToBcd(state->radio.tunedFrequency);
    EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kNav1Set, c.sent})) << c.from << " action " << c.action;
    EXPECT_EQ(sent, c.sent) << c.from << " action " << c.action;
  }
}

TEST_F(DmeTuningTest, TheSharedOuterRingIsTheRingOfTheSinglePrecisionOffsetOnEveryChannel) {
  // The outer ring as the radio's own offset arithmetic gives it: fmod in
  // double precision on the single-precision offset. On every 50 kHz channel
  // it agrees with the ring in whole kilohertz, 116.95 + 1 included.
  for (int channel = 0; channel < 200; ++channel) {
    const float tuned = static_cast<float>((108000 + 50 * channel) / 1000.0);
    const float offset = tuned - 108.0f;
    const double o = offset;
    const float up = static_cast<float>(std::fmod(o + 1.0, 9.95) + 108.0);
    const float down = static_cast<float>(std::fmod(o - 1.0 + 9.95, 9.95) + 108.0);
    EXPECT_EQ(siminterface::FrequencyToBcd(TunedAfter(offset, Turn::kOuterUp)),
              siminterface::FrequencyToBcd(up))
        << tuned;
    EXPECT_EQ(siminterface::FrequencyToBcd(TunedAfter(offset, Turn::kOuterDown)),
              siminterface::FrequencyToBcd(down))
        << tuned;
  }
}

TEST_F(DmeTuningTest, KnobStepsTuneOnlyPoweredSwitchedOnAndInFreqButAlwaysTurnAndClick) {
  struct Case {
    bool master;
    bool switchOn;
    float mode;
    bool tunes;
  };
  for (const Case c :
       {Case{true, true, 1, true}, Case{false, true, 1, false}, Case{true, false, 1, false},
        Case{true, true, 0, false}, Case{true, true, 2, false}, Case{true, true, 1.5f, false}}) {
    PowerUp(c.mode);
    SetAvar("AVIONICS MASTER SWITCH", "bool", 0, c.master ? 1 : 0);
    host.SetNamed("ZEPHZD70A00", c.switchOn ? 1 : 0);
    host.SetNamed("ZEPHZD70A02", 95);
    Frame();
    sound.ClearCalls();
    Act(kOuterUp);
    EXPECT_EQ(TakeEvents().size(), c.tunes ? 1u : 0u) << c.master << c.switchOn << c.mode;
    EXPECT_EQ(Lvar("ZEPHZD70A02"), 0);  // 95 + 5 wraps to 0
    EXPECT_THAT(Plays(knobBuffer), ElementsAre(-100));
    FinishClicks();
  }
}

TEST_F(DmeTuningTest, PushPullRetunesWhenPoweredEvenSwitchedOffAndFlipsThePulledFlagAlways) {
  PowerUp(0.0f, 113.45f);
  host.SetNamed("ZEPHZD70A00", 0);
  Frame();
  Act(kPushPull);  // pulled: 50 kHz up
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kNav1Set, 0x11350}));
  EXPECT_EQ(Lvar("ZEPHZD70A04"), 1);
  Act(kPushPull);  // pushed in again: back down
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kNav1Set, 0x11345}));
  EXPECT_EQ(Lvar("ZEPHZD70A04"), 0);

  SetAvar("ELECTRICAL MAIN BUS VOLTAGE", "volts", 0, 17);
  Frame();
  Act(kPushPull);
  EXPECT_THAT(TakeEvents(), IsEmpty());
  EXPECT_EQ(Lvar("ZEPHZD70A04"), 1);
}

TEST_F(DmeTuningTest, TheKnobsStartFromTheFollowedReceiverNotFromNav2) {
  // NAV 1 on 110.00, NAV 2 on 113.45: following NAV 1, the first step is
  // from 110.00.
  PowerUp(1.0f, 110.0f);
  EXPECT_EQ(state->radio.tunedFrequency, 110.0f);
  Act(kOuterUp);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kNav1Set, 0x11100}));
}

TEST_F(DmeTuningTest, ARetuneByAnotherRadioBecomesTheStartButTheDmesOwnStepsDoNotBounceBack) {
  PowerUp(1.0f, 110.0f);
  // The fake simulator does not answer key events: the receiver stays on
  // 110.00 while the DME steps on from its own frequency.
  Act(kInnerUp);
  Act(kInnerUp);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kNav1Set, 0x11010}, KeyEvent{kNav1Set, 0x11020}));
  // The simulator answers the last one, then the nav/com tunes 113.90.
  SetAvar("NAV ACTIVE FREQUENCY", "megahertz", 1, 110.2);
  Frame();
  Act(kInnerUp);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kNav1Set, 0x11030}));
  SetAvar("NAV ACTIVE FREQUENCY", "megahertz", 1, 113.9);
  Act(kInnerUp);  // in the update that sees the retune
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kNav1Set, 0x11400}));
}

TEST_F(DmeTuningTest, TimeToStationAtTheGroundSpeedNinetyNineBelowTwoKnotsKeptWithoutTheDme) {
  struct Case {
    double distance;
    double speed;
    float minutes;
  };
  PowerUp(2.0f);
  for (const Case c : {Case{10, 2.0, 300}, Case{10, 1.9, 99}, Case{10, 120, 5}, Case{0, 0, 99}}) {
    Station(1, c.distance, c.speed);
    Frame();
    EXPECT_FLOAT_EQ(state->radio.timeToStation, c.minutes) << c.distance << " nm at " << c.speed << " kt";
  }
  Station(1, 10, 120);
  Frame();
  Station(1, 30, 60, true, false);  // the DME is lost: the last time stays
  Frame();
  EXPECT_FLOAT_EQ(state->radio.timeToStation, 5);
}

}  // namespace
}  // namespace zd70a::test
