// The flight timer and the elapsed timer: count-up, the countdown preset and
// its bounds, expiry, and the SET/RST and FLT/ET gestures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/radios/adf/radio_fixture.h"

namespace zr40::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using vltest::KeyEvent;

// Drives the radio's buttons and knobs frame by frame and checks the timer fields of its state and
// the key events it sends. Each test starts from PowerUp, reaches a view by button presses, lets
// the fake clock run and then reads the result. A press and its release take one frame each, so
// most elapsed values are compared within two frames, 0.125 s. EnterSetMode is the shared way into
// setting the countdown preset and needs the power-up first.
class TimersTest : public RadioTest {
 protected:
  // The ET view, then a long SET/RST: countdown-set mode with preset 0.
  void EnterSetMode() {
    // The first press opens the timer view on FLT. The second switches it to ET, and its release
    // also starts the ET.
    Press(kFltEtPress, kFltEtRelease);
    Press(kFltEtPress, kFltEtRelease);
    // A failed ASSERT leaves this helper but not the calling test, which would run on outside set
    // mode.
    ASSERT_TRUE(Radio().timerView && !Radio().fltSelected);
    Hold(kSetRstPress, 2.5, kSetRstRelease);
    ASSERT_TRUE(Radio().countdownSetMode);
  }
};

TEST_F(TimersTest, SetRstHeldTwoSecondsIsShortAndTwoAndAHalfIsLong) {
  PowerUp();
  Press(kFltEtPress, kFltEtRelease);
  Press(kFltEtPress, kFltEtRelease);
  // 31 frames of waiting plus the release frame make 32 frames of 1/16 s, exactly 2.0 s, and that
  // still counts as short.
  Hold(kSetRstPress, 2.0, kSetRstRelease);
  EXPECT_TRUE(Radio().etRunning);
  EXPECT_FALSE(Radio().countdownSetMode);
  // Gives the ET a value to lose, so that the 0.0 below shows a reset.
  Advance(3);
  Hold(kSetRstPress, 2.5, kSetRstRelease);
  EXPECT_FALSE(Radio().etRunning);
  EXPECT_TRUE(Radio().countdownSetMode);
  EXPECT_EQ(Radio().etValue, 0.0);
  EXPECT_EQ(Radio().countdownPreset, 0.0);
}

TEST_F(TimersTest, ALongPressHoldsTheEtAtZeroInAnyView) {
  PowerUp();
  Press(kFltEtPress, kFltEtRelease);  // FLT shown
  Act(kSetRstPress);
  Advance(4);
  // The start moves along with the clock while the button is down. One fixed at the press would be
  // 4 s old by now.
  EXPECT_LE(Radio().etStart, testClock);
  EXPECT_GT(Radio().etStart, testClock - 2 * kFrame);
  Act(kSetRstRelease);
  EXPECT_TRUE(Radio().countdownSetMode);
  // A short press afterwards starts a count-up from 0.
  Press(kSetRstPress, kSetRstRelease);
  EXPECT_TRUE(Radio().etRunning);
  Advance(2);
  EXPECT_NEAR(Radio().etValue, 2.0, 2 * kFrame);
}

TEST_F(TimersTest, ThePresetStepsWithinItsBoundsAndBeyondThemTheKnobsTuneTheActive) {
  PowerUp();
  EnterSetMode();
  struct Step {
    double preset;
    Action knob;
    bool pulled;
    double after;
    std::vector<KeyEvent> events;
  };
  // Up steps need a preset below 3540, so 3539 + 60 still reaches 3599. The outer knob steps down
  // only from above 60. The unpulled inner knob steps down by 10 from above 10, does nothing at 10
  // and sends its event at 0.
  for (const Step& s : {
           Step{3539, kOuterUp, false, 3599, {}},
           Step{3540, kOuterUp, false, 3540, {{65648, 0}}},
           Step{3535, kInnerUp, false, 3545, {}},
           Step{3540, kInnerUp, false, 3540, {{65649, 0}}},
           Step{3540, kInnerUp, true, 3540, {{65650, 0}}},
           Step{61, kOuterDown, false, 1, {}},
           Step{60, kOuterDown, false, 60, {{65666, 0}}},
           Step{11, kInnerDown, false, 1, {}},
           Step{10, kInnerDown, false, 10, {}},
           Step{0, kInnerDown, false, 0, {{65667, 0}}},
           Step{1, kInnerDown, true, 0, {}},
           Step{0, kInnerDown, true, 0, {{65668, 0}}},
       }) {
    host.SetNamed("ZEPHZR40009", s.pulled ? 1 : 0);
    // Written straight into the state, so one entry into set mode serves all the rows.
    state->radio.countdownPreset = s.preset;
    Frame();
    Act(s.knob);
    EXPECT_EQ(Radio().countdownPreset, s.after) << s.preset << " knob " << s.knob;
    EXPECT_EQ(TakeEvents(), s.events) << s.preset << " knob " << s.knob;
  }
}

TEST_F(TimersTest, OutsideSetModeTheKnobsInTheTimerViewTuneTheActiveDirectly) {
  PowerUp();
  Press(kFltEtPress, kFltEtRelease);
  Act(kOuterUp);
  Act(kOuterDown);
  Act(kInnerUp);
  Act(kInnerDown);
  EXPECT_THAT(TakeEvents(),
              ElementsAre(KeyEvent{65648, 0}, KeyEvent{65666, 0}, KeyEvent{65649, 0}, KeyEvent{65667, 0}));
  EXPECT_EQ(Radio().standby, 350.0f);
}

TEST_F(TimersTest, ACountdownRunsToZeroThenCountsUpFlashingForFifteenSeconds) {
  PowerUp();
  EnterSetMode();
  // Pulled, the inner knob steps by 1, so five clicks give 5. Unpulled they would give 50.
  for (int i = 0; i < 5; ++i) {
    host.SetNamed("ZEPHZR40009", 1);
    Frame();
    Act(kInnerUp);
  }
  ASSERT_EQ(Radio().countdownPreset, 5.0);
  Press(kSetRstPress, kSetRstRelease);
  ASSERT_TRUE(Radio().etRunning);
  Advance(3);
  EXPECT_NEAR(Radio().etValue, 2.0, 2 * kFrame);
  EXPECT_FALSE(Radio().expiryFlash);
  // Past zero: one cycle slightly negative, then a count-up from 0, flashing.
  double lowest = 10;
  // 64 frames are 4 s, ample for the 2 s left, and they end the loop if the flash does not come.
  for (int i = 0; i < 64 && !Radio().expiryFlash; ++i) {
    Frame();
    lowest = std::min(lowest, Radio().etValue);
  }
  EXPECT_LT(lowest, 0.0);
  // The value passes zero by at most one frame, 0.0625 s. The 1e-9 allows for rounding.
  EXPECT_GT(lowest, -kFrame - 1e-9);
  EXPECT_TRUE(Radio().expiryFlash);
  EXPECT_EQ(Radio().countdownPreset, 0.0);
  Advance(10);
  EXPECT_NEAR(Radio().etValue, 10.0, 2 * kFrame);
  EXPECT_TRUE(Radio().expiryFlash);
  // Now about 16 s past expiry, beyond the fifteen seconds of flashing.
  Advance(6);
  EXPECT_FALSE(Radio().expiryFlash);
}

TEST_F(TimersTest, AShortPressInFltNeverResetsARunningEtAndAStoppedOneStartsFromItsPreset) {
  PowerUp();
  Press(kFltEtPress, kFltEtRelease);
  Press(kFltEtPress, kFltEtRelease);
  Press(kSetRstPress, kSetRstRelease);  // ET counting up
  Advance(5);
  Press(kFltEtPress, kFltEtRelease);  // FLT shown
  // An unchanged start, not just a running ET, shows that the short press did not restart it.
  const double start = Radio().etStart;
  Press(kSetRstPress, kSetRstRelease);
  EXPECT_EQ(Radio().etStart, start);
  EXPECT_TRUE(Radio().etRunning);
  // In the frequency view a short press with preset 0 restarts the ET from 0.
  Press(kFrqPress, kFrqRelease);
  TakeEvents();
  Press(kSetRstPress, kSetRstRelease);
  EXPECT_NEAR(Radio().etValue, 0.0, 2 * kFrame);
}

TEST_F(TimersTest, FltEtReleaseStartsAnEtThatShowsUnderASecond) {
  PowerUp();
  Press(kFltEtPress, kFltEtRelease);
  EXPECT_TRUE(Radio().fltSelected);
  EXPECT_FALSE(Radio().etRunning);  // FLT selected: the release starts nothing
  Press(kFltEtPress, kFltEtRelease);
  EXPECT_FALSE(Radio().fltSelected);
  EXPECT_TRUE(Radio().etRunning);
}

TEST_F(TimersTest, TheFlightTimerCountsFromTheLastSwitchOn) {
  PowerUp();  // never off since the module loaded: the simulation's time
  Advance(10);
  // With no switch-on seen, nothing is subtracted from the clock, hence the exact comparison.
  EXPECT_EQ(Radio().flightTime, testClock);
  host.SetNamed("ZEPHZR40005", 0);
  Advance(5);
  host.SetNamed("ZEPHZR40005", 50);
  Advance(2);
  EXPECT_NEAR(Radio().flightTime, 2.0, 2 * kFrame);
}

TEST_F(TimersTest, TheVolumeKnobStopsTheEtBelowTenOnlyWithPowerAndTheMasterOn) {
  PowerUp();
  Press(kFltEtPress, kFltEtRelease);
  Press(kFltEtPress, kFltEtRelease);
  ASSERT_TRUE(Radio().etRunning);
  // Bus power lost alone: the ET runs on.
  host.SetAircraftVar("ELECTRICAL MAIN BUS VOLTAGE", "volts", 0, 0);
  Frame(2);
  // Below 10 the volume counts as off, but the master goes off before the next frame, so the ET is
  // not stopped.
  host.SetNamed("ZEPHZR40005", 5);
  host.SetAircraftVar("AVIONICS MASTER SWITCH", "bool", 0, 0);
  Frame(2);
  Act(kVolumeDown);
  EXPECT_TRUE(Radio().etRunning);
  EXPECT_EQ(Lvar("ZEPHZR40005"), 0);
  // With the master on, off stops it.
  host.SetAircraftVar("AVIONICS MASTER SWITCH", "bool", 0, 1);
  // The bus is still at 0 volts. The master coming back with the volume at 0 is what stops the ET
  // in this frame.
  Frame();
  EXPECT_FALSE(Radio().etRunning);
}

}  // namespace
}  // namespace zr40::test
