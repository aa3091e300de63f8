// The panel's operations and how it reaches the simulator; the action table
// and the time step are written in these terms. All [panel thread].
#pragma once

#include <cstdint>

#include "radios/audio_panel/module_state.h"

namespace za50 {

inline constexpr int32_t kSilentLevel = -20000;
inline constexpr float kSilencedBelow = -19000.0f;

// The cockpit variable of table row `row`; the panel sees it at the next poll.
void WriteVar(ModuleState& state, size_t row, double value);
// Writes a lamp only when the cached value differs.
void WriteLamp(ModuleState& state, size_t row, bool cached, bool wanted);
void SendKeyEvent(ModuleState& state, uint32_t id, uint32_t value);
// The simulation time now: the clock when there is one, else the last step's.
double Now(const ModuleState& state);
void PlayClick(ModuleState& state, SoundSlot click);

// Powered and switched on: buttons work and lamps light.
bool IsActive(const ModuleState& state);
// The simulator lets sounds be heard: running, its sound on, a view shown.
bool IsAudible(const ModuleState& state);

// Starts a tone or ident when it is not playing and keeps its volume: the
// level clamped to what Play and SetVolume apply. A sound the library does
// not know is left alone.
void PlayAtLevel(cGaugeSoundClass* sound, float level, int32_t pan);

}  // namespace za50
