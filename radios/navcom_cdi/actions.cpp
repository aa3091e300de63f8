// The action table: every front-panel control acts through one numbered
// action, from the 3D cockpit's "VLZC310A_EVID" or the 2D face's mouse areas.
// "When on" parts need power and the COM volume above 10; the positions the
// 3D model shows, the knob animations and the clicks work without power.
#include "radios/kit/actions.h"

#include <array>

#include "radios/kit/panel_rules.h"
#include "radios/navcom_cdi/radio_rules.h"
#include "radios/navcom_cdi/zc310a.h"
#include "radios/navcom_common/panel_rules.h"

namespace zc310a {
namespace {

using radiokit::Click;
using Action = radiokit::Action<ModuleState>;

double Flag(bool value) { return value ? 1.0 : 0.0; }

void StepVolume(ModuleState& state, Var var, float volume, bool up) {
  if (const auto next = radiokit::VolumeAfterStep(volume, up)) WriteVar(state, var, *next);
}

void StepAngle(ModuleState& state, Var var, float angle, bool up) {
  WriteVar(state, var, radiokit::KnobAngleAfterStep(angle, up));
}

// --- COM

void ComVolumeUp(ModuleState& s) {
  const float volume = s.controls.comVolume;
  StepVolume(s, Var::kComVolume, volume, true);
  if (volume > navcom::kVolumeOnAbove) StartTimer(s);
}

void ComVolumeDown(ModuleState& s) {
  const float volume = s.controls.comVolume;
  StepVolume(s, Var::kComVolume, volume, false);
  if (volume < navcom::kVolumeOnAbove) ToggleTimer(s);
}

void ComTransferPress(ModuleState& s) {
  if (IsOn(s)) PressComTransfer(s);
  WriteVar(s, Var::kComXfer, 1.0);
}

void ComTransferRelease(ModuleState& s) {
  if (IsOn(s)) ReleaseComTransfer(s);
  WriteVar(s, Var::kComXfer, 0.0);
}

void ChanPress(ModuleState& s) { WriteVar(s, Var::kChan, Flag(!s.controls.chanDown)); }

void ChanRelease(ModuleState& s) {
  if (IsOn(s)) ReleaseChan(s);
  WriteVar(s, Var::kChan, 0.0);
}

void ComOuterKnob(ModuleState& s, bool up) {
  if (IsOn(s)) StepComOuterKnob(s, up);
  StepAngle(s, Var::kComOuterAngle, s.controls.comOuterAngle, up);
}
void ComOuterKnobUp(ModuleState& s) { ComOuterKnob(s, true); }
void ComOuterKnobDown(ModuleState& s) { ComOuterKnob(s, false); }

void ComInnerKnob(ModuleState& s, bool up) {
  if (IsOn(s)) StepComInnerKnob(s, up);
  StepAngle(s, Var::kComInnerAngle, s.controls.comInnerAngle, up);
}
void ComInnerKnobUp(ModuleState& s) { ComInnerKnob(s, true); }
void ComInnerKnobDown(ModuleState& s) { ComInnerKnob(s, false); }

void ToggleChannelSpacing(ModuleState& s) {
  WriteVar(s, Var::kComInnerPulled, Flag(!s.controls.comInnerPulled));
}

void ToggleSquelchTest(ModuleState& s) { WriteVar(s, Var::kSquelchTest, Flag(!s.controls.squelchTest)); }

// --- NAV

void NavVolumeUp(ModuleState& s) { StepVolume(s, Var::kNavVolume, s.controls.navVolume, true); }
void NavVolumeDown(ModuleState& s) { StepVolume(s, Var::kNavVolume, s.controls.navVolume, false); }

void NavVolumePress(ModuleState& s) { WriteVar(s, Var::kNavVolumePulled, Flag(!s.controls.navVolumePulled)); }

void NavTransferPress(ModuleState& s) {
  if (IsOn(s) && s.radio.navPage == kTimerPage && s.radio.navXferHeld < kTimerResetHold) ToggleTimer(s);
  WriteVar(s, Var::kNavXfer, 1.0);
}

void NavTransferRelease(ModuleState& s) {
  ReleaseNavTransfer(s);
  WriteVar(s, Var::kNavXfer, 0.0);
}

void ModePress(ModuleState& s) {
  if (IsOn(s) && s.radio.navPage == kTimerPage) StartTimer(s);
  WriteVar(s, Var::kMode, 1.0);
}

void ModeRelease(ModuleState& s) {
  ReleaseMode(s);
  WriteVar(s, Var::kMode, 0.0);
}

void NavOuterKnob(ModuleState& s, bool up) {
  if (IsOn(s)) StepNavOuterKnob(s, up);
  StepAngle(s, Var::kNavOuterAngle, s.controls.navOuterAngle, up);
}
void NavOuterKnobUp(ModuleState& s) { NavOuterKnob(s, true); }
void NavOuterKnobDown(ModuleState& s) { NavOuterKnob(s, false); }

void NavInnerKnob(ModuleState& s, bool up) {
  if (IsOn(s)) StepNavInnerKnob(s, up);
  StepAngle(s, Var::kNavInnerAngle, s.controls.navInnerAngle, up);
}
void NavInnerKnobUp(ModuleState& s) { NavInnerKnob(s, true); }
void NavInnerKnobDown(ModuleState& s) { NavInnerKnob(s, false); }

void NavInnerKnobPress(ModuleState& s) {
  WriteVar(s, Var::kNavInnerPulled, Flag(!s.controls.navInnerPulled));
}

void Nothing(ModuleState&) {}

constexpr std::array<Action, kActionCodes.highest + 1> kActions = {{
    {&ComVolumeUp, Click::kNone},             // 0
    {&ComVolumeDown, Click::kNone},           // 1
    {&ComTransferPress, Click::kButton},      // 2
    {&ComTransferRelease, Click::kNone},      // 3
    {&ChanPress, Click::kButton},             // 4
    {&ChanRelease, Click::kNone},             // 5
    {&ComOuterKnobUp, Click::kKnob},          // 6
    {&ComOuterKnobDown, Click::kKnob},        // 7
    {&ComInnerKnobUp, Click::kKnob},          // 8
    {&ComInnerKnobDown, Click::kKnob},        // 9
    {&ToggleChannelSpacing, Click::kButton},  // 10: the inner knob pressed
    {&ToggleChannelSpacing, Click::kNone},    // 11: the cockpit's silent toggle
    {&Nothing, Click::kNone},                 // 12
    {&NavVolumeUp, Click::kNone},             // 13
    {&NavVolumeDown, Click::kNone},           // 14
    {&NavVolumePress, Click::kButton},        // 15
    {&NavTransferPress, Click::kButton},      // 16
    {&NavTransferRelease, Click::kNone},      // 17
    {&ModePress, Click::kButton},             // 18
    {&ModeRelease, Click::kNone},             // 19
    {&NavOuterKnobUp, Click::kKnob},          // 20
    {&NavOuterKnobDown, Click::kKnob},        // 21
    {&NavInnerKnobUp, Click::kKnob},          // 22
    {&NavInnerKnobDown, Click::kKnob},        // 23
    {&Nothing, Click::kButton},               // 24: the NAV inner knob's right press
    {&NavInnerKnobPress, Click::kButton},     // 25
    {&ToggleSquelchTest, Click::kButton},     // 26
}};

}  // namespace

void DispatchAction(ModuleState& state, int32_t action) {
  // Each click plays after its action wrote the variable.
  radiokit::RunAction<ModuleState>(kActions, state, action, [](ModuleState& s, Click click) {
    PlayClick(s, click == Click::kButton ? kButtonClick : kKnobClick);
  });
}

}  // namespace zc310a
