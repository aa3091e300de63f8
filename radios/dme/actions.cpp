// The action table: every control acts through one numbered action, from the
// 3D cockpit's "VLZD70A_EVID" or the 2D face's mouse areas. The switch and
// knob positions move and click whatever the power; the tuning needs it.
#include "radios/kit/actions.h"

#include <array>

#include "radios/dme/radio_rules.h"
#include "radios/dme/zd70a.h"
#include "radios/kit/panel_rules.h"

namespace zd70a {
namespace {

using radiokit::Click;
using Action = radiokit::Action<ModuleState>;

double Flag(bool value) { return value ? 1.0 : 0.0; }

void ToggleSwitch(ModuleState& s) { WriteVar(s, Var::kSwitch, Flag(!s.controls.switchOn)); }

// At either end the switch stays where it is, and still clicks.
void ModeUp(ModuleState& s) {
  if (s.controls.mode < kHighestMode) WriteVar(s, Var::kMode, s.controls.mode + 1.0f);
}
void ModeDown(ModuleState& s) {
  if (s.controls.mode > 0.0f) WriteVar(s, Var::kMode, s.controls.mode - 1.0f);
}

void TurnKnob(ModuleState& s, Turn turn, Var angle, float from, bool up) {
  StepKnob(s, turn);
  WriteVar(s, angle, radiokit::KnobAngleAfterStep(from, up));
}
void OuterUp(ModuleState& s) { TurnKnob(s, Turn::kOuterUp, Var::kOuterAngle, s.controls.outerAngle, true); }
void OuterDown(ModuleState& s) {
  TurnKnob(s, Turn::kOuterDown, Var::kOuterAngle, s.controls.outerAngle, false);
}
void InnerUp(ModuleState& s) { TurnKnob(s, Turn::kInnerUp, Var::kInnerAngle, s.controls.innerAngle, true); }
void InnerDown(ModuleState& s) {
  TurnKnob(s, Turn::kInnerDown, Var::kInnerAngle, s.controls.innerAngle, false);
}

void PushOrPull(ModuleState& s) {
  PushPull(s);
  WriteVar(s, Var::kKnobPulled, Flag(!s.controls.knobPulled));
}

void Nothing(ModuleState&) {}

constexpr std::array<Action, kActionCodes.highest + 1> kActions = {{
    {&ToggleSwitch, Click::kButton},  // 0
    {&ModeUp, Click::kButton},        // 1
    {&ModeDown, Click::kButton},      // 2
    {&OuterUp, Click::kKnob},         // 3
    {&OuterDown, Click::kKnob},       // 4
    {&InnerUp, Click::kKnob},         // 5
    {&InnerDown, Click::kKnob},       // 6
    {&Nothing, Click::kNone},         // 7
    {&PushOrPull, Click::kButton},    // 8
}};

}  // namespace

void DispatchAction(ModuleState& state, int32_t action) {
  radiokit::RunAction<ModuleState>(kActions, state, action, [](ModuleState& s, Click click) {
    PlayClick(s, click == Click::kButton ? kButtonClick : kKnobClick);
  });
}

}  // namespace zd70a
