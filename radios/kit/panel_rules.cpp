/*
 * Holds the small rules for power, knob steps, hold times, the clock and click sounds; apart from
 * HeldFor's release time and the sound played, they work on values alone.
 */
#include "radios/kit/panel_rules.h"

#include <cmath>

#include "sound/gauge_sound.h"

namespace radiokit {

bool IsRadioPowered(const siminterface::CoreAircraftVars& aircraft) {
  return aircraft.avionicsMasterSwitch && aircraft.electricalMainBusVoltage > kMinBusVolts;
}

std::optional<float> VolumeAfterStep(float volume, bool up) {
  // Clamped, not stepped past the ends: a position written between steps
  // (97 from a 3D model) still stops at 100 and 0.
  if (up) {
    if (volume < kVolumeMax) return std::fmin(volume + kVolumeStep, kVolumeMax);
  } else if (volume > 0.0f) {
    return std::fmax(volume - kVolumeStep, 0.0f);
  }
  return std::nullopt;
}

float KnobAngleAfterStep(float angle, bool up) {
  // A down step adds a full turn less one step, so an angle of 0 wraps without going negative.
  return std::fmod(angle + (up ? kKnobAngleStep : kKnobAngleTurn - kKnobAngleStep), kKnobAngleTurn);
}

double HeldFor(bool down, double& releasedAt, double t) {
  // While up, the release time follows `t` and the result is 0; released at 10 and still down at
  // 12.5 gives 2.5.
  if (!down) releasedAt = t;
  return t - releasedAt;
}

double Now(const framework::ModuleCore& core, double fallback) {
  return core.getElapsedSimTime != nullptr ? core.getElapsedSimTime() : fallback;
}

void PlayWhenIdle(cGaugeSoundClass* sound, int32_t volume, int32_t pan) {
  // The pointer is checked before IsPlaying is called through it.
  if (!cGaugeSoundClass::IsKnownSound(sound) || sound->IsPlaying()) return;
  sound->Play(volume, pan);
}

}  // namespace radiokit
