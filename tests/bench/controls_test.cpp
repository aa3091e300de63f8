// Virtual-cockpit controls made from a radio's action table, their hotspots
// and the requests they write.
#include "apps/bench/controls.h"

#include <gtest/gtest.h>

#include "apps/bench/catalog.h"

namespace bench {
namespace {

// Throws when the model is missing, so callers can use the result without a check.
const RadioEntry& Zc310a() {
  for (const RadioEntry& radio : KnownRadios()) {
    if (std::string(radio.radio->model) == "ZC310A") return radio;
  }
  throw std::logic_error("no ZC310A in the catalog");
}

// The name must match exactly. The pointer refers into the caller's vector, so it holds only while
// that vector lives unchanged; null means no such control.
const Control* Find(const std::vector<Control>& controls, const std::string& name) {
  for (const Control& c : controls) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

TEST(BenchControls, Zc310aActionTableGivesOneControlPerKnobAndButton) {
  std::string error;
  const std::vector<Control> controls = ControlsFromActions(Zc310a().actionNames, &error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(controls.size(), 11u);
  struct Case {
    const char* control;
    // Positions in the radio's action table, with -1 for a gesture the control does not have.
    int32_t up, down, press, release, rightPress;
  };
  // Together the rows use each index from 0 to 26 once, except 12, which none of these controls
  // expects. A press and its release are separate actions, such as 2 and 3 for the COM transfer.
  const Case cases[] = {
      {"COM volume knob", 0, 1, 26, -1, -1},
      {"COM transfer", -1, -1, 2, 3, -1},
      {"CHAN", -1, -1, 4, 5, -1},
      {"COM outer knob", 6, 7, -1, -1, -1},
      {"COM inner knob", 8, 9, 10, -1, -1},
      {"COM spacing toggle", -1, -1, 11, -1, -1},
      {"NAV volume knob", 13, 14, 15, -1, -1},
      {"NAV transfer", -1, -1, 16, 17, -1},
      {"MODE", -1, -1, 18, 19, -1},
      {"NAV outer knob", 20, 21, -1, -1, -1},
      {"NAV inner knob", 22, 23, 25, -1, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    const Control* control = Find(controls, c.control);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Action(Gesture::Up), c.up);
    EXPECT_EQ(control->Action(Gesture::Down), c.down);
    EXPECT_EQ(control->Action(Gesture::Press), c.press);
    EXPECT_EQ(control->Action(Gesture::Release), c.release);
    EXPECT_EQ(control->Action(Gesture::RightPress), c.rightPress);
    // A control counts as a knob when it can be turned up. The COM transfer has -1 there and is a
    // button although it can be pressed.
    EXPECT_EQ(control->IsKnob(), c.up >= 0);
  }
  // Table order: the COM volume knob first although its press is the last action.
  EXPECT_EQ(controls.front().name, "COM volume knob");
}

TEST(BenchControls, TwoActionsForOneGestureAreAnError) {
  // The third name matches the first once its outer spaces are ignored. The clash yields no
  // controls at all, not a partial list, and the message names both table positions.
  const char* const actions[] = {"COM knob up", "COM knob down", "  COM knob up "};
  std::string error;
  EXPECT_TRUE(ControlsFromActions(actions, &error).empty());
  EXPECT_EQ(error, "actions 0 and 2 are both the up of COM knob");
}

TEST(BenchControls, HotspotsFitTheStripWithoutOverlapAndHitTheirParts) {
  const std::vector<Control> controls = ControlsFromActions(Zc310a().actionNames, nullptr);
  // One width far too narrow for a single row of eleven wide controls and one roomy width. The
  // strip starts at x 10, so boxes must end by 310 and 1050.
  for (int32_t width : {300, 1040}) {
    SCOPED_TRACE(width);
    const HotspotLayout layout = LayoutHotspots(controls, 10, 100, width);
    ASSERT_EQ(layout.hotspots.size(), controls.size());
    for (size_t i = 0; i < layout.hotspots.size(); ++i) {
      const Hotspot& a = layout.hotspots[i];
      // A step part of width 0 means the control has none, and then the body itself is the
      // outermost part. The same choice is made for the right edge below.
      EXPECT_GE(a.stepDown.w == 0 ? a.body.x : a.stepDown.x, a.box.x);
      EXPECT_LE((a.stepUp.w == 0 ? a.body.x + a.body.w : a.stepUp.x + a.stepUp.w), a.box.x + a.box.w);
      EXPECT_LE(a.box.x + a.box.w, 10 + width);
      EXPECT_LE(a.box.y + a.box.h, 100 + layout.height);
      // Starting at i + 1 checks each pair once and keeps a box from being compared with itself.
      for (size_t j = i + 1; j < layout.hotspots.size(); ++j) {
        const Rect& b = layout.hotspots[j].box;
        // Two boxes are apart when one ends before the other begins on either axis. Equality
        // passes, so boxes may touch.
        EXPECT_TRUE(a.box.x + a.box.w <= b.x || b.x + b.w <= a.box.x || a.box.y + a.box.h <= b.y ||
                    b.y + b.h <= a.box.y)
            << controls[i].name << " overlaps " << controls[j].name;
      }
    }
    const Hotspot& knob = layout.hotspots[0];    // COM volume knob
    const Hotspot& button = layout.hotspots[1];  // COM transfer
    EXPECT_EQ(HitTest(layout, knob.body.x + 20, knob.body.y + 20)->part, Part::Body);
    EXPECT_EQ(HitTest(layout, knob.stepDown.x + 2, knob.stepDown.y + 2)->part, Part::StepDown);
    EXPECT_EQ(HitTest(layout, knob.stepUp.x + 2, knob.stepUp.y + 2)->hotspot, 0);
    EXPECT_EQ(HitTest(layout, button.body.x + 1, button.body.y + 1)->hotspot, 1);
    EXPECT_EQ(button.stepUp.w, 0);
    // The label lies inside the box but takes no clicks, so a hit on the box alone is not enough.
    EXPECT_FALSE(HitTest(layout, knob.box.x + 1, knob.box.y + knob.box.h - 1));  // the label
  }
}

TEST(BenchControls, QueueWritesOneRequestAtATimeAsTheRadioReadsThem) {
  simhost::Host host;
  // The second argument is the base added to each action index: action 2 is written as 69632 + 2 =
  // 69634 and action 3 as 69635.
  ActionQueue queue("VLZC310A_EVID", 69632);
  queue.Push(2);  // press and release in one frame
  queue.Push(3);
  queue.Pump(host);
  EXPECT_EQ(host.NamedValue("VLZC310A_EVID"), 69634.0);
  // A value other than 0 is a request still unread. Writing over it would lose the press, so Pump
  // leaves the release in the queue until the variable is back at 0.
  queue.Pump(host);  // not read yet: the release waits
  EXPECT_EQ(host.NamedValue("VLZC310A_EVID"), 69634.0);
  EXPECT_EQ(queue.Pending(), 1u);
  host.SetNamedValue("VLZC310A_EVID", 0);  // what the radio's poll does
  queue.Pump(host);
  EXPECT_EQ(host.NamedValue("VLZC310A_EVID"), 69635.0);
  EXPECT_EQ(queue.Pending(), 0u);
}

}  // namespace
}  // namespace bench
