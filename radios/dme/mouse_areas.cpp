// The 2D face's mouse areas: each control's box, cursor, the events it
// registers, and the action each event takes.
#include "radios/kit/mouse_areas.h"

#include "radios/dme/zd70a.h"

namespace zd70a {
namespace {

using radiokit::kButtonEvents;
using radiokit::kPushKnobEvents;
using radiokit::kWheelEvents;
using radiokit::MouseControl;

constexpr MouseControl kOnOffSwitch{.leftPress = 0};
constexpr MouseControl kModeSwitch{.leftPress = 2, .rightPress = 1};
constexpr MouseControl kOuterKnob{.wheelUp = 3, .wheelDown = 4};
constexpr MouseControl kInnerKnob{.wheelUp = 5, .wheelDown = 6, .leftPress = 8};

// The mode switch takes both buttons: right moves it up, left down.
constexpr uint32_t kModeSwitchEvents = kButtonEvents | radiokit::kRightButtonEvents;
static_assert(kModeSwitchEvents == 0xA28A0000 && kPushKnobEvents == 0x20826000);

void Dispatch(int32_t action) { DispatchAction(moduleState, action); }

template <const MouseControl& kControl>
constexpr panel::MouseRect Area(panel::PixBox box, panel::Cursor cursor, uint32_t events) {
  return radiokit::Area<kControl, &Dispatch>(box, cursor, events);
}

constexpr panel::Cursor kHand = panel::kCursorHand;
constexpr panel::Cursor kGrab = panel::kCursorGrab;

}  // namespace

// In the coordinates of the 480 x 340 surface.
constinit const panel::MouseRect kMouseRects2D[] = {
    radiokit::ParentArea({0, 0, 480, 340}),
    Area<kOnOffSwitch>({310, 200, 40, 60}, kHand, kButtonEvents),
    Area<kModeSwitch>({310, 80, 50, 60}, kHand, kModeSwitchEvents),
    Area<kOuterKnob>({395, 36, 15, 240}, kGrab, kWheelEvents),
    Area<kInnerKnob>({410, 46, 40, 220}, kHand, kPushKnobEvents),
    Area<kOuterKnob>({450, 36, 15, 240}, kGrab, kWheelEvents),
    radiokit::kEndParentArea,
    radiokit::kEndArea,
};

}  // namespace zd70a
