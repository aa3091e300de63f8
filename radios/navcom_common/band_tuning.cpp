#include "radios/navcom_common/band_tuning.h"

#include <cmath>

namespace navcom {

float BandOffset(float tunedMhz, Band band) {
  return tunedMhz - static_cast<float>(band.bottomKhz) / 1000.0f;
}

float StepInBand(float offsetMhz, Band band, int32_t stepKhz) {
  // A NaN or absurd offset steps from the bottom of the band.
  const double khz = std::isfinite(offsetMhz) ? std::round(static_cast<double>(offsetMhz) * 1000.0) : 0.0;
  const int64_t width = band.widthKhz;
  const int64_t from = static_cast<int64_t>(std::fmod(khz, static_cast<double>(width)));
  const int64_t within = ((from + stepKhz) % width + width) % width;
  return static_cast<float>(static_cast<double>(band.bottomKhz + within) / 1000.0);
}

bool IsInBand(float megahertz, Band band) {
  if (!std::isfinite(megahertz)) return false;
  const double khz = std::round(static_cast<double>(megahertz) * 1000.0);
  return khz >= band.bottomKhz && khz < band.bottomKhz + band.widthKhz;
}

}  // namespace navcom
