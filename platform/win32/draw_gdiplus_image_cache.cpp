#include "platform/win32/draw_gdiplus_image_cache.h"

#include <cmath>

namespace draw {
namespace {

namespace gp = Gdiplus;
namespace gpx = Gdiplus::DllExports;

// Enough for every place and state a face shows one image in (a button at
// two places, pressed and released); the least recently used goes first.
constexpr size_t kCopiesPerImage = 8;
// A copy larger than this is drawn directly each time instead.
constexpr double kMaxCopyPixels = 4096.0 * 4096.0;
// Transparent pixels around the image in its copy: GDI+ treats the pixels
// at a bitmap's border otherwise than the same pixels inside a target.
constexpr double kMargin = 2;

bool SameMode(const ImageDrawMode& a, const ImageDrawMode& b) {
  return a.interpolation == b.interpolation && a.pixelOffset == b.pixelOffset && a.quality == b.quality;
}

// The world transform's six elements; false when it cannot be read.
bool WorldTransform(gp::GpGraphics* graphics, gp::REAL (&elements)[6], gp::GpMatrix** saved) {
  if (gpx::GdipCreateMatrix(saved) != gp::Ok) return false;
  if (gpx::GdipGetWorldTransform(graphics, *saved) != gp::Ok ||
      gpx::GdipGetMatrixElements(*saved, elements) != gp::Ok) {
    gpx::GdipDeleteMatrix(*saved);
    *saved = nullptr;
    return false;
  }
  return true;
}

// The source drawn as GdipDrawImageRect draws it, shifted by whole pixels
// onto a transparent bitmap of its own.
gp::GpBitmap* Render(gp::GpBitmap* source, const gp::GpRectF& device, const ImageDrawMode& mode,
                     int32_t width, int32_t height) {
  gp::GpBitmap* copy = nullptr;
  if (gpx::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppPARGB, nullptr, &copy) != gp::Ok) {
    return nullptr;
  }
  gp::GpGraphics* target = nullptr;
  gp::GpStatus s = gpx::GdipGetImageGraphicsContext(copy, &target);
  if (s == gp::Ok) s = gpx::GdipGraphicsClear(target, 0);
  if (s == gp::Ok) s = gpx::GdipSetInterpolationMode(target, mode.interpolation);
  if (s == gp::Ok) s = gpx::GdipSetPixelOffsetMode(target, mode.pixelOffset);
  if (s == gp::Ok) s = gpx::GdipSetCompositingQuality(target, mode.quality);
  if (s == gp::Ok)
    s = gpx::GdipDrawImageRect(target, source, device.X, device.Y, device.Width, device.Height);
  if (target != nullptr) gpx::GdipDeleteGraphics(target);
  if (s != gp::Ok) {
    gpx::GdipDisposeImage(copy);
    return nullptr;
  }
  return copy;
}

}  // namespace

ScaledImageCopies::~ScaledImageCopies() {
  for (Copy& c : copies_) gpx::GdipDisposeImage(c.bitmap);
}

size_t ScaledImageCopies::Size() const {
  std::lock_guard hold(lock_);
  return copies_.size();
}

gp::GpBitmap* ScaledImageCopies::Find(const Copy& key) {
  for (Copy& c : copies_) {
    if (c.width == key.width && c.height == key.height && c.offsetX == key.offsetX &&
        c.offsetY == key.offsetY && SameMode(c.mode, key.mode)) {
      c.used = ++useCount_;
      return c.bitmap;
    }
  }
  return nullptr;
}

void ScaledImageCopies::Keep(const Copy& copy) {
  if (copies_.size() >= kCopiesPerImage) {
    auto oldest = copies_.begin();
    for (auto it = copies_.begin(); it != copies_.end(); ++it) {
      if (it->used < oldest->used) oldest = it;
    }
    gpx::GdipDisposeImage(oldest->bitmap);
    copies_.erase(oldest);
  }
  copies_.push_back(copy);
  copies_.back().used = ++useCount_;
}

bool ScaledImageCopies::Draw(gp::GpGraphics* graphics, gp::GpBitmap* source, UINT width, UINT height,
                             gp::GpRectF rect) {
  if (width == 0 || height == 0) return false;
  gp::CompositingMode compositing = gp::CompositingModeSourceOver;
  ImageDrawMode mode{};
  if (gpx::GdipGetCompositingMode(graphics, &compositing) != gp::Ok ||
      compositing != gp::CompositingModeSourceOver ||
      gpx::GdipGetInterpolationMode(graphics, &mode.interpolation) != gp::Ok ||
      gpx::GdipGetPixelOffsetMode(graphics, &mode.pixelOffset) != gp::Ok ||
      gpx::GdipGetCompositingQuality(graphics, &mode.quality) != gp::Ok) {
    return false;
  }
  gp::REAL m[6];
  gp::GpMatrix* saved = nullptr;
  if (!WorldTransform(graphics, m, &saved)) return false;
  // Only a transform that keeps the rectangle axis-aligned and unmirrored
  // maps it onto a rectangle of device pixels.
  const double left = m[0] * rect.X + m[4];
  const double top = m[3] * rect.Y + m[5];
  const double right = left + m[0] * rect.Width;
  const double bottom = top + m[3] * rect.Height;
  const double firstX = std::floor(left) - kMargin;
  const double firstY = std::floor(top) - kMargin;
  const double pixelWidth = std::ceil(right) + kMargin - firstX;
  const double pixelHeight = std::ceil(bottom) + kMargin - firstY;
  if (m[1] != 0 || m[2] != 0 || !(m[0] > 0) || !(m[3] > 0) || !std::isfinite(right) ||
      !std::isfinite(bottom) || !(pixelWidth >= 1) || !(pixelHeight >= 1) ||
      pixelWidth * pixelHeight > kMaxCopyPixels || std::fabs(firstX) > 1e6 || std::fabs(firstY) > 1e6) {
    gpx::GdipDeleteMatrix(saved);
    return false;
  }

  Copy key{static_cast<float>(right - left),
           static_cast<float>(bottom - top),
           static_cast<float>(left - firstX),
           static_cast<float>(top - firstY),
           mode,
           nullptr,
           static_cast<int32_t>(pixelWidth),
           static_cast<int32_t>(pixelHeight),
           0};
  std::lock_guard hold(lock_);  // held while drawing too: GDI+ refuses an image two threads draw at once
  gp::GpBitmap* copy = Find(key);
  if (copy == nullptr) {
    key.bitmap = Render(source, {key.offsetX, key.offsetY, key.width, key.height}, mode, key.pixelWidth,
                        key.pixelHeight);
    if (key.bitmap == nullptr) {
      gpx::GdipDeleteMatrix(saved);
      return false;
    }
    try {
      Keep(key);
    } catch (const std::bad_alloc&) {
      gpx::GdipDisposeImage(key.bitmap);
      gpx::GdipDeleteMatrix(saved);
      return false;
    }
    copy = key.bitmap;
  }
  // The copy lands pixel for pixel, in device space, unfiltered.
  gp::GpStatus s = gpx::GdipResetWorldTransform(graphics);
  if (s == gp::Ok) s = gpx::GdipSetInterpolationMode(graphics, gp::InterpolationModeNearestNeighbor);
  if (s == gp::Ok) s = gpx::GdipSetPixelOffsetMode(graphics, gp::PixelOffsetModeHalf);
  if (s == gp::Ok) {
    s = gpx::GdipDrawImageRectRectI(graphics, copy, static_cast<INT>(firstX), static_cast<INT>(firstY),
                                    key.pixelWidth, key.pixelHeight, 0, 0, key.pixelWidth, key.pixelHeight,
                                    gp::UnitPixel, nullptr, nullptr, nullptr);
  }
  gpx::GdipSetPixelOffsetMode(graphics, mode.pixelOffset);
  gpx::GdipSetInterpolationMode(graphics, mode.interpolation);
  gpx::GdipSetWorldTransform(graphics, saved);
  gpx::GdipDeleteMatrix(saved);
  return s == gp::Ok;
}

}  // namespace draw
