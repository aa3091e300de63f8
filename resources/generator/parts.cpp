/*
 * Paints panel parts with Cairo as layers of gradients, back to front. A typical part builds a
 * path, hands a fresh pattern to FillWith or StrokeWith, which use up the pattern but keep the
 * path, and then strokes or clips that same path. cairo_save does not cover the path, so it has to
 * be used up or dropped before an unrelated shape. DrawPlate goes first, since it sets the design
 * space and covers the panel; shadows go under their knobs and keys, and CutSlot follows the plate
 * it cuts. Raised parts are bright towards the top or upper left, recessed ones the other way
 * round.
 */
#include "parts.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

// With y pointing down, 225 degrees clockwise from +x is the direction (-0.71, -0.71), up and to
// the left. Facing and the knob's top face use this value, but the linear gradients and highlight
// offsets below have the direction written into their coordinates, so they have to be changed
// along with it.
constexpr double kLightDeg = 225;  // the light comes from the upper left

double Rad(double deg) { return deg * M_PI / 180; }

// How much a surface whose outward normal points at `angle` (radians,
// clockwise from +x) faces the light, from -1 to 1.
double Facing(double angle) { return std::cos(angle - Rad(kLightDeg)); }

void AddStop(cairo_pattern_t* p, double at, Rgb c, double alpha = 1) {
  cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, alpha);
}

// A linear gradient across the box from its upper-left to its lower-right corner.
cairo_pattern_t* Diagonal(double x, double y, double w, double h) {
  // The caller owns the returned pattern and gives it up by passing it to FillWith or StrokeWith.
  return cairo_pattern_create_linear(x, y, x + w, y + h);
}

// Takes over the caller's reference to the pattern, so the pattern must not be used afterwards;
// the context keeps its own reference while it is the source. The path survives, ready for an
// outline or a clip.
void FillWith(cairo_t* cr, cairo_pattern_t* pattern) {
  cairo_set_source(cr, pattern);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(pattern);
}

// Uses up the pattern and keeps the path as FillWith does, and leaves the line width changed for
// later strokes.
void StrokeWith(cairo_t* cr, cairo_pattern_t* pattern, double width) {
  cairo_set_source(cr, pattern);
  cairo_set_line_width(cr, width);
  cairo_stroke_preserve(cr);
  cairo_pattern_destroy(pattern);
}

// Drops any earlier path first; otherwise cairo_arc would draw a line from the old current point
// to the start of the circle.
void Disc(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_close_path(cr);
}

}  // namespace

TextStyle Legend(double size, Align align) {
  TextStyle s;
  s.size = size;
  s.align = align;
  return s;
}

TextStyle BrandStyle(double size) {
  TextStyle s = Legend(size);
  // Spacing grows with the letters, so the word keeps its proportions at any scale: size 5.2 gives
  // 1.04 units.
  s.letterSpacing = size * 0.2;
  s.color = palette::kSubLegend;
  return s;
}

TextStyle ModelStyle(double size) {
  TextStyle s = Legend(size);
  s.italic = true;
  return s;
}

TextStyle KindStyle(double size) {
  TextStyle s = Legend(size);
  s.letterSpacing = size * 0.12;
  s.color = palette::kSubLegend;
  return s;
}

// Text centres the ink on its y, so the offsets are distances between line centres: at scale 2 the
// brand sits 27 units above the model name and the kind 23 below it.
void DrawBadge(cairo_t* cr, double x, double y, const char* model, const char* kind, double scale) {
  Text(cr, "VELORIN", x, y - 13.5 * scale, BrandStyle(5.2 * scale));
  Text(cr, model, x, y, ModelStyle(11 * scale));
  Text(cr, kind, x, y + 11.5 * scale, KindStyle(4.2 * scale));
}

// The gap for the text is a fixed 26 units and does not follow the text's width: x0 = 10 and x1 =
// 90 give rules from 10 to 37 and from 63 to 90. The span must be wider than 26, or the rules run
// outwards past x0 and x1.
void DrawBracket(cairo_t* cr, const char* text, double x0, double x1, double y) {
  const double mid = (x0 + x1) / 2;
  DrawRule(cr, x0, mid - 13, y, 0.5);
  DrawRule(cr, mid + 13, x1, y, 0.5);
  Text(cr, text, mid, y, Legend(5.2));
}

// Eleven ticks over 300 degrees stand 30 degrees apart. They start 2.5 units outside the knob's
// edge, which leaves room for part of its shadow.
void DrawVolumeScale(cairo_t* cr, const Circle& k) {
  DrawTicks(cr, k.cx, k.cy, k.r + 2.5, k.r + 4.3, 30, 330, 11, 0.6);
}

// With r = 10, 90 degrees gives (cx - 10, cy), left of the centre, and 180 gives (cx, cy - 10),
// straight up. This differs from Cairo's own angles, which start at +x, so the two must not be
// mixed.
void PointAt(double cx, double cy, double r, double deg, double* x, double* y) {
  // Pointer angle 0 points down (+y); positive turns clockwise on screen.
  *x = cx - r * std::sin(Rad(deg));
  *y = cy + r * std::cos(Rad(deg));
}

void DrawPlate(cairo_t* cr, int width, int height, double designW, double designH, uint32_t seed) {
  UseDesignSpace(cr, width, height, designW, designH);
  const double corner = std::min(designW, designH) * 0.035;
  cairo_save(cr);
  RoundedRect(cr, 0, 0, designW, designH, corner);
  cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, 0, designH);
  AddStop(body, 0, Shade(palette::kPlate, 0.06));
  AddStop(body, 0.45, palette::kPlate);
  AddStop(body, 1, Shade(palette::kPlate, -0.16));
  FillWith(cr, body);
  // Uses up the plate path kept by FillWith. Until the restore, grain and edge lines stay inside
  // the rounded corners and the area beyond them is left untouched.
  cairo_clip(cr);
  PaintGrain(cr, width, height, seed, 0.05);
  // PaintGrain works in device pixels, so the design mapping is set again before the edge is drawn
  // in design units.
  UseDesignSpace(cr, width, height, designW, designH);
  // Bevelled edge: lit along the top and left, in shade along the bottom and right.
  RoundedRect(cr, 0.7, 0.7, designW - 1.4, designH - 1.4, corner - 0.7);
  // The axis is nearly vertical, so the shade changes mainly from top to bottom: on a 100 by 100
  // plate the top right corner lies only about 0.08 along it.
  cairo_pattern_t* bevel = Diagonal(0, 0, designW * 0.08, designH);
  AddStop(bevel, 0, {1, 1, 1}, 0.28);
  AddStop(bevel, 0.5, {1, 1, 1}, 0.06);
  AddStop(bevel, 1, {0, 0, 0}, 0.45);
  // The path is inset by 0.7, half the line width, so the bevel covers the band from the plate's
  // edge to 1.4 units inside it.
  StrokeWith(cr, bevel, 1.4);
  // StrokeWith kept the bevel path; without this the dark outline could be stroked along it too.
  cairo_new_path(cr);
  RoundedRect(cr, 0.2, 0.2, designW - 0.4, designH - 0.4, corner);
  SetColor(cr, {0, 0, 0}, 0.85);
  cairo_set_line_width(cr, 0.5);
  cairo_stroke(cr);
  cairo_restore(cr);
  UseDesignSpace(cr, width, height, designW, designH);
}

void DrawScrew(cairo_t* cr, double cx, double cy, double r, double turn) {
  cairo_save(cr);
  // Countersink.
  Disc(cr, cx, cy, r * 1.3);
  cairo_pattern_t* sink = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
  // Dark at the upper left and light at the lower right, the reverse of a raised part, which makes
  // the ring read as a hollow.
  AddStop(sink, 0, {0, 0, 0}, 0.55);
  AddStop(sink, 1, {1, 1, 1}, 0.12);
  FillWith(cr, sink);
  cairo_new_path(cr);
  // Head.
  Disc(cr, cx, cy, r);
  // The small starting circle is shifted to the upper left but stays inside the head, about 0.53 r
  // from the centre with radius 0.1 r, so the gradient covers the whole disc.
  cairo_pattern_t* head = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
  AddStop(head, 0, Hex(0xA3A5A9));
  AddStop(head, 0.55, Hex(0x66686C));
  AddStop(head, 1, Hex(0x36373A));
  FillWith(cr, head);
  SetColor(cr, {0, 0, 0}, 0.7);
  cairo_set_line_width(cr, r * 0.1);
  cairo_stroke(cr);
  // Cross recess: dark, with the far wall catching the light.
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, Rad(turn));
  // Two equal bars, the second a quarter turn from the first, make the cross.
  for (int arm = 0; arm < 2; ++arm) {
    cairo_save(cr);
    cairo_rotate(cr, arm * M_PI / 2);
    RoundedRect(cr, -r * 0.62, -r * 0.13, r * 1.24, r * 0.26, r * 0.08);
    SetColor(cr, Hex(0x141416));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // Takes the turn back but keeps the origin at the screw's centre, so the glint stays at the
  // lower right however far the cross is turned.
  cairo_rotate(cr, -Rad(turn));
  cairo_new_path(cr);
  cairo_arc(cr, r * 0.04, r * 0.05, r * 0.18, 0, 2 * M_PI);
  SetColor(cr, {1, 1, 1}, 0.12);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The turn grows by 45 degrees from screw to screw, but a cross looks the same after 90. With turn
// = 10 the left pair both look turned by 10 and the right pair by 55.
void DrawCornerScrews(cairo_t* cr, double designW, double designH, double inset, double turn) {
  DrawScrew(cr, inset, inset, 2.8, turn);
  DrawScrew(cr, designW - inset, inset, 2.8, turn + 45);
  DrawScrew(cr, inset, designH - inset, 2.8, turn + 90);
  DrawScrew(cr, designW - inset, designH - inset, 2.8, turn + 135);
}

void DrawWindow(cairo_t* cr, double x, double y, double w, double h, double corner) {
  cairo_save(cr);
  // The frame lies outside the given rectangle, so the caller has to leave room for it: a 100 by
  // 40 window has a lip of 2.8 and takes up 105.6 by 45.6, plus half the outline.
  const double lip = std::min(w, h) * 0.07;
  // Chamfered frame: its lower face looks up into the light, the upper one is in shade.
  RoundedRect(cr, x - lip, y - lip, w + 2 * lip, h + 2 * lip, corner + lip);
  cairo_pattern_t* frame = cairo_pattern_create_linear(0, y - lip, 0, y + h + lip);
  AddStop(frame, 0, Hex(0x0D0D0E));
  AddStop(frame, 0.5, Hex(0x1B1B1D));
  AddStop(frame, 1, Hex(0x55575B));
  FillWith(cr, frame);
  SetColor(cr, {0, 0, 0}, 0.75);
  cairo_set_line_width(cr, 0.5);
  cairo_stroke(cr);
  // Dark glass.
  RoundedRect(cr, x, y, w, h, corner);
  SetColor(cr, palette::kWindow);
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  // The upper frame's shadow on the glass, fading out over the top 35 percent of the height.
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, y, 0, y + h * 0.35);
  AddStop(shade, 0, {0, 0, 0}, 0.7);
  AddStop(shade, 1, {0, 0, 0}, 0);
  cairo_rectangle(cr, x, y, w, h);
  FillWith(cr, shade);
  // Drops the rectangle kept by FillWith; otherwise the reflection's colour would fill the whole
  // glass.
  cairo_new_path(cr);
  // A faint reflection across the glass.
  cairo_move_to(cr, x + w * 0.05, y + h);
  cairo_line_to(cr, x + w * 0.22, y);
  cairo_line_to(cr, x + w * 0.36, y);
  cairo_line_to(cr, x + w * 0.19, y + h);
  cairo_close_path(cr);
  SetColor(cr, {1, 1, 1}, 0.025);
  cairo_fill(cr);
  cairo_restore(cr);
  // The glass clip is gone by now, so the outline shows at full width; inside the clip its outer
  // half would be cut off.
  cairo_save(cr);
  RoundedRect(cr, x, y, w, h, corner);
  SetColor(cr, {0, 0, 0}, 0.9);
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void CutSlot(cairo_t* cr, double x, double y, double w, double h, double corner) {
  cairo_save(cr);
  const double lip = std::min(w, h) * 0.18;
  RoundedRect(cr, x - lip, y - lip, w + 2 * lip, h + 2 * lip, corner + lip);
  cairo_pattern_t* frame = cairo_pattern_create_linear(0, y - lip, 0, y + h + lip);
  AddStop(frame, 0, Hex(0x0C0C0D));
  AddStop(frame, 1, Hex(0x505256));
  FillWith(cr, frame);
  // Drops the frame path kept by FillWith, so that the lip is not cleared together with the slot.
  cairo_new_path(cr);
  RoundedRect(cr, x, y, w, h, corner);
  // CLEAR makes the covered pixels transparent whatever the source colour is. The slot therefore
  // has to be cut after the plate is painted, and anything painted over it later fills it again.
  // The restore brings back the normal operator.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawKnobShadow(cairo_t* cr, double cx, double cy, double r) {
  cairo_save(cr);
  // Cast down and to the right, away from the light.
  const double spread = std::max(1.2, r * 0.09);
  const double sx = cx + spread * 0.35, sy = cy + spread * 0.6;
  // Full strength holds out to 0.96 r and fades to nothing at r + spread. The disc is filled right
  // across, so the shadow has to be drawn before the knob.
  cairo_pattern_t* shadow = cairo_pattern_create_radial(sx, sy, r * 0.96, sx, sy, r + spread);
  AddStop(shadow, 0, {0, 0, 0}, 0.55);
  AddStop(shadow, 1, {0, 0, 0}, 0);
  Disc(cr, sx, sy, r + spread);
  FillWith(cr, shadow);
  cairo_new_path(cr);
  cairo_restore(cr);
}

void DrawKeyShadow(cairo_t* cr, double x, double y, double w, double h, double corner) {
  cairo_save(cr);
  const double step = std::min(w, h) * 0.03;
  // Five stacked rectangles imitate a blur. Where all overlap, the darkness adds up to 1 - 0.87^5,
  // about 0.5, while the outermost rim has a single layer of 0.13. For a shorter side of 40 the
  // step is 1.2 and the largest rectangle grows by 4.8 on every side.
  for (int i = 4; i >= 0; --i) {
    const double grow = i * step;
    RoundedRect(cr, x - grow + step * 0.5, y - grow + step * 1.5, w + 2 * grow, h + 2 * grow, corner + grow);
    SetColor(cr, {0, 0, 0}, 0.13);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void DrawTicks(cairo_t* cr, double cx, double cy, double rIn, double rOut, double fromDeg, double toDeg,
               int count, double width) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, width);
  SetColor(cr, palette::kLegend, 0.85);
  for (int i = 0; i < count; ++i) {
    // Both ends are included: 30 to 330 with 11 ticks gives 30, 60 and so on up to 330. The max
    // keeps a single tick from dividing by zero and puts it at fromDeg.
    const double deg = fromDeg + (toDeg - fromDeg) * i / std::max(1, count - 1);
    // The first and last ticks are 40 percent longer, to mark the ends of the range.
    const double out = (i == 0 || i == count - 1) ? rOut + (rOut - rIn) * 0.4 : rOut;
    double x0, y0, x1, y1;
    PointAt(cx, cy, rIn, deg, &x0, &y0);
    PointAt(cx, cy, out, deg, &x1, &y1);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
  }
  // One stroke for the whole set, so ticks that touch or overlap do not build up their 0.85 alpha.
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Expects an empty path, because a path left over from the caller would be stroked along with the
// rule.
void DrawRule(cairo_t* cr, double x0, double x1, double y, double width) {
  cairo_save(cr);
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, x0, y);
  cairo_line_to(cr, x1, y);
  SetColor(cr, palette::kSubLegend, 0.8);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawKnob(cairo_t* cr, double cx, double cy, double r, const KnobStyle& s) {
  cairo_save(cr);
  // Radii of the top face and of the valleys between the teeth: with the default style and r = 50
  // they are 38 and 48.5.
  const double top = r * (1 - s.skirt);
  const double valley = r * (1 - s.tooth);
  // The angle taken by one ridge, 7.5 degrees for 48 ridges; ridges must be at least 1.
  const double step = 2 * M_PI / s.ridges;

  // Serrated outline of the skirt.
  cairo_new_path(cr);
  for (int i = 0; i < s.ridges; ++i) {
    const double a = i * step;
    if (i == 0) cairo_move_to(cr, cx + valley * std::cos(a), cy + valley * std::sin(a));
    cairo_line_to(cr, cx + valley * std::cos(a), cy + valley * std::sin(a));
    // The crest runs from 0.22 to 0.55 of the step and the valley from 0.75 to its end. cairo_arc
    // joins each arc to the current point with a straight line, and these lines form the sloping
    // flanks of the tooth.
    cairo_arc(cr, cx, cy, r, a + step * 0.22, a + step * 0.55);
    cairo_arc(cr, cx, cy, valley, a + step * 0.75, a + step);
  }
  cairo_close_path(cr);
  SetColor(cr, Shade(s.body, -0.25));
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);

  // Knurl ridges: the flank towards the light shines, the other lies in shade.
  for (int i = 0; i < s.ridges; ++i) {
    const double a = i * step;
    // Facing is rescaled to 0..1. A ridge turned to the light (1) gets flanks shaded 0.34 and
    // -0.08, one turned away (0) gets 0.04 and -0.16, so the contrast is strongest at the upper
    // left.
    const double light = (Facing(a + step * 0.4) + 1) / 2;
    const struct {
      double from, to;
      Rgb colour;
    } flanks[] = {
        {0.05, 0.40, Shade(s.body, 0.04 + 0.30 * light * light)},
        {0.40, 0.72, Shade(s.body, -0.16 + 0.08 * light)},
    };
    for (const auto& f : flanks) {
      cairo_new_path(cr);
      cairo_arc(cr, cx, cy, r * 1.02, a + step * f.from, a + step * f.to);
      // Runs back along the inner radius to close the wedge. Wedges overshoot at both ends: the
      // clip trims the part beyond the outline, and the chamfer disc later covers the part inside
      // top.
      cairo_arc_negative(cr, cx, cy, top * 0.96, a + step * f.to, a + step * f.from);
      cairo_close_path(cr);
      SetColor(cr, f.colour);
      cairo_fill(cr);
    }
  }
  // The skirt rolls away from the viewer towards its rim.
  cairo_pattern_t* roll = cairo_pattern_create_radial(cx, cy, top, cx, cy, r);
  AddStop(roll, 0, {0, 0, 0}, 0.0);
  AddStop(roll, 1, {0, 0, 0}, 0.3);
  cairo_set_source(cr, roll);
  // Paints everything inside the clip, which is the serrated outline; within the radius top the
  // gradient is fully transparent.
  cairo_paint(cr);
  cairo_pattern_destroy(roll);
  cairo_restore(cr);
  SetColor(cr, {0, 0, 0}, 0.7);
  cairo_set_line_width(cr, std::max(0.5, r * 0.015));
  cairo_stroke(cr);
  // The rim catches the light on its upper left.
  cairo_new_path(cr);
  // The arc spans 120 degrees centred on the light's 225.
  cairo_arc(cr, cx, cy, r * 0.975, Rad(165), Rad(285));
  SetColor(cr, {1, 1, 1}, 0.14);
  cairo_set_line_width(cr, std::max(0.5, r * 0.025));
  cairo_stroke(cr);

  // Chamfer between skirt and top face.
  Disc(cr, cx, cy, top);
  cairo_pattern_t* chamfer = Diagonal(cx - top, cy - top, 2 * top, 2 * top);
  AddStop(chamfer, 0, Shade(s.body, 0.45));
  AddStop(chamfer, 0.5, Shade(s.body, 0.02));
  AddStop(chamfer, 1, Shade(s.body, -0.5));
  FillWith(cr, chamfer);
  cairo_new_path(cr);

  // Spun top face: a radial streak of light towards the lamp and a weaker one opposite.
  const double face = top * 0.92;
  // The twelfth power of the cosine makes the streak narrow. Facing the light the shade is 0.05 +
  // 0.28 = 0.33, directly opposite 0.19, and at right angles 0.05; 45 degrees off the light it has
  // already dropped to about 0.054.
  FillConic(cr, cx, cy, face, [&](double a) {
    const double c = std::cos(a - Rad(kLightDeg));
    const double streak = std::pow(c * c, 6) * (c > 0 ? 1.0 : 0.5);
    return Shade(s.body, 0.05 + 0.28 * streak);
  });
  Disc(cr, cx, cy, face);
  // A translucent gloss over the spun metal, so it has to come after FillConic.
  cairo_pattern_t* dome = cairo_pattern_create_radial(cx - face * 0.35, cy - face * 0.4, 0, cx, cy, face);
  AddStop(dome, 0, {1, 1, 1}, 0.10);
  AddStop(dome, 0.6, {1, 1, 1}, 0.02);
  AddStop(dome, 1, {0, 0, 0}, 0.18);
  FillWith(cr, dome);
  SetColor(cr, {0, 0, 0}, 0.55);
  cairo_set_line_width(cr, std::max(0.4, r * 0.012));
  cairo_stroke(cr);

  if (s.capRing) {
    // The light ring is shifted slightly to the lower right and the dark one drawn over it, which
    // leaves a thin bright edge there like the lit wall of a groove.
    Disc(cr, cx + r * 0.006, cy + r * 0.01, face * 0.58);
    SetColor(cr, {1, 1, 1}, 0.10);
    cairo_set_line_width(cr, std::max(0.4, r * 0.014));
    cairo_stroke(cr);
    Disc(cr, cx, cy, face * 0.58);
    SetColor(cr, {0, 0, 0}, 0.6);
    cairo_stroke(cr);
  }
  if (s.indexMark) {
    double x0, y0, x1, y1;
    // The mark runs from 0.3 to 0.86 of the face radius; its round caps add 0.05 at either end, so
    // it stays on the face.
    PointAt(cx, cy, face * 0.3, s.indexDeg, &x0, &y0);
    PointAt(cx, cy, face * 0.86, s.indexDeg, &x1, &y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, face * 0.1);
    SetColor(cr, Hex(0xEDEDEA));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Fields not set in these three styles keep the KnobStyle defaults. The ridges are 5 degrees apart
// here, 9 on the inner knob and 12 on the small one.
KnobStyle OuterKnob() {
  KnobStyle s;
  s.ridges = 72;
  s.skirt = 0.27;
  s.tooth = 0.025;
  return s;
}

KnobStyle InnerKnob() {
  KnobStyle s;
  s.ridges = 40;
  s.skirt = 0.25;
  return s;
}

KnobStyle SmallKnob() {
  KnobStyle s;
  s.ridges = 30;
  s.skirt = 0.22;
  s.tooth = 0.035;
  return s;
}

// Expects a context in pixels. The half pixel margin leaves room for the smoothed edge: width 64
// gives centre 32 and radius 31.5.
void DrawKnobImage(cairo_t* cr, int width, const KnobStyle& style) {
  DrawKnob(cr, width / 2.0, width / 2.0, width / 2.0 - 0.5, style);
}

void DrawPointer(cairo_t* cr, int width, int height, double startFraction, Rgb colour) {
  cairo_save(cr);
  const double line = width * 0.55;
  const double x = width / 2.0;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The ends are pulled in by half the line width because round caps add that much back. For a 10
  // by 100 image and a fraction of 0.3 the solid line covers y from 30 to 99.5.
  cairo_move_to(cr, x, height * startFraction + line / 2);
  cairo_line_to(cr, x, height - line / 2 - 0.5);
  cairo_set_line_width(cr, width * 0.95);
  SetColor(cr, colour, 0.22);
  // The wide, faint halo goes first and keeps the path, so the solid line lands on top of it.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, line);
  SetColor(cr, colour);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawKey(cairo_t* cr, double x, double y, double w, double h, const KeyStyle& s) {
  cairo_save(cr);
  // Edge thickness follows the height but never drops below 0.8: h = 40 gives 1.4 and h = 20 gives
  // 0.8.
  const double edge = std::max(0.8, h * 0.035);
  RoundedRect(cr, x, y, w, h, s.corner);
  cairo_pattern_t* body = cairo_pattern_create_linear(0, y, 0, y + h);
  // The gradient's direction tells the states apart: a pressed key is darkest at the top, a
  // released one lightest there.
  if (s.pressed) {
    AddStop(body, 0, Shade(s.body, -0.42));
    AddStop(body, 1, Shade(s.body, -0.2));
  } else {
    AddStop(body, 0, Shade(s.body, 0.16));
    AddStop(body, 0.55, s.body);
    AddStop(body, 1, Shade(s.body, -0.3));
  }
  FillWith(cr, body);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  if (s.pressed) {
    // Pushed in: the rim throws a shadow onto the upper part of the face.
    cairo_pattern_t* inner = cairo_pattern_create_linear(0, y, 0, y + h * 0.35);
    AddStop(inner, 0, {0, 0, 0}, 0.45);
    AddStop(inner, 1, {0, 0, 0}, 0);
    cairo_set_source(cr, inner);
    cairo_paint(cr);
    cairo_pattern_destroy(inner);
  } else {
    // Soft rubber sheen on the upper half and a lit upper rim.
    cairo_pattern_t* sheen = cairo_pattern_create_radial(x + w * 0.4, y - h * 0.6, 0, x + w * 0.4,
                                                         y - h * 0.6, std::max(w, h) * 1.1);
    AddStop(sheen, 0, {1, 1, 1}, 0.16);
    AddStop(sheen, 1, {1, 1, 1}, 0);
    cairo_set_source(cr, sheen);
    cairo_paint(cr);
    cairo_pattern_destroy(sheen);
    // Taking the inset off the corner radius keeps the rim parallel to the key's edge; the max
    // stops it going negative when the corner is smaller than the edge.
    RoundedRect(cr, x + edge, y + edge, w - 2 * edge, h - 2 * edge, std::max(0.0, s.corner - edge));
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, y, 0, y + h);
    AddStop(rim, 0, {1, 1, 1}, 0.30);
    // The rim is fully transparent from 0.35 to 0.8 of the height, so it shows as a light line
    // near the top and a dark one near the bottom.
    AddStop(rim, 0.35, {1, 1, 1}, 0.0);
    AddStop(rim, 0.8, {0, 0, 0}, 0.0);
    AddStop(rim, 1, {0, 0, 0}, 0.35);
    StrokeWith(cr, rim, edge * 1.2);
  }
  cairo_restore(cr);
  cairo_new_path(cr);
  // Inset by half the line width, so the outline stays within the key's rectangle.
  RoundedRect(cr, x + edge / 2, y + edge / 2, w - edge, h - edge, s.corner);
  SetColor(cr, {0, 0, 0}, 0.85);
  cairo_set_line_width(cr, edge);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawLegendKeyImage(cairo_t* cr, int width, int height, const char* legend, double size) {
  KeyStyle s;
  s.corner = 6;
  DrawKey(cr, 0.5, 0.5, width - 1, height - 1, s);
  TextStyle t = Legend(size);
  t.condensed = true;
  Text(cr, legend, width / 2.0, height / 2.0, t);
}

// Pressing moves the gradient's centre from the upper left to the lower right and darkens the
// face. The glint is drawn for a released key alone.
void DrawRoundKey(cairo_t* cr, double cx, double cy, double r, bool pressed) {
  cairo_save(cr);
  const Rgb body = palette::kKey;
  Disc(cr, cx, cy, r - 0.5);
  cairo_pattern_t* face = pressed
                              ? cairo_pattern_create_radial(cx + r * 0.15, cy + r * 0.25, 0, cx, cy, r)
                              : cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.38, r * 0.05, cx, cy, r);
  if (pressed) {
    AddStop(face, 0, Shade(body, -0.12));
    AddStop(face, 1, Shade(body, -0.5));
  } else {
    AddStop(face, 0, Shade(body, 0.42));
    AddStop(face, 0.5, Shade(body, 0.02));
    AddStop(face, 1, Shade(body, -0.42));
  }
  FillWith(cr, face);
  SetColor(cr, {0, 0, 0}, 0.85);
  cairo_set_line_width(cr, std::max(0.8, r * 0.07));
  cairo_stroke(cr);
  if (!pressed) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.78, Rad(190), Rad(260));
    SetColor(cr, {1, 1, 1}, 0.22);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, r * 0.1);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void DrawTransferArrows(cairo_t* cr, double cx, double cy, double w, double h, Rgb colour, double line) {
  cairo_save(cr);
  SetColor(cr, colour);
  cairo_set_line_width(cr, line);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  // The head's height is at most 0.42 h and the arrows lie h / 2 apart, so the heads never touch.
  // With w = 20 and h = 12 the head is 5.04 and the lines lie 3 above and 3 below cy.
  const double head = std::min(w * 0.3, h * 0.42);
  // The sign mirrors the arrow in both directions: 1 gives the upper one pointing right, -1 the
  // lower one pointing left.
  for (int dir : {1, -1}) {
    const double y = cy - dir * h / 4;
    const double tip = cx + dir * w / 2;
    const double tail = cx - dir * w / 2;
    cairo_move_to(cr, tail, y);
    // The shaft ends a fifth of the head's length inside the triangle, so no gap shows at the
    // joint.
    cairo_line_to(cr, tip - dir * head * 0.8, y);
    cairo_stroke(cr);
    cairo_move_to(cr, tip, y);
    cairo_line_to(cr, tip - dir * head, y - head * 0.5);
    cairo_line_to(cr, tip - dir * head, y + head * 0.5);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void DrawLens(cairo_t* cr, double cx, double cy, double r, Rgb tint) {
  cairo_save(cr);
  // The bezel reaches 1.25 r, so the lens takes up more room than its radius: r = 4 needs 5 units
  // around the centre.
  Disc(cr, cx, cy, r * 1.25);
  cairo_pattern_t* bezel = cairo_pattern_create_linear(cx, cy - r, cx, cy + r);
  AddStop(bezel, 0, Hex(0x0A0A0B));
  AddStop(bezel, 1, Hex(0x56585C));
  FillWith(cr, bezel);
  cairo_new_path(cr);
  Disc(cr, cx, cy, r);
  cairo_pattern_t* glass = cairo_pattern_create_radial(cx - r * 0.2, cy - r * 0.25, 0, cx, cy, r);
  // Both stops darken the tint, so the lens keeps a hint of its colour but looks unlit.
  AddStop(glass, 0, Shade(tint, -0.35));
  AddStop(glass, 1, Shade(tint, -0.8));
  FillWith(cr, glass);
  SetColor(cr, {0, 0, 0}, 0.8);
  cairo_set_line_width(cr, std::max(0.3, r * 0.08));
  cairo_stroke(cr);
  Disc(cr, cx - r * 0.35, cy - r * 0.38, r * 0.22);
  SetColor(cr, {1, 1, 1}, 0.35);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace art
