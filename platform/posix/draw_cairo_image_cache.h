// Scaled copies of a bitmap, one per device size, sub-pixel offset and
// filter, kept with the bitmap's own surface and freed with it. Faces draw
// the same pictures at the same places every frame; resampling a large image
// once instead of every frame is most of a 2D face's cost.
#pragma once

#include <cairo.h>

namespace draw {

// A copy of `source` as the device sees it under `device` (image space to
// device pixels; axis-aligned with positive scales only) with `filter`,
// covering whole device pixels from (*x, *y): the pixels that filling the
// image's rectangle would blend onto the target, coverage included, over
// transparent black. Null when the mapping is not one that can be cached or
// the copy would be too large; the caller then draws directly. The copy
// stays owned by the cache. [render thread]
cairo_surface_t* ScaledImageCopy(cairo_surface_t* source, const cairo_matrix_t& device, cairo_filter_t filter,
                                 int maxPixels, int* x, int* y);

// Copies kept for `source` now. [render thread]
int ScaledImageCopies(cairo_surface_t* source);

}  // namespace draw
