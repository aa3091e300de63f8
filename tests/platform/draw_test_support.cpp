/*
 * Encodes a one-colour image to PNG bytes in memory through cairo, and compares rectangles with a
 * gtest result that prints the values on failure. The encoder hands its output to a callback that
 * collects it in a vector.
 */
#include "draw_test_support.h"

#include <cairo.h>

#include <string>

namespace testdraw {
namespace {

// cairo may deliver one image in several pieces, so each is put after the earlier ones.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  auto& out = *static_cast<std::vector<unsigned char>*>(closure);
  out.insert(out.end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<unsigned char> MakePng(int width, int height, uint32_t argb) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  // cairo takes non-premultiplied channels from 0 to 1: 0xFF202020 gives alpha 255 / 255 = 1 and
  // 32 / 255 for each colour.
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                        (argb & 0xFF) / 255.0, (argb >> 24) / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  std::vector<unsigned char> png;
  cairo_surface_write_to_png_stream(surface, Append, &png);
  cairo_surface_destroy(surface);
  return png;
}

testing::AssertionResult SameRect(std::optional<draw::RectF> actual, draw::RectF expected) {
  auto print = [](draw::RectF r) {
    return "{" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", " +
           std::to_string(r.height) + "}";
  };
  if (!actual) return testing::AssertionFailure() << "nothing, expected " << print(expected);
  // The comparison is exact, with no tolerance for rounding.
  if (actual->x == expected.x && actual->y == expected.y && actual->width == expected.width &&
      actual->height == expected.height) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << print(*actual) << ", expected " << print(expected);
}

}  // namespace testdraw
