// ZD70A DME indicator. The face is drawn in the 512 x 105 design space in
// which the radio places its images. The radio draws the switch lever before
// the face, so the face leaves the two switch slots open.
#include <iterator>

#include "artwork.h"
#include "modules.h"
#include "parts.h"

namespace art {
namespace {

constexpr double kDesignW = 512, kDesignH = 105;

constexpr Circle kTuning = {457.5, 50.5, 32.5};

// The lever image is 100 x 18 design units with its handle this far from its
// left edge; the radio moves it by 15 or 18 units per switch position.
constexpr double kLeverW = 100, kLeverH = 18, kHandleAt = 56, kHandleW = 11;

struct Switch {
  double leverY;
  double positions[3];
  int count;
  const char* labels[3];
  const char* title;
};
constexpr Switch kMode = {28, {288, 303, 318}, 3, {"RMT", "FREQ", "GS/T"}, "MODE"};
constexpr Switch kPower = {63, {290, 308}, 2, {"OFF", "ON"}, "PWR"};

void DrawSwitchSlot(cairo_t* cr, const Switch& s) {
  const double first = s.positions[0] + kHandleAt, last = s.positions[s.count - 1] + kHandleAt;
  const double x = first - kHandleW / 2 - 2, w = last - first + kHandleW + 4;
  CutSlot(cr, x, s.leverY + 2, w, kLeverH - 4, 1.5);
  for (int i = 0; i < s.count; ++i)
    Text(cr, s.labels[i], s.positions[i] + kHandleAt, s.leverY - 4, Legend(3.8));
  Text(cr, s.title, x - 5, s.leverY + kLeverH / 2, Legend(4.2, Align::Right));
}

void DrawFace(cairo_t* cr, int width, int height) {
  DrawPlate(cr, width, height, kDesignW, kDesignH, 0x70A);
  DrawCornerScrews(cr, kDesignW, kDesignH, 7, 25);

  DrawWindow(cr, 20, 11, 224, 50, 2.5);
  DrawSwitchSlot(cr, kMode);
  DrawSwitchSlot(cr, kPower);
  DrawKnobShadow(cr, kTuning.cx, kTuning.cy, kTuning.r);
  Text(cr, "PULL 50K", kTuning.cx, 93, Legend(4.4));

  DrawBadge(cr, 132, 87.5, "ZD70A", "DME");
}

// The slide switch as seen through its slot: a dark track with the handle.
void DrawLever(cairo_t* cr, int width, int height) {
  UseDesignSpace(cr, width, height, kLeverW, kLeverH);
  cairo_rectangle(cr, 0, 0, kLeverW, kLeverH);
  cairo_pattern_t* track = cairo_pattern_create_linear(0, 0, 0, kLeverH);
  cairo_pattern_add_color_stop_rgb(track, 0, 0.02, 0.02, 0.02);
  cairo_pattern_add_color_stop_rgb(track, 1, 0.09, 0.09, 0.10);
  cairo_set_source(cr, track);
  cairo_fill(cr);
  cairo_pattern_destroy(track);

  const double x = kHandleAt - kHandleW / 2, y = 2.5, h = kLeverH - 5;
  DrawKeyShadow(cr, x, y, kHandleW, h, 1.5);
  KeyStyle handle;
  handle.corner = 1.5;
  handle.body = Hex(0x8A8C90);
  DrawKey(cr, x, y, kHandleW, h, handle);
  // Grip ridges across the handle.
  cairo_set_line_width(cr, 0.45);
  for (int i = 0; i < 4; ++i) {
    const double gx = x + 2.8 + i * 1.8;
    cairo_move_to(cr, gx, y + 2.5);
    cairo_line_to(cr, gx, y + h - 2.5);
    SetColor(cr, {0, 0, 0}, 0.45);
    cairo_stroke(cr);
    cairo_move_to(cr, gx + 0.5, y + 2.5);
    cairo_line_to(cr, gx + 0.5, y + h - 2.5);
    SetColor(cr, {1, 1, 1}, 0.3);
    cairo_stroke(cr);
  }
}

void DrawOuterKnob(cairo_t* cr, int width, int) { DrawKnobImage(cr, width, OuterKnob()); }
void DrawInnerKnob(cairo_t* cr, int width, int) { DrawKnobImage(cr, width, InnerKnob()); }

const ImageSpec kImages[] = {
#include "zd70a/images.inc"
};

}  // namespace

const ModuleArt kZd70aArt = {"ZD70A", kImages, std::size(kImages)};

}  // namespace art
