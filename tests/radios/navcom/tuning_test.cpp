// COM changes as simulator events, the NAV knobs outside and inside radial
// mode with the 9.95 MHz outer ring, the transfers, and the radial-mode sync
// with its guards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/radios/navcom/radio_fixture.h"

namespace zc310::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using vltest::KeyEvent;

constexpr uint32_t kComStandbySet = 66371;
constexpr uint32_t kComSwap = 66372;
constexpr uint32_t kNavActiveSet = 65708;
constexpr uint32_t kNavStandbySet = 66447;
constexpr uint32_t kNavSwap = 66448;

constexpr int32_t kComXferPress = 3, kComXferRelease = 4, kComInnerPress = 9;
constexpr int32_t kNavXferPress = 13, kNavOuterUp = 15, kNavOuterDown = 16, kNavInnerUp = 17,
                  kNavInnerDown = 18, kRadial = 19;

class TuningTest : public RadioTest {
 protected:
  void Knob(int32_t action) {
    Act(action);
    sound.FinishPlaying(knobBuffer);
  }
};

TEST_F(TuningTest, TheComKnobsSendTheSimulatorsOwnStepsOrItsStandbyFiftyKilohertzAwayUnwrapped) {
  PowerUp();
  SetAvar("COM STANDBY FREQUENCY", "megahertz", 1, 136.975);
  Frame();
  for (int32_t action : {5, 6, 7, 8}) Knob(action);
  // 137.02 is out of the band: sent as the knob gives it, for the simulator to refuse.
  EXPECT_THAT(TakeEvents(),
              ElementsAre(KeyEvent{65637, 0}, KeyEvent{65636, 0}, KeyEvent{kComStandbySet, 0x13702},
                          KeyEvent{kComStandbySet, 0x13692}));
  Act(kComInnerPress);  // pulled: the simulator's fine steps
  for (int32_t action : {7, 8}) Knob(action);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{66440, 0}, KeyEvent{66438, 0}));
}

TEST_F(TuningTest, TheComTransferSwapsOnThePressAndHoldingItChangesNothing) {
  PowerUp();
  Act(kComXferPress);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kComSwap, 0}));
  EXPECT_EQ(Lvar("ZEPH310002"), 1.0);
  Frame(3 * 18);
  Act(kComXferRelease);
  EXPECT_THAT(TakeEvents(), IsEmpty());
  EXPECT_EQ(Lvar("ZEPH310002"), 0.0);
}

TEST_F(TuningTest, OutsideRadialModeTheNavControlsSendTheSimulatorsOwnEvents) {
  PowerUp();
  for (int32_t action : {kNavOuterUp, kNavOuterDown, kNavInnerUp, kNavInnerDown}) Knob(action);
  Act(kNavXferPress);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{65641, 0}, KeyEvent{65640, 0}, KeyEvent{66446, 0},
                                        KeyEvent{66445, 0}, KeyEvent{kNavSwap, 0}));
}

struct RadialStepCase {
  float active;
  int32_t action;
  float tuned;
  uint32_t sent;
};

class RadialStepTest : public TuningTest, public ::testing::WithParamInterface<RadialStepCase> {};

TEST_P(RadialStepTest, InRadialModeTheKnobsTuneTheActiveFrequency) {
  const RadialStepCase& c = GetParam();
  PowerUp();
  EnterRadialMode(c.active);
  EXPECT_EQ(state->radio.navTuned, c.active);
  Knob(c.action);
  EXPECT_EQ(state->radio.navTuned, c.tuned);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kNavActiveSet, c.sent}));
}

// The outer knob's ring is 9.95 MHz: its wrap moves the fraction by 50 kHz,
// and 117.95 (9.95 itself) stays. The inner knob wraps exactly in the band.
INSTANTIATE_TEST_SUITE_P(Wraps, RadialStepTest,
                         ::testing::Values(RadialStepCase{116.95f, kNavOuterUp, 117.95f, 0x11795},
                                           RadialStepCase{117.0f, kNavOuterUp, 108.05f, 0x10805},
                                           RadialStepCase{117.95f, kNavOuterUp, 109.0f, 0x10900},
                                           RadialStepCase{108.0f, kNavOuterDown, 116.95f, 0x11695},
                                           RadialStepCase{108.05f, kNavOuterDown, 117.0f, 0x11700},
                                           RadialStepCase{117.95f, kNavInnerUp, 108.0f, 0x10800},
                                           RadialStepCase{108.0f, kNavInnerDown, 117.95f, 0x11795},
                                           RadialStepCase{109.95f, kNavInnerUp, 110.0f, 0x11000}));

TEST_F(TuningTest, InRadialModeTheTransferMovesTheStandbyInThroughTheSync) {
  PowerUp();
  EnterRadialMode(110.5f);
  Act(kNavXferPress);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kNavStandbySet, 0x11050}, KeyEvent{kNavActiveSet, 0x11390}));
  EXPECT_EQ(state->radio.navTuned, 113.9f);
}

TEST_F(TuningTest, RadialModeStartsFromTheActiveFrequencyEvenWithoutPower) {
  PowerUp();
  SetAvar("AVIONICS MASTER SWITCH", "bool", 0, 0);
  Frame(2);
  state->radio.navTuned = 115.0f;  // left from an earlier flight
  Act(kRadial);
  EXPECT_EQ(state->radio.navTuned, 110.5f);
  Frame(3);
  EXPECT_THAT(TakeEvents(), IsEmpty());  // nothing to retune
  Act(kRadial);                          // off: navTuned stays as it is
  EXPECT_EQ(Lvar("ZEPH310011"), 0.0);
}

TEST_F(TuningTest, TheRadialSyncSendsOnlyInBandValuesAtMostOncePerRefresh) {
  PowerUp();
  EnterRadialMode(110.5f);
  // Between two refreshes both gauges' time steps run: one event.
  Knob(kNavOuterUp);
  AdvanceRadio(*state, testClock);
  AdvanceRadio(*state, testClock);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kNavActiveSet, 0x11150}));
  // The simulator's float differs from the tuned one only by its rounding.
  SetAvar("NAV ACTIVE FREQUENCY", "megahertz", 1, 111.50000381);
  Frame(3);
  EXPECT_THAT(TakeEvents(), IsEmpty());
  // A navTuned outside the band (none seeded) is never sent.
  state->radio.navTuned = 0.0f;
  Frame(3);
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

// A minute of radial-mode tuning with both gauges open: the simulator takes
// each value by the next frame, and each change goes out exactly once.
TEST_F(TuningTest, OverAScriptedMinuteEachChangeSendsExactlyOneKeyEvent) {
  PowerUp();
  EnterRadialMode(113.9f);
  const int32_t script[] = {kNavOuterUp,   kNavOuterUp, kNavInnerUp,   kNavInnerDown,
                            kNavOuterDown, kNavInnerUp, kNavOuterUp,   kNavOuterUp,
                            kNavOuterUp,   kNavOuterUp, kNavInnerDown, kNavOuterDown};
  constexpr int kFramesPerSecond = 18;
  constexpr int kFrames = 60 * kFramesPerSecond;
  constexpr int kEvery = kFrames / static_cast<int>(std::size(script));
  std::vector<uint32_t> sent;
  std::vector<uint32_t> expected;
  for (int frame = 0; frame < kFrames; ++frame) {
    if (frame % kEvery == 0) {
      host.SetNamed("VL_ZC310_EVID", kActionBase + script[frame / kEvery]);
      sound.FinishPlaying(knobBuffer);
    }
    // Each gauge's pre-draw; only one of them finds an update due.
    testClock += kFrame;
    const float before = state->radio.navTuned;
    UpdateRadio(*state);
    if (state->radio.navTuned != before)
      expected.push_back(siminterface::FrequencyToBcd(state->radio.navTuned));
    AdvanceRadio(*state, testClock);
    AdvanceRadio(*state, testClock);
    for (const KeyEvent& event : TakeEvents()) {
      ASSERT_EQ(event.id, kNavActiveSet);
      sent.push_back(event.value);
      SetAvar("NAV ACTIVE FREQUENCY", "megahertz", 1, state->radio.navTuned);
    }
  }
  EXPECT_EQ(expected.size(), std::size(script));
  EXPECT_EQ(sent, expected);
}

}  // namespace
}  // namespace zc310::test
