// The display font where the faces place it, in pixels: digits that fill
// their cells, the point and the colon in the gaps between digits, and the
// scale marks where the display's geometry puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "fonts/font_setup.h"
#include "framework/text.h"
#include "radios/navcom_cdi/face_layout.h"
#include "radios/navcom_common/segment_text.h"
#include "tests/radios/navcom_cdi/radio_fixture.h"
#include "tests/radios/segment_pixels.h"

namespace zc310a::test {
namespace {

using segmentpixels::Canvas;
using segmentpixels::InAGapBetweenDigits;
using segmentpixels::InkBox;
using segmentpixels::InkOf;

constexpr draw::Argb kWhite = 0xFFFFFFFF;

struct SegmentSize {
  const char* name;
  float pixels;
  const navcom::CellLayout& cells;
  const FaceLayout& layout;
};
const SegmentSize kSizes[] = {{"virtual cockpit", 58, navcom::kVcCells, kVcLayout},
                              {"2D", 28, navcom::k2DCells, k2DLayout}};

class SegmentFontPixels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(fontsetup::UseBundledFonts(), ""); }
  draw::FontFamily family{"LCD714QV155"};
  draw::SolidBrush brush{kWhite};
  framework::StringFormats formats = framework::CreateStringFormats();
};

TEST_F(SegmentFontPixels, EightLightsEverySegmentZoneOfItsCellAndCoversEveryOtherCharacter) {
  ASSERT_TRUE(family.IsAvailable());
  for (const SegmentSize& size : kSizes) {
    SCOPED_TRACE(size.name);
    const draw::Font font(family, size.pixels);
    const draw::RectF cell{4, 4, size.cells.width, size.cells.height};
    const auto drawn = [&](const wchar_t* text) {
      Canvas canvas(static_cast<int>(cell.width) + 8, static_cast<int>(cell.height) + 8);
      canvas.Draw([&](draw::Graphics& g) { g.DrawString(text, 1, font, cell, formats.leading, brush); });
      return canvas;
    };
    const Canvas eight = drawn(L"8");
    const InkBox ink = InkOf(eight);
    ASSERT_GE(ink.right, 0);
    // Inside the cell, filling most of its height and its pitch.
    EXPECT_GE(ink.left, cell.x);
    EXPECT_GE(ink.top, cell.y);
    EXPECT_LT(ink.right, cell.x + cell.width);
    EXPECT_LT(ink.bottom, cell.y + cell.height);
    EXPECT_GT(ink.bottom - ink.top, 0.6f * cell.height);
    EXPECT_GT(ink.right - ink.left, 0.5f * size.cells.pitch);
    // Seven zones lit (three rows, four half columns), the two counters dark.
    const auto at = [&](double fx, double fy) {
      const int x = ink.left + static_cast<int>(std::lround(fx * (ink.right - ink.left)));
      const int y = ink.top + static_cast<int>(std::lround(fy * (ink.bottom - ink.top)));
      int most = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) most = std::max(most, eight.Alpha(x + dx, y + dy));
      return most;
    };
    const double zones[7][2] = {{0.5, 0.02},  {0.02, 0.27}, {0.98, 0.27}, {0.5, 0.5},
                                {0.02, 0.73}, {0.98, 0.73}, {0.5, 0.98}};
    for (const auto& zone : zones) EXPECT_GT(at(zone[0], zone[1]), 160) << zone[0] << ", " << zone[1];
    EXPECT_EQ(at(0.5, 0.27), 0);
    EXPECT_EQ(at(0.5, 0.73), 0);
    // An unlit 8 lies under every character the field can light.
    for (const wchar_t* text :
         {L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"9", L"L", L"O", L"C", L"F", L"A", L"G"}) {
      const Canvas other = drawn(text);
      int outside = 0;
      for (size_t i = 0; i < other.pixels.size(); ++i)
        outside += (other.pixels[i] >> 24) > (eight.pixels[i] >> 24) + 8;
      EXPECT_EQ(outside, 0) << static_cast<char>(text[0]);
    }
  }
}

TEST_F(SegmentFontPixels, ThePointOfAFrequencyShowsBetweenTheThirdAndFourthDigit) {
  for (const SegmentSize& size : kSizes) {
    SCOPED_TRACE(size.name);
    const draw::Font font(family, size.pixels);
    const navcom::CellStyle style{size.cells, font, formats.leading, formats.centred, brush};
    const float x0 = size.layout.fields.comActive.x + 4;
    const float y = size.layout.fields.comActive.y;
    const auto drawn = [&](const wchar_t* text) {
      Canvas canvas(static_cast<int>(x0 + 6 * size.cells.pitch + size.cells.width),
                    2 * static_cast<int>(y + size.cells.height));
      canvas.Draw([&](draw::Graphics& g) { navcom::DrawCells(g, text, x0, y, style); });
      return canvas;
    };
    const Canvas digits = drawn(L"12485");  // the digits of 124.85 in their cells
    const Canvas point = drawn(L".");
    EXPECT_TRUE(InAGapBetweenDigits(digits, point));
    const InkBox ink = InkOf(point);
    const float gap = x0 + 3 * size.cells.pitch;  // where the fourth cell begins
    EXPECT_GT(ink.left, gap - size.cells.pitch / 2);
    EXPECT_LT(ink.right, gap + size.cells.pitch / 2);
    // With the digits and point together, nothing moved.
    const Canvas frequency = drawn(L"124.85");
    for (size_t i = 0; i < frequency.pixels.size(); ++i) {
      const uint32_t both = std::max(digits.pixels[i] >> 24, point.pixels[i] >> 24);
      ASSERT_EQ(frequency.pixels[i] >> 24, both) << "pixel " << i;
    }
  }
}

TEST_F(SegmentFontPixels, TheTimersColonShowsBetweenMinutesAndSeconds) {
  for (const SegmentSize& size : kSizes) {
    SCOPED_TRACE(size.name);
    const draw::Font font(family, size.pixels);
    const FaceLayout& layout = size.layout;
    const int width = static_cast<int>(layout.timerSeconds.x + layout.timerSeconds.width) + 4;
    const int height = static_cast<int>(layout.timerSeconds.y + layout.timerSeconds.height) + 4;
    Canvas digits(width, height);
    digits.Draw([&](draw::Graphics& g) {
      g.DrawString(L"01", 2, font, layout.timerMinutes, formats.trailing, brush);
      g.DrawString(L"14", 2, font, layout.timerSeconds, formats.trailing, brush);
    });
    Canvas colon(width, height);
    colon.Draw(
        [&](draw::Graphics& g) { g.DrawString(L":", 1, font, layout.timerColon, formats.trailing, brush); });
    EXPECT_TRUE(InAGapBetweenDigits(digits, colon));
    const InkBox ink = InkOf(colon);
    EXPECT_GT(ink.bottom - ink.top, 0.3f * size.pixels);  // two dots, not one
  }
}

TEST_F(SegmentFontPixels, TheLastDigitsOfAnAngleStayClearOfTheAnnunciatorsBesideThem) {
  const draw::FontFamily arial("Arial");
  ASSERT_TRUE(arial.IsAvailable());
  for (const SegmentSize& size : kSizes) {
    SCOPED_TRACE(size.name);
    const draw::Font font(family, size.pixels);
    const draw::Font label(arial, size.pixels == 58 ? 19 : 9);
    const FaceLayout& layout = size.layout;
    const int width = static_cast<int>(layout.to.x + layout.to.width) + 4;
    const int height = static_cast<int>(layout.et.y + layout.et.height) + 4;
    Canvas digits(width, height);
    digits.Draw([&](draw::Graphics& g) {
      g.DrawString(L"88", 2, font, layout.angle.rest, formats.trailing, brush);  // every segment
    });
    Canvas annunciators(width, height);
    annunciators.Draw([&](draw::Graphics& g) {
      g.DrawString(L"TO", 2, label, layout.to, formats.centred, brush);
      g.DrawString(L"FR", 2, label, layout.fr, formats.centred, brush);
    });
    const InkBox ink = InkOf(digits);
    const InkBox labels = InkOf(annunciators);
    ASSERT_GE(ink.right, 0);
    ASSERT_GE(labels.right, 0);
    EXPECT_LT(ink.right + 1, labels.left);  // a clear column between
  }
}

TEST_F(SegmentFontPixels, TheBarAndTheChannelDigitsStayInsideThe2DDisplayWindow) {
  const draw::Font font(family, 28);
  const FaceLayout& layout = k2DLayout;
  constexpr int kWindowBottom = 17 + 59;  // the display window: 11, 17, 490 x 59
  Canvas canvas(512, 165);
  canvas.Draw([&](draw::Graphics& g) {
    const navcom::CellStyle style{*layout.fonts.cells, font, formats.leading, formats.centred, brush};
    navcom::DrawCells(g, L"88", layout.channel.x, layout.channel.y, style);
    for (float x : layout.barX) {
      g.DrawString(L"|", 1, font, {x, layout.barY, layout.barWidth, layout.barHeight}, formats.leading,
                   brush);
    }
  });
  const InkBox ink = InkOf(canvas);
  ASSERT_GE(ink.right, 0);
  EXPECT_GE(ink.top, layout.channel.y);
  EXPECT_LT(ink.bottom, kWindowBottom);
}

// The deviation scale of page 1: the virtual cockpit lights its marks as
// drawn hexagons over the unlit "#####" of the font; the 2D face lights them
// with the font's "–~~~~" and "~~~~-".
class ScalePixels : public RadioTest {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(fontsetup::UseBundledFonts(), ""); }

  ScalePixels() {
    panel.surfaceWidth = 512;  // the design size: one surface pixel per unit
    panel.surfaceHeight = 165;
    FaceState& on = panel.face;
    on.radio.radioPowered = true;
    on.controls.comVolume = 50;
    on.controls.navVolume = 50;
    on.radio.navPage = kCdiPage;
    on.radio.blinkPhase = 0.7;
    on.nav.hasNav = true;
    on.nav.obs = 90;
  }

  // Where ink of row y starts, left to right, in the columns [from, to):
  // red above `red`.
  static std::vector<int> MarkStarts(const Canvas& canvas, int y, int from, int to, int red) {
    std::vector<int> starts;
    bool inMark = false;
    for (int x = from; x < to; ++x) {
      const bool lit = canvas.Red(x, y) > red;
      if (lit && !inMark) starts.push_back(x);
      inMark = lit;
    }
    return starts;
  }
  // The row of rows y0..y1 with the most marks in it.
  static std::vector<int> MarksOfBusiestRow(const Canvas& canvas, int y0, int y1, int from, int to, int red) {
    std::vector<int> best;
    for (int y = y0; y <= y1; ++y) {
      std::vector<int> starts = MarkStarts(canvas, y, from, to, red);
      if (starts.size() > best.size()) best = std::move(starts);
    }
    return best;
  }

  ZC310A vc{*state};
  ZC310A2D panel{*state};
};

constexpr float kLeftMarks[] = {33, 58, 71, 95, 108, 133, 146, 170, 183};
constexpr float kRightMarks[] = {265, 278, 303, 316, 340, 353, 377, 391, 415};

TEST_F(ScalePixels, TheUnlitScaleOfTheVirtualCockpitLiesUnderItsLitMarks) {
  Canvas canvas(512, 256);
  canvas.Draw([&](draw::Graphics& g) { DrawVC(vc, g); });  // radio off: the unlit layer
  // Left of the chevrons between the halves, and right of them.
  std::vector<int> starts = MarkStarts(canvas, 213, 0, 210, 0);
  const std::vector<int> right = MarkStarts(canvas, 213, 250, 512, 0);
  starts.insert(starts.end(), right.begin(), right.end());
  for (const float* half : {kLeftMarks, kRightMarks}) {
    for (int i = 0; i < 9; ++i) {
      const float mark = half[i];
      const bool found =
          std::any_of(starts.begin(), starts.end(), [&](int x) { return std::abs(x - mark) <= 1; });
      EXPECT_TRUE(found) << "no unlit mark starts at x = " << mark;
    }
  }
  EXPECT_EQ(starts.size(), 20u);  // one more unlit mark at each outer end
}

TEST_F(ScalePixels, The2DFaceLightsItsMarksAtTheScalesPositions) {
  Canvas canvas(512, 165);
  canvas.Draw([&](draw::Graphics& g) { Draw2D(panel, g); });
  // The virtual cockpit's positions at 28 px instead of 58, from where each
  // face starts the scale's string (its x plus a sixth of the em). Those are
  // whole numbers on an uneven pitch, the font's marks are evenly spaced:
  // half a pixel of that and half a pixel of glyph placement.
  const float scale = 512 * 0.00195f;  // the 2D face's x scale on this surface
  const auto expected = [&](float vcX, float vcStart, float panelStart) {
    return (panelStart + 28.0f / 6 + (vcX - vcStart - 58.0f / 6) * 28 / 58) * scale;
  };
  // Right of the lit divider at 255..257; the display window ends at 76.
  const std::vector<int> starts = MarksOfBusiestRow(canvas, 50, 75, 258, 470, 100);
  ASSERT_EQ(starts.size(), 18u);
  for (int i = 0; i < 9; ++i) {
    EXPECT_NEAR(starts[static_cast<size_t>(i)], expected(kLeftMarks[i], 5, 256), 1.5) << "left " << i;
    EXPECT_NEAR(starts[static_cast<size_t>(9 + i)], expected(kRightMarks[i], 250, 369), 1.5) << "right " << i;
  }
}

}  // namespace
}  // namespace zc310a::test
