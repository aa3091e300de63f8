// The 2D face's mouse areas: each control's box, cursor, the events it
// registers, and the action each event takes.
#include "radios/kit/mouse_areas.h"

#include "radios/transponder/zt20.h"

namespace zt20 {
namespace {

using radiokit::kButtonEvents;
using radiokit::kWheelEvents;
using radiokit::MouseControl;

constexpr MouseControl kIdent{.leftPress = 0, .leftRelease = 14};
constexpr MouseControl kVfr{.leftPress = 1, .leftRelease = 15};
// Digit key k: press 2 + k, release 16 + k.
template <int32_t k>
constexpr MouseControl kKey{.leftPress = 2 + k, .leftRelease = kFirstRelease + 2 + k};
constexpr MouseControl kEnt{.leftPress = 10, .leftRelease = 24};
constexpr MouseControl kFunc{.leftPress = 11, .leftRelease = 25};
constexpr MouseControl kKnob{.wheelUp = 12, .wheelDown = 13};

void Dispatch(int32_t action) { DispatchAction(moduleState, action); }

template <const MouseControl& kControl>
constexpr panel::MouseRect Key(panel::PixBox box) {
  return radiokit::Area<kControl, &Dispatch>(box, panel::kCursorHand, kButtonEvents);
}

}  // namespace

// In the coordinates of the 480 x 340 surface.
constinit const panel::MouseRect kMouseRects2D[] = {
    radiokit::ParentArea({0, 0, 480, 340}),
    Key<kIdent>({17, 48, 43, 42}),
    Key<kVfr>({17, 150, 43, 42}),
    Key<kKey<0>>({18, 252, 32, 58}),
    Key<kKey<1>>({59, 252, 32, 58}),
    Key<kKey<2>>({100, 252, 32, 58}),
    Key<kKey<3>>({141, 252, 32, 58}),
    Key<kKey<4>>({183, 252, 32, 58}),
    Key<kKey<5>>({237, 252, 32, 58}),
    Key<kKey<6>>({278, 252, 32, 58}),
    Key<kKey<7>>({321, 252, 32, 58}),
    Key<kEnt>({363, 252, 46, 58}),
    Key<kFunc>({418, 252, 46, 58}),
    radiokit::Area<kKnob, &Dispatch>({416, 118, 32, 98}, panel::kCursorGrab, kWheelEvents),
    radiokit::kEndParentArea,
    radiokit::kEndArea,
};

}  // namespace zt20
