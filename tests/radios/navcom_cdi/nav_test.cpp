// The NAV side: page 0 and the other pages' tuning, transfer and direct
// tune, the active sync, the OBS, the flight timer; and the squelch test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/radios/navcom_cdi/radio_fixture.h"

namespace zc310a::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using vltest::KeyEvent;

// The frequency events carry BCD digits down to 10 kHz, so 108.95 MHz is sent as 0x10895. The OBS
// set event carries whole degrees as a plain integer.
constexpr uint32_t kNavActiveSet = 65708;
constexpr uint32_t kNavStandbySet = 66447;
constexpr uint32_t kNavSwap = 66448;
constexpr uint32_t kObsIncrease = 65663;
constexpr uint32_t kObsSet = 65716;

// Press and release are separate codes, so the radio judges a hold by the time between the two.
constexpr int32_t kXferPress = 16, kXferRelease = 17, kModePress = 18, kModeRelease = 19;
constexpr int32_t kOuterUp = 20, kOuterDown = 21, kInnerUp = 22, kInnerDown = 23, kInnerPress = 25;

class NavTest : public RadioTest {
 protected:
  // Ending the fake's playback leaves the click buffer idle for the next action.
  void Knob(int32_t action) {
    Act(action);
    sound.FinishPlaying(knobBuffer);
  }
  // Times round up to frames of 1/18 s: 0.2 becomes 4 frames (0.22 s), 0.3 becomes 6 (0.33 s) and
  // 0.5 exactly 9.
  void Button(int32_t press, double seconds, int32_t release) {
    Hold(press, seconds, release);
    sound.FinishPlaying(buttonBuffer);
  }
  void NextPage() { Button(kModePress, 0.3, kModeRelease); }
  // Loops until the page comes round, so the page must be 0 to 4 and the self-test must be over,
  // since the mode button is ignored during it.
  void ToPage(int16_t page) {
    while (state->radio.navPage != page) NextPage();
  }
};

TEST_F(NavTest, OnPageZeroAReleaseAfterPointTwoSecondsSwapsAndAfterPointFiveDoesNothing) {
  PowerUp();
  Button(kXferPress, 0.2, kXferRelease);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kNavSwap, 0}));
  Button(kXferPress, 0.5, kXferRelease);
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(NavTest, OnPageZeroTheKnobsStepTheSimulatorsOwnStandby) {
  PowerUp();
  for (int32_t action : {kOuterUp, kOuterDown, kInnerUp, kInnerDown}) Knob(action);
  EXPECT_THAT(TakeEvents(),
              ElementsAre(KeyEvent{65641, 0}, KeyEvent{65640, 0}, KeyEvent{66446, 0}, KeyEvent{66445, 0}));
  // Page 0 leaves the stepping to the simulator, so the radio's own tuned value stays at the
  // standby it started from.
  EXPECT_EQ(state->radio.navTuned, 113.9f);
}

// One knob step off page 0: the active frequency it starts from, the action, the tuned result and
// the BCD value the sync should send.
struct NavStepCase {
  float active;
  int32_t action;
  float tuned;
  uint32_t sent;
};

class NavStepTest : public NavTest, public ::testing::WithParamInterface<NavStepCase> {};

TEST_P(NavStepTest, OffPageZeroTheKnobsTuneWithExactWrapsAndTheActiveFollows) {
  const NavStepCase& c = GetParam();
  PowerUp();
  SetAvar("NAV ACTIVE FREQUENCY", "megahertz", 1, c.active);
  Frame();
  NextPage();  // leaving page 0 takes the active frequency
  ASSERT_EQ(state->radio.navPage, kCdiPage);
  EXPECT_EQ(state->radio.navTuned, c.active);
  // The tuned value now equals the active one, so the sync has nothing to send.
  EXPECT_THAT(TakeEvents(), IsEmpty());
  Knob(c.action);
  EXPECT_EQ(state->radio.navTuned, c.tuned);
  // The knob was handled after the pre-update of its own frame, so the event needs this further
  // frame.
  Frame();  // the sync runs at pre-update
  EXPECT_THAT(TakeEvents(), Contains(KeyEvent{kNavActiveSet, c.sent}));
  // Plays the simulator's part in accepting the new frequency. The sync repeats its event until
  // the two agree, hence the silence expected afterwards.
  SetAvar("NAV ACTIVE FREQUENCY", "megahertz", 1, c.tuned);
  Frame();  // its pre-update still saw the old active frequency
  TakeEvents();
  Frame(3);
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

// A whole step off the top keeps the fraction (117.95 to 108.95), while a 50 kHz step off the top
// lands on the bottom edge (117.95 to 108.0). The last case carries into the megahertz.
INSTANTIATE_TEST_SUITE_P(Wraps, NavStepTest,
                         ::testing::Values(NavStepCase{117.95f, kOuterUp, 108.95f, 0x10895},
                                           NavStepCase{108.0f, kOuterDown, 117.0f, 0x11700},
                                           NavStepCase{117.95f, kInnerUp, 108.0f, 0x10800},
                                           NavStepCase{109.95f, kInnerUp, 110.0f, 0x11000}));

TEST_F(NavTest, AShortTransferOffPageZeroSwapsThroughTheSync) {
  PowerUp();
  NextPage();
  TakeEvents();
  // Leaving page 0 tuned the active 110.5. The release sends that to the standby and tunes the old
  // standby 113.9, which reaches the active frequency at the next pre-update.
  Button(kXferPress, 0.2, kXferRelease);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kNavStandbySet, 0x11050}));
  EXPECT_EQ(state->radio.navTuned, 113.9f);
  Frame();
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kNavActiveSet, 0x11390}));
}

TEST_F(NavTest, HeldTwoSecondsTurnsNavDirectTuneOnAndTheActiveFollowsOnPageZeroToo) {
  PowerUp();
  // Direct tune lets the sync run on page 0 as well, so the tuned 113.9 replaces the active 110.5.
  Button(kXferPress, 2.5, kXferRelease);
  EXPECT_TRUE(state->radio.navDirectTune);
  Frame();
  EXPECT_THAT(TakeEvents(), Contains(KeyEvent{kNavActiveSet, 0x11390}));
  SetAvar("NAV ACTIVE FREQUENCY", "megahertz", 1, 113.9);
  Frame();
  TakeEvents();
  Button(kXferPress, 0.2, kXferRelease);
  EXPECT_FALSE(state->radio.navDirectTune);
  EXPECT_THAT(TakeEvents(), IsEmpty());  // the press only left direct tune
}

TEST_F(NavTest, ThePulledInnerKnobTurnsTheObsAndHoldingModeSyncsItToTheHeading) {
  PowerUp();
  NextPage();
  Button(kInnerPress, 0.1, 24);  // pulled; 24 is the right press, which only clicks
  ASSERT_EQ(Lvar("ZEPH310A13"), 1.0);
  TakeEvents();
  Knob(kInnerUp);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kObsIncrease, 0}));
  // Still the active frequency taken on leaving page 0: with the knob pulled, the turn went to the
  // OBS instead.
  EXPECT_EQ(state->radio.navTuned, 110.5f);

  SetAvar("HEADING INDICATOR", "degrees", 0, 123.7);
  SetAvar("NAV OBS", "degrees", 1, 10);
  // The mode button stays down here, because the OBS sync is sent during the hold and not on
  // release. The heading 123.7 loses its fraction and goes out as 123.
  Act(kModePress);
  Advance(2.1);
  EXPECT_THAT(TakeEvents(), Contains(KeyEvent{kObsSet, 123}));
  SetAvar("NAV OBS", "degrees", 1, 123);
  Frame(2);
  TakeEvents();
  Frame(3);
  EXPECT_THAT(TakeEvents(), IsEmpty());  // synced: nothing more is sent
  Act(kModeRelease);
  EXPECT_EQ(state->radio.navPage, kCdiPage);  // a long press does not change the page
}

TEST_F(NavTest, ModeCyclesThroughTheFivePagesButNotDuringTheSelfTest) {
  PowerUp();
  std::vector<int16_t> pages;
  for (int i = 0; i < 5; ++i) {
    NextPage();
    pages.push_back(state->radio.navPage);
  }
  EXPECT_THAT(pages, ElementsAre(1, 2, 3, 4, 0));
  // Moves off page 0 first, so that the return to it at power-off can be seen.
  NextPage();
  host.SetNamed("ZEPH310A00", 0);  // off: back to page 0
  Frame(2);
  EXPECT_EQ(state->radio.navPage, kFrequencyPage);
  host.SetNamed("ZEPH310A00", 50);
  Frame(2);
  // Without a running self-test the unchanged page below would prove nothing about the mode button
  // being ignored.
  ASSERT_TRUE(state->radio.selfTestActive);
  NextPage();
  EXPECT_EQ(state->radio.navPage, kFrequencyPage);
}

TEST_F(NavTest, TheTimerCountsUpStopsResetsIsSetAndCountsDownIntoAFlashingCountUp) {
  PowerUp();
  ToPage(kTimerPage);
  Button(kXferPress, 0.1, kXferRelease);
  ASSERT_TRUE(state->radio.timerRunning);
  Advance(10);
  EXPECT_NEAR(state->radio.timerValue, 10.2, 0.2);
  Button(kXferPress, 0.1, kXferRelease);
  EXPECT_FALSE(state->radio.timerRunning);
  Advance(5);
  EXPECT_NEAR(state->radio.timerValue, 10.3, 0.2);  // kept while stopped

  // Held beyond 3 s: stopped, reset, set mode.
  Act(kXferPress);
  // Set mode begins while the button is still down, after 58 frames (3.2 s), and the release that
  // follows does not end it.
  Advance(3.2);
  EXPECT_TRUE(state->radio.timerSetMode);
  EXPECT_EQ(state->radio.timerValue, 0.0);
  Act(kXferRelease);
  sound.FinishPlaying(buttonBuffer);
  // Each outer step is 60 s: 60, 120, back to 60, then 120. The pulled inner knob takes off one
  // second, giving 119.
  Knob(kOuterUp);
  Knob(kOuterUp);
  Knob(kOuterDown);
  Knob(kOuterUp);
  Button(kInnerPress, 0.1, 24);  // pulled: 1-second steps
  Knob(kInnerDown);
  Frame();
  EXPECT_EQ(state->radio.timerValue, 119.0);  // set mode shows the preset

  Button(kXferPress, 0.1, kXferRelease);  // runs, counting down
  EXPECT_FALSE(state->radio.timerSetMode);
  Advance(100);
  EXPECT_NEAR(state->radio.timerValue, 19.0, 0.3);
  // With 19 s left, 20 s more pass zero by about one second, which the timer then counts upwards.
  // The flash is over by some 16 s past zero.
  Advance(20);
  EXPECT_TRUE(state->radio.timerFlash);
  EXPECT_NEAR(state->radio.timerValue, 1.0, 0.3);  // counting up again from zero
  Advance(15);
  EXPECT_FALSE(state->radio.timerFlash);
}

TEST_F(NavTest, TimerPresetStepsStopAtTheirFloors) {
  PowerUp();
  ToPage(kTimerPage);
  state->radio.timerSetMode = true;
  state->radio.timerPreset = 90;
  // An outer step down needs more than 60 s, so 90 gives 30 and the second turn is refused. The
  // inner steps then go 20, 10, 0, and the fourth stays at 0.
  Knob(kOuterDown);
  EXPECT_EQ(state->radio.timerPreset, 30.0);
  Knob(kOuterDown);  // not above 60: stays
  EXPECT_EQ(state->radio.timerPreset, 30.0);
  for (int i = 0; i < 4; ++i) Knob(kInnerDown);  // 10-second steps, pushed in
  EXPECT_EQ(state->radio.timerPreset, 0.0);
}

TEST_F(NavTest, TheSquelchTestRestartsTheNoiseAtTheLevelTheSimulatorAllows) {
  PowerUp();
  Act(26);
  EXPECT_EQ(Lvar("ZEPH310A22"), 1.0);
  // Sound and view not reported on: silent, and set so before it starts.
  ASSERT_EQ(sound.buffer(squelchBuffer).plays, 1);
  EXPECT_EQ(sound.buffer(squelchBuffer).volume, -10000);
  // The order of the calls matters: the volume has to be set before the start, or the noise would
  // begin at the buffer's previous level.
  std::vector<fakesound::Call> noiseCalls;
  for (const fakesound::CallRecord& call : sound.calls()) {
    const bool volumeOrPlay = call.call == fakesound::Call::kSetVolume || call.call == fakesound::Call::kPlay;
    if (call.buffer == squelchBuffer && volumeOrPlay) noiseCalls.push_back(call.call);
  }
  EXPECT_THAT(noiseCalls, ElementsAre(fakesound::Call::kSetVolume, fakesound::Call::kPlay));
  Frame();
  // A noise that is still playing is left to run; a restart follows once it has finished, as long
  // as the test is on.
  EXPECT_EQ(sound.buffer(squelchBuffer).plays, 1);

  state->core.simClient.simSoundOn = true;
  state->core.simClient.simViewActive = true;
  Frame();
  EXPECT_EQ(sound.buffer(squelchBuffer).volume, 0);
  sound.FinishPlaying(squelchBuffer);
  Frame();
  EXPECT_EQ(sound.buffer(squelchBuffer).plays, 2);
  // A pause mutes the noise through its volume and does not stop the buffer.
  state->core.simClient.simPaused = true;
  Frame();
  EXPECT_EQ(sound.buffer(squelchBuffer).volume, -10000);

  // Switching off does not cut the sound short. It merely ends the restarts, so the play count
  // stays at 2 after the buffer finishes.
  Act(26);  // off: the playback runs out
  sound.FinishPlaying(buttonBuffer);
  Frame(2);
  EXPECT_TRUE(sound.buffer(squelchBuffer).playing);
  EXPECT_EQ(sound.Count(fakesound::Call::kStop), 0);
  sound.FinishPlaying(squelchBuffer);
  Frame(2);
  EXPECT_EQ(sound.buffer(squelchBuffer).plays, 2);
}

TEST_F(NavTest, TheNavVolumeIsPublishedForTheAudioPanel) {
  PowerUp();
  EXPECT_EQ(Lvar("ZEPH310AVOL"), 50.0);
  // One step down takes 5 off the volume, and the published variable follows from 50 to 45.
  Act(14);
  Frame();
  EXPECT_EQ(Lvar("ZEPH310AVOL"), 45.0);
}

}  // namespace
}  // namespace zc310a::test
