// Tuning rules both nav/com radios share: stepping a frequency within its
// band with exact wraps at both ends, carrying the inner knob's steps into
// the megahertz.
#pragma once

#include <cstdint>

namespace navcom {

// A band as its bottom frequency and its width (the wrap modulus), in kHz.
struct Band {
  int32_t bottomKhz;
  int32_t widthKhz;
};

inline constexpr Band kComBand{117950, 19050};  // 117.950 to 136.975 MHz
inline constexpr Band kNavBand{108000, 10000};  // 108.00 to 117.95 MHz

inline constexpr int32_t kOuterKnobStepKhz = 1000;
inline constexpr int32_t kComFineStepKhz = 25;    // inner knob pulled
inline constexpr int32_t kComCoarseStepKhz = 50;  // inner knob pushed in
inline constexpr int32_t kNavInnerStepKhz = 50;

// The offset the knobs step from: the tuned frequency less the band's bottom,
// in MHz, as the radio captures it at each refresh. [any thread]
float BandOffset(float tunedMhz, Band band);

// The frequency one knob step of `stepKhz` (negative: down) away from
// `offsetMhz`, wrapped into the band. The step is taken in whole kilohertz,
// so the wrap is exact whatever the rounding of the single-precision offset:
// the top plus a step is the bottom, the bottom minus a step the top. An
// offset outside the band (nothing tuned yet) lands inside it. [any thread]
float StepInBand(float offsetMhz, Band band, int32_t stepKhz);

// The radial-mode and DME outer knob: a whole megahertz up or down on the
// NAV offset, but on a ring of 9.95 MHz rather than the band's 10: a result
// above 9.95 loses 9.95, one below 0 gains 9.95, and 9.95 itself stays. So
// its wrap moves the fraction by 50 kHz (117.00 + 1 gives 108.05, 108.00 - 1
// gives 116.95). Taken in whole kilohertz, so the wrap is exact; an offset
// outside the band steps from the bottom. [any thread]
inline constexpr int32_t kOuterRingKhz = 9950;
float StepOuterRing(float offsetMhz, Band band, bool up);

// True when the frequency lies in the band, to the nearest kilohertz.
// [any thread]
bool IsInBand(float megahertz, Band band);

}  // namespace navcom
