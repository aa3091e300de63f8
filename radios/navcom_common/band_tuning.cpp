/*
 * Steps a tuned frequency by moving its offset from the band's bottom in whole kilohertz, wrapping
 * there and converting back to MHz. Both step functions first pass the offset through OffsetKhz,
 * so they start from 0 up to just below the width.
 */
#include "radios/navcom_common/band_tuning.h"

#include <cmath>

namespace navcom {

float BandOffset(float tunedMhz, Band band) {
  return tunedMhz - static_cast<float>(band.bottomKhz) / 1000.0f;
}

namespace {

// The offset in whole kHz, reduced into the band; a NaN or absurd offset
// steps from the bottom of the band.
int64_t OffsetKhz(float offsetMhz, Band band) {
  const double khz = std::isfinite(offsetMhz) ? std::round(static_cast<double>(offsetMhz) * 1000.0) : 0.0;
  const double width = band.widthKhz;
  // The inner fmod keeps the sign, so the width is added and folded again: -108.0 MHz on NAV gives
  // -8000, then 2000.
  return static_cast<int64_t>(std::fmod(std::fmod(khz, width) + width, width));
}

float FromKhz(Band band, int64_t offsetKhz) {
  return static_cast<float>(static_cast<double>(band.bottomKhz + offsetKhz) / 1000.0);
}

}  // namespace

float StepInBand(float offsetMhz, Band band, int32_t stepKhz) {
  const int64_t width = band.widthKhz;
  const int64_t from = OffsetKhz(offsetMhz, band);
  const int64_t within = ((from + stepKhz) % width + width) % width;
  return FromKhz(band, within);
}

float StepOuterRing(float offsetMhz, Band band, bool up) {
  int64_t to = OffsetKhz(offsetMhz, band) + (up ? kOuterKnobStepKhz : -kOuterKnobStepKhz);
  // Strictly above, so 116.95 plus 1 MHz stays at 117.95.
  if (to > kOuterRingKhz) to -= kOuterRingKhz;
  if (to < 0) to += kOuterRingKhz;
  return FromKhz(band, to);
}

bool IsInBand(float megahertz, Band band) {
  if (!std::isfinite(megahertz)) return false;
  const double khz = std::round(static_cast<double>(megahertz) * 1000.0);
  return khz >= band.bottomKhz && khz < band.bottomKhz + band.widthKhz;
}

}  // namespace navcom
