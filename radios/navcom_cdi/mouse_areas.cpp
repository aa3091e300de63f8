// The 2D face's mouse areas: each control's box, cursor, the events it
// registers, and the action each event takes.
#include "radios/kit/mouse_areas.h"

#include "radios/navcom_cdi/zc310a.h"

namespace zc310a {
namespace {

using radiokit::kButtonEvents;
using radiokit::kPushKnobEvents;
using radiokit::kWheelEvents;
using radiokit::MouseControl;

// Each number is an action, an index into kActionNames: wheelUp = 0 is "COM volume knob up",
// leftPress = 26 "COM volume knob press". The 3D cockpit sends the same actions as 69632 + action,
// so both must keep one numbering.
constexpr MouseControl kComVolumeKnob{.wheelUp = 0, .wheelDown = 1, .leftPress = 26};
// Buttons need an action for the release as well, because what a release does depends on how long
// the button was held.
constexpr MouseControl kComTransfer{.leftPress = 2, .leftRelease = 3};
constexpr MouseControl kChan{.leftPress = 4, .leftRelease = 5};
// One control serves two areas: the strips at x 155 and 205 flank the inner knob's box, which
// spans 165 to 205.
constexpr MouseControl kComOuterKnob{.wheelUp = 6, .wheelDown = 7};
constexpr MouseControl kComInnerKnob{.wheelUp = 8, .wheelDown = 9, .leftPress = 10};
constexpr MouseControl kNavVolumeKnob{.wheelUp = 13, .wheelDown = 14, .leftPress = 15};
constexpr MouseControl kNavTransfer{.leftPress = 16, .leftRelease = 17};
constexpr MouseControl kMode{.leftPress = 18, .leftRelease = 19};
constexpr MouseControl kNavOuterKnob{.wheelUp = 20, .wheelDown = 21};
// Left is 25 and right is 24, in step with kActionNames.
constexpr MouseControl kNavInnerKnob{.wheelUp = 22, .wheelDown = 23, .leftPress = 25, .rightPress = 24};

// Adds the right button for action 24; the assert stops the build if the combined mask changes.
constexpr uint32_t kNavInnerKnobEvents = kPushKnobEvents | radiokit::kRightButtonEvents;
static_assert(kNavInnerKnobEvents == 0xA28A6000);

// The areas pass only an action number, so this binds them to the module's one state.
void Dispatch(int32_t action) { DispatchAction(moduleState, action); }

template <const MouseControl& kControl>
constexpr panel::MouseRect Area(panel::PixBox box, panel::Cursor cursor, uint32_t events) {
  return radiokit::Area<kControl, &Dispatch>(box, cursor, events);
}

// The hand marks areas that can be pressed, the grab cursor the wheel-only outer knobs.
constexpr panel::Cursor kHand = panel::kCursorHand;
constexpr panel::Cursor kGrab = panel::kCursorGrab;

}  // namespace

// In the coordinates of the 480 x 340 surface.
constinit const panel::MouseRect kMouseRects2D[] = {
    radiokit::ParentArea({0, 0, 480, 340}),
    Area<kComVolumeKnob>({34, 220, 30, 60}, kHand, kPushKnobEvents),
    Area<kComTransfer>({90, 211, 19, 73}, kHand, kButtonEvents),
    Area<kChan>({100, 290, 14, 28}, kHand, kButtonEvents),
    Area<kComOuterKnob>({155, 170, 10, 120}, kGrab, kWheelEvents),
    Area<kComOuterKnob>({205, 170, 10, 120}, kGrab, kWheelEvents),
    Area<kComInnerKnob>({165, 190, 40, 80}, kHand, kPushKnobEvents),
    Area<kNavVolumeKnob>({280, 220, 30, 60}, kHand, kPushKnobEvents),
    Area<kNavTransfer>({336, 211, 20, 73}, kHand, kButtonEvents),
    Area<kMode>({345, 290, 14, 28}, kHand, kButtonEvents),
    Area<kNavOuterKnob>({400, 170, 10, 120}, kGrab, kWheelEvents),
    Area<kNavOuterKnob>({450, 170, 10, 120}, kGrab, kWheelEvents),
    Area<kNavInnerKnob>({410, 190, 40, 80}, kHand, kNavInnerKnobEvents),
    radiokit::kEndParentArea,
    radiokit::kEndArea,
};

}  // namespace zc310a
