// The gauge's parameters string, kept module-wide: it names the aircraft's
// section of the assignment file and the nav/com radio's channel file.
#pragma once

#include <cstddef>

namespace config {

inline constexpr size_t kGaugeParametersSize = 255;

struct GaugeParameters {
  char text[kGaugeParametersSize];  // always terminated; empty at load
};

// Copies a gauge's parameters string (at most 254 characters); a gauge without
// one (null) leaves the previous string in place. [panel thread]
void CopyGaugeParameters(GaugeParameters* kept, const char* parameters);

}  // namespace config
