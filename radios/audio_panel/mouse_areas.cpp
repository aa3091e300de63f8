// The 2D face's mouse areas: the knob areas take their actions from the
// kit's template; a button's press is its action, its release puts its
// pressed variable back to 0 (the MKR button's after its release action).
#include "radios/kit/mouse_areas.h"

#include "radios/audio_panel/panel_rules.h"
#include "radios/audio_panel/za50.h"

namespace za50 {
namespace {

using radiokit::kButtonEvents;
using radiokit::kPushKnobEvents;
using radiokit::kWheelEvents;
using radiokit::MouseControl;

// The numbers are positions in kActionNames: 0 and 1 turn the outer knob up and down, 2 and 3 the
// inner one, and 4 is the knob push, which only the inner area offers.
constexpr MouseControl kOuterKnob{.wheelUp = 0, .wheelDown = 1};
constexpr MouseControl kInnerKnob{.wheelUp = 2, .wheelDown = 3, .leftPress = 4};

// Supplies the module's one state, since the kit's template is given a handler that takes the
// action alone.
void Dispatch(int32_t action) { DispatchAction(moduleState, action); }

// The control is a reference template argument, so it must be an object with static storage, such
// as the constants above.
template <const MouseControl& kControl>
constexpr panel::MouseRect Area(panel::PixBox box, panel::Cursor cursor, uint32_t events) {
  return radiokit::Area<kControl, &Dispatch>(box, cursor, events);
}

// [panel thread]
template <int32_t kPress, int32_t kRelease, size_t kPressedVar>
int32_t PANEL_API OnButton(panel::PixPoint*, uint32_t event) noexcept {
  // The function is noexcept, so an exception that got past the catch would end the whole
  // simulator process. The event still returns 1 after one is caught.
  try {
    if (event == panel::kMouseLeftSingle) DispatchAction(moduleState, kPress);
    if (event == panel::kMouseLeftRelease) {
      if (kRelease != radiokit::kNoAction) DispatchAction(moduleState, kRelease);
      // Runs on each release, also for buttons without a release action; without it the pressed
      // variable would keep its value and the button would stay drawn in.
      WriteVar(moduleState, kPressedVar, 0.0);
    }
  } catch (...) {
    // Nothing may leave the module.
  }
  return 1;
}

// The callback receives just a point and an event, so the action and variable are built into a
// separate OnButton for each button.
template <int32_t kPress, size_t kPressedVar, int32_t kRelease = radiokit::kNoAction>
constexpr panel::MouseRect Button(panel::PixBox box) {
  return {.rectType = panel::kMouseRectChild,
          .relativeBox = box,
          .cursor = panel::kCursorHand,
          .mouseFlags = kButtonEvents,
          .mouseFunction = &OnButton<kPress, kRelease, kPressedVar>};
}

template <Source kSource>
constexpr panel::MouseRect SourceButton(panel::PixBox box) {
  // Both numbers follow from the position in Source: kNav1 is 4, which gives action 11, "NAV1
  // press", and the eighth row after ZEPHZA5014, ZEPHZA5022. Reordering Source would move both.
  return Button<kFirstSourceAction + static_cast<int32_t>(kSource), PressedVar(kSource)>(box);
}

// The MKR and ICS buttons repeat these rows' tops and height as plain numbers with a width of 19,
// so moving a row means changing them too.
constexpr int32_t kTopRow = 60;
constexpr int32_t kBottomRow = 174;
constexpr int32_t kButtonWidth = 35;
constexpr int32_t kButtonHeight = 72;

constexpr panel::PixBox Top(int32_t x) { return {x, kTopRow, kButtonWidth, kButtonHeight}; }
constexpr panel::PixBox Bottom(int32_t x) { return {x, kBottomRow, kButtonWidth, kButtonHeight}; }

}  // namespace

// In the coordinates of the 480 x 340 surface.
constinit const panel::MouseRect kMouseRects2D[] = {
    radiokit::ParentArea({0, 0, 480, 340}),
    Area<kOuterKnob>({25, 38, 15, 240}, panel::kCursorGrab, kWheelEvents),
    Area<kInnerKnob>({40, 46, 20, 200}, panel::kCursorHand, kPushKnobEvents),
    Area<kOuterKnob>({60, 38, 15, 240}, panel::kCursorGrab, kWheelEvents),
    Button<5, kMkrButtonVar, kMkrReleaseAction>({117, 60, 19, 72}),
    Button<6, kIcsButtonVar>({117, 174, 19, 72}),
    SourceButton<kCom1Rcv>(Top(147)),
    SourceButton<kCom1Xmt>(Bottom(147)),
    SourceButton<kCom2Rcv>(Top(192)),
    SourceButton<kCom2Xmt>(Bottom(192)),
    SourceButton<kNav1>(Top(265)),
    SourceButton<kTel>(Bottom(265)),
    SourceButton<kNav2>(Top(310)),
    SourceButton<kAux>(Bottom(310)),
    SourceButton<kMkr>(Top(355)),
    SourceButton<kMute>(Bottom(355)),
    SourceButton<kAdf>(Top(397)),
    SourceButton<kSpr>(Bottom(397)),
    radiokit::kEndParentArea,
    radiokit::kEndArea,
};

}  // namespace za50
