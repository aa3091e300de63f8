// The action table: every front-panel control acts through one numbered
// action, from the 3D cockpit's "VL_ZC310_EVID" or the 2D face's mouse areas.
// "When on" parts need power and the COM volume above 10; the positions the
// 3D model shows, the knob animations and the clicks work without power.
#include "radios/kit/actions.h"

#include <array>

#include "radios/navcom/radio_rules.h"
#include "radios/navcom/zc310.h"
#include "radios/navcom_common/action_steps.h"

namespace zc310 {
namespace {

// The swap goes out on the press: holding the button changes nothing.
void SwapCom(ModuleState& s) { SendKeyEvent(s, KeyEvent::kComSwap, 0); }

using A = navcom::ActionsOf<ModuleState, Var>;
using C = ControlVars;
using radiokit::Click;
using Action = radiokit::Action<ModuleState>;

constexpr std::array<Action, kActionCodes.highest + 1> kActions = {{
    {&A::VolumeStep<Var::kComVolume, &C::comVolume, true>, Click::kNone},   // 0
    {&A::VolumeStep<Var::kComVolume, &C::comVolume, false>, Click::kNone},  // 1
    {&A::ToggleFlag<Var::kTestPulled, &C::testPulled>, Click::kButton},     // 2: the display test
    {&A::Button<Var::kComXfer, true, &SwapCom>, Click::kButton},            // 3
    {&A::Button<Var::kComXfer, false>, Click::kNone},                       // 4
    {&A::KnobStep<Var::kComOuterAngle, &C::comOuterAngle, &StepComOuterKnob, true>, Click::kKnob},   // 5
    {&A::KnobStep<Var::kComOuterAngle, &C::comOuterAngle, &StepComOuterKnob, false>, Click::kKnob},  // 6
    {&A::KnobStep<Var::kComInnerAngle, &C::comInnerAngle, &StepComInnerKnob, true>, Click::kKnob},   // 7
    {&A::KnobStep<Var::kComInnerAngle, &C::comInnerAngle, &StepComInnerKnob, false>, Click::kKnob},  // 8
    {&A::ToggleFlag<Var::kComInnerPulled, &C::comInnerPulled>, Click::kButton},                      // 9
    {&A::VolumeStep<Var::kNavVolume, &C::navVolume, true>, Click::kNone},                            // 10
    {&A::VolumeStep<Var::kNavVolume, &C::navVolume, false>, Click::kNone},                           // 11
    {&A::ToggleFlag<Var::kNavVolumePulled, &C::navVolumePulled>, Click::kButton},                    // 12
    {&A::Button<Var::kNavXfer, true, &PressNavTransfer>, Click::kButton},                            // 13
    {&A::Button<Var::kNavXfer, false>, Click::kNone},                                                // 14
    {&A::KnobStep<Var::kNavOuterAngle, &C::navOuterAngle, &StepNavOuterKnob, true>, Click::kKnob},   // 15
    {&A::KnobStep<Var::kNavOuterAngle, &C::navOuterAngle, &StepNavOuterKnob, false>, Click::kKnob},  // 16
    {&A::KnobStep<Var::kNavInnerAngle, &C::navInnerAngle, &StepNavInnerKnob, true>, Click::kKnob},   // 17
    {&A::KnobStep<Var::kNavInnerAngle, &C::navInnerAngle, &StepNavInnerKnob, false>, Click::kKnob},  // 18
    {&ToggleRadialMode, Click::kButton},                                                             // 19
}};

}  // namespace

void DispatchAction(ModuleState& state, int32_t action) {
  // Each click plays after its action wrote the variable.
  navcom::RunAction<ModuleState>(kActions, state, action, kButtonClick, kKnobClick);
}

}  // namespace zc310
