// ZC310A nav/com with CDI. The face is drawn in the 512 x 165 design space in
// which the radio places its knob and button images, so the artwork's
// features sit under them.
#include <iterator>

#include "artwork.h"
#include "modules.h"
#include "parts.h"

namespace art {
namespace {

constexpr double kDesignW = 512, kDesignH = 165;

// The large knobs share y 115.5 and radius 31.5, but the two volume knobs differ in radius by one
// unit. Several legends below use fixed heights for that reason.
constexpr Circle kComKnob = {197.5, 115.5, 31.5};
constexpr Circle kNavKnob = {460.5, 115.5, 31.5};
constexpr Circle kComVolume = {52.5, 125.5, 13.5};
constexpr Circle kNavVolume = {315.5, 125.5, 14.5};
constexpr Circle kChan = {114, 147, 7};
constexpr Circle kMode = {376.5, 146.5, 7};

// The plate is drawn first, as the later calls paint on it in design units. The knob shadows
// precede the legends so that no shadow darkens the text.
void DrawFace(cairo_t* cr, int width, int height) {
  DrawPlate(cr, width, height, kDesignW, kDesignH, 0x310A);
  DrawCornerScrews(cr, kDesignW, kDesignH, 6.5, 20);

  DrawBracket(cr, "COM", 20, 246, 8.2);
  DrawBracket(cr, "NAV", 264, 492, 8.2);
  // The radio paints the display itself inside 11, 17, 490 x 59.
  DrawWindow(cr, 11, 17, 490, 59, 2.5);

  for (const Circle& k : {kComKnob, kNavKnob, kComVolume, kNavVolume, kChan, kMode}) {
    DrawKnobShadow(cr, k.cx, k.cy, k.r);
  }
  DrawVolumeScale(cr, kComVolume);
  DrawVolumeScale(cr, kNavVolume);

  // VOL has a fixed y on both sides. Measured from the rims, the two legends would sit one unit
  // apart, because the knobs' tops are at y 112 and 111.
  Text(cr, "VOL", kComVolume.cx, 101, Legend(5));
  // This point is 12.5 left of and 18 below the COM volume knob's centre, but it is written out,
  // so it must be moved by hand along with the knob.
  Text(cr, "OFF", 40, 143.5, Legend(4.2, Align::Right));
  Text(cr, "PULL SQ", kComVolume.cx, 151.5, Legend(4.4));
  // The legend starts 10 units right of the button's centre, which is 3 units clear of its rim of
  // radius 7.
  Text(cr, "CHAN", kChan.cx + 10, kChan.cy, Legend(5, Align::Left));
  // The knob's lower rim is at y 147, so the legend sits 9.5 units beneath it.
  Text(cr, "PULL 25K", kComKnob.cx, 156.5, Legend(4.4));

  Text(cr, "VOL", kNavVolume.cx, 101, Legend(5));
  Text(cr, "PULL IDENT", kNavVolume.cx, 151.5, Legend(4.4));
  Text(cr, "MODE", kMode.cx + 10, kMode.cy, Legend(5, Align::Left));
  Text(cr, "PULL OBS", kNavKnob.cx, 156.5, Legend(4.4));

  DrawBadge(cr, 265, 114, "ZC310A", "NAV / COM");
}

void DrawOuterKnob(cairo_t* cr, int width, int) { DrawKnobImage(cr, width, OuterKnob()); }
void DrawInnerKnob(cairo_t* cr, int width, int) { DrawKnobImage(cr, width, InnerKnob()); }
void DrawVolumeKnob(cairo_t* cr, int width, int) { DrawKnobImage(cr, width, SmallKnob()); }

// Centre and radius both come from the width, so the image is expected to be square: a width of 20
// gives a circle of radius 10 around 10, 10. The pressed image uses the same geometry, so swapping
// the two does not shift the rim.
void DrawButtonUp(cairo_t* cr, int width, int) {
  DrawRoundKey(cr, width / 2.0, width / 2.0, width / 2.0, false);
}
void DrawButtonDown(cairo_t* cr, int width, int) {
  DrawRoundKey(cr, width / 2.0, width / 2.0, width / 2.0, true);
}

void DrawTransferButton(cairo_t* cr, int width, int height) {
  KeyStyle s;
  s.corner = 7;
  DrawKey(cr, 0.5, 0.5, width - 1, height - 1, s);
  // The arrows are slightly narrower than half the key and centred on it.
  DrawTransferArrows(cr, width / 2.0, height / 2.0, width * 0.46, height * 0.5, palette::kLegend, 2.6);
}

void DrawVolumePointer(cairo_t* cr, int width, int height) {
  DrawPointer(cr, width, height, 0.38, palette::kLegend);
}

const ImageSpec kImages[] = {
#include "zc310a/images.inc"
};

}  // namespace

const ModuleArt kZc310aArt = {"ZC310A", kImages, std::size(kImages)};

}  // namespace art
