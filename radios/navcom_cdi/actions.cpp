// The action table: every front-panel control acts through one numbered
// action, from the 3D cockpit's "VLZC310A_EVID" or the 2D face's mouse areas.
// "When on" parts need power and the COM volume above 10; the positions the
// 3D model shows, the knob animations and the clicks work without power.
#include "radios/kit/actions.h"

#include <array>

#include "radios/kit/panel_rules.h"
#include "radios/navcom_cdi/radio_rules.h"
#include "radios/navcom_cdi/zc310a.h"
#include "radios/navcom_common/action_steps.h"
#include "radios/navcom_common/panel_rules.h"

namespace zc310a {
namespace {

using radiokit::Click;
using Action = radiokit::Action<ModuleState>;

using C = ControlVars;
using A = navcom::ActionsOf<ModuleState, Var>;

// The COM volume knob also runs the flight timer.
void ComVolumeUp(ModuleState& s) {
  const float volume = s.controls.comVolume;
  navcom::StepVolume(s, Var::kComVolume, volume, true);
  if (volume > navcom::kVolumeOnAbove) StartTimer(s);
}

void ComVolumeDown(ModuleState& s) {
  const float volume = s.controls.comVolume;
  navcom::StepVolume(s, Var::kComVolume, volume, false);
  if (volume < navcom::kVolumeOnAbove) ToggleTimer(s);
}

void PressNavTransferOnTimerPage(ModuleState& s) {
  if (s.radio.navPage == kTimerPage && s.radio.navXferHeld < kTimerResetHold) ToggleTimer(s);
}

void PressModeOnTimerPage(ModuleState& s) {
  if (s.radio.navPage == kTimerPage) StartTimer(s);
}

// The NAV transfer's release needs only power (direct tune comes on without
// it); MODE's release checks power itself.
void NavTransferRelease(ModuleState& s) {
  ReleaseNavTransfer(s);
  WriteVar(s, Var::kNavXfer, 0.0);
}

void ModeRelease(ModuleState& s) {
  ReleaseMode(s);
  WriteVar(s, Var::kMode, 0.0);
}

void Nothing(ModuleState&) {}

constexpr std::array<Action, kActionCodes.highest + 1> kActions = {{
    {&ComVolumeUp, Click::kNone},                                           // 0
    {&ComVolumeDown, Click::kNone},                                         // 1
    {&A::Button<Var::kComXfer, true, &PressComTransfer>, Click::kButton},   // 2
    {&A::Button<Var::kComXfer, false, &ReleaseComTransfer>, Click::kNone},  // 3
    {&A::ToggleFlag<Var::kChan, &C::chanDown>, Click::kButton},             // 4: CHAN press
    {&A::Button<Var::kChan, false, &ReleaseChan>, Click::kNone},            // 5
    {&A::KnobStep<Var::kComOuterAngle, &C::comOuterAngle, &StepComOuterKnob, true>, Click::kKnob},   // 6
    {&A::KnobStep<Var::kComOuterAngle, &C::comOuterAngle, &StepComOuterKnob, false>, Click::kKnob},  // 7
    {&A::KnobStep<Var::kComInnerAngle, &C::comInnerAngle, &StepComInnerKnob, true>, Click::kKnob},   // 8
    {&A::KnobStep<Var::kComInnerAngle, &C::comInnerAngle, &StepComInnerKnob, false>, Click::kKnob},  // 9
    {&A::ToggleFlag<Var::kComInnerPulled, &C::comInnerPulled>, Click::kButton},  // 10: the inner knob pressed
    {&A::ToggleFlag<Var::kComInnerPulled, &C::comInnerPulled>,
     Click::kNone},                                                         // 11: the cockpit's silent toggle
    {&Nothing, Click::kNone},                                               // 12
    {&A::VolumeStep<Var::kNavVolume, &C::navVolume, true>, Click::kNone},   // 13
    {&A::VolumeStep<Var::kNavVolume, &C::navVolume, false>, Click::kNone},  // 14
    {&A::ToggleFlag<Var::kNavVolumePulled, &C::navVolumePulled>, Click::kButton},                    // 15
    {&A::Button<Var::kNavXfer, true, &PressNavTransferOnTimerPage>, Click::kButton},                 // 16
    {&NavTransferRelease, Click::kNone},                                                             // 17
    {&A::Button<Var::kMode, true, &PressModeOnTimerPage>, Click::kButton},                           // 18
    {&ModeRelease, Click::kNone},                                                                    // 19
    {&A::KnobStep<Var::kNavOuterAngle, &C::navOuterAngle, &StepNavOuterKnob, true>, Click::kKnob},   // 20
    {&A::KnobStep<Var::kNavOuterAngle, &C::navOuterAngle, &StepNavOuterKnob, false>, Click::kKnob},  // 21
    {&A::KnobStep<Var::kNavInnerAngle, &C::navInnerAngle, &StepNavInnerKnob, true>, Click::kKnob},   // 22
    {&A::KnobStep<Var::kNavInnerAngle, &C::navInnerAngle, &StepNavInnerKnob, false>, Click::kKnob},  // 23
    {&Nothing, Click::kButton},  // 24: the NAV inner knob's right press
    {&A::ToggleFlag<Var::kNavInnerPulled, &C::navInnerPulled>, Click::kButton},  // 25
    {&A::ToggleFlag<Var::kSquelchTest, &C::squelchTest>, Click::kButton},        // 26
}};

}  // namespace

void DispatchAction(ModuleState& state, int32_t action) {
  // Each click plays after its action wrote the variable.
  navcom::RunAction<ModuleState>(kActions, state, action, kButtonClick, kKnobClick);
}

}  // namespace zc310a
