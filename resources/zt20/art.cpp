// ZT20 transponder. The face is drawn in the 512 x 133 design space in which
// the radio places its key and knob images.
#include <cmath>
#include <iterator>

#include "artwork.h"
#include "modules.h"
#include "parts.h"

namespace art {
namespace {

constexpr double kDesignW = 512, kDesignH = 133;

constexpr double kKnobX = 460, kKnobY = 67, kKnobR = 18;
// Mode positions as the radio turns its pointer: knob step x 45 + 90 degrees.
constexpr struct {
  const char* label;
  double deg;
} kModes[] = {{"OFF", 90}, {"SBY", 135}, {"ON", 180}, {"ALT", 225}};

constexpr double kDigitKeyX[] = {18, 62, 106, 151, 195, 253, 297, 342};
constexpr double kKeyY = 101, kDigitKeyW = 35, kKeyH = 23;
// The letters each digit key enters in the flight-ID editor.
constexpr const char* kKeyLetters[] = {"ABCD", "EFGH", "IJKL", "MNOP", "QRST", "UVW", "XYZ", "89_"};

void DrawFace(cairo_t* cr, int width, int height) {
  DrawPlate(cr, width, height, kDesignW, kDesignH, 0x2020);
  DrawCornerScrews(cr, kDesignW, kDesignH, 7, 40);

  DrawWindow(cr, 84, 13, 334, 64, 2.5);

  DrawKeyShadow(cr, 17, 17, 47, 19, 3.5);
  DrawKeyShadow(cr, 17, 58, 47, 19, 3.5);
  for (double x : kDigitKeyX) DrawKeyShadow(cr, x, kKeyY, kDigitKeyW, kKeyH, 3);
  DrawKeyShadow(cr, 387, kKeyY, 48, kKeyH, 3);
  DrawKeyShadow(cr, 446, kKeyY, 48, kKeyH, 3);
  for (size_t i = 0; i < std::size(kDigitKeyX); ++i) {
    Text(cr, kKeyLetters[i], kDigitKeyX[i] + kDigitKeyW / 2, kKeyY - 5, KindStyle(4));
  }

  DrawKnobShadow(cr, kKnobX, kKnobY, kKnobR);
  for (const auto& mode : kModes) {
    DrawTicks(cr, kKnobX, kKnobY, kKnobR + 1.8, kKnobR + 3.6, mode.deg, mode.deg, 1, 0.7);
    double x, y;
    // Labels beside the knob sit further out than those above it.
    PointAt(kKnobX, kKnobY, kKnobR + 8.5 + 3 * std::abs(std::sin(mode.deg * M_PI / 180)), mode.deg, &x, &y);
    Text(cr, mode.label, x, y, Legend(4.2));
  }

  // The model name between IDENT and VFR, the maker above the mode knob.
  Text(cr, "ZT20", 40.5, 47, ModelStyle(10));
  Text(cr, "VELORIN", 466, 13, BrandStyle(5));
  Text(cr, "TRANSPONDER", 466, 22, KindStyle(4.2));
}

void DrawIdentKey(cairo_t* cr, int width, int height) { DrawLegendKeyImage(cr, width, height, "IDENT", 16); }
void DrawVfrKey(cairo_t* cr, int width, int height) { DrawLegendKeyImage(cr, width, height, "VFR", 16); }
void DrawEntKey(cairo_t* cr, int width, int height) { DrawLegendKeyImage(cr, width, height, "ENT", 17); }
void DrawFuncKey(cairo_t* cr, int width, int height) { DrawLegendKeyImage(cr, width, height, "FUNC", 17); }

template <int digit>
void DrawDigitKey(cairo_t* cr, int width, int height) {
  const char text[] = {static_cast<char>('0' + digit), '\0'};
  DrawLegendKeyImage(cr, width, height, text, 24);
}

void DrawModeKnob(cairo_t* cr, int width, int) {
  KnobStyle s = SmallKnob();
  s.ridges = 28;
  DrawKnobImage(cr, width, s);
}

void DrawModePointer(cairo_t* cr, int width, int height) {
  DrawPointer(cr, width, height, 0.3, palette::kLegend);
}

constexpr DrawImage DrawKey0 = DrawDigitKey<0>, DrawKey1 = DrawDigitKey<1>, DrawKey2 = DrawDigitKey<2>,
                    DrawKey3 = DrawDigitKey<3>, DrawKey4 = DrawDigitKey<4>, DrawKey5 = DrawDigitKey<5>,
                    DrawKey6 = DrawDigitKey<6>, DrawKey7 = DrawDigitKey<7>;

const ImageSpec kImages[] = {
#include "zt20/images.inc"
};

}  // namespace

const ModuleArt kZt20Art = {"ZT20", kImages, std::size(kImages)};

}  // namespace art
