/*
 * Copies a caller's string into a fixed buffer, reserving the last byte so that termination
 * survives truncation.
 */
#include "config/gauge_parameters.h"

#include <cstring>

namespace config {

void CopyGaugeParameters(GaugeParameters* kept, const char* parameters) {
  if (parameters == nullptr) return;
  const size_t length = strnlen(parameters, kGaugeParametersSize - 1);
  std::memcpy(kept->text, parameters, length);
  kept->text[length] = '\0';
}

}  // namespace config
