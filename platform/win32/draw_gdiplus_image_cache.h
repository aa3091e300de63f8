// Scaled copies of a bitmap for the GDI+ painter, one per device size,
// sub-pixel offset and drawing mode, kept with the bitmap and freed with it.
// A 2D face draws its large panel image at the same place every frame;
// resampling it once instead of every frame is most of that face's cost.
#pragma once

// The system headers need this order.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace draw {

// The graphics' state that decides the pixels a scaled draw makes.
struct ImageDrawMode {
  Gdiplus::InterpolationMode interpolation;
  Gdiplus::PixelOffsetMode pixelOffset;
  Gdiplus::CompositingQuality quality;
};

class ScaledImageCopies {
 public:
  ScaledImageCopies() = default;
  ~ScaledImageCopies();
  ScaledImageCopies(const ScaledImageCopies&) = delete;
  ScaledImageCopies& operator=(const ScaledImageCopies&) = delete;

  // Draws `source` (width x height) onto `graphics` into `rect` (world
  // units) as GdipDrawImageRect would, through a copy resampled once for
  // this device rectangle and mode. False, with nothing drawn, when the
  // draw cannot go through a copy (a rotated or mirrored transform, a
  // copying compositing mode, a copy too large or a GDI+ failure): the
  // caller then draws directly. [render thread]
  bool Draw(Gdiplus::GpGraphics* graphics, Gdiplus::GpBitmap* source, UINT width, UINT height,
            Gdiplus::GpRectF rect);

  // Copies kept now. [any thread]
  size_t Size() const;

 private:
  struct Copy {
    float width, height;     // device pixels the image spans
    float offsetX, offsetY;  // its origin's place within the first device pixel
    ImageDrawMode mode;
    Gdiplus::GpBitmap* bitmap;
    int32_t pixelWidth, pixelHeight;
    uint64_t used;
  };

  Gdiplus::GpBitmap* Find(const Copy& key);
  void Keep(const Copy& copy);

  // Render threads of two gauges may draw one bitmap.
  mutable std::mutex lock_;
  std::vector<Copy> copies_;
  uint64_t useCount_ = 0;
};

}  // namespace draw
