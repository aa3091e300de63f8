// The ADF's operations: tuning and the flip-flop, the views, both timers and
// the SET/RST gestures. The action table and the time step are written in
// these terms. All [panel thread] unless marked.
#pragma once

#include <cstdint>

#include "radios/adf/module_state.h"

namespace zr40 {

// The band, wrapping as a whole.
inline constexpr float kBandLowest = 200.0f;
inline constexpr float kBandWidth = 1600.0f;
// The volume knob: working above, off below.
inline constexpr float kVolumeOnAbove = 10.0f;
// SET/RST held beyond this is a long press.
inline constexpr double kLongPress = 2.0;
// The count-up after an expired countdown flashes until it passes this.
inline constexpr double kExpiryFlashTime = 15.0;
// The preset steps up only below this; it tops out under an hour.
inline constexpr double kPresetStepsUpBelow = 3540.0;

// Key events to the simulator's ADF 1.
enum KeyEvent : uint32_t {
  kActiveSet = 66479,  // BCD of kHz x 10000
  kActive100Up = 65648,
  kActive100Down = 65666,
  kActive10Up = 65649,
  kActive10Down = 65667,
  kActive1Up = 65650,
  kActive1Down = 65668,
};

// --- Reaching the simulator

void WriteVar(ModuleState& state, Var var, double value);
void SendKeyEvent(ModuleState& state, KeyEvent event, uint32_t value);
// The simulation time now: the clock when there is one, else the last step's.
double Now(const ModuleState& state);
void PlayClick(ModuleState& state, SoundSlot click);

// Powered with the volume knob above 10. [any thread]
constexpr bool IsOperating(bool powered, float volume) { return powered && volume > kVolumeOnAbove; }
bool IsOperating(const ModuleState& state);
// The volume knob below 10. [any thread]
constexpr bool IsOff(float volume) { return volume < kVolumeOnAbove; }

// --- Tuning

// The standby after a step of `step` kHz: the offset from 200 kHz reduced
// into the band first, so a standby outside it (0 before the first flight
// start) lands inside. [any thread]
float TunedStandby(float standbyOffset, float step, bool up);
// The flip-flop's key-event value: kHz x 10000 as BCD; 0 for a standby that
// is not a finite frequency the value can carry. [any thread]
uint32_t StandbyToBcd(float standby);

// --- Operations (they check that the radio works, where they need it)

void PressFrq(ModuleState& state);
void PressFltEt(ModuleState& state);
void ReleaseFltEt(ModuleState& state);
void ReleaseSetRst(ModuleState& state);
// The model side of the volume knob's step down, before the knob moves.
void StepVolumeDown(ModuleState& state);
void StepOuterKnob(ModuleState& state, bool up);
void StepInnerKnob(ModuleState& state, bool up);

// --- What the timers show

// A timer value as minutes (wrapping at 60) and seconds, each 0..59; values
// below 0 or not a number show 00:00. [any thread]
struct TimerFields {
  double minutes;
  double seconds;
};
TimerFields SplitTimer(double seconds);

}  // namespace zr40
