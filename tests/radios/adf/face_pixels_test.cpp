// The display font where the ADF's faces place it, in pixels: the timer's
// colon between minutes and seconds, the unlit 8s under the lit digits.
#include <gtest/gtest.h>

#include "fonts/font_setup.h"
#include "framework/text.h"
#include "radios/adf/face_layout.h"
#include "tests/radios/segment_pixels.h"

namespace zr40::test {
namespace {

using segmentpixels::Canvas;

class SegmentFontPixels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(fontsetup::UseBundledFonts(), ""); }
  draw::FontFamily family{"LCD714QV155"};
  draw::SolidBrush brush{0xFFFFFFFF};
  framework::StringFormats formats = framework::CreateStringFormats();
};

struct Size {
  const char* name;
  float pixels;
  const FaceLayout& layout;
  int clearColumns;  // between the colon and the digits
};
// The 2D face puts its colon's cell 1.5 units right of where the nav/com
// radios' geometry would (the font serves both): at 28 px the colon may sit
// beside a segment there, never on it.
const Size kSizes[] = {{"virtual cockpit", 58, kVcLayout, 1}, {"2D", 28, k2DLayout, 0}};

TEST_F(SegmentFontPixels, TheTimersColonShowsBetweenMinutesAndSeconds) {
  for (const Size& size : kSizes) {
    SCOPED_TRACE(size.name);
    const draw::Font font(family, size.pixels);
    const FaceLayout& layout = size.layout;
    const int width = static_cast<int>(layout.lowerWindow.x + layout.lowerWindow.width) + 4;
    const int height = static_cast<int>(layout.lowerWindow.y + layout.lowerWindow.height) + 4;
    Canvas digits(width, height);
    digits.Draw([&](draw::Graphics& g) {
      g.DrawString(L"01", 2, font, layout.timerMinutes, formats.trailing, brush);
      g.DrawString(L"24", 2, font, layout.lowerWindow, formats.trailing, brush);  // the seconds
    });
    Canvas colon(width, height);
    colon.Draw(
        [&](draw::Graphics& g) { g.DrawString(L":", 1, font, layout.timerColon, formats.trailing, brush); });
    EXPECT_TRUE(segmentpixels::InAGapBetweenDigits(digits, colon, size.clearColumns));
    // The unlit 8s of the window lie under the seconds.
    Canvas seconds(width, height);
    seconds.Draw([&](draw::Graphics& g) {
      g.DrawString(L"24", 2, font, layout.lowerWindow, formats.trailing, brush);
    });
    Canvas eights(width, height);
    eights.Draw([&](draw::Graphics& g) {
      g.DrawString(L"8888", 4, font, layout.lowerWindow, formats.trailing, brush);
    });
    int outside = 0;
    for (size_t i = 0; i < seconds.pixels.size(); ++i)
      outside += (seconds.pixels[i] >> 24) > (eights.pixels[i] >> 24) + 8;
    EXPECT_EQ(outside, 0);
  }
}

}  // namespace
}  // namespace zr40::test
