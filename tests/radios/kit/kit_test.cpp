/*
 * Checks the small rules behind a radio's knobs and buttons: stepping a volume or an angle, timing
 * a held button, running a numbered action with its click, and turning mouse events into action
 * numbers. The step rules are plain functions of their arguments, while HeldFor keeps its release
 * time in a variable the caller owns. The last two tests record what was run or dispatched in a
 * log or a global and compare that.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "radios/kit/actions.h"
#include "radios/kit/mouse_areas.h"
#include "radios/kit/panel_rules.h"

namespace {

TEST(VolumeStep, StepsByFiveAndStopsAtTheEnds) {
  struct Case {
    float volume;
    bool up;
    std::optional<float> next;
  };
  // No value means the knob already stands at that end. A step that is cut short still returns the
  // end: 97 up gives 100, not 102.
  const Case cases[] = {
      {50, true, 55},
      {50, false, 45},
      {100, true, std::nullopt},
      {0, false, std::nullopt},
      // A position the 3D model wrote between steps still stops at the ends.
      {97, true, 100},
      {3, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(radiokit::VolumeAfterStep(c.volume, c.up), c.next) << c.volume << (c.up ? " up" : " down");
  }
}

TEST(KnobAngle, WrapsModuloOneHundred) {
  // 95 + 5 is 100, which becomes 0, so 100 itself is not a result.
  EXPECT_EQ(radiokit::KnobAngleAfterStep(95, true), 0);
  EXPECT_EQ(radiokit::KnobAngleAfterStep(0, false), 95);
  EXPECT_EQ(radiokit::KnobAngleAfterStep(40, true), 45);
}

TEST(HeldFor, CountsFromTheLastReleaseSeen) {
  // HeldFor updates this on a call with the button up: the call at 10.0 stores 10, so 11.5 gives
  // 1.5 and 13.0 gives 3.0.
  double releasedAt = 0;
  EXPECT_EQ(radiokit::HeldFor(false, releasedAt, 10.0), 0.0);
  EXPECT_EQ(radiokit::HeldFor(true, releasedAt, 11.5), 1.5);
  EXPECT_EQ(radiokit::HeldFor(true, releasedAt, 13.0), 3.0);
  EXPECT_EQ(radiokit::HeldFor(false, releasedAt, 14.0), 0.0);
}

struct Log {
  std::vector<int> ran;
  std::vector<radiokit::Click> clicks;
};

TEST(RunAction, RunsTheRowThenItsClickAndIgnoresNumbersOutsideTheTable) {
  using radiokit::Click;
  static constexpr std::array<radiokit::Action<Log>, 2> kTable = {{
      {[](Log& log) { log.ran.push_back(0); }, Click::kNone},
      {[](Log& log) { log.ran.push_back(1); }, Click::kKnob},
  }};
  Log log;
  const auto play = [](Log& l, Click click) { l.clicks.push_back(click); };
  for (int32_t action : {1, 0, -1, 2, 99}) radiokit::RunAction<Log>(kTable, log, action, play);
  EXPECT_EQ(log.ran, (std::vector<int>{1, 0}));
  // Two rows ran but only one click is logged, because row 0 has kNone and play is not called for
  // it.
  EXPECT_EQ(log.clicks, (std::vector<Click>{Click::kKnob}));
}

// The dispatcher is a template argument of Area and cannot carry captured state, so the result
// goes through a global.
int32_t lastDispatched = radiokit::kNoAction;
void Record(int32_t action) { lastDispatched = action; }
constexpr radiokit::MouseControl kKnob{.wheelUp = 4, .wheelDown = 5, .leftPress = 6, .rightRelease = 7};

TEST(MouseArea, EachEventTakesItsControlsActionAndOthersNone) {
  const panel::MouseRect area =
      radiokit::Area<kKnob, &Record>({1, 2, 3, 4}, panel::kCursorHand, radiokit::kPushKnobEvents);
  EXPECT_EQ(area.rectType, panel::kMouseRectChild);
  EXPECT_EQ(area.mouseFlags, radiokit::kPushKnobEvents);
  const std::pair<uint32_t, int32_t> cases[] = {
      {panel::kMouseWheelUp, 4},      {panel::kMouseWheelDown, 5},    {panel::kMouseLeftSingle, 6},
      {panel::kMouseRightRelease, 7}, {panel::kMouseLeftRelease, -1}, {panel::kMouseLeftDrag, -1},
  };
  for (const auto& [event, action] : cases) {
    // Reset for each event, so that the previous case's action cannot pass for this one's.
    lastDispatched = radiokit::kNoAction;
    EXPECT_EQ(area.mouseFunction(nullptr, event), 1);
    EXPECT_EQ(lastDispatched, action) << std::hex << event;
  }
}

}  // namespace
