// The action table: every front-panel control acts through one numbered
// action, from the 3D cockpit's "VLZT20_EVID" or the 2D face's mouse areas.
// A press writes 1 into its button's variable and a release 0, with or
// without power; presses end with the click, releases are silent.
#include "radios/kit/actions.h"

#include <array>

#include "radios/transponder/transponder_rules.h"
#include "radios/transponder/zt20.h"

namespace zt20 {
namespace {

using radiokit::Click;
using Action = radiokit::Action<ModuleState>;

template <Button kButton>
void Press(ModuleState& s) {
  WriteVar(s, ButtonVar(kButton), 1.0);
}
template <Button kButton>
void Release(ModuleState& s) {
  WriteVar(s, ButtonVar(kButton), 0.0);
}
// Counts up from kKey0, so the digit buttons must stay consecutive in Button. It is constexpr
// because its result is used as a template argument below.
constexpr Button Key(int32_t k) { return static_cast<Button>(static_cast<size_t>(Button::kKey0) + k); }

// The rule in PressIdent may refuse the press, for example in standby, but the button variable is
// written after it either way, so the key still moves.
void IdentPress(ModuleState& s) {
  PressIdent(s);
  Press<Button::kIdent>(s);
}
void VfrPress(ModuleState& s) {
  PressVfr(s);
  Press<Button::kVfr>(s);
}
// One instance per digit gives the table plain function pointers: DigitPress<3> enters a 3 and
// sets the variable of Key(3).
template <int32_t k>
void DigitPress(ModuleState& s) {
  PressDigit(s, k);
  Press<Key(k)>(s);
}
template <int32_t k>
void DigitRelease(ModuleState& s) {
  ReleaseDigit(s, k);
  Release<Key(k)>(s);
}
void EntPress(ModuleState& s) {
  PressEnt(s);
  Press<Button::kEnt>(s);
}
void EntRelease(ModuleState& s) {
  ReleaseEnt(s);
  Release<Button::kEnt>(s);
}
void FuncPress(ModuleState& s) {
  PressFunc(s);
  Press<Button::kFunc>(s);
}
// FUNC has no release rule of its own; it only cancels the entry timeout here, whether or not the
// keys are live.
void FuncRelease(ModuleState& s) {
  s.radio.entryPending = false;
  Release<Button::kFunc>(s);
}
// The knob has no button variable to press or release; StepKnob writes the new position itself.
void KnobRight(ModuleState& s) { StepKnob(s, true); }
void KnobLeft(ModuleState& s) { StepKnob(s, false); }

// The index is the action number, so the order of the rows must not change. Presses and knob steps
// fill 0 to 13 and releases 14 to 25. A button's release is its press plus 14: digit 3 is pressed
// by 5 and released by 19. The knob steps, 12 and 13, have no release.
constexpr std::array<Action, kActionCodes.highest + 1> kActions = {{
    {&IdentPress, Click::kButton},             // 0
    {&VfrPress, Click::kButton},               // 1
    {&DigitPress<0>, Click::kButton},          // 2
    {&DigitPress<1>, Click::kButton},          // 3
    {&DigitPress<2>, Click::kButton},          // 4
    {&DigitPress<3>, Click::kButton},          // 5
    {&DigitPress<4>, Click::kButton},          // 6
    {&DigitPress<5>, Click::kButton},          // 7
    {&DigitPress<6>, Click::kButton},          // 8
    {&DigitPress<7>, Click::kButton},          // 9
    {&EntPress, Click::kButton},               // 10
    {&FuncPress, Click::kButton},              // 11
    {&KnobRight, Click::kButton},              // 12: the knob clicks as a press
    {&KnobLeft, Click::kButton},               // 13
    {&Release<Button::kIdent>, Click::kNone},  // 14
    {&Release<Button::kVfr>, Click::kNone},    // 15
    {&DigitRelease<0>, Click::kNone},          // 16
    {&DigitRelease<1>, Click::kNone},          // 17
    {&DigitRelease<2>, Click::kNone},          // 18
    {&DigitRelease<3>, Click::kNone},          // 19
    {&DigitRelease<4>, Click::kNone},          // 20
    {&DigitRelease<5>, Click::kNone},          // 21
    {&DigitRelease<6>, Click::kNone},          // 22
    {&DigitRelease<7>, Click::kNone},          // 23
    {&EntRelease, Click::kNone},               // 24
    {&FuncRelease, Click::kNone},              // 25
}};

}  // namespace

// The callback ignores the kind of click it is given, because PlayClick takes only the state.
void DispatchAction(ModuleState& state, int32_t action) {
  radiokit::RunAction<ModuleState>(kActions, state, action, [](ModuleState& s, Click) { PlayClick(s); });
}

}  // namespace zt20
