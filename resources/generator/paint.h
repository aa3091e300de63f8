// Drawing helpers over Cairo and Pango shared by every module's artwork.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>

namespace art {

struct Rgb {
  double r, g, b;
};

constexpr Rgb Hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Shade(Rgb c, double amount);  // amount > 0 lightens towards white, < 0 darkens towards black

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// Maps a design space of designW x designH onto the context's width x height
// pixels; every later coordinate is in design units.
void UseDesignSpace(cairo_t* cr, int width, int height, double designW, double designH);

enum class Align { Left, Centre, Right };

struct TextStyle {
  double size = 6;  // em size in user units
  Rgb color = {0.92, 0.92, 0.92};
  double alpha = 1.0;
  Align align = Align::Centre;
  bool bold = true;
  bool condensed = false;
  bool italic = false;
  double letterSpacing = 0;  // extra space between letters, in user units
};

// Draws `text` with its ink centred vertically on y and placed horizontally on
// x by the alignment (left edge, centre or right edge of the ink).
void Text(cairo_t* cr, const char* text, double x, double y, const TextStyle& style);

// Fills the disc of radius r with colours that depend on the angle (radians,
// measured clockwise from the positive x axis), smoothly, like spun metal.
void FillConic(cairo_t* cr, double cx, double cy, double r, const std::function<Rgb(double)>& colour);

// Paints deterministic fine grain, lightly streaked along x, over the current
// clip of a context in device pixels; `strength` is the largest change of a
// channel (0..1).
void PaintGrain(cairo_t* cr, int width, int height, uint32_t seed, double strength);

}  // namespace art
