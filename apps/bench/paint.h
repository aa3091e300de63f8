// Small Cairo and Pango helpers the bench draws its own pictures with (the
// contact sheet, the window's panels), in the fonts of the bundled font
// configuration.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "simhost/core/host.h"

namespace bench::paint {

struct Colour {
  double r, g, b, a = 1.0;
};

enum class Align { Left, Centre, Right };

// Text in the UI font ("DejaVu Sans" at `sizePx`, bold or not), its top-left
// at x, y, or centred / right-aligned on x; clipped to `width` with an
// ellipsis when width > 0, or wrapped onto up to `lines` lines. Returns the
// height drawn.
double Text(cairo_t* cr, const std::string& text, double x, double y, double sizePx, Colour colour,
            bool bold = false, Align align = Align::Left, double width = 0, bool monospace = false,
            int lines = 1);

// How wide Text would draw the text on one line.
double TextWidth(cairo_t* cr, const std::string& text, double sizePx, bool bold = false,
                 bool monospace = false);

// A face as the gauge presented it, scaled into the box; `pixels` shows
// each surface pixel as a square (for a zoomed face).
void Face(cairo_t* cr, const simhost::Image& image, double x, double y, double w, double h,
          bool pixels = false);

void Fill(cairo_t* cr, double x, double y, double w, double h, Colour colour);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

}  // namespace bench::paint
