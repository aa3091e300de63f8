// The radio's operations: tuning, transfers, channel recall and programming,
// the NAV pages and the flight timer. The action table and the update steps
// are written in these terms. All [panel thread].
#pragma once

#include <cstdint>

#include "radios/navcom_cdi/module_state.h"
#include "radios/navcom_common/radio_access.h"
#include "siminterface/key_events.h"

namespace zc310a {

// Hold thresholds, seconds.
inline constexpr double kComDirectTuneHold = 2.0;
inline constexpr double kChanShortPress = 1.0;
inline constexpr double kProgramModeHold = 2.0;
inline constexpr double kNavSwapPress = 0.3;
inline constexpr double kNavDirectTuneHold = 2.0;
inline constexpr double kTimerResetHold = 2.0;
inline constexpr double kTimerSetModeHold = 3.0;
inline constexpr double kModeShortPress = 1.0;
inline constexpr double kObsSyncHold = 2.0;
// Timeouts and durations, seconds.
inline constexpr double kRecallTimeout = 5.0;
inline constexpr double kProgramTimeout = 20.0;
inline constexpr double kSelfTestTime = 5.0;
inline constexpr double kTimerFlashTime = 15.0;

// Reaching the simulator (WriteVar, SendKeyEvent, Now, PlayClick, IsOn):
// radio_access.h, found by the state's namespace.

// --- COM side

// The outer knob: steps the channel index in recall mode and in program mode
// with channel-number entry, and tunes 1 MHz outside both modes and in program
// mode with frequency entry; then sends comTuned.
void StepComOuterKnob(ModuleState& state, bool up);
// The inner knob: tunes 25 or 50 kHz unless in channel-number entry; then
// sends comTuned.
void StepComInnerKnob(ModuleState& state, bool up);
// comTuned to the active frequency in direct tune, else to the standby.
void SendComTuned(ModuleState& state);
void PressComTransfer(ModuleState& state);
void ReleaseComTransfer(ModuleState& state);
void ReleaseChan(ModuleState& state);
// The selected channel, or null when the cached index names none.
float* SelectedChannel(ModuleState& state);

// The channel file, named after the gauge's parameters string.
void LoadChannels(ModuleState& state);
void SaveChannels(ModuleState& state);

// --- NAV side

void StepNavOuterKnob(ModuleState& state, bool up);
void StepNavInnerKnob(ModuleState& state, bool up);
void ReleaseNavTransfer(ModuleState& state);
void ReleaseMode(ModuleState& state);
// The pre-update sync: outside page 0, or in NAV direct tune, the active NAV
// frequency follows navTuned.
void SyncNavActive(ModuleState& state);

// --- Flight timer

void StartTimer(ModuleState& state);
// A NAV transfer press on page 4, or a COM volume step down taken at a low
// volume: start or stop, and leave set mode.
void ToggleTimer(ModuleState& state);
// Set mode: the preset by whole minutes (outer knob) or 10 or 1 seconds
// (inner knob, pushed in or pulled).
void StepTimerPreset(ModuleState& state, double seconds, bool up);

}  // namespace zc310a
