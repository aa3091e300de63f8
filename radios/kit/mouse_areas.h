// The 2D face's mouse areas: each control's box, cursor, the events it
// registers, and the action each event takes, as constant rows a module
// exports in its gauge header.
#pragma once

#include <cstdint>

#include "platform/panel.h"

namespace radiokit {

inline constexpr int32_t kNoAction = -1;

// The action each mouse event of a control takes; every other event the
// area is registered for (the drags, the right release) is ignored.
struct MouseControl {
  int32_t wheelUp = kNoAction;
  int32_t wheelDown = kNoAction;
  int32_t leftPress = kNoAction;
  int32_t leftRelease = kNoAction;
  int32_t rightPress = kNoAction;
  int32_t rightRelease = kNoAction;
};

// The events each kind of area registers.
inline constexpr uint32_t kButtonEvents =
    panel::kMouseLeftSingle | panel::kMouseLeftDrag | panel::kMouseLeftRelease;
inline constexpr uint32_t kRightButtonEvents =
    panel::kMouseRightSingle | panel::kMouseRightDrag | panel::kMouseRightRelease;
inline constexpr uint32_t kWheelEvents = panel::kMouseWheelUp | panel::kMouseWheelDown;
inline constexpr uint32_t kPushKnobEvents = kButtonEvents | kWheelEvents;
static_assert(kPushKnobEvents == 0x20826000 && kButtonEvents == 0x20820000 && kWheelEvents == 0x00006000);

constexpr int32_t ActionFor(const MouseControl& control, uint32_t event) {
  switch (event) {
    case panel::kMouseWheelUp:
      return control.wheelUp;
    case panel::kMouseWheelDown:
      return control.wheelDown;
    case panel::kMouseLeftSingle:
      return control.leftPress;
    case panel::kMouseLeftRelease:
      return control.leftRelease;
    case panel::kMouseRightSingle:
      return control.rightPress;
    case panel::kMouseRightRelease:
      return control.rightRelease;
    default:
      return kNoAction;
  }
}

// The module's dispatch on its one instance of the module-wide state.
using Dispatch = void (*)(int32_t action);

// [panel thread]
template <const MouseControl& kControl, Dispatch kDispatch>
int32_t PANEL_API OnMouse(panel::PixPoint*, uint32_t event) noexcept {
  const int32_t action = ActionFor(kControl, event);
  if (action == kNoAction) return 1;
  try {
    kDispatch(action);
  } catch (...) {
    // Nothing may leave the module.
  }
  return 1;
}

template <const MouseControl& kControl, Dispatch kDispatch>
constexpr panel::MouseRect Area(panel::PixBox box, panel::Cursor cursor, uint32_t events) {
  return {.rectType = panel::kMouseRectChild,
          .relativeBox = box,
          .cursor = cursor,
          .mouseFlags = events,
          .mouseFunction = &OnMouse<kControl, kDispatch>};
}

// The first and the last rows of a face's table: the parent over the whole
// surface, its end, and the table's end.
constexpr panel::MouseRect ParentArea(panel::PixBox surface) {
  return {.rectType = panel::kMouseRectParent, .relativeBox = surface, .cursor = panel::kCursorNone};
}
inline constexpr panel::MouseRect kEndParentArea{.rectType = panel::kMouseRectEndParent,
                                                 .cursor = panel::kCursorNone};
inline constexpr panel::MouseRect kEndArea{.rectType = panel::kMouseRectEnd};

}  // namespace radiokit
