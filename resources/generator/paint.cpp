/*
 * Supplies drawing tools for the artwork: colour mixing, rounded outlines, text placed by its ink,
 * an angular gradient and a grain overlay. Calling UseDesignSpace first lets outlines, text and
 * gradients be given in design units at any pixel size, while the grain is laid on device pixels.
 * RoundedRect only adds to the path, leaving the caller to fill or stroke it; text, gradient and
 * grain are painted at once.
 */
#include "paint.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {
namespace {

// A small seeded generator, so the grain is the same on every run.
class Random {
 public:
  // The added 1 keeps seed 0 from giving state 0, which the shifts in Next could never leave.
  explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  double Next() {  // uniform in [0, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Keeps the top 24 bits and divides by 2^24, so the largest result stays just below 1.
    return (state_ >> 8) / 16777216.0;
  }

 private:
  uint32_t state_;
};

}  // namespace

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Positive amounts go toward white, negative ones toward black: a channel of 0.4 becomes 0.7 at
// 0.5 and 0.2 at -0.5.
Rgb Shade(Rgb c, double amount) {
  return amount >= 0 ? Mix(c, {1, 1, 1}, amount) : Mix(c, {0, 0, 0}, -amount);
}

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Half the shorter side is the largest radius at which neighbouring corners do not overlap.
  r = std::min(r, std::min(w, h) / 2);
  // Without a new sub-path, cairo would draw a line from the current point to the first arc. It
  // does join the four arcs this way, which makes the straight sides.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void UseDesignSpace(cairo_t* cr, int width, int height, double designW, double designH) {
  // Starting from the identity keeps repeated calls from multiplying their scales.
  cairo_identity_matrix(cr);
  cairo_scale(cr, width / designW, height / designH);
}

void Text(cairo_t* cr, const char* text, double x, double y, const TextStyle& style) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  // Unhinted outlines keep the legends identical at every scale and run.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
  cairo_font_options_destroy(options);
  // The layout must be told that its context's options changed, or it may keep measurements made
  // with the old ones.
  pango_layout_context_changed(layout);

  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, "DejaVu Sans");
  pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_stretch(font, style.condensed ? PANGO_STRETCH_CONDENSED : PANGO_STRETCH_NORMAL);
  pango_font_description_set_style(font, style.italic ? PANGO_STYLE_OBLIQUE : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  if (style.letterSpacing != 0) {
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(
        attrs, pango_attr_letter_spacing_new(static_cast<int>(style.letterSpacing * PANGO_SCALE)));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
  }
  pango_layout_set_text(layout, text, -1);

  PangoRectangle ink, logical;
  pango_layout_get_extents(layout, &ink, &logical);
  // Placement goes by the inked box, not the logical one: y is its vertical middle, and x its left
  // edge, centre or right edge. Ink that starts at 1 and is 10 wide, centred on x = 50, puts the
  // layout at 50 - 1 - 5 = 44.
  const double inkX = ink.x / double(PANGO_SCALE), inkW = ink.width / double(PANGO_SCALE);
  const double inkY = ink.y / double(PANGO_SCALE), inkH = ink.height / double(PANGO_SCALE);
  double left = x - inkX;
  if (style.align == Align::Centre) left -= inkW / 2;
  if (style.align == Align::Right) left -= inkW;
  cairo_save(cr);
  cairo_move_to(cr, left, y - inkY - inkH / 2);
  SetColor(cr, style.color, style.alpha);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
  g_object_unref(layout);
}

// `colour` takes an angle in radians and is asked for both 0 and 2 pi, so it must give the same
// colour at both or a seam shows there.
void FillConic(cairo_t* cr, double cx, double cy, double r, const std::function<Rgb(double)>& colour) {
  constexpr int kSectors = 48;
  cairo_pattern_t* mesh = cairo_pattern_create_mesh();
  for (int i = 0; i < kSectors; ++i) {
    const double a0 = 2 * M_PI * i / kSectors, a1 = 2 * M_PI * (i + 1) / kSectors;
    // A circular arc as one cubic: control distance 4/3 tan(quarter angle).
    const double k = 4.0 / 3.0 * std::tan((a1 - a0) / 4) * r;
    const double x0 = cx + r * std::cos(a0), y0 = cy + r * std::sin(a0);
    const double x1 = cx + r * std::cos(a1), y1 = cy + r * std::sin(a1);
    // Two corners of each patch meet at the centre and take the mean of its edge colours. Adjacent
    // patches sample the same angle on their common edge, so the rim has no steps.
    const Rgb c0 = colour(a0), c1 = colour(a1), cc = Mix(c0, c1, 0.5);
    cairo_mesh_pattern_begin_patch(mesh);
    cairo_mesh_pattern_move_to(mesh, cx, cy);
    cairo_mesh_pattern_line_to(mesh, x0, y0);
    cairo_mesh_pattern_curve_to(mesh, x0 - k * std::sin(a0), y0 + k * std::cos(a0), x1 + k * std::sin(a1),
                                y1 - k * std::cos(a1), x1, y1);
    cairo_mesh_pattern_line_to(mesh, cx, cy);
    cairo_mesh_pattern_set_corner_color_rgb(mesh, 0, cc.r, cc.g, cc.b);
    cairo_mesh_pattern_set_corner_color_rgb(mesh, 1, c0.r, c0.g, c0.b);
    cairo_mesh_pattern_set_corner_color_rgb(mesh, 2, c1.r, c1.g, c1.b);
    cairo_mesh_pattern_set_corner_color_rgb(mesh, 3, cc.r, cc.g, cc.b);
    cairo_mesh_pattern_end_patch(mesh);
  }
  cairo_save(cr);
  // Drops any path the caller had begun, which would otherwise be filled too; cairo_restore does
  // not bring it back.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_set_source(cr, mesh);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(mesh);
}

void PaintGrain(cairo_t* cr, int width, int height, uint32_t seed, double strength) {
  cairo_surface_t* grain = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  const int stride = cairo_image_surface_get_stride(grain);
  unsigned char* data = cairo_image_surface_get_data(grain);
  Random random(seed);
  std::vector<double> row(width);
  for (int y = 0; y < height; ++y) {
    // One offset per row, from -0.25 to 0.25, lightens or darkens the whole line.
    const double streak = (random.Next() - 0.5) * 0.5;
    for (int x = 0; x < width; ++x) row[x] = random.Next() - 0.5;
    // A short running mean along x draws the grain out into faint brush lines.
    auto* pixels = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    double sum = 0;
    constexpr int kRun = 5;
    for (int x = 0; x < width; ++x) {
      // Adds the newest value and drops the one five back. The first four pixels have fewer values
      // but still divide by 5, so their mean is weaker.
      sum += row[x] - (x >= kRun ? row[x - kRun] : 0);
      const double v = std::clamp(streak + 0.6 * row[x] + 0.9 * sum / kRun, -1.0, 1.0);
      // Light grain is white with alpha, dark grain black with alpha (premultiplied).
      const auto alpha = static_cast<uint32_t>(std::lround(std::abs(v) * strength * 255));
      // At strength 0.1, v = 0.5 gives alpha 13 and colour 13, and v = -0.5 gives alpha 13 and
      // colour 0. Strength must stay within 0 to 1 for alpha to fit its eight bits.
      const uint32_t c = v > 0 ? alpha : 0;
      pixels[x] = alpha << 24 | c << 16 | c << 8 | c;
    }
  }
  // The pixels were written without cairo's knowledge, so it must be told before the surface is
  // used as a source.
  cairo_surface_mark_dirty(grain);
  cairo_save(cr);
  // Maps grain to device pixels one to one, whatever scale the caller has set.
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, grain, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(grain);
}

}  // namespace art
