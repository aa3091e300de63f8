// The Cairo painter's own options, for tests and benchmarks that compare it
// with and without its caches. Faces get every cache through
// draw::CreateGraphicsOnDeviceContext.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/draw.h"
#include "platform/panel.h"
#include "platform/posix/draw_cairo_text_cache.h"

namespace draw {

struct CairoCaches {
  bool scaledImages = true;    // scaled copies of bitmaps (draw_cairo_image_cache.h)
  bool textLayouts = true;     // laid-out strings (draw_cairo_text_cache.h)
  bool repeatedFrames = true;  // calls that repeat the last frame (draw_cairo_repeat.h)
  size_t textCapacity = TextLayouts::kDefaultCapacity;
};

// A Cairo painter on `surface`; null when the surface cannot carry one. [panel thread]
std::unique_ptr<Graphics> CreateCairoGraphics(panel::DrawingSurface* surface, const CairoCaches& caches);

struct CairoCacheSizes {
  size_t textLayouts = 0;
  size_t keptCalls = 0;
  size_t snapshots = 0;
};
// Zeros for a painter that is not a Cairo painter. [render thread]
CairoCacheSizes CairoCacheSizesOf(const Graphics& graphics);

}  // namespace draw
