// Front-panel rules every radio shares: the power rule, the volume and
// knob-angle steps of the cockpit variables, hold times and the click sounds.
#pragma once

#include <cstdint>
#include <optional>

#include "framework/module_core.h"
#include "siminterface/core_aircraft_vars.h"

class cGaugeSoundClass;

namespace radiokit {

inline constexpr float kMinBusVolts = 17.0f;
inline constexpr float kVolumeStep = 5.0f;
inline constexpr float kVolumeMax = 100.0f;
inline constexpr float kKnobAngleStep = 5.0f;
inline constexpr float kKnobAngleTurn = 100.0f;

// Avionics master on and the main bus above 17 V. [any thread]
bool IsRadioPowered(const siminterface::CoreAircraftVars& aircraft);

// A volume knob's next position, in steps of 5 clamped to 0..100; none at
// the end. [any thread]
std::optional<float> VolumeAfterStep(float volume, bool up);

// A knob-angle variable for the 3D model's animation: 0..95, cyclic.
// [any thread]
float KnobAngleAfterStep(float angle, bool up);

// How long a button has been held: the time since it was last seen
// released, which is kept in `releasedAt`. [panel thread]
double HeldFor(bool down, double& releasedAt, double t);

// The simulation time now: the module's clock when it has one, else
// `fallback` (the last time step's). [panel thread]
double Now(const framework::ModuleCore& core, double fallback);

// Plays a click once unless it is still playing; a sound the library does not
// know counts as not playing and is not played. [panel thread]
void PlayWhenIdle(cGaugeSoundClass* sound, int32_t volume, int32_t pan);

}  // namespace radiokit
