// The two ways into the actions (the cockpit's action-code variable and the
// 2D face's mouse areas), the switches and the click sounds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/radios/dme/radio_fixture.h"

namespace zd70a::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DmeControlsTest : public RadioTest {};

TEST_F(DmeControlsTest, OnlyCodesOfTheRadioRunAndTheVariableAlwaysReturnsToZero) {
  PowerUp(0.0f);
  struct Case {
    double code;
    double switchAfter;
  };
  // 69690.7 is action 0 (the switch off); 69689, 69699 and -5 are none; 69697
  // is action 7, which does nothing.
  for (const Case c :
       {Case{69690.7, 0}, Case{69689, 0}, Case{69699, 0}, Case{-5, 0}, Case{69697, 0}, Case{69690, 1}}) {
    host.SetNamed("VLZD70A_EVID", c.code);
    Frame();
    EXPECT_EQ(Lvar("VLZD70A_EVID"), 0.0) << c.code;
    EXPECT_EQ(Lvar("ZEPHZD70A00"), c.switchAfter) << c.code;
  }
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(DmeControlsTest, SwitchesClickKnobsClickTheirOwnSoundAndActionSevenIsSilent) {
  PowerUp();
  enum Heard { kNothing, kButton, kKnob };
  const Heard expected[9] = {kButton, kButton, kButton, kKnob, kKnob, kKnob, kKnob, kNothing, kButton};
  for (int32_t action = 0; action <= 8; ++action) {
    sound.ClearCalls();
    Act(action);
    const std::vector<int32_t> buttons = Plays(buttonBuffer);
    const std::vector<int32_t> knobs = Plays(knobBuffer);
    EXPECT_EQ(buttons.size(), expected[action] == kButton ? 1u : 0u) << "action " << action;
    EXPECT_EQ(knobs.size(), expected[action] == kKnob ? 1u : 0u) << "action " << action;
    for (const fakesound::CallRecord& call : sound.CallsOf(fakesound::Call::kPlay)) {
      EXPECT_EQ(call.volume, -100);
      EXPECT_EQ(call.pan, 0);
    }
    FinishClicks();
  }
}

TEST_F(DmeControlsTest, TheModeSwitchStopsAtBothEndsAndStillClicks) {
  PowerUp(0.0f);
  struct Step {
    int32_t action;
    double modeAfter;
  };
  for (const Step s : {Step{2, 0}, Step{1, 1}, Step{1, 2}, Step{1, 2}, Step{2, 1}}) {
    sound.ClearCalls();
    Act(s.action);
    Frame();  // the write shows at the next poll
    EXPECT_EQ(Lvar("ZEPHZD70A01"), s.modeAfter);
    EXPECT_EQ(state->controls.mode, s.modeAfter);
    EXPECT_THAT(Plays(buttonBuffer), ElementsAre(-100));
    FinishClicks();
  }
}

TEST_F(DmeControlsTest, KnobAnglesWrapBothWaysWithoutPower) {
  Initialize();
  host.SetNamed("ZEPHZD70A03", 0);
  Frame();
  Act(6);
  EXPECT_EQ(Lvar("ZEPHZD70A03"), 95);
  Act(5);
  EXPECT_EQ(Lvar("ZEPHZD70A03"), 0);
  EXPECT_THAT(TakeEvents(), IsEmpty());
  // Before the first flight start the clicks play at full volume.
  EXPECT_THAT(Plays(knobBuffer), ElementsAre(0));
}

// --- The 2D face's mouse areas

const panel::MouseRect* AreaAt(int32_t x, int32_t y, uint32_t event) {
  for (const panel::MouseRect* row = kMouseRects2D; row->rectType != panel::kMouseRectEnd; ++row) {
    const panel::PixBox& b = row->relativeBox;
    if (row->rectType == panel::kMouseRectChild && (row->mouseFlags & event) != 0 && x >= b.x && y >= b.y &&
        x < b.x + b.width && y < b.y + b.height) {
      return row;
    }
  }
  return nullptr;
}

class DmeMouseTest : public RadioTest {
 protected:
  // A mouse event on the 2D face, dispatched at once as the panel system does.
  bool Mouse(int32_t x, int32_t y, uint32_t event) {
    const panel::MouseRect* area = AreaAt(x, y, event);
    if (area == nullptr) return false;
    panel::PixPoint point{x - area->relativeBox.x, y - area->relativeBox.y};
    EXPECT_EQ(area->mouseFunction(&point, event), 1);
    return true;
  }
};

TEST_F(DmeMouseTest, TheAreasAreTheTablesBoxesWithTheirCursorsAndEvents) {
  struct Row {
    panel::PixBox box;
    panel::Cursor cursor;
    uint32_t events;
  };
  const Row expected[] = {
      {{310, 200, 40, 60}, panel::kCursorHand, 0x20820000},
      {{310, 80, 50, 60}, panel::kCursorHand, 0xA28A0000},
      {{395, 36, 15, 240}, panel::kCursorGrab, 0x00006000},
      {{410, 46, 40, 220}, panel::kCursorHand, 0x20826000},
      {{450, 36, 15, 240}, panel::kCursorGrab, 0x00006000},
  };
  const panel::MouseRect* row = kMouseRects2D;
  ASSERT_EQ(row->rectType, panel::kMouseRectParent);
  for (const Row& r : expected) {
    ++row;
    ASSERT_EQ(row->rectType, panel::kMouseRectChild);
    EXPECT_EQ(row->relativeBox.x, r.box.x);
    EXPECT_EQ(row->relativeBox.y, r.box.y);
    EXPECT_EQ(row->relativeBox.width, r.box.width);
    EXPECT_EQ(row->relativeBox.height, r.box.height);
    EXPECT_EQ(row->cursor, r.cursor);
    EXPECT_EQ(row->mouseFlags, r.events);
  }
  EXPECT_EQ((row + 1)->rectType, panel::kMouseRectEndParent);
  EXPECT_EQ((row + 2)->rectType, panel::kMouseRectEnd);
}

TEST_F(DmeMouseTest, EachEventOfAnAreaTakesItsAction) {
  PowerUp(1.0f, 113.45f);
  struct Case {
    int32_t x, y;
    uint32_t event;
    const char* variable;
    double after;
  };
  const Case cases[] = {
      {330, 100, panel::kMouseRightSingle, "ZEPHZD70A01", 2},  // mode up
      {330, 100, panel::kMouseLeftSingle, "ZEPHZD70A01", 1},   // mode down
      {400, 100, panel::kMouseWheelUp, "ZEPHZD70A02", 5},      // outer knob, both strips
      {455, 100, panel::kMouseWheelDown, "ZEPHZD70A02", 0},
      {420, 100, panel::kMouseWheelDown, "ZEPHZD70A03", 95},  // inner knob
      {420, 100, panel::kMouseLeftSingle, "ZEPHZD70A04", 1},  // pulled
      {330, 220, panel::kMouseLeftSingle, "ZEPHZD70A00", 0},  // switched off
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Mouse(c.x, c.y, c.event)) << c.variable;
    Frame();  // the radio sees its write at the next poll
    EXPECT_EQ(Lvar(c.variable), c.after) << c.variable << " at " << c.x << "," << c.y;
    FinishClicks();
  }
  // Outer up and down, inner down, the pull: four retunes from 113.45.
  const std::vector<vltest::KeyEvent> events = TakeEvents();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].value, 0x11445u);
  EXPECT_EQ(events[3].value, 0x11340u);
}

TEST_F(DmeMouseTest, EventsAnAreaDoesNotNameDoNothing) {
  PowerUp();
  EXPECT_TRUE(Mouse(330, 220, panel::kMouseLeftRelease));
  EXPECT_TRUE(Mouse(330, 100, panel::kMouseRightRelease));
  EXPECT_TRUE(Mouse(420, 100, panel::kMouseLeftDrag));
  EXPECT_FALSE(Mouse(400, 100, panel::kMouseLeftSingle));  // the outer strips take the wheel only
  Frame();
  EXPECT_EQ(Lvar("ZEPHZD70A00"), 1);
  EXPECT_EQ(Lvar("ZEPHZD70A01"), 1);
  EXPECT_THAT(Plays(buttonBuffer), IsEmpty());
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

}  // namespace
}  // namespace zd70a::test
