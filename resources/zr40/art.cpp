// ZR40 ADF receiver. The face is drawn in the 512 x 104.5 design space in
// which the radio places its knob and button images.
#include <iterator>

#include "artwork.h"
#include "modules.h"
#include "parts.h"

namespace art {
namespace {

// The catalogue's Size holds whole numbers, so its row for this radio gives the height as 105
// instead of 104.5.
constexpr double kDesignW = 512, kDesignH = 104.5;

constexpr Circle kTuning = {463, 55.5, 32.5};
constexpr Circle kVolume = {378, 71.5, 13.5};
// Left edges, 49 units apart. With 33-unit buttons that leaves gaps of 16, and the row ends at x
// 318, just inside the window's right edge at 323.
constexpr double kButtonX[] = {89, 138, 187, 236, 285};
constexpr double kButtonY = 76, kButtonW = 33, kButtonH = 18;

// The plate has to come first, since it would cover anything drawn before it. Shadows follow, then
// the text that must stay readable on top.
void DrawFace(cairo_t* cr, int width, int height) {
  DrawPlate(cr, width, height, kDesignW, kDesignH, 0x4040);
  DrawCornerScrews(cr, kDesignW, kDesignH, 7, 15);

  DrawWindow(cr, 25, 12, 298, 40, 2.5);

  DrawKnobShadow(cr, kTuning.cx, kTuning.cy, kTuning.r);
  DrawKnobShadow(cr, kVolume.cx, kVolume.cy, kVolume.r);
  for (double x : kButtonX) DrawKeyShadow(cr, x, kButtonY, kButtonW, kButtonH, 3);

  DrawVolumeScale(cr, kVolume);
  // The height is 10 units above the knob's upper rim at y 58. It is a plain number, unlike the
  // OFF legend, which follows kVolume.
  Text(cr, "VOL", kVolume.cx, 48, Legend(5));
  Text(cr, "OFF", kVolume.cx - 12.5, kVolume.cy + 18, Legend(4.2, Align::Right));
  // This fits between the knob's lower rim at y 88 and the face's edge at 104.5.
  Text(cr, "PULL FINE", kTuning.cx, 96.5, Legend(4.4));

  DrawBadge(cr, 48, 81, "ZR40", "ADF");
}

// All five buttons use size 14 so that their legends match, and a change has to suit the longest,
// SET/RST.
void DrawAdfButton(cairo_t* cr, int width, int height) { DrawLegendKeyImage(cr, width, height, "ADF", 14); }
void DrawBfoButton(cairo_t* cr, int width, int height) { DrawLegendKeyImage(cr, width, height, "BFO", 14); }
void DrawFltEtButton(cairo_t* cr, int width, int height) {
  DrawLegendKeyImage(cr, width, height, "FLT/ET", 14);
}
void DrawFrqButton(cairo_t* cr, int width, int height) { DrawLegendKeyImage(cr, width, height, "FRQ", 14); }
void DrawSetRstButton(cairo_t* cr, int width, int height) {
  DrawLegendKeyImage(cr, width, height, "SET/RST", 14);
}

void DrawOuterKnob(cairo_t* cr, int width, int) { DrawKnobImage(cr, width, OuterKnob()); }
void DrawInnerKnob(cairo_t* cr, int width, int) { DrawKnobImage(cr, width, InnerKnob()); }
void DrawVolumeKnob(cairo_t* cr, int width, int) { DrawKnobImage(cr, width, SmallKnob()); }

void DrawVolumePointer(cairo_t* cr, int width, int height) {
  DrawPointer(cr, width, height, 0.38, palette::kLegend);
}

// The entries are pasted in as array initialisers, so images.inc cannot be compiled by itself.
const ImageSpec kImages[] = {
#include "zr40/images.inc"
};

}  // namespace

const ModuleArt kZr40Art = {"ZR40", kImages, std::size(kImages)};

}  // namespace art
