// The family's look: one set of components every module's artwork is built
// from, so all six radios read as one product line.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "paint.h"

namespace art {

namespace palette {
inline constexpr Rgb kPlate = Hex(0x2B2C2F);
inline constexpr Rgb kLegend = Hex(0xE6E6E3);
inline constexpr Rgb kSubLegend = Hex(0xA9AAAE);
inline constexpr Rgb kKnob = Hex(0x1C1C1F);
inline constexpr Rgb kKey = Hex(0x38393D);
inline constexpr Rgb kWindow = Hex(0x0E0E0F);
}  // namespace palette

struct Circle {
  double cx, cy, r;
};

// Legend text styles: white panel legends, and the brand, model and kind lines
// of a radio's badge.
TextStyle Legend(double size, Align align = Align::Centre);
TextStyle BrandStyle(double size);
TextStyle ModelStyle(double size);
TextStyle KindStyle(double size);

// The badge: brand above the model name above the kind of radio, centred on x
// with the model name at y; `scale` 1 sets the model name 11 units tall.
void DrawBadge(cairo_t* cr, double x, double y, const char* model, const char* kind, double scale = 1);

// A legend between two engraved rules, spanning x0 to x1.
void DrawBracket(cairo_t* cr, const char* text, double x0, double x1, double y);

// The anodised front plate filling a design space of designW x designH drawn
// into width x height pixels; leaves the context in design units.
void DrawPlate(cairo_t* cr, int width, int height, double designW, double designH, uint32_t seed);

// A panel screw (Phillips head) of radius r; `turn` rotates its cross (degrees).
void DrawScrew(cairo_t* cr, double cx, double cy, double r, double turn);

// The four screws holding the plate, `inset` from each corner.
void DrawCornerScrews(cairo_t* cr, double designW, double designH, double inset, double turn);

// A recessed display window: a bevelled frame outside the rectangle and a dark
// glass inside it.
void DrawWindow(cairo_t* cr, double x, double y, double w, double h, double corner);

// A slot cut through the plate (transparent), with a dark lip around it.
void CutSlot(cairo_t* cr, double x, double y, double w, double h, double corner);

// The soft shadow a knob or button of radius r casts on the plate.
void DrawKnobShadow(cairo_t* cr, double cx, double cy, double r);
void DrawKeyShadow(cairo_t* cr, double x, double y, double w, double h, double corner);

// Scale marks on the plate around a knob: `count` ticks from `fromDeg` to
// `toDeg`, angles as the radios rotate their pointers (0 points down,
// clockwise positive).
void DrawTicks(cairo_t* cr, double cx, double cy, double rIn, double rOut, double fromDeg, double toDeg,
               int count, double width);

// The marks around a volume knob, over the pointer's 30 to 330 degrees.
void DrawVolumeScale(cairo_t* cr, const Circle& knob);

// A point at radius r and pointer angle `deg` (0 down, clockwise) around cx, cy.
void PointAt(double cx, double cy, double r, double deg, double* x, double* y);

// A thin engraved line (legend bracket or divider) from x0 to x1 at y.
void DrawRule(cairo_t* cr, double x0, double x1, double y, double width);

struct KnobStyle {
  int ridges = 48;            // knurl count around the skirt
  double skirt = 0.24;        // width of the knurled band, fraction of the radius
  double tooth = 0.03;        // depth of the serration at the edge, fraction of the radius
  Rgb body = palette::kKnob;  // anodised colour
  bool indexMark = false;     // white index line on the top face
  double indexDeg = 180;      // its direction, pointer angle convention
  bool capRing = false;       // an engraved ring on the top face
};

// A knurled knob seen from the front, lit from the upper left, filling the
// disc of radius r.
void DrawKnob(cairo_t* cr, double cx, double cy, double r, const KnobStyle& style);

// The family's knobs: large outer rings, inner knobs and small knobs.
KnobStyle OuterKnob();
KnobStyle InnerKnob();
KnobStyle SmallKnob();

// A knob filling a square image of the given width.
void DrawKnobImage(cairo_t* cr, int width, const KnobStyle& style);

// A light pointer line in a width x height image: transparent where it meets
// the knob centre (top) and down to `startFraction` of the height.
void DrawPointer(cairo_t* cr, int width, int height, double startFraction, Rgb colour);

struct KeyStyle {
  bool pressed = false;
  double corner = 4;
  Rgb body = palette::kKey;
};

// A rubber push button filling x, y, w, h; legends are drawn by the caller.
void DrawKey(cairo_t* cr, double x, double y, double w, double h, const KeyStyle& style);

// A push button filling its whole image, with one centred legend.
void DrawLegendKeyImage(cairo_t* cr, int width, int height, const char* legend, double size);

// A round rubber push button.
void DrawRoundKey(cairo_t* cr, double cx, double cy, double r, bool pressed);

// The transfer legend: an arrow to the right above an arrow to the left.
void DrawTransferArrows(cairo_t* cr, double cx, double cy, double w, double h, Rgb colour, double line);

// An unlit indicator lens of radius r in the given glass tint.
void DrawLens(cairo_t* cr, double cx, double cy, double r, Rgb tint);

}  // namespace art
