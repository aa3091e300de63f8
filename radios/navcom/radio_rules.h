// The radio's operations: COM changes as simulator events, NAV tuning and
// the transfer in radial mode. The action table and the time step are
// written in these terms. All [panel thread].
#pragma once

#include "radios/navcom/module_state.h"
#include "radios/navcom_common/radio_access.h"

namespace zc310 {

// Reaching the simulator (WriteVar, SendKeyEvent, IsOn, ...): radio_access.h,
// found by the state's namespace.

// --- COM side, keeping no tuned value of its own

// The simulator's own whole-megahertz steps.
void StepComOuterKnob(ModuleState& state, bool up);

// Pulled, the simulator's own fine step; pushed in, the simulator's standby
// 50 kHz away, unwrapped.
void StepComInnerKnob(ModuleState& state, bool up);

// --- NAV side

// In radial mode the knobs tune navTuned (the outer knob on its 9.95 MHz
// ring); otherwise they send the simulator's own standby steps.
void StepNavOuterKnob(ModuleState& state, bool up);
void StepNavInnerKnob(ModuleState& state, bool up);
void PressNavTransfer(ModuleState& state);
// Radial mode on or off; turning it on starts navTuned from the active.
void ToggleRadialMode(ModuleState& state);

}  // namespace zc310
