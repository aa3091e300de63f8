/*
 * Draws a 24 x 24 mouse cursor of two curved arrows around a dot and hands it to SDL. The shape is
 * drawn twice, wide in black and then narrow in white, which leaves a dark outline that shows on
 * any background.
 */
#include <cairo.h>

#include <cmath>

#include "apps/bench/window_ui.h"

namespace bench {

SDL_Cursor* MakeTurnCursor() {
  constexpr int kSize = 24;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
  cairo_t* cr = cairo_create(surface);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    cairo_set_line_width(cr, pass == 0 ? 4.5 : 2.0);
    pass == 0 ? cairo_set_source_rgb(cr, 0, 0, 0) : cairo_set_source_rgb(cr, 1, 1, 1);
    for (int half = 0; half < 2; ++half) {
      const double a0 = half == 0 ? -2.6 : 0.55, a1 = a0 + 2.0;
      cairo_new_path(cr);
      cairo_arc(cr, 12, 12, 8, a0, a1);
      cairo_stroke(cr);
      const double ex = 12 + 8 * std::cos(a1), ey = 12 + 8 * std::sin(a1);
      // The unit tangent at the arc's end; the arrowhead's two strokes run 4 back along it and 3
      // to either side, so each is 5 long.
      const double tx = -std::sin(a1), ty = std::cos(a1);
      cairo_move_to(cr, ex, ey);
      cairo_line_to(cr, ex - 4 * tx + 3 * ty, ey - 4 * ty - 3 * tx);
      cairo_move_to(cr, ex, ey);
      cairo_line_to(cr, ex - 4 * tx - 3 * ty, ey - 4 * ty + 3 * tx);
      cairo_stroke(cr);
    }
    cairo_arc(cr, 12, 12, pass == 0 ? 2.5 : 1.3, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  // SDL uses cairo's pixels in place, so the cairo surface may be destroyed only after the image
  // is freed.
  SDL_Surface* image =
      SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(surface), kSize, kSize, 32,
                                         cairo_image_surface_get_stride(surface), SDL_PIXELFORMAT_ARGB8888);
  SDL_Cursor* cursor = image != nullptr ? SDL_CreateColorCursor(image, 12, 12) : nullptr;
  if (image != nullptr) SDL_FreeSurface(image);
  cairo_surface_destroy(surface);
  return cursor;
}

}  // namespace bench
