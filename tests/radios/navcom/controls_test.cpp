// The two ways into the actions (the cockpit's action-code variable and the
// 2D face's mouse areas), the click sounds and the power rule.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/radios/navcom/radio_fixture.h"

namespace zc310::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ControlsTest : public RadioTest {};

TEST_F(ControlsTest, OnlyTheRadiosOwnCodesRunAndTheVariableAlwaysReturnsToZero) {
  PowerUp();
  // 69651 is the ZC310A's action 19 and 69684 one past this radio's last:
  // both are dropped; 69683 is action 19, radial mode.
  for (const double code : {69651.0, 69684.0, 69663.0, -5.0}) {
    host.SetNamed("VL_ZC310_EVID", code);
    Frame();
    EXPECT_EQ(Lvar("VL_ZC310_EVID"), 0.0) << code;
    EXPECT_EQ(Lvar("ZEPH310011"), 0.0) << code;
  }
  EXPECT_THAT(Plays(buttonBuffer), IsEmpty());
  host.SetNamed("VL_ZC310_EVID", 69683);
  Frame();
  EXPECT_EQ(Lvar("VL_ZC310_EVID"), 0.0);
  EXPECT_EQ(Lvar("ZEPH310011"), 1.0);
  EXPECT_THAT(Plays(buttonBuffer), ElementsAre(-100));
}

TEST_F(ControlsTest, PressesAndTogglesClickKnobStepsClickReleasesAndVolumeStepsAreSilent) {
  PowerUp();
  using H = RadioTest::Heard;
  const H expected[20] = {H::kNothing, H::kNothing, H::kButton, H::kButton, H::kNothing,
                          H::kKnob,    H::kKnob,    H::kKnob,   H::kKnob,   H::kButton,
                          H::kNothing, H::kNothing, H::kButton, H::kButton, H::kNothing,
                          H::kKnob,    H::kKnob,    H::kKnob,   H::kKnob,   H::kButton};
  ExpectClicks(expected, buttonBuffer, knobBuffer);
}

TEST_F(ControlsTest, WithoutPowerTheKnobsTurnAndClickButNothingIsSent) {
  PowerUp();
  SetAvar("ELECTRICAL MAIN BUS VOLTAGE", "volts", 0, 17.0);
  Frame(2);
  for (int32_t action : {3, 5, 6, 6, 7, 8, 8, 13, 15, 16, 16, 17, 18, 18}) {
    Act(action);
    sound.FinishPlaying(knobBuffer);
    sound.FinishPlaying(buttonBuffer);
  }
  for (const char* angle : {"ZEPH310003", "ZEPH310004", "ZEPH310009", "ZEPH310010"})
    EXPECT_EQ(Lvar(angle), 95.0) << angle;  // 0 + 5 - 5 - 5, wrapped
  EXPECT_EQ(Lvar("ZEPH310002"), 1.0);
  EXPECT_THAT(TakeEvents(), IsEmpty());
  // The volume knobs work without power; the COM volume at 10 is off.
  Act(10);
  EXPECT_EQ(Lvar("ZEPH310006"), 55.0);
  SetAvar("ELECTRICAL MAIN BUS VOLTAGE", "volts", 0, 28);
  host.SetNamed("ZEPH310000", 10);
  Frame(2);
  Act(5);
  EXPECT_THAT(TakeEvents(), IsEmpty());
  Act(0);
  Act(5);
  EXPECT_EQ(TakeEvents().size(), 1u);
}

TEST_F(ControlsTest, TheTestLightsOnlyWithPower) {
  PowerUp();
  Act(2);
  Frame();
  EXPECT_TRUE(state->radio.testLit);
  SetAvar("AVIONICS MASTER SWITCH", "bool", 0, 0);
  Frame(2);
  EXPECT_FALSE(state->radio.testLit);
}

// --- The 2D face's mouse areas

class MouseTest : public RadioTest {
 protected:
  // A mouse event on the 2D face, dispatched at once as the panel system does.
  bool Mouse(int32_t x, int32_t y, uint32_t event) { return navcomtest::Mouse(kMouseRects2D, x, y, event); }
};

TEST_F(MouseTest, TenAreasInAParentOnTheSurfaceAndNoneHidesAnother) {
  EXPECT_EQ(navcomtest::CheckAreas(kMouseRects2D).size(), 10u);
}

TEST_F(MouseTest, EachEventOfAnAreaTakesItsAction) {
  PowerUp();
  const MouseCase cases[] = {
      {50, 240, panel::kMouseWheelUp, "ZEPH310000", 55},     // COM volume knob
      {50, 240, panel::kMouseLeftSingle, "ZEPH310001", 1},   // display test
      {95, 190, panel::kMouseLeftSingle, "ZEPH310002", 1},   // COM transfer press
      {95, 190, panel::kMouseLeftRelease, "ZEPH310002", 0},  // ... and release
      {150, 200, panel::kMouseWheelDown, "ZEPH310003", 95},  // COM outer strips, both sides
      {200, 200, panel::kMouseWheelDown, "ZEPH310003", 90},
      {170, 230, panel::kMouseWheelUp, "ZEPH310004", 5},  // COM inner knob
      {170, 230, panel::kMouseLeftSingle, "ZEPH310005", 1},
      {290, 240, panel::kMouseWheelDown, "ZEPH310006", 45},  // NAV volume knob
      {290, 240, panel::kMouseLeftSingle, "ZEPH310007", 1},
      {340, 190, panel::kMouseLeftSingle, "ZEPH310008", 1},  // NAV transfer
      {340, 190, panel::kMouseLeftRelease, "ZEPH310008", 0},
      {395, 200, panel::kMouseWheelUp, "ZEPH310009", 5},  // NAV outer strips
      {445, 200, panel::kMouseWheelUp, "ZEPH310009", 10},
      {420, 230, panel::kMouseWheelDown, "ZEPH310010", 95},  // NAV inner knob
      {420, 230, panel::kMouseLeftSingle, "ZEPH310011", 1},
  };
  ExpectMouseCases(kMouseRects2D, cases, buttonBuffer, knobBuffer);
  EXPECT_FALSE(Mouse(150, 200, panel::kMouseLeftSingle));   // the outer strips take the wheel only
  EXPECT_FALSE(Mouse(420, 230, panel::kMouseRightSingle));  // no right press on this radio
}

}  // namespace
}  // namespace zc310::test
