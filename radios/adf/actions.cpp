// The action table: every front-panel control acts through one numbered
// action, from the 3D cockpit's "VLZR40_EVID" or the 2D face's mouse areas.
// The model operation runs first, then the variable write, then the click;
// the knobs turn and click whether the radio works or not.
#include "radios/kit/actions.h"

#include <array>

#include "radios/adf/radio_rules.h"
#include "radios/adf/zr40.h"
#include "radios/kit/panel_rules.h"

namespace zr40 {
namespace {

using radiokit::Click;
using Action = radiokit::Action<ModuleState>;

double Flag(bool value) { return value ? 1.0 : 0.0; }

// The toggles flip the value held in `controls` and test nothing else, so they work on a dead
// radio too.
void ToggleAntMode(ModuleState& s) { WriteVar(s, Var::kAntMode, Flag(!s.controls.antMode)); }
void ToggleBfo(ModuleState& s) { WriteVar(s, Var::kBfo, Flag(!s.controls.bfo)); }
void ToggleSpare(ModuleState& s) { WriteVar(s, Var::kSpare, Flag(!s.controls.spare)); }
void ToggleInnerPulled(ModuleState& s) { WriteVar(s, Var::kInnerPulled, Flag(!s.controls.innerPulled)); }

// PressFrq returns early unless the radio operates, but kFrq is written either way, so the
// variable still follows the button.
void FrqPress(ModuleState& s) {
  PressFrq(s);
  WriteVar(s, Var::kFrq, 1.0);
}
void FrqRelease(ModuleState& s) { WriteVar(s, Var::kFrq, 0.0); }

void FltEtPress(ModuleState& s) {
  PressFltEt(s);
  WriteVar(s, Var::kFltEt, 1.0);
}
// The release has work of its own: if the press left the ET selected and it shows under a second,
// ReleaseFltEt starts it.
void FltEtRelease(ModuleState& s) {
  ReleaseFltEt(s);
  WriteVar(s, Var::kFltEt, 0.0);
}

// No model operation here: short or long is known only at the release.
void SetRstPress(ModuleState& s) { WriteVar(s, Var::kSetRst, 1.0); }
void SetRstRelease(ModuleState& s) {
  ReleaseSetRst(s);
  WriteVar(s, Var::kSetRst, 0.0);
}

void VolumeUp(ModuleState& s) {
  if (const auto next = radiokit::VolumeAfterStep(s.controls.volume, true)) WriteVar(s, Var::kVolume, *next);
}
// StepVolumeDown must come before the write, as it tests the volume from before this step to
// decide whether to stop the ET and leave set mode.
void VolumeDown(ModuleState& s) {
  StepVolumeDown(s);
  if (const auto next = radiokit::VolumeAfterStep(s.controls.volume, false)) WriteVar(s, Var::kVolume, *next);
}

void OuterKnob(ModuleState& s, bool up) {
  StepOuterKnob(s, up);
  WriteVar(s, Var::kOuterAngle, radiokit::KnobAngleAfterStep(s.controls.outerAngle, up));
}
void OuterKnobUp(ModuleState& s) { OuterKnob(s, true); }
void OuterKnobDown(ModuleState& s) { OuterKnob(s, false); }

// `innerPulled` picks the step inside StepInnerKnob: 1 when pulled, 10 when pushed in, for the
// standby and the preset alike.
void InnerKnob(ModuleState& s, bool up) {
  StepInnerKnob(s, up);
  WriteVar(s, Var::kInnerAngle, radiokit::KnobAngleAfterStep(s.controls.innerAngle, up));
}
void InnerKnobUp(ModuleState& s) { InnerKnob(s, true); }
void InnerKnobDown(ModuleState& s) { InnerKnob(s, false); }

// Holds the place of the BFO release; the press has already done the toggle.
void Nothing(ModuleState&) {}

// Rows stand in code order from 69701, so adding or dropping one in the middle shifts the actions
// after it. A press and its release have separate rows, and the click belongs to the press.
constexpr std::array<Action, kActionCodes.highest + 1> kActions = {{
    {&ToggleAntMode, Click::kButton},      // 69701
    {&ToggleBfo, Click::kButton},          // 69702
    {&Nothing, Click::kNone},              // 69703: BFO release
    {&FrqPress, Click::kButton},           // 69704
    {&FrqRelease, Click::kNone},           // 69705
    {&FltEtPress, Click::kButton},         // 69706
    {&FltEtRelease, Click::kNone},         // 69707
    {&SetRstPress, Click::kButton},        // 69708
    {&SetRstRelease, Click::kNone},        // 69709
    {&VolumeUp, Click::kNone},             // 69710
    {&VolumeDown, Click::kNone},           // 69711
    {&ToggleSpare, Click::kButton},        // 69712
    {&OuterKnobUp, Click::kKnob},          // 69713
    {&OuterKnobDown, Click::kKnob},        // 69714
    {&InnerKnobUp, Click::kKnob},          // 69715
    {&InnerKnobDown, Click::kKnob},        // 69716
    {&ToggleInnerPulled, Click::kButton},  // 69717
}};

}  // namespace

void DispatchAction(ModuleState& state, int32_t action) {
  radiokit::RunAction<ModuleState>(kActions, state, action, [](ModuleState& s, Click click) {
    // Anything but kButton gets the knob's sound, so a new kind of click needs its own branch
    // here.
    PlayClick(s, click == Click::kButton ? kButtonClick : kKnobClick);
  });
}

}  // namespace zr40
