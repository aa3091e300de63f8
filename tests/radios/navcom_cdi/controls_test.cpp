// The two ways into the actions (the cockpit's action-code variable and the
// 2D face's mouse areas), the click sounds and the power rule.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/radios/navcom_cdi/radio_fixture.h"

namespace zc310a::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ControlsTest : public RadioTest {};

TEST_F(ControlsTest, OnlyCodesOfTheRadioRunAndTheVariableAlwaysReturnsToZero) {
  PowerUp();
  struct Case {
    double code;
    float comVolumeAfter;
  };
  // 69632.9 is action 0 (volume up); 69632 + 30 and -5 are no actions; 69644
  // is action 12, which does nothing.
  for (const Case c :
       {Case{69632.9, 55}, Case{69632 + 30, 55}, Case{-5, 55}, Case{69644, 55}, Case{69659, 55}}) {
    host.SetNamed("VLZC310A_EVID", c.code);
    Frame();
    EXPECT_EQ(Lvar("VLZC310A_EVID"), 0.0) << c.code;
    EXPECT_EQ(Lvar("ZEPH310A00"), c.comVolumeAfter) << c.code;
  }
  EXPECT_THAT(TakeEvents(), IsEmpty());
  EXPECT_THAT(Plays(buttonBuffer), IsEmpty());
}

TEST_F(ControlsTest, PressesAndTogglesClickKnobStepsClickReleasesAndVolumeStepsAreSilent) {
  PowerUp();
  using Heard = RadioTest::Heard;
  const Heard expected[27] = {
      Heard::kNothing, Heard::kNothing, Heard::kButton,  Heard::kNothing, Heard::kButton, Heard::kNothing,
      Heard::kKnob,    Heard::kKnob,    Heard::kKnob,    Heard::kKnob,    Heard::kButton, Heard::kNothing,
      Heard::kNothing, Heard::kNothing, Heard::kNothing, Heard::kButton,  Heard::kButton, Heard::kNothing,
      Heard::kButton,  Heard::kNothing, Heard::kKnob,    Heard::kKnob,    Heard::kKnob,   Heard::kKnob,
      Heard::kButton,  Heard::kButton,  Heard::kButton};
  ExpectClicks(expected, buttonBuffer, knobBuffer);
}

TEST_F(ControlsTest, AClickStillPlayingIsNotStartedAgain) {
  PowerUp();
  Act(6);
  Act(6);
  EXPECT_EQ(Plays(knobBuffer).size(), 1u);
  sound.FinishPlaying(knobBuffer);
  Act(6);
  EXPECT_EQ(Plays(knobBuffer).size(), 2u);
  EXPECT_EQ(Lvar("ZEPH310A03"), 15.0);
}

TEST_F(ControlsTest, WithoutPowerKnobsTurnAndClickButNothingIsTunedOrSent) {
  PowerUp();
  SetAvar("AVIONICS MASTER SWITCH", "bool", 0, 0);
  Frame(2);
  const float comTuned = state->radio.comTuned;
  const float navTuned = state->radio.navTuned;
  host.SetNamed("ZEPH310A11", 0);
  for (int32_t action : {6, 7, 7, 8, 9, 9, 20, 21, 21, 22, 23, 23}) {
    Act(action);
    sound.FinishPlaying(knobBuffer);
  }
  EXPECT_EQ(Lvar("ZEPH310A03"), 95.0);  // 0 + 5 - 5 - 5, wrapped
  EXPECT_EQ(Lvar("ZEPH310A04"), 95.0);
  EXPECT_EQ(Lvar("ZEPH310A11"), 95.0);
  EXPECT_EQ(Lvar("ZEPH310A12"), 95.0);
  EXPECT_EQ(Plays(knobBuffer).size(), 12u);
  EXPECT_THAT(TakeEvents(), IsEmpty());
  EXPECT_EQ(state->radio.comTuned, comTuned);
  EXPECT_EQ(state->radio.navTuned, navTuned);
  // The volume knobs work without power too.
  Act(13);
  EXPECT_EQ(Lvar("ZEPH310A07"), 55.0);
}

TEST_F(ControlsTest, PowerNeedsTheMasterTheBusAboveSeventeenVoltsAndTheVolumeAboveTen) {
  PowerUp();
  struct Case {
    double master;
    double volts;
    double comVolume;
    bool sends;
  };
  for (const Case c : {Case{1, 28, 50, true}, Case{0, 28, 50, false}, Case{1, 17.0, 50, false},
                       Case{1, 17.5, 50, true}, Case{1, 28, 10, false}, Case{1, 28, 15, true}}) {
    SetAvar("AVIONICS MASTER SWITCH", "bool", 0, c.master);
    SetAvar("ELECTRICAL MAIN BUS VOLTAGE", "volts", 0, c.volts);
    host.SetNamed("ZEPH310A00", c.comVolume);
    Frame(2);
    TakeEvents();
    Act(8);  // COM inner knob up: sends the standby frequency when on
    EXPECT_EQ(TakeEvents().size(), c.sends ? 1u : 0u) << c.master << " " << c.volts << " " << c.comVolume;
    sound.FinishPlaying(knobBuffer);
  }
}

TEST_F(ControlsTest, TheVolumeStepFromTenToFifteenSwitchesOnButStartsTheTimerOnlyOnTheNextStep) {
  PowerUp();
  host.SetNamed("ZEPH310A00", 10);
  Frame();
  state->radio.timerRunning = false;
  Act(0);
  EXPECT_EQ(Lvar("ZEPH310A00"), 15.0);
  EXPECT_FALSE(state->radio.timerRunning);
  Act(0);
  EXPECT_TRUE(state->radio.timerRunning);
  // Down below 10 toggles it and leaves set mode.
  host.SetNamed("ZEPH310A00", 5);
  Frame();
  state->radio.timerSetMode = true;
  Act(1);
  EXPECT_FALSE(state->radio.timerRunning);
  EXPECT_FALSE(state->radio.timerSetMode);
  EXPECT_EQ(Lvar("ZEPH310A00"), 0.0);
}

TEST_F(ControlsTest, TheSpacingToggleClicksFromTheKnobButNotFromTheCockpitsOwnAction) {
  PowerUp();
  Act(10);
  EXPECT_EQ(Lvar("ZEPH310A05"), 1.0);
  EXPECT_EQ(Plays(buttonBuffer).size(), 1u);
  sound.FinishPlaying(buttonBuffer);
  Act(11);
  EXPECT_EQ(Lvar("ZEPH310A05"), 0.0);
  EXPECT_EQ(Plays(buttonBuffer).size(), 1u);
}

// --- The 2D face's mouse areas

class MouseTest : public RadioTest {
 protected:
  // A mouse event on the 2D face, dispatched at once as the panel system does.
  bool Mouse(int32_t x, int32_t y, uint32_t event) { return navcomtest::Mouse(kMouseRects2D, x, y, event); }
  static const panel::MouseRect* AreaAt(int32_t x, int32_t y, uint32_t event) {
    return navcomtest::AreaAt(kMouseRects2D, x, y, event);
  }
};

TEST_F(MouseTest, AreasLieOnTheSurfaceAndNoneHidesAnother) {
  EXPECT_EQ(navcomtest::CheckAreas(kMouseRects2D).size(), 12u);
}

TEST_F(MouseTest, EachEventOfAnAreaTakesItsAction) {
  PowerUp();
  const MouseCase cases[] = {
      {40, 230, panel::kMouseWheelUp, "ZEPH310A00", 55},      // COM volume knob
      {40, 230, panel::kMouseLeftSingle, "ZEPH310A22", 1},    // squelch test
      {100, 220, panel::kMouseLeftSingle, "ZEPH310A01", 1},   // COM transfer press
      {100, 220, panel::kMouseLeftRelease, "ZEPH310A01", 0},  // ... and release
      {105, 300, panel::kMouseLeftSingle, "ZEPH310A02", 1},   // CHAN
      {158, 200, panel::kMouseWheelDown, "ZEPH310A03", 95},   // COM outer strips, both sides
      {208, 200, panel::kMouseWheelDown, "ZEPH310A03", 90},
      {180, 230, panel::kMouseWheelUp, "ZEPH310A04", 5},  // COM inner knob
      {180, 230, panel::kMouseLeftSingle, "ZEPH310A05", 1},
      {290, 230, panel::kMouseWheelDown, "ZEPH310A07", 45},  // NAV volume knob
      {290, 230, panel::kMouseLeftSingle, "ZEPH310A08", 1},
      {350, 220, panel::kMouseLeftSingle, "ZEPH310A09", 1},  // NAV transfer
      {350, 300, panel::kMouseLeftSingle, "ZEPH310A10", 1},  // MODE
      {455, 200, panel::kMouseWheelUp, "ZEPH310A11", 5},     // NAV outer strip
      {420, 230, panel::kMouseWheelDown, "ZEPH310A12", 95},  // NAV inner knob
      {420, 230, panel::kMouseLeftSingle, "ZEPH310A13", 1},
  };
  ExpectMouseCases(kMouseRects2D, cases, buttonBuffer, knobBuffer);
}

// The transfer buttons are drawn upright (20 x 35 design units, 96, 102.5 and
// 359, 102.5 of the 512 x 165 face); their areas cover exactly that, so the
// lower half answers and the empty panel beside a button does not.
TEST_F(MouseTest, TransferButtonsAnswerWhereTheyAreDrawn) {
  PowerUp();
  struct Case {
    float designX;  // the drawn button's left edge
    const char* held;
  };
  for (const Case& c : {Case{96, "ZEPH310A01"}, Case{359, "ZEPH310A09"}}) {
    SCOPED_TRACE(c.held);
    const float sx = 480.0f / 512, sy = 340.0f / 165;
    const float left = c.designX * sx, right = (c.designX + 20) * sx;
    const float top = 102.5f * sy, bottom = 137.5f * sy;
    const panel::MouseRect* area =
        AreaAt(static_cast<int32_t>(left + 1), static_cast<int32_t>(top + 1), panel::kMouseLeftSingle);
    ASSERT_NE(area, nullptr);
    const panel::PixBox& b = area->relativeBox;
    // Covers the drawn button, to the pixel.
    EXPECT_LE(b.x, left);
    EXPECT_GT(b.x + 1, left);
    EXPECT_GE(b.x + b.width, right);
    EXPECT_LT(b.x + b.width - 1, right);
    EXPECT_LE(b.y, top);
    EXPECT_GT(b.y + 1, top);
    EXPECT_GE(b.y + b.height, bottom);
    EXPECT_LT(b.y + b.height - 1, bottom);

    const auto lowerHalf = static_cast<int32_t>(bottom - 6);
    ASSERT_TRUE(Mouse(static_cast<int32_t>(left + 5), lowerHalf, panel::kMouseLeftSingle));
    Frame();
    EXPECT_EQ(Lvar(c.held), 1.0);
    ASSERT_TRUE(Mouse(static_cast<int32_t>(left + 5), lowerHalf, panel::kMouseLeftRelease));
    Frame();
    EXPECT_EQ(Lvar(c.held), 0.0);
    sound.FinishPlaying(buttonBuffer);
    EXPECT_FALSE(
        Mouse(static_cast<int32_t>(right + 4), static_cast<int32_t>(top + 10), panel::kMouseLeftSingle));
  }
}

TEST_F(MouseTest, ARightClickOnTheNavInnerKnobOnlyClicksAndDragsDoNothing) {
  PowerUp();
  const std::vector<std::optional<double>> before = [&] {
    std::vector<std::optional<double>> values;
    for (const std::string& name : host.NamedNames()) values.push_back(host.Named(name));
    return values;
  }();
  EXPECT_TRUE(Mouse(420, 230, panel::kMouseRightSingle));
  EXPECT_TRUE(Mouse(420, 230, panel::kMouseRightRelease));
  EXPECT_TRUE(Mouse(420, 230, panel::kMouseLeftDrag));
  EXPECT_TRUE(Mouse(100, 220, panel::kMouseLeftDrag));
  EXPECT_FALSE(Mouse(158, 200, panel::kMouseLeftSingle));  // the outer strips take the wheel only
  Frame();
  std::vector<std::optional<double>> after;
  for (const std::string& name : host.NamedNames()) after.push_back(host.Named(name));
  EXPECT_EQ(after, before);
  EXPECT_THAT(Plays(buttonBuffer), ElementsAre(-100));
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

}  // namespace
}  // namespace zc310a::test
