// ZC310 nav/com. The face is drawn in the 512 x 168 design space in which the
// radio places its knob and button images.
#include <iterator>

#include "artwork.h"
#include "modules.h"
#include "parts.h"

namespace art {
namespace {

constexpr double kDesignW = 512, kDesignH = 168;

// Centre x, centre y and radius in design units. The shadows and legends below are placed from
// these, so moving a knob here carries most of its surroundings along.
constexpr Circle kComKnob = {190, 119, 29};
constexpr Circle kNavKnob = {447, 119, 29};
constexpr Circle kComVolume = {58, 133, 13};
constexpr Circle kNavVolume = {314, 133, 13};
// Left edges of the two transfer buttons, not centres. Their legends add half the width, which
// puts the first at x 106.5.
constexpr double kTransferX[] = {91.5, 350.5};
constexpr double kTransferY = 85, kTransferW = 30, kTransferH = 18;

// Both legends are offset from the rim rather than the centre. For a volume knob at y 133 with
// radius 13, VOL lands at y 110 and the pull legend at y 158.
void DrawVolumeLegends(cairo_t* cr, const Circle& k, const char* pull) {
  DrawVolumeScale(cr, k);
  Text(cr, "VOL", k.cx, k.cy - k.r - 10, Legend(5));
  Text(cr, pull, k.cx, k.cy + k.r + 12, Legend(4.4));
}

void DrawFace(cairo_t* cr, int width, int height) {
  DrawPlate(cr, width, height, kDesignW, kDesignH, 0x3100);
  DrawCornerScrews(cr, kDesignW, kDesignH, 6.5, 35);

  DrawBracket(cr, "COM", 20, 246, 8.2);
  DrawBracket(cr, "NAV", 268, 492, 8.2);
  // The window ends at y 65, which leaves 20 units before the transfer buttons and 25 before the
  // tops of the large knobs.
  DrawWindow(cr, 11, 17, 490, 48, 2.5);

  for (const Circle& k : {kComKnob, kNavKnob, kComVolume, kNavVolume}) DrawKnobShadow(cr, k.cx, k.cy, k.r);
  for (double x : kTransferX) {
    DrawKeyShadow(cr, x, kTransferY, kTransferW, kTransferH, 3.5);
    // A hex escape takes in all the hex digits that follow it, so the space after the last one
    // must stay or be replaced by something that is no hex digit.
    Text(cr, "USE  \xE2\x87\x84  STBY", x + kTransferW / 2, kTransferY + kTransferH + 6, Legend(3.8));
  }

  DrawVolumeLegends(cr, kComVolume, "PULL TEST");
  // Right-aligned to end at x 45.5, left of the knob and below its centre. The NAV volume knob
  // gets no such legend.
  Text(cr, "OFF", kComVolume.cx - 12.5, kComVolume.cy + 18, Legend(4.2, Align::Right));
  DrawVolumeLegends(cr, kNavVolume, "PULL IDENT");
  Text(cr, "PULL 25K", kComKnob.cx, 158.5, Legend(4.4));
  Text(cr, "PULL RAD", kNavKnob.cx, 158.5, Legend(4.4));

  DrawBadge(cr, 258, 118, "ZC310", "NAV / COM");
}

void DrawOuterKnob(cairo_t* cr, int width, int) { DrawKnobImage(cr, width, OuterKnob()); }

// Only the skirt differs from the shared inner knob style, and the change stays in this local
// copy.
void DrawInnerKnob(cairo_t* cr, int width, int) {
  KnobStyle s = InnerKnob();
  s.skirt = 0.28;
  DrawKnobImage(cr, width, s);
}

// The caps turn with the inner knobs; the index line shows how far.
void DrawCap(cairo_t* cr, int width, bool ring) {
  KnobStyle s;
  s.ridges = 24;
  s.skirt = 0.2;
  s.tooth = 0.04;
  s.indexMark = true;
  s.indexDeg = 180;
  s.capRing = ring;
  DrawKnobImage(cr, width, s);
}

void DrawComCap(cairo_t* cr, int width, int) { DrawCap(cr, width, false); }
void DrawNavCap(cairo_t* cr, int width, int) { DrawCap(cr, width, true); }
void DrawVolumeKnob(cairo_t* cr, int width, int) { DrawKnobImage(cr, width, SmallKnob()); }

void DrawTransferButton(cairo_t* cr, int width, int height) {
  KeyStyle s;
  s.corner = 7;
  DrawKey(cr, 0.5, 0.5, width - 1, height - 1, s);
  // The arrows take half the key's width and height, so they scale with the image. Dividing by 2.0
  // keeps the centre exact for odd sizes.
  DrawTransferArrows(cr, width / 2.0, height / 2.0, width * 0.5, height * 0.5, palette::kLegend, 2.6);
}

void DrawVolumePointer(cairo_t* cr, int width, int height) {
  DrawPointer(cr, width, height, 0.38, palette::kLegend);
}

// This include must stay below the drawing functions, since its entries can refer only to names
// already declared.
const ImageSpec kImages[] = {
#include "zc310/images.inc"
};

}  // namespace

const ModuleArt kZc310Art = {"ZC310", kImages, std::size(kImages)};

}  // namespace art
