// Tuning the standby frequency, the flip-flop, the power rule and the
// restart at flight start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/radios/adf/radio_fixture.h"

namespace zr40::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using vltest::KeyEvent;

// Checks how knob turns, the FRQ button and a flight start change the standby frequency, and which
// key events reach the host. Tests write simulator variables or the radio's state, run a frame so
// that the radio sees them, then act and read back the state and events. The volume tests rest on
// two separate limits: at 10 the radio already stops working, but its view is reset only below
// that.
class TuningTest : public RadioTest {};

TEST_F(TuningTest, TheStandbyWrapsAsAWholeAndAStandbyOutsideTheBandLandsInIt) {
  struct Case {
    float from;
    Action knob;
    bool pulled;
    float to;
  };
  for (const Case& c : {
           // The band from 200 to 1799 wraps by its width of 1600: 1795 + 10 = 1805 becomes 205,
           // and 200 - 100 = 100 becomes 1700. From 0, 10 becomes 1610 in the same way. NaN ends
           // at 300, as if the step had started from 200.
           Case{1795, kInnerUp, false, 205},
           Case{200, kOuterDown, false, 1700},
           Case{200, kInnerDown, true, 1799},
           Case{201, kInnerDown, true, 200},
           Case{250, kOuterDown, false, 1750},
           Case{1799, kInnerUp, true, 200},
           Case{350, kOuterUp, false, 450},
           // Before the first flight start, or from an aircraft reporting 0.
           Case{0, kInnerUp, false, 1610},
           Case{0, kOuterDown, false, 1500},
           Case{-5, kInnerUp, true, 1596},
           Case{NAN, kOuterUp, false, 300},
       }) {
    PowerUp();
    host.SetNamed("ZEPHZR40009", c.pulled ? 1 : 0);
    state->radio.standby = c.from;
    Frame();
    Act(c.knob);
    EXPECT_EQ(Radio().standby, c.to) << c.from << " knob " << c.knob;
    // Turning the standby stays inside the radio. The host gets an event only at the swap.
    EXPECT_THAT(TakeEvents(), IsEmpty());
  }
}

TEST_F(TuningTest, FrqSendsTheStandbyAsBcdAndTakesTheActiveAsTheNewStandby) {
  struct Case {
    float standby;
    uint32_t value;
  };
  // The four decimal digits fill the upper 16 bits, one per hex digit: 205 is 0205, so 0x02050000.
  // Zero, negative and non-finite values are sent as 0.
  for (const Case& c : {Case{205, 0x02050000}, Case{1701, 0x17010000}, Case{350, 0x03500000}, Case{0, 0},
                        Case{-200, 0}, Case{NAN, 0}, Case{INFINITY, 0}}) {
    PowerUp(350, 1234);
    state->radio.standby = c.standby;
    Press(kFrqPress, kFrqRelease);
    EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{66479, c.value})) << c.standby;
    EXPECT_EQ(Radio().standby, 1234.0f);
  }
}

TEST_F(TuningTest, FrqInTheTimerViewReturnsToTheFrequenciesWithoutASwap) {
  PowerUp();
  Press(kFltEtPress, kFltEtRelease);
  ASSERT_TRUE(Radio().timerView);
  Press(kFrqPress, kFrqRelease);
  EXPECT_FALSE(Radio().timerView);
  EXPECT_FALSE(Radio().fltSelected);
  EXPECT_THAT(TakeEvents(), IsEmpty());
  EXPECT_EQ(Radio().standby, 350.0f);
}

TEST_F(TuningTest, AtVolumeTenTheRadioNeitherWorksNorResets) {
  PowerUp();
  Press(kFltEtPress, kFltEtRelease);
  host.SetNamed("ZEPHZR40005", 10);
  Frame();
  Act(kOuterUp);
  Press(kFrqPress, kFrqRelease);
  EXPECT_TRUE(Radio().timerView);  // no off-reset at exactly 10
  // In a working radio the outer knob would have sent an event here, since the timer view is open.
  EXPECT_THAT(TakeEvents(), IsEmpty());
  EXPECT_EQ(Lvar("ZEPHZR40007"), 5);  // the knob turns, working or not
  host.SetNamed("ZEPHZR40005", 5);
  Frame();
  EXPECT_FALSE(Radio().timerView);
}

TEST_F(TuningTest, EveryFlightStartTakesTheSimulatorsStandbyAndTheClickLevel) {
  InitializeRadio(*state, nullptr);
  EXPECT_EQ(Radio().clickVolume, 0.0f);
  host.SetAircraftVar("ADF STANDBY FREQUENCY", "kilohertz", 1, 415);
  RestartRadio(*state);
  EXPECT_EQ(Radio().standby, 415.0f);
  EXPECT_EQ(Radio().clickVolume, -100.0f);
  EXPECT_EQ(Radio().clickPan, 0);
  // A second, different value shows that a restart replaces a standby already set.
  host.SetAircraftVar("ADF STANDBY FREQUENCY", "kilohertz", 1, 1020);
  RestartRadio(*state);
  EXPECT_EQ(Radio().standby, 1020.0f);
  EXPECT_THAT(host.UnansweredReads(), IsEmpty());
}

TEST_F(TuningTest, TheCacheReadsBothReceiversAndTheAdfRows) {
  PowerUp();
  host.SetAircraftVar("NAV ACTIVE FREQUENCY", "megahertz", 2, 113.9);
  host.SetAircraftVar("COM STANDBY FREQUENCY", "megahertz", 2, 121.5);
  host.SetAircraftVar("ADF ACTIVE FREQUENCY", "kilohertz", 1, 415);
  Frame();
  // The simulator counts receivers from 1 and the cache from 0, so index 2 is read back from entry
  // 1.
  EXPECT_FLOAT_EQ(state->aircraft.nav[1].activeFrequency, 113.9f);
  EXPECT_FLOAT_EQ(state->aircraft.com[1].standbyFrequency, 121.5f);
  EXPECT_EQ(state->aircraft.core.adfActiveFrequency, 415.0f);
  EXPECT_NE(host.UnitsId("nautical mile"), -1);
  EXPECT_NE(host.VarId("ADF1 SIGNAL"), -1);
}

}  // namespace
}  // namespace zr40::test
