// The 2D face's mouse areas: each control's box, cursor, the events it
// registers, and the action each event takes.
#include "radios/navcom_cdi/zc310a.h"

namespace zc310a {
namespace {

constexpr int32_t kNoAction = -1;

// The action each mouse event of a control takes; every other event the
// area is registered for (the drags, the right release) is ignored.
struct MouseControl {
  int32_t wheelUp = kNoAction;
  int32_t wheelDown = kNoAction;
  int32_t leftPress = kNoAction;
  int32_t leftRelease = kNoAction;
  int32_t rightPress = kNoAction;
};

constexpr MouseControl kComVolumeKnob{.wheelUp = 0, .wheelDown = 1, .leftPress = 26};
constexpr MouseControl kComTransfer{.leftPress = 2, .leftRelease = 3};
constexpr MouseControl kChan{.leftPress = 4, .leftRelease = 5};
constexpr MouseControl kComOuterKnob{.wheelUp = 6, .wheelDown = 7};
constexpr MouseControl kComInnerKnob{.wheelUp = 8, .wheelDown = 9, .leftPress = 10};
constexpr MouseControl kNavVolumeKnob{.wheelUp = 13, .wheelDown = 14, .leftPress = 15};
constexpr MouseControl kNavTransfer{.leftPress = 16, .leftRelease = 17};
constexpr MouseControl kMode{.leftPress = 18, .leftRelease = 19};
constexpr MouseControl kNavOuterKnob{.wheelUp = 20, .wheelDown = 21};
constexpr MouseControl kNavInnerKnob{.wheelUp = 22, .wheelDown = 23, .leftPress = 25, .rightPress = 24};

// The events each kind of area registers.
constexpr uint32_t kButtonEvents = panel::kMouseLeftSingle | panel::kMouseLeftDrag | panel::kMouseLeftRelease;
constexpr uint32_t kWheelEvents = panel::kMouseWheelUp | panel::kMouseWheelDown;
constexpr uint32_t kPushKnobEvents = kButtonEvents | kWheelEvents;
constexpr uint32_t kNavInnerKnobEvents =
    kPushKnobEvents | panel::kMouseRightSingle | panel::kMouseRightDrag | panel::kMouseRightRelease;
static_assert(kPushKnobEvents == 0x20826000 && kButtonEvents == 0x20820000 && kWheelEvents == 0x00006000 &&
              kNavInnerKnobEvents == 0xA28A6000);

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
    default:
      return kNoAction;
  }
}

// [panel thread]
template <const MouseControl& kControl>
int32_t PANEL_API OnMouse(panel::PixPoint*, uint32_t event) noexcept {
  const int32_t action = ActionFor(kControl, event);
  if (action == kNoAction) return 1;
  try {
    DispatchAction(moduleState, action);
  } catch (...) {
    // Nothing may leave the module.
  }
  return 1;
}

template <const MouseControl& kControl>
constexpr panel::MouseRect Area(panel::PixBox box, panel::Cursor cursor, uint32_t events) {
  return {.rectType = panel::kMouseRectChild,
          .relativeBox = box,
          .cursor = cursor,
          .mouseFlags = events,
          .mouseFunction = &OnMouse<kControl>};
}

constexpr panel::Cursor kHand = panel::kCursorHand;
constexpr panel::Cursor kGrab = panel::kCursorGrab;

}  // namespace

// In the coordinates of the 480 x 340 surface.
constinit const panel::MouseRect kMouseRects2D[] = {
    {.rectType = panel::kMouseRectParent, .relativeBox = {0, 0, 480, 340}, .cursor = panel::kCursorNone},
    Area<kComVolumeKnob>({34, 220, 30, 60}, kHand, kPushKnobEvents),
    Area<kComTransfer>({90, 206, 33, 41}, kHand, kButtonEvents),
    Area<kChan>({100, 290, 14, 28}, kHand, kButtonEvents),
    Area<kComOuterKnob>({155, 170, 10, 120}, kGrab, kWheelEvents),
    Area<kComOuterKnob>({205, 170, 10, 120}, kGrab, kWheelEvents),
    Area<kComInnerKnob>({165, 190, 40, 80}, kHand, kPushKnobEvents),
    Area<kNavVolumeKnob>({280, 220, 30, 60}, kHand, kPushKnobEvents),
    Area<kNavTransfer>({337, 206, 33, 41}, kHand, kButtonEvents),
    Area<kMode>({345, 290, 14, 28}, kHand, kButtonEvents),
    Area<kNavOuterKnob>({400, 170, 10, 120}, kGrab, kWheelEvents),
    Area<kNavOuterKnob>({450, 170, 10, 120}, kGrab, kWheelEvents),
    Area<kNavInnerKnob>({410, 190, 40, 80}, kHand, kNavInnerKnobEvents),
    {.rectType = panel::kMouseRectEndParent, .cursor = panel::kCursorNone},
    {.rectType = panel::kMouseRectEnd},
};

}  // namespace zc310a
