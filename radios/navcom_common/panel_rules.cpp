/*
 * Holds the power, volume, knob and click rules as functions that keep no state; callers write or
 * play the result.
 */
#include "radios/navcom_common/panel_rules.h"

#include <cmath>

#include "sound/gauge_sound.h"

namespace navcom {

bool IsRadioPowered(const siminterface::CoreAircraftVars& aircraft) {
  return aircraft.avionicsMasterSwitch && aircraft.electricalMainBusVoltage > kMinBusVolts;
}

bool IsRadioOn(bool powered, float comVolume) { return powered && comVolume > kVolumeOnAbove; }

// Empty at either end stop, so the caller has nothing to write.
std::optional<float> VolumeAfterStep(float volume, bool up) {
  if (up) {
    if (volume < kVolumeMax) return volume + kVolumeStep;
  } else if (volume > 0.0f) {
    return volume - kVolumeStep;
  }
  return std::nullopt;
}

float KnobAngleAfterStep(float angle, bool up) {
  // Down adds a turn less one step, because fmod of a negative angle would stay negative.
  return std::fmod(angle + (up ? kKnobAngleStep : kKnobAngleTurn - kKnobAngleStep), kKnobAngleTurn);
}

void PlayWhenIdle(cGaugeSoundClass* sound, int32_t volume, int32_t pan) {
  if (!cGaugeSoundClass::IsKnownSound(sound) || sound->IsPlaying()) return;
  sound->Play(volume, pan);
}

}  // namespace navcom
