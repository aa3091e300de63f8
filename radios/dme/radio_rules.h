// The DME's operations: tuning the followed NAV receiver from its knobs,
// the time to station and the mode switch's positions. The action table and
// the steps are written in these terms. All [panel thread] unless marked.
#pragma once

#include <cstdint>
#include <optional>

#include "radios/dme/module_state.h"

namespace zd70a {

// --- Reaching the simulator

// The cockpit variable of `var`; the radio sees the new value at the next poll.
void WriteVar(ModuleState& state, Var var, double value);
// Plays one of the radio's clicks unless it is still playing.
void PlayClick(ModuleState& state, SoundSlot click);

// --- Tuning

enum class Turn : uint8_t { kOuterUp, kOuterDown, kInnerUp, kInnerDown, kPull, kPush };

// The frequency a turn of the knobs gives from `offsetMhz` (tuned - 108), in
// the NAV band: the outer ring a megahertz on its 9.95 MHz ring, the inner
// knob 100 kHz carrying into the megahertz, the pull 50 kHz up and the push
// 50 kHz down, each wrapping exactly. [any thread]
float TunedAfter(float offsetMhz, Turn turn);

// A knob step (outer or inner), only while powered, switched on and in FREQ.
void StepKnob(ModuleState& state, Turn turn);
// The push/pull's 50 kHz step: whenever powered, in any mode, even switched off.
void PushPull(ModuleState& state);
// The knobs' starting point for a new flight: the followed receiver's active
// frequency, as read from the simulator now.
void SeedTunedFrequency(ModuleState& state);
// At each update: a retune of the followed receiver by anything else (the
// nav/com, the simulator's own panel) becomes the knobs' starting point.
void FollowReceiver(ModuleState& state);

// --- Display and time to station

// The mode switch's position when it is exactly one of the three. [any thread]
std::optional<Mode> ModeOf(float mode);

inline constexpr float kMinGroundSpeed = 2.0f;    // knots: below it the time shows 99
inline constexpr float kNoTimeToStation = 99.0f;  // minutes

// The time to station after this update: minutes at the ground speed, 99
// below 2 kt, and the previous value while the receiver has no DME signal.
// [any thread]
float NextTimeToStation(const siminterface::NavReceiverVars& nav, float previous);

}  // namespace zd70a
