// The 2D face's mouse areas: each control's box, cursor, the events it
// registers, and the action each event takes.
#include "radios/kit/mouse_areas.h"

#include "radios/navcom/zc310.h"

namespace zc310 {
namespace {

using radiokit::kButtonEvents;
using radiokit::kPushKnobEvents;
using radiokit::kWheelEvents;
using radiokit::MouseControl;

// The numbers are positions in kActions, so reordering that table means changing them here too.
constexpr MouseControl kComVolumeKnob{.wheelUp = 0, .wheelDown = 1, .leftPress = 2};
// Both events are needed: action 3 marks the button down and sends the swap, 4 only clears the
// mark. Without the release the button would stay drawn pressed.
constexpr MouseControl kComTransfer{.leftPress = 3, .leftRelease = 4};
// Serves two areas, 10-unit strips on either side of the inner knob's box.
constexpr MouseControl kComOuterKnob{.wheelUp = 5, .wheelDown = 6};
constexpr MouseControl kComInnerKnob{.wheelUp = 7, .wheelDown = 8, .leftPress = 9};
constexpr MouseControl kNavVolumeKnob{.wheelUp = 10, .wheelDown = 11, .leftPress = 12};
constexpr MouseControl kNavTransfer{.leftPress = 13, .leftRelease = 14};
constexpr MouseControl kNavOuterKnob{.wheelUp = 15, .wheelDown = 16};
// Action 19 toggles radial mode, which changes what 13 and 15 to 18 do: the knobs then tune
// navTuned instead of sending key events.
constexpr MouseControl kNavInnerKnob{.wheelUp = 17, .wheelDown = 18, .leftPress = 19};

// An area's handler receives only the action number, so the module's one state is bound here.
void Dispatch(int32_t action) { DispatchAction(moduleState, action); }

// The hand marks controls that can be pressed, the grab cursor the outer knobs, which only take
// the wheel.
constexpr panel::Cursor kHand = panel::kCursorHand;
constexpr panel::Cursor kGrab = panel::kCursorGrab;

}  // namespace

// In the coordinates of the 480 x 340 surface.
constinit const panel::MouseRect kMouseRects2D[] = {
    radiokit::ParentArea({0, 0, 480, 340}),
    radiokit::Area<kComVolumeKnob, &Dispatch>({42, 230, 24, 60}, kHand, kPushKnobEvents),
    radiokit::Area<kComTransfer, &Dispatch>({85, 175, 30, 36}, kHand, kButtonEvents),
    radiokit::Area<kComOuterKnob, &Dispatch>({147, 170, 10, 120}, kGrab, kWheelEvents),
    radiokit::Area<kComOuterKnob, &Dispatch>({197, 170, 10, 120}, kGrab, kWheelEvents),
    radiokit::Area<kComInnerKnob, &Dispatch>({157, 190, 40, 80}, kHand, kPushKnobEvents),
    radiokit::Area<kNavVolumeKnob, &Dispatch>({280, 230, 24, 60}, kHand, kPushKnobEvents),
    radiokit::Area<kNavTransfer, &Dispatch>({328, 175, 30, 36}, kHand, kButtonEvents),
    radiokit::Area<kNavOuterKnob, &Dispatch>({392, 170, 10, 120}, kGrab, kWheelEvents),
    radiokit::Area<kNavOuterKnob, &Dispatch>({442, 170, 10, 120}, kGrab, kWheelEvents),
    radiokit::Area<kNavInnerKnob, &Dispatch>({402, 190, 40, 80}, kHand, kPushKnobEvents),
    radiokit::kEndParentArea,
    radiokit::kEndArea,
};

}  // namespace zc310
