// What a pilot sees of a gauge: its surface stretched into the rectangle the
// panel gives it.
#pragma once

#include <cstdint>

#include "simhost/core/host.h"

namespace simhost::script {

// The image resampled to width x height (each at least 1) with a tent filter
// that widens with the reduction, so thin lines neither vanish nor alias; an
// image of that size already comes back as it is, an empty image or size
// gives an empty image. [any thread]
Image ScaleImage(const Image& image, int32_t width, int32_t height);

}  // namespace simhost::script
