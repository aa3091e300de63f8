// Mouse events on a gauge's rectangle table.
#include <gtest/gtest.h>

#include <vector>

#include "simhost/core/host.h"

namespace simhost {
namespace {

// One callback invocation. The point is stored by value because the callback only receives a
// pointer to it.
struct Call {
  int area;
  panel::PixPoint point;
  uint32_t flags;
};
// A global, because the table holds plain function pointers with no room for a context argument.
std::vector<Call> gCalls;

// Each area number instantiates its own function, so a table row is identified by the address it
// holds. Returning the number lets the test follow it into the result's handled field.
template <int Area>
int32_t PANEL_API Record(panel::PixPoint* point, uint32_t flags) {
  gCalls.push_back({Area, *point, flags});
  return Area;
}

void PANEL_API NoCallback(panel::GaugeHeader*, int32_t, uintptr_t) {}

// Masks of the events a row accepts. A single event carries one of these bits, which is why
// kButton as an event is refused at the end of the test below.
constexpr uint32_t kButton = panel::kMouseLeftSingle | panel::kMouseLeftRelease;
constexpr uint32_t kWheel = panel::kMouseWheelUp | panel::kMouseWheelDown;

// A parent at 10, 20 holding an area A, an overlapping wheel area B, and a
// nested parent whose child C sits at 100 + 5, 100 + 5 in the parent's
// frame; then a child D after the nested parent closed.
panel::MouseRect gTable[] = {
    {panel::kMouseRectParent, {10, 20, 400, 300}, panel::kCursorNone, 0, 0, 0, nullptr, nullptr},
    {panel::kMouseRectChild, {0, 0, 50, 50}, panel::kCursorHand, 0, kButton, 0, &Record<1>, nullptr},
    {panel::kMouseRectChild, {20, 20, 50, 50}, panel::kCursorGrab, 0, kWheel, 0, &Record<2>, nullptr},
    {panel::kMouseRectParent, {100, 100, 50, 50}, panel::kCursorNone, 0, 0, 0, nullptr, nullptr},
    {panel::kMouseRectChild,
     {5, 5, 10, 10},
     panel::kCursorHand,
     0,
     panel::kMouseRightSingle,
     0,
     &Record<3>,
     nullptr},
    {panel::kMouseRectEndParent, {}, panel::kCursorNone, 0, 0, 0, nullptr, nullptr},
    {panel::kMouseRectChild, {200, 0, 10, 10}, panel::kCursorHand, 0, kButton, 0, &Record<4>, nullptr},
    {panel::kMouseRectEndParent, {}, panel::kCursorNone, 0, 0, 0, nullptr, nullptr},
    {panel::kMouseRectEnd, {}, panel::kCursorNone, 0, 0, 0, nullptr, nullptr},
};

// Rows are tried in table order, and a row wins when its box holds the point and its mask holds
// the event. Child boxes are relative to the sum of the open parents' origins.
TEST(Mouse, FirstAreaThatContainsThePointAndTakesTheEventGetsIt) {
  Host host;
  panel::GaugeHeader header{.headerVersion = panel::kGaugeHeaderVersion, .gaugeName = "MOUSE2D"};
  header.mouseRect = gTable;
  header.gaugeCallback = &NoCallback;
  ASSERT_EQ(host.OpenGauge(header, GaugeKind::Panel2D), "");

  // The expected relative point is the click minus the area's absolute origin. For 116, 126 on C
  // that is 116 - (10 + 100 + 5) = 1 and 126 - (20 + 100 + 5) = 1.
  struct Case {
    int32_t x, y;
    const char* event;
    int area;  // 0: no area takes it
    panel::PixPoint relative;
  };
  for (const Case& c : {Case{15, 25, "left", 1, {5, 5}},
                        Case{45, 55, "left", 1, {35, 35}},     // A comes first where both overlap
                        Case{45, 55, "wheelup", 2, {15, 15}},  // A does not take the wheel
                        Case{59, 69, "leftup", 1, {49, 49}},   // last pixel of A
                        Case{60, 69, "left", 0, {}},           // one past A
                        Case{15, 25, "right", 0, {}}, Case{5, 5, "left", 0, {}},
                        Case{116, 126, "right", 3, {1, 1}},   // nested parent adds its origin
                        Case{211, 21, "left", 4, {1, 1}}}) {  // back in the outer parent's frame
    // Cleared for each case, so the size check below counts only this event's calls.
    gCalls.clear();
    uint32_t event = *MouseEventFromName(c.event);
    MouseResult r = host.Mouse("MOUSE2D", c.x, c.y, event);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.hit, c.area != 0) << c.x << "," << c.y << " " << c.event;
    // A miss must not reach any callback, and the checks on gCalls[0] have to be skipped because
    // there is no element to read.
    if (c.area == 0) {
      EXPECT_TRUE(gCalls.empty());
      continue;
    }
    ASSERT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(gCalls[0].area, c.area);
    EXPECT_EQ(r.handled, c.area);
    EXPECT_EQ(gCalls[0].point.x, c.relative.x) << c.x << "," << c.y;
    EXPECT_EQ(gCalls[0].point.y, c.relative.y) << c.x << "," << c.y;
    EXPECT_EQ(gCalls[0].flags, event);
  }

  std::vector<MouseArea> areas = host.MouseAreas("MOUSE2D");
  ASSERT_EQ(areas.size(), 4u);
  // The row is the index in the whole table, parents included: C is the third child but sits at
  // row 4. Its box is absolute, 10 + 100 + 5 = 115.
  EXPECT_EQ(areas[2].row, 4);
  EXPECT_EQ(areas[2].box.x, 115);
  // Both A and B hold this point and A comes first. The next point is 55, 55 in the parent's
  // frame, past A's 50 pixels but inside B, which runs from 20 to 70.
  EXPECT_EQ(host.CursorAt("MOUSE2D", 45, 55), panel::kCursorHand);
  EXPECT_EQ(host.CursorAt("MOUSE2D", 65, 75), panel::kCursorGrab);
  EXPECT_EQ(host.CursorAt("MOUSE2D", 5, 5), panel::kCursorNone);

  uint64_t mark = host.LogMark();
  host.Mouse("MOUSE2D", 5, 5, panel::kMouseLeftSingle);
  ASSERT_EQ(host.LogSince(mark).size(), 1u);
  EXPECT_NE(host.LogSince(mark)[0].text.find("outside every area"), std::string::npos);
  EXPECT_NE(host.Mouse("NOGAUGE", 1, 1, panel::kMouseLeftSingle).error, "");
  EXPECT_NE(host.Mouse("MOUSE2D", 1, 1, kButton).error, "");
}

// Names and event bits must convert both ways. Parsing ignores case, while the name given back is
// lower case.
TEST(Mouse, EventNames) {
  for (const char* name : {"left", "leftup", "leftdrag", "right", "rightup", "wheelup", "wheeldown"}) {
    std::optional<uint32_t> event = MouseEventFromName(name);
    ASSERT_TRUE(event.has_value()) << name;
    EXPECT_STREQ(MouseEventName(*event), name);
  }
  EXPECT_EQ(MouseEventFromName("WheelDown"), panel::kMouseWheelDown);
  EXPECT_FALSE(MouseEventFromName("middle").has_value());
}

}  // namespace
}  // namespace simhost
