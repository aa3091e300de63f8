// The 2D face's mouse areas: each control's box, cursor, the events it
// registers, and the action each event takes.
#include "radios/kit/mouse_areas.h"

#include "radios/adf/zr40.h"

namespace zr40 {
namespace {

using radiokit::kButtonEvents;
using radiokit::kPushKnobEvents;
using radiokit::kWheelEvents;
using radiokit::MouseControl;

// The numbers here and below are action numbers, in the order of kActionNames. The ADF button
// takes only the press, because action 0 has no matching release. Action 11, the spare toggle, has
// no mouse control here.
constexpr MouseControl kAdfButton{.leftPress = 0};
constexpr MouseControl kBfoButton{.leftPress = 1, .leftRelease = 2};
constexpr MouseControl kFrqButton{.leftPress = 3, .leftRelease = 4};
constexpr MouseControl kFltEtButton{.leftPress = 5, .leftRelease = 6};
constexpr MouseControl kSetRstButton{.leftPress = 7, .leftRelease = 8};
constexpr MouseControl kVolumeKnob{.wheelUp = 9, .wheelDown = 10};
// Two mouse areas share this control: the strips at x 395..410 and 450..465, on either side of the
// inner knob's box at 410..450.
constexpr MouseControl kOuterKnob{.wheelUp = 12, .wheelDown = 13};
constexpr MouseControl kInnerKnob{.wheelUp = 14, .wheelDown = 15, .leftPress = 16};

// A mouse area gets a plain function without a state argument, so the module's one instance is
// bound here. Polled cockpit codes end in the same DispatchAction.
void Dispatch(int32_t action) { DispatchAction(moduleState, action); }

// The control is a template argument, so it must have static storage, as the namespace-scope
// constants above do. The function is constexpr because the constinit table below calls it.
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
    Area<kAdfButton>({84, 250, 30, 50}, kHand, kButtonEvents),
    Area<kBfoButton>({129, 250, 30, 50}, kHand, kButtonEvents),
    Area<kFrqButton>({174, 250, 30, 50}, kHand, kButtonEvents),
    Area<kFltEtButton>({219, 250, 30, 50}, kHand, kButtonEvents),
    Area<kSetRstButton>({264, 250, 30, 50}, kHand, kButtonEvents),
    Area<kVolumeKnob>({340, 180, 27, 81}, kGrab, kWheelEvents),
    Area<kOuterKnob>({395, 36, 15, 240}, kGrab, kWheelEvents),
    Area<kInnerKnob>({410, 46, 40, 220}, kHand, kPushKnobEvents),
    Area<kOuterKnob>({450, 36, 15, 240}, kGrab, kWheelEvents),
    radiokit::kEndParentArea,
    radiokit::kEndArea,
};

}  // namespace zr40
