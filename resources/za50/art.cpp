// ZA50 audio panel. The face is drawn in the 512 x 106 design space in which
// the radio places its knob and key images and lights its lamps.
#include <iterator>

#include "artwork.h"
#include "modules.h"
#include "parts.h"

namespace art {
namespace {

constexpr double kDesignW = 512, kDesignH = 106;

constexpr double kKnobX = 55, kKnobY = 63, kKnobR = 25;
// The lens centre is 1.5 units right of the lamps' x, which is half of their 3-unit width.
constexpr double kLampX = 112;  // centre of the radio's 3 x 3 lamps at x 110.5
constexpr struct {
  const char* label;
  double y;
} kLamps[] = {{"HI", 21}, {"LO", 32}, {"T/M", 43}, {"ISO", 58}, {"ALL", 68.5}, {"CRW", 79.5}};
// Left edges of the six key columns. With 38-unit keys the gap after the second column runs from
// 242 to 282.5, and the badge is centred in it at 262.25.
constexpr double kKeyX[] = {155.5, 204, 282.5, 329.5, 377, 424.5};
constexpr double kTopRowY = 18, kBottomRowY = 55, kKeyW = 38, kKeyH = 24;
// Where the radio lights a key's lamp, relative to the key, in design units.
constexpr double kKeyLampX = 30.9, kTopKeyLampY = 10.75, kBottomKeyLampY = 12.25, kKeyLampR = 4;

// The letter goes on after the lens so that it lies on top, and its alpha of 0.55 lets the glass
// show through.
void DrawMarkerLens(cairo_t* cr, double x, const char* letter, Rgb tint) {
  DrawLens(cr, x, 20, 4.2, tint);
  TextStyle t = Legend(4.2);
  t.color = Shade(tint, -0.1);
  t.alpha = 0.55;
  Text(cr, letter, x, 20, t);
}

// DrawPlate comes first because it covers the whole face and is the one call given both the image
// size and the design size. Everything after it is in design units and paints over it.
void DrawFace(cairo_t* cr, int width, int height) {
  DrawPlate(cr, width, height, kDesignW, kDesignH, 0x5050);
  DrawCornerScrews(cr, kDesignW, kDesignH, 7, 50);

  // Marker beacon lamps: outer, middle, inner.
  DrawMarkerLens(cr, 40, "O", Hex(0x3D6BE0));
  DrawMarkerLens(cr, 55, "M", Hex(0xE0A030));
  DrawMarkerLens(cr, 70, "I", Hex(0xE8E8E8));

  DrawKnobShadow(cr, kKnobX, kKnobY, kKnobR);
  // The ticks run from radius 31.5 to 33.3 around the knob, so they end no lower than y 96.3 and
  // stay above the centre of the legend at y 101.
  DrawTicks(cr, kKnobX, kKnobY, kKnobR + 6.5, kKnobR + 8.3, 30, 330, 11, 0.6);
  Text(cr, "PUSH ON", kKnobX, 101, Legend(4.2));

  // Labels are right-aligned to end at x 107.5. The lens reaches left to 109.9, which leaves a gap
  // of 2.4 units whatever the label's length.
  for (const auto& lamp : kLamps) {
    DrawLens(cr, kLampX, lamp.y, 2.1, Hex(0x30C040));
    Text(cr, lamp.label, kLampX - 4.5, lamp.y, Legend(3.8, Align::Right));
  }
  // The two small keys share the selector keys' rows, but their positions are written out here. A
  // change to kTopRowY or kBottomRowY has to be repeated in these two lines.
  DrawKeyShadow(cr, 124, 18, 22, 24, 3);
  DrawKeyShadow(cr, 124, 55, 22, 24, 3);
  for (double x : kKeyX) {
    DrawKeyShadow(cr, x, kTopRowY, kKeyW, kKeyH, 3);
    DrawKeyShadow(cr, x, kBottomRowY, kKeyW, kKeyH, 3);
  }

  DrawBadge(cr, 262.25, 47, "ZA50", "AUDIO", 0.86);
}

// The ridge count is changed on a local copy of the shared style, so the other radios' outer knobs
// keep theirs.
void DrawOuterKnob(cairo_t* cr, int width, int) {
  KnobStyle s = OuterKnob();
  s.ridges = 56;
  DrawKnobImage(cr, width, s);
}

void DrawInnerKnob(cairo_t* cr, int width, int) { DrawKnobImage(cr, width, InnerKnob()); }

// An opaque tab standing out from the outer knob's rim, with a white line.
void DrawOuterPointer(cairo_t* cr, int width, int height) {
  // The rectangle fills the whole image, which makes the tab opaque right to its edges. The
  // gradient runs across the width, from a lighter left side to half brightness on the right.
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_pattern_t* tab = cairo_pattern_create_linear(0, 0, width, 0);
  const Rgb body = palette::kKnob;
  cairo_pattern_add_color_stop_rgb(tab, 0, body.r + 0.12, body.g + 0.12, body.b + 0.12);
  cairo_pattern_add_color_stop_rgb(tab, 0.5, body.r, body.g, body.b);
  cairo_pattern_add_color_stop_rgb(tab, 1, body.r * 0.5, body.g * 0.5, body.b * 0.5);
  cairo_set_source(cr, tab);
  cairo_fill(cr);
  // Cairo's context holds its own reference to the source pattern, so this drops the one the
  // create call returned. Without it each drawing would leak a pattern.
  cairo_pattern_destroy(tab);
  // The line covers 0.36 to 0.64 of the width, so it is centred at any size, while the margin at
  // top and bottom stays at 1.5 units.
  cairo_rectangle(cr, width * 0.36, 1.5, width * 0.28, height - 3);
  SetColor(cr, palette::kLegend);
  cairo_fill(cr);
}

void DrawInnerPointer(cairo_t* cr, int width, int height) {
  DrawPointer(cr, width, height, 0.3, palette::kLegend);
}

void DrawMkrSmallKey(cairo_t* cr, int width, int height) { DrawLegendKeyImage(cr, width, height, "MKR", 12); }
void DrawIcsSmallKey(cairo_t* cr, int width, int height) { DrawLegendKeyImage(cr, width, height, "ICS", 12); }

// A selector key: legend on the left, the lamp's lens on the right.
void DrawSelectorKey(cairo_t* cr, int width, int height, const char* legend, const char* sub, bool topRow) {
  // The key is inset by half a unit on all four sides, so it spans 0.5 to width - 0.5.
  KeyStyle s;
  s.corner = 6;
  DrawKey(cr, 0.5, 0.5, width - 1, height - 1, s);
  // These factors turn design units into image units. A 76 x 48 image gives 2 for both, which puts
  // a top-row lens at 61.8, 21.5 with radius 8. The radius uses sx alone, so the lens stays round
  // even if the two factors differ.
  const double sx = width / kKeyW, sy = height / kKeyH;
  DrawLens(cr, kKeyLampX * sx, (topRow ? kTopKeyLampY : kBottomKeyLampY) * sy, kKeyLampR * sx, Hex(0x30C040));
  const double textX = 13.5 * sx;
  // Text sizes are in image units and do not follow sx and sy, so images of another size need new
  // values here.
  TextStyle t = Legend(15);
  t.condensed = true;
  // A null sub means a one-line key with its legend at mid-height. Otherwise the two lines sit at
  // 0.38 and 0.7 of the height, around the middle.
  if (sub) {
    Text(cr, legend, textX, height * 0.38, t);
    TextStyle small = Legend(9.5);
    small.condensed = true;
    small.color = palette::kSubLegend;
    Text(cr, sub, textX, height * 0.7, small);
  } else {
    Text(cr, legend, textX, height / 2.0, t);
  }
}

// The last argument must match the row the key sits in on the face, because it chooses the lens
// height: 10.75 units down for the top row, 12.25 for the bottom.
void DrawCom1RcvKey(cairo_t* cr, int w, int h) { DrawSelectorKey(cr, w, h, "COM1", "RCV", true); }
void DrawCom1XmtKey(cairo_t* cr, int w, int h) { DrawSelectorKey(cr, w, h, "COM1", "XMT", false); }
void DrawCom2RcvKey(cairo_t* cr, int w, int h) { DrawSelectorKey(cr, w, h, "COM2", "RCV", true); }
void DrawCom2XmtKey(cairo_t* cr, int w, int h) { DrawSelectorKey(cr, w, h, "COM2", "XMT", false); }
void DrawNav1Key(cairo_t* cr, int w, int h) { DrawSelectorKey(cr, w, h, "NAV1", nullptr, true); }
void DrawTelKey(cairo_t* cr, int w, int h) { DrawSelectorKey(cr, w, h, "TEL", nullptr, false); }
void DrawNav2Key(cairo_t* cr, int w, int h) { DrawSelectorKey(cr, w, h, "NAV2", nullptr, true); }
void DrawAuxKey(cairo_t* cr, int w, int h) { DrawSelectorKey(cr, w, h, "AUX", nullptr, false); }
void DrawMkrKey(cairo_t* cr, int w, int h) { DrawSelectorKey(cr, w, h, "MKR", nullptr, true); }
void DrawMuteKey(cairo_t* cr, int w, int h) { DrawSelectorKey(cr, w, h, "MUTE", nullptr, false); }
void DrawAdfKey(cairo_t* cr, int w, int h) { DrawSelectorKey(cr, w, h, "ADF", nullptr, true); }
void DrawSprKey(cairo_t* cr, int w, int h) { DrawSelectorKey(cr, w, h, "SPR", nullptr, false); }

// The included text lands between the braces, so it has to be a list of ImageSpec initialisers and
// can name only functions declared above this point.
const ImageSpec kImages[] = {
#include "za50/images.inc"
};

}  // namespace

// The count is taken from the array itself, so a new entry in images.inc needs no change here.
const ModuleArt kZa50Art = {"ZA50", kImages, std::size(kImages)};

}  // namespace art
