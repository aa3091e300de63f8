#include "platform/posix/draw_cairo_image_cache.h"

#include <cmath>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace draw {
namespace {

// Enough for every place and state a face shows one image in (a button at
// two places, pressed and released); the least recently used goes first.
constexpr size_t kCopiesPerImage = 8;
// Cairo's limit on an image side.
constexpr double kMaxSide = 32767;

struct Copy {
  double scaleX;
  double scaleY;
  double offsetX;  // the image origin's place within its first device pixel
  double offsetY;
  cairo_filter_t filter;
  cairo_surface_t* surface;
  uint64_t used;
};

struct Copies {
  std::vector<Copy> list;
  ~Copies() {
    for (Copy& c : list) cairo_surface_destroy(c.surface);
  }
};

// Render threads of two gauges may draw one image; the copies' lists and the
// surfaces' user data are touched under this lock only.
std::mutex lock;
uint64_t useCount = 0;
const cairo_user_data_key_t kCopiesKey{};

void DestroyCopies(void* copies) { delete static_cast<Copies*>(copies); }

Copies* CopiesOf(cairo_surface_t* source, bool create) {
  auto* copies = static_cast<Copies*>(cairo_surface_get_user_data(source, &kCopiesKey));
  if (copies != nullptr || !create) return copies;
  copies = new (std::nothrow) Copies();
  if (copies == nullptr) return nullptr;
  if (cairo_surface_set_user_data(source, &kCopiesKey, copies, DestroyCopies) != CAIRO_STATUS_SUCCESS) {
    delete copies;
    return nullptr;
  }
  return copies;
}

bool Same(const Copy& c, const Copy& key) {
  return c.scaleX == key.scaleX && c.scaleY == key.scaleY && c.offsetX == key.offsetX &&
         c.offsetY == key.offsetY && c.filter == key.filter;
}

// The image drawn as DrawImage draws it, shifted by whole pixels onto a
// transparent surface of its own.
cairo_surface_t* Render(cairo_surface_t* source, const cairo_matrix_t& device, cairo_filter_t filter, int x,
                        int y, int width, int height) {
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(copy);
    return nullptr;
  }
  cairo_t* cr = cairo_create(copy);
  cairo_matrix_t shifted = device;
  shifted.x0 -= x;
  shifted.y0 -= y;
  cairo_set_matrix(cr, &shifted);
  cairo_set_source_surface(cr, source, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), filter);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  cairo_rectangle(cr, 0, 0, cairo_image_surface_get_width(source), cairo_image_surface_get_height(source));
  cairo_fill(cr);
  const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_flush(copy);
  if (!ok) {
    cairo_surface_destroy(copy);
    return nullptr;
  }
  return copy;
}

}  // namespace

cairo_surface_t* ScaledImageCopy(cairo_surface_t* source, const cairo_matrix_t& device, cairo_filter_t filter,
                                 int maxPixels, int* x, int* y) {
  if (source == nullptr || cairo_surface_get_type(source) != CAIRO_SURFACE_TYPE_IMAGE) return nullptr;
  if (device.xy != 0 || device.yx != 0 || !(device.xx > 0) || !(device.yy > 0)) return nullptr;
  const double left = device.x0;
  const double top = device.y0;
  const double right = left + device.xx * cairo_image_surface_get_width(source);
  const double bottom = top + device.yy * cairo_image_surface_get_height(source);
  if (!std::isfinite(right) || !std::isfinite(bottom) || std::fabs(left) > kMaxSide ||
      std::fabs(top) > kMaxSide || right - left > kMaxSide || bottom - top > kMaxSide) {
    return nullptr;
  }
  const double firstX = std::floor(left);
  const double firstY = std::floor(top);
  const int width = static_cast<int>(std::ceil(right) - firstX);
  const int height = static_cast<int>(std::ceil(bottom) - firstY);
  if (width <= 0 || height <= 0 || static_cast<double>(width) * height > maxPixels) return nullptr;
  *x = static_cast<int>(firstX);
  *y = static_cast<int>(firstY);

  Copy key{device.xx, device.yy, left - firstX, top - firstY, filter, nullptr, 0};
  {
    std::lock_guard hold(lock);
    if (Copies* copies = CopiesOf(source, false)) {
      for (Copy& c : copies->list) {
        if (!Same(c, key)) continue;
        c.used = ++useCount;
        return cairo_surface_reference(c.surface);
      }
    }
  }
  // Made outside the lock: another gauge's thread need not wait for it.
  key.surface = Render(source, device, filter, *x, *y, width, height);
  if (key.surface == nullptr) return nullptr;
  std::lock_guard hold(lock);
  Copies* copies = CopiesOf(source, true);
  if (copies == nullptr) return key.surface;  // used once, not kept
  if (copies->list.size() >= kCopiesPerImage) {
    auto oldest = copies->list.begin();
    for (auto it = copies->list.begin(); it != copies->list.end(); ++it) {
      if (it->used < oldest->used) oldest = it;
    }
    cairo_surface_destroy(oldest->surface);
    copies->list.erase(oldest);
  }
  key.used = ++useCount;
  try {
    copies->list.push_back(key);
  } catch (const std::bad_alloc&) {
    return key.surface;  // used once, not kept
  }
  return cairo_surface_reference(key.surface);
}

int ScaledImageCopies(cairo_surface_t* source) {
  std::lock_guard hold(lock);
  const Copies* copies = source != nullptr ? CopiesOf(source, false) : nullptr;
  return copies != nullptr ? static_cast<int>(copies->list.size()) : 0;
}

}  // namespace draw
