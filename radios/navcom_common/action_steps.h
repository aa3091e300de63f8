// The shapes of the nav/com radios' actions, written once: a volume knob's
// step, a flag's toggle, a knob's step with its angle, a button's press or
// release with its held variable. "When on" parts run the radio's rule only
// with power and the COM volume above 10; the positions the 3D model shows
// work without. A radio's action table names them with its variable, its
// cached field and its rule. All [panel thread].
#pragma once

#include "radios/navcom_common/radio_access.h"

namespace navcom {

template <class State, class Var>
struct ActionsOf {
  static void NoRule(State&) {}

  // A volume knob up or down by 5, clamped.
  template <Var kVar, auto kVolume, bool kUp>
  static void VolumeStep(State& state) {
    StepVolume(state, kVar, state.controls.*kVolume, kUp);
  }

  // A flag written as the opposite of its cached value.
  template <Var kVar, auto kFlag>
  static void ToggleFlag(State& state) {
    Toggle(state, kVar, state.controls.*kFlag);
  }

  // A knob turned: when on, the radio's rule for that direction; always the
  // knob-angle variable for the 3D model.
  template <Var kVar, auto kAngle, void (*kRule)(State&, bool), bool kUp>
  static void KnobStep(State& state) {
    if (IsOn(state)) kRule(state, kUp);
    StepAngle(state, kVar, state.controls.*kAngle, kUp);
  }

  // A button pressed or released: when on, the radio's rule (if any);
  // always the button's held variable.
  template <Var kVar, bool kDown, void (*kRule)(State&) = &NoRule>
  static void Button(State& state) {
    if (IsOn(state)) kRule(state);
    WriteVar(state, kVar, kDown ? 1.0 : 0.0);
  }
};

}  // namespace navcom
