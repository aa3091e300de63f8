/*
 * Draws text, gauge faces and simple shapes on a Cairo context that the caller owns. Text and
 * TextWidth build a Pango layout for each call and release it before returning. Fill and Text
 * leave their colour as the context's source, Face restores the state it found, and RoundedRect
 * only adds a path for the caller to fill or stroke.
 */
#include "apps/bench/paint.h"

#include <pango/pangocairo.h>

#include <cmath>

namespace bench::paint {

double Text(cairo_t* cr, const std::string& text, double x, double y, double sizePx, Colour colour, bool bold,
            Align align, double width, bool monospace, int lines) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, monospace ? "DejaVu Sans Mono" : "DejaVu Sans");
  pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  // An absolute size is in device units rather than points, so it doesn't vary with the font
  // resolution. Pango counts in 1/PANGO_SCALE units, hence the factor here and for the width.
  pango_font_description_set_absolute_size(font, sizePx * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, text.c_str(), -1);
  if (width > 0) {
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    if (lines > 1) {
      pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
      // A negative height is a number of lines for each paragraph, not a distance: -2 lets a
      // paragraph run to two lines before the ellipsis.
      pango_layout_set_height(layout, -lines);
      pango_layout_set_alignment(layout, align == Align::Left     ? PANGO_ALIGN_LEFT
                                         : align == Align::Centre ? PANGO_ALIGN_CENTER
                                                                  : PANGO_ALIGN_RIGHT);
    }
  }
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  // A wrapped layout is as wide as its width and aligns its lines itself.
  const double box = lines > 1 && width > 0 ? width : w;
  // With x = 100 and a box 40 wide, the left edge is at 100, 80 or 60 for left, centred or right.
  const double left = align == Align::Left ? x : align == Align::Centre ? x - box / 2.0 : x - box;
  cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
  cairo_move_to(cr, left, y);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(font);
  g_object_unref(layout);
  return h;
}

// The font set-up must stay the same as in Text, or measured and drawn widths part. No layout
// width is set, so nothing is wrapped or cut.
double TextWidth(cairo_t* cr, const std::string& text, double sizePx, bool bold, bool monospace) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, monospace ? "DejaVu Sans Mono" : "DejaVu Sans");
  pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_absolute_size(font, sizePx * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, text.c_str(), -1);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  pango_font_description_free(font);
  g_object_unref(layout);
  return w;
}

void Face(cairo_t* cr, const simhost::Image& image, double x, double y, double w, double h, bool pixels) {
  // An empty image would make the scale below divide by zero.
  if (image.width <= 0 || image.height <= 0) return;
  // Premultiplied native-endian ARGB is Cairo's own ARGB32.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image.pixels.data())), CAIRO_FORMAT_ARGB32,
      image.width, image.height, image.width * 4);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // From here one unit is one image pixel: a 200-pixel image in a box of 400 is scaled by 2.
  cairo_scale(cr, w / image.width, h / image.height);
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), pixels ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_rectangle(cr, 0, 0, image.width, image.height);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_surface_destroy(surface);
}

void Fill(cairo_t* cr, double x, double y, double w, double h, Colour colour) {
  cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // Corners can't take more than half the shorter side: 20 by 10 with radius 8 gets 5.
  const double r = std::min(radius, std::min(w, h) / 2);
  // Keeps Cairo from drawing a line from an earlier current point to the first arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

}  // namespace bench::paint
