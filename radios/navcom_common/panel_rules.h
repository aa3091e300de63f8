// The nav/com radios' power switch: their COM volume knob.
#pragma once

namespace navcom {

// The COM volume knob is the radio's power switch: on above this position.
inline constexpr float kVolumeOnAbove = 10.0f;

// Powered, with the COM volume knob above 10. [any thread]
constexpr bool IsRadioOn(bool powered, float comVolume) { return powered && comVolume > kVolumeOnAbove; }

}  // namespace navcom
