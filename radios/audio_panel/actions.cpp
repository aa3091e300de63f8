// The action table: every front-panel control acts through one numbered
// action, from the 3D cockpit's "VLZA50_EVID" or the 2D face's mouse areas.
// The buttons change the panel only while it is active; the pressed states,
// the knob positions and the clicks work without power.
#include "radios/kit/actions.h"

#include <array>

#include "radios/audio_panel/panel_rules.h"
#include "radios/audio_panel/za50.h"
#include "radios/kit/panel_rules.h"

namespace za50 {
namespace {

using radiokit::Click;
using Action = radiokit::Action<ModuleState>;

constexpr uint32_t kCom1TransmitEvent = 66463;
constexpr uint32_t kCom2TransmitEvent = 66464;
constexpr float kMkrTestMuteHold = 1.0f;

double Flag(bool value) { return value ? 1.0 : 0.0; }

// The step is worked out from the position passed in, not from the variable itself. When
// VolumeAfterStep yields no value nothing is written and the knob stays where it is.
void StepKnob(ModuleState& s, size_t row, float position, bool up) {
  if (const auto next = radiokit::VolumeAfterStep(position, up)) WriteVar(s, row, *next);
}
void OuterUp(ModuleState& s) { StepKnob(s, kOuterKnobVar, s.controls.outerKnob, true); }
void OuterDown(ModuleState& s) { StepKnob(s, kOuterKnobVar, s.controls.outerKnob, false); }
void InnerUp(ModuleState& s) { StepKnob(s, kInnerKnobVar, s.controls.innerKnob, true); }
void InnerDown(ModuleState& s) { StepKnob(s, kInnerKnobVar, s.controls.innerKnob, false); }

// Not gated by IsActive: the face counts the panel as active only with panelOn set, so a gate here
// could keep it from being switched on again.
void KnobPush(ModuleState& s) {
  s.panel.panelOn = !s.panel.panelOn;
  WriteVar(s, kKnobPushedVar, Flag(!s.controls.knobPushed));
}

// Any setting other than 0 returns to 0, so presses alternate between the HIGH and LOW lamps of
// the 2D face and do not reach its third one.
void MkrButtonPress(ModuleState& s) {
  if (IsActive(s)) s.panel.markerSensitivity = s.panel.markerSensitivity == 0.0f ? 1.0f : 0.0f;
  WriteVar(s, kMkrButtonVar, Flag(!s.controls.mkrButtonDown));
}

void MkrButtonRelease(ModuleState& s) {
  // An inactive panel keeps its T/M setting. While active, a hold of 1.4 s sets it and one of 0.3
  // s clears it.
  if (!IsActive(s)) return;
  // Held exactly 1.0 s leaves T/M as it was.
  if (s.panel.mkrHeld > kMkrTestMuteHold) s.panel.testMute = true;
  if (s.panel.mkrHeld < kMkrTestMuteHold) s.panel.testMute = false;
}

void IcsButtonPress(ModuleState& s) {
  // Cycles 0, 1, 2, 0, which the 2D face shows as ISO, ALL, CRW. The cast is needed because the
  // sum is computed as int.
  if (IsActive(s)) s.panel.intercomMode = static_cast<int16_t>((s.panel.intercomMode + 1) % 3);
  WriteVar(s, kIcsButtonVar, Flag(!s.controls.icsButtonDown));
}

// A lit button: the selection while active, the pressed state always.
template <Source kSource>
void Press(ModuleState& s) {
  // The two transmit buttons exclude each other: pressing one clears the other. A second press on
  // a lit one leaves neither selected.
  bool* selected = s.panel.selected;
  if (IsActive(s)) {
    selected[kSource] = !selected[kSource];
    if constexpr (kSource == kCom1Xmt) {
      selected[kCom2Xmt] = false;
      SendKeyEvent(s, kCom1TransmitEvent, 0);
    } else if constexpr (kSource == kCom2Xmt) {
      selected[kCom1Xmt] = false;
      SendKeyEvent(s, kCom2TransmitEvent, 0);
    }
  }
  // Outside the active check, so the button still moves on a dead panel.
  WriteVar(s, PressedVar(kSource), Flag(!s.controls.buttons[kSource].pressed));
}

// Fills the numbers that have no action, so that their rows still hold a callable function.
void Nothing(ModuleState&) {}

// The position in the table is the action number, so rows cannot be reordered or removed without
// changing what the cockpit model and the mouse areas trigger. A missing row would still compile
// and leave a null function at the end.
constexpr std::array<Action, kActionCodes.highest + 1> kActions = {{
    {&OuterUp, Click::kKnob},            // 0, also at the end
    {&OuterDown, Click::kKnob},          // 1
    {&InnerUp, Click::kKnob},            // 2
    {&InnerDown, Click::kKnob},          // 3
    {&KnobPush, Click::kButton},         // 4
    {&MkrButtonPress, Click::kButton},   // 5
    {&IcsButtonPress, Click::kButton},   // 6
    {&Press<kCom1Rcv>, Click::kButton},  // 7
    {&Press<kCom1Xmt>, Click::kButton},  // 8
    {&Press<kCom2Rcv>, Click::kButton},  // 9
    {&Press<kCom2Xmt>, Click::kButton},  // 10
    {&Press<kNav1>, Click::kButton},     // 11
    {&Press<kTel>, Click::kButton},      // 12
    {&Press<kNav2>, Click::kButton},     // 13
    {&Press<kAux>, Click::kButton},      // 14
    {&Press<kMkr>, Click::kButton},      // 15
    {&Press<kMute>, Click::kButton},     // 16
    {&Press<kAdf>, Click::kButton},      // 17
    {&Press<kSpr>, Click::kButton},      // 18
    {&Nothing, Click::kNone},            // 19
    {&Nothing, Click::kNone},            // 20
    {&Nothing, Click::kNone},            // 21
    {&MkrButtonRelease, Click::kNone},   // 22
}};
// Ties the named action numbers to rows 7 and 22 above; if those rows move, the constants and this
// check must move with them.
static_assert(kFirstSourceAction == 7 && kMkrReleaseAction == 22);

}  // namespace

void DispatchAction(ModuleState& state, int32_t action) {
  // Any click other than kButton plays the knob sound here, so this relies on RunAction not
  // calling it for kNone rows.
  radiokit::RunAction<ModuleState>(kActions, state, action, [](ModuleState& s, Click click) {
    PlayClick(s, click == Click::kButton ? kButtonClick : kKnobClick);
  });
}

}  // namespace za50
