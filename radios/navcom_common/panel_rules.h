// Front-panel rules both nav/com radios share: the power rule, the volume and
// knob-angle steps of the cockpit variables, and the click sounds.
#pragma once

#include <cstdint>
#include <optional>

#include "siminterface/core_aircraft_vars.h"

class cGaugeSoundClass;

namespace navcom {

inline constexpr float kMinBusVolts = 17.0f;
// The COM volume knob is the radio's power switch: on above this position.
inline constexpr float kVolumeOnAbove = 10.0f;
inline constexpr float kVolumeStep = 5.0f;
inline constexpr float kVolumeMax = 100.0f;
inline constexpr float kKnobAngleStep = 5.0f;
inline constexpr float kKnobAngleTurn = 100.0f;

// Avionics master on and the main bus above 17 V. [any thread]
bool IsRadioPowered(const siminterface::CoreAircraftVars& aircraft);

// Powered, with the COM volume knob above 10. [any thread]
bool IsRadioOn(bool powered, float comVolume);

// The volume knob's next position, clamped to 0..100; none at the end.
// [any thread]
std::optional<float> VolumeAfterStep(float volume, bool up);

// A knob-angle variable for the 3D model's animation: 0..95, cyclic.
// [any thread]
float KnobAngleAfterStep(float angle, bool up);

// Plays a click once unless it is still playing; a sound the library does not
// know counts as not playing and is not played. [panel thread]
void PlayWhenIdle(cGaugeSoundClass* sound, int32_t volume, int32_t pan);

}  // namespace navcom
