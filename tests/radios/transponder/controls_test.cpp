// The action-code protocol, the mouse areas of the 2D face, the clicks and
// the keyboard entry while Tab is held.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/radios/transponder/radio_fixture.h"

namespace zt20::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using vltest::KeyEvent;

// Drives the radio from outside, by action codes written to VLZT20_EVID, by mouse events on the
// areas of kMouseRects2D and by the key events of held Tab. The results are read back from named
// variables, the radio's state, the recorded sound calls and the events sent. Mouse and
// EntryKeyEvent call their handlers at once, while a value written with SetNamed or a key's
// pressed look is checked after a Frame.
class ControlsTest : public RadioTest {
 protected:
  // A mouse event on the 2D face, dispatched at once as the panel system
  // does; false when no area takes it there.
  bool Mouse(int32_t x, int32_t y, uint32_t event) {
    for (const panel::MouseRect* row = kMouseRects2D; row->rectType != panel::kMouseRectEnd; ++row) {
      const panel::PixBox& b = row->relativeBox;
      // The box is half open: x equal to b.x is inside, x equal to b.x + b.width is not. The first
      // row that matches both the place and the event flag takes the event.
      if (row->rectType == panel::kMouseRectChild && (row->mouseFlags & event) != 0 && x >= b.x && y >= b.y &&
          x < b.x + b.width && y < b.y + b.height) {
        // The handler gets the point relative to its own area: in a box that starts at x 30, a
        // click at 38 would arrive as 8.
        panel::PixPoint point{x - b.x, y - b.y};
        EXPECT_EQ(row->mouseFunction(&point, event), 1);
        sound.FinishPlaying(clickBuffer);
        return true;
      }
    }
    return false;
  }
  void EntryKeyEvent(uint32_t eventId) {
    simclient::RecvEvent event{};
    event.size = sizeof event;
    event.id = simclient::kRecvEvent;
    event.groupId = 1;
    event.eventId = eventId;
    HandleSimMessage(*state, &event, sizeof event);
  }
};

TEST_F(ControlsTest, OnlyTheTransponderCodesRunAndTheVariableAlwaysReturnsToZero) {
  PowerUp();
  for (int i = 0; i < 3; ++i) Tap(kFunc);
  host.SetNamed("VLZT20_EVID", 69764);  // ENT: the editor opens
  Frame();
  EXPECT_TRUE(state->radio.editingFlightId);
  EXPECT_EQ(Lvar("VLZT20_EVID"), 0.0);
  EXPECT_EQ(Lvar("ZEPHZT20010"), 1.0);
  // None of these codes has an action, yet the variable must still go back to 0.
  for (double code : {69780.0, 69753.0, -3.0}) {
    host.SetNamed("VLZT20_EVID", code);
    Frame();
    EXPECT_EQ(Lvar("VLZT20_EVID"), 0.0) << code;
  }
  EXPECT_EQ(state->radio.cursor, 0);
  EXPECT_EQ(Clicks(), 4);  // three FUNC presses and the ENT; the other codes ran nothing
}

TEST_F(ControlsTest, EachAreaSendsItsPressAndReleaseAndTheKeyIsDrawnPressedBetween) {
  PowerUp();
  struct Case {
    int32_t x, y;
    const char* variable;
    size_t button;
  };
  const Case cases[] = {{38, 69, "ZEPHZT20000", 0},    {38, 171, "ZEPHZT20001", 1},
                        {34, 281, "ZEPHZT20002", 2},   {337, 281, "ZEPHZT20009", 9},
                        {386, 281, "ZEPHZT20010", 10}, {441, 281, "ZEPHZT20011", 11}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Mouse(c.x, c.y, panel::kMouseLeftSingle)) << c.variable;
    EXPECT_EQ(Lvar(c.variable), 1.0) << c.variable;
    Frame();
    EXPECT_TRUE(state->controls.buttonDown[c.button]) << c.variable;
    ASSERT_TRUE(Mouse(c.x, c.y, panel::kMouseLeftRelease));
    EXPECT_EQ(Lvar(c.variable), 0.0) << c.variable;
    Frame();
    EXPECT_FALSE(state->controls.buttonDown[c.button]) << c.variable;
  }
  // Six presses and six releases give six clicks, so a release is silent.
  EXPECT_EQ(Clicks(), 6);
  // The place is the first key's, but that area does not list the wheel among its events.
  EXPECT_FALSE(Mouse(38, 69, panel::kMouseWheelUp));
  EXPECT_FALSE(Mouse(200, 20, panel::kMouseLeftSingle));  // the display
}

TEST_F(ControlsTest, TheWheelOverTheKnobStepsItFromOffToAltAndNoFurther) {
  Initialize();
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(Mouse(432, 160, panel::kMouseWheelUp));
    Frame();
  }
  EXPECT_EQ(state->radio.knob, 3.0f);
  ASSERT_TRUE(Mouse(432, 160, panel::kMouseWheelDown));
  Frame();
  EXPECT_EQ(state->radio.knob, 2.0f);
  // Five steps up and one down: the two steps against the ALT stop click as well.
  EXPECT_EQ(Clicks(), 6);
}

// An id of 1000 + index is a press and sends the index; 1100 + index is a release and sends index
// + 100, so 1105 becomes 105.
TEST_F(ControlsTest, WhileTabIsHeldEachKeyBecomesEvent71168WithItsIndex) {
  PowerUp();
  EntryKeyEvent(1000 + 5);   // "1" pressed
  EntryKeyEvent(1100 + 5);   // and released
  EntryKeyEvent(1000 + 57);  // "VK_SLASH"
  EntryKeyEvent(1000 + 58);  // no such key
  EntryKeyEvent(999);        // nor this
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kKeyEntryEvent, 5}, KeyEvent{kKeyEntryEvent, 105},
                                        KeyEvent{kKeyEntryEvent, 57}));
  EXPECT_EQ(EntryText(), "1200");  // the keys type nothing into the radio
  EXPECT_EQ(state->radio.cursor, 0);
}

TEST_F(ControlsTest, TheClickPlaysWhateverThePauseAndSoundStateAtMinus100AfterTheFlightStart) {
  auto volumes = [&] {
    std::vector<int32_t> played;
    for (const fakesound::CallRecord& call : sound.calls()) {
      if (call.call == fakesound::Call::kPlay && call.buffer == clickBuffer) played.push_back(call.volume);
    }
    // Clearing the record makes the next call of the lambda see only the plays that come after
    // this one.
    sound.ClearCalls();
    sound.FinishPlaying(clickBuffer);
    return played;
  };
  Initialize();
  Act(kIdent);
  EXPECT_THAT(volumes(), ElementsAre(0));
  PowerUp();
  state->core.simClient.simPaused = true;
  Act(kVfr);
  Act(kVfr + kRelease);
  EXPECT_THAT(volumes(), ElementsAre(-100));
}

}  // namespace
}  // namespace zt20::test
