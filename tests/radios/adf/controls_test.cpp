// The two ways into the actions (the cockpit's action-code variable and the
// 2D face's mouse areas), the variables they write, the click sounds and the
// published volume.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/radios/adf/radio_fixture.h"

namespace zr40::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ControlsTest : public RadioTest {};

// The cases share one radio. 69712.9 has its fraction dropped and acts as 69712, setting the spare
// to 1; the next three codes leave it at 1, and 69712 toggles it back to 0.
TEST_F(ControlsTest, OnlyTheRadiosCodesRunAndTheVariableAlwaysReturnsToZero) {
  PowerUp();
  struct Case {
    double code;
    double spareAfter;
  };
  // 69712.9 is the spare toggle; 5, 69700 and 69718 are no actions.
  for (const Case c : {Case{69712.9, 1}, Case{5, 1}, Case{69700, 1}, Case{69718, 1}, Case{69712, 0}}) {
    host.SetNamed("VLZR40_EVID", c.code);
    Frame();
    EXPECT_EQ(Lvar("VLZR40_EVID"), 0.0) << c.code;
    EXPECT_EQ(Lvar("ZEPHZR40006"), c.spareAfter) << c.code;
  }
}

// The cases run in order on one radio, and each expected value builds on the ones before. The
// volume goes 50, 55, 50; the outer knob goes 0, 5, 0 and then wraps down to 95. Releasing BFO
// leaves its variable at 1, while releasing FRQ, FLT/ET or SET/RST returns theirs to 0.
TEST_F(ControlsTest, EachActionWritesItsVariableAndPlaysItsClick) {
  PowerUp();
  enum class Heard { kNothing, kButton, kKnob };
  struct Case {
    Action action;
    const char* variable;
    double after;
    Heard heard;
  };
  for (const Case& c : {
           Case{kAdf, "ZEPHZR40000", 1, Heard::kButton},
           Case{kBfoPress, "ZEPHZR40001", 1, Heard::kButton},
           Case{kBfoRelease, "ZEPHZR40001", 1, Heard::kNothing},
           Case{kFrqPress, "ZEPHZR40002", 1, Heard::kButton},
           Case{kFrqRelease, "ZEPHZR40002", 0, Heard::kNothing},
           Case{kFltEtPress, "ZEPHZR40003", 1, Heard::kButton},
           Case{kFltEtRelease, "ZEPHZR40003", 0, Heard::kNothing},
           Case{kSetRstPress, "ZEPHZR40004", 1, Heard::kButton},
           Case{kSetRstRelease, "ZEPHZR40004", 0, Heard::kNothing},
           Case{kVolumeUp, "ZEPHZR40005", 55, Heard::kNothing},
           Case{kVolumeDown, "ZEPHZR40005", 50, Heard::kNothing},
           Case{kSpare, "ZEPHZR40006", 1, Heard::kButton},
           Case{kOuterUp, "ZEPHZR40007", 5, Heard::kKnob},
           Case{kOuterDown, "ZEPHZR40007", 0, Heard::kKnob},
           Case{kOuterDown, "ZEPHZR40007", 95, Heard::kKnob},
           Case{kInnerUp, "ZEPHZR40008", 5, Heard::kKnob},
           Case{kInnerDown, "ZEPHZR40008", 0, Heard::kKnob},
           Case{kInnerPull, "ZEPHZR40009", 1, Heard::kButton},
           Case{kInnerPull, "ZEPHZR40009", 0, Heard::kButton},
       }) {
    // Forgets the sounds of earlier cases, so the counts below belong to this action alone.
    sound.ClearCalls();
    Act(c.action);
    EXPECT_EQ(Lvar(c.variable), c.after) << "action " << c.action;
    const std::vector<int32_t> buttons = Plays(buttonBuffer);
    const std::vector<int32_t> knobs = Plays(knobBuffer);
    EXPECT_EQ(buttons.size(), c.heard == Heard::kButton ? 1u : 0u) << "action " << c.action;
    EXPECT_EQ(knobs.size(), c.heard == Heard::kKnob ? 1u : 0u) << "action " << c.action;
    for (const fakesound::CallRecord& call : sound.CallsOf(fakesound::Call::kPlay)) {
      EXPECT_EQ(call.volume, -100);
      EXPECT_EQ(call.pan, 0);
    }
    // Ends both sounds, so that no click is still playing when the next case asks for one.
    sound.FinishPlaying(buttonBuffer);
    sound.FinishPlaying(knobBuffer);
  }
}

// With no Frame between them, both calls toggle from the value of the last update, 0. Each writes
// 1, so the second does not undo the first.
TEST_F(ControlsTest, TwoTogglesBetweenUpdatesWriteTheSameValue) {
  PowerUp();
  DispatchAction(*state, kAdf);
  DispatchAction(*state, kAdf);
  EXPECT_EQ(Lvar("ZEPHZR40000"), 1);
}

// A row is an index into kMouseRects2D. The cases build on each other here too: row 7 turns the
// outer knob up to 5 and row 9 turns the same variable back to 0.
TEST_F(ControlsTest, TheMouseAreasCallTheirActions) {
  PowerUp();
  struct Case {
    size_t row;
    uint32_t event;
    const char* variable;
    double after;
  };
  for (const Case& c : {
           Case{1, panel::kMouseLeftSingle, "ZEPHZR40000", 1},
           Case{2, panel::kMouseLeftSingle, "ZEPHZR40001", 1},
           Case{3, panel::kMouseLeftSingle, "ZEPHZR40002", 1},
           Case{3, panel::kMouseLeftRelease, "ZEPHZR40002", 0},
           Case{4, panel::kMouseLeftSingle, "ZEPHZR40003", 1},
           Case{5, panel::kMouseLeftSingle, "ZEPHZR40004", 1},
           Case{5, panel::kMouseLeftRelease, "ZEPHZR40004", 0},
           Case{6, panel::kMouseWheelUp, "ZEPHZR40005", 55},
           Case{6, panel::kMouseWheelDown, "ZEPHZR40005", 50},
           Case{7, panel::kMouseWheelUp, "ZEPHZR40007", 5},
           Case{8, panel::kMouseWheelUp, "ZEPHZR40008", 5},
           Case{8, panel::kMouseLeftSingle, "ZEPHZR40009", 1},
           Case{9, panel::kMouseWheelDown, "ZEPHZR40007", 0},
       }) {
    const panel::MouseRect& area = kMouseRects2D[c.row];
    // The function is called directly below, past any filtering by flags, so this checks first
    // that the area asks for the event at all.
    ASSERT_NE(area.mouseFlags & c.event, 0u) << "row " << c.row;
    panel::PixPoint point{1, 1};
    EXPECT_EQ(area.mouseFunction(&point, c.event), 1);
    // The update lets the next case start from the new value; without it the wheel turned down
    // would not step from 55 to 50.
    Frame();
    EXPECT_EQ(Lvar(c.variable), c.after) << "row " << c.row;
  }
  EXPECT_EQ(kMouseRects2D[6].cursor, panel::kCursorGrab);
  EXPECT_EQ(kMouseRects2D[8].cursor, panel::kCursorHand);
  // The last two rows end the table, first the parent and then the whole list, so they have no
  // action to call.
  EXPECT_EQ(kMouseRects2D[10].rectType, panel::kMouseRectEndParent);
  EXPECT_EQ(kMouseRects2D[11].rectType, panel::kMouseRectEnd);
}

TEST_F(ControlsTest, TheVolumeStopsAtItsEndsSilentlyAndTheKnobsClickWithTheRadioOff) {
  PowerUp();
  host.SetNamed("ZEPHZR40005", 100);
  // The module takes over a value set from outside during an update, so this Frame must come
  // before the action for the step to start from 100.
  Frame();
  Act(kVolumeUp);
  EXPECT_EQ(Lvar("ZEPHZR40005"), 100);
  host.SetNamed("ZEPHZR40005", 0);
  Frame();
  Act(kVolumeDown);
  EXPECT_EQ(Lvar("ZEPHZR40005"), 0);
  EXPECT_THAT(Plays(buttonBuffer), IsEmpty());
  EXPECT_THAT(Plays(knobBuffer), IsEmpty());
  Act(kOuterUp);
  EXPECT_EQ(Lvar("ZEPHZR40007"), 5);
  EXPECT_THAT(Plays(knobBuffer), ElementsAre(-100));
  // With the volume at 0 the outer knob still moves its variable and clicks, but the standby
  // frequency does not follow.
  EXPECT_EQ(Radio().standby, 350.0f);
}

TEST_F(ControlsTest, TheVolumeIsPublishedForTheAudioPanel) {
  PowerUp();
  EXPECT_EQ(Lvar("ZEPHZR40VOL"), 50);
  Act(kVolumeDown);
  // Gives the module one more update in which to publish the new volume, 50 - 5 = 45.
  Frame();
  EXPECT_EQ(Lvar("ZEPHZR40VOL"), 45);
}

TEST_F(ControlsTest, TheCockpitVariablesAreRegisteredInTheirOrder) {
  InitializeRadio(*state, nullptr);
  const std::vector<std::string> names = host.NamedNames();
  // The whole list is compared in order, so a variable that is added, dropped or moved fails here.
  EXPECT_EQ(names, (std::vector<std::string>{"VLZR40_EVID", "ZEPHZR40000", "ZEPHZR40001", "ZEPHZR40002",
                                             "ZEPHZR40003", "ZEPHZR40004", "ZEPHZR40005", "ZEPHZR40006",
                                             "ZEPHZR40007", "ZEPHZR40008", "ZEPHZR40009", "ZEPHZR40VOL"}));
}

}  // namespace
}  // namespace zr40::test
