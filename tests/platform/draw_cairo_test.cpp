/*
 * Draws through the Cairo painter into plain pixel memory and checks the result by single pixels
 * and by the bounds of everything that has coverage. Transforms are also run on the recording
 * painter, whose computed rectangle is the expected answer. Further tests cover PNG decoding, font
 * lookup and calls that must be refused without harming later ones. The text tests need the DejaVu
 * Sans family installed and stop early without it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "draw_test_support.h"
#include "platform/draw.h"
#include "platform/panel.h"
#include "platform/recording/recording_graphics.h"

namespace {

using draw::Argb;
using draw::RectF;
using draw::StringAlignment;
using testdraw::SameRect;

// Both colours are opaque, so their premultiplied pixels equal the colour values and can be
// compared directly.
constexpr Argb kRed = 0xFFFF0000;
constexpr Argb kWhite = 0xFFFFFFFF;

// Pixel memory, zeroed and so fully transparent at the start, with the surface that describes it.
// The surface holds the address of the pixels, so they are declared first and must not be resized.
struct Surface {
  Surface(int w, int h) : pixels(static_cast<size_t>(w * h)), surface{pixels.data(), w, h, w * 4, 0} {}
  // Takes rows to be exactly `width` pixels apart, as the constructor sets them up, and doesn't
  // check its arguments.
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * surface.width + x)]; }
  // Bounds of the pixels with any coverage; nullopt when all are transparent.
  std::optional<RectF> Ink() const {
    // The start values lie outside the picture on the wrong sides, so the first covered pixel
    // replaces all four; a `right` still at -1 means there was none.
    int left = surface.width, top = surface.height, right = -1, bottom = -1;
    for (int y = 0; y < surface.height; ++y) {
      for (int x = 0; x < surface.width; ++x) {
        if ((At(x, y) >> 24) == 0) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    if (right < 0) return std::nullopt;
    // The bounds include their last pixel, hence the + 1: columns 2 to 4 give a width of 3.
    return RectF{float(left), float(top), float(right - left + 1), float(bottom - top + 1)};
  }
  std::vector<uint32_t> pixels;
  panel::DrawingSurface surface;
};

TEST(CairoGraphics, OnlyOnAUsableSurface) {
  EXPECT_EQ(draw::CreateGraphicsOnDeviceContext(nullptr), nullptr);
  Surface s(8, 8);
  // Each bad surface is a copy with one field spoiled, so a refusal can only come from that field.
  panel::DrawingSurface noPixels = s.surface;
  noPixels.pixels = nullptr;
  panel::DrawingSurface shortRows = s.surface;
  // Eight pixels of four bytes need 32 bytes a row.
  shortRows.stride = 16;
  panel::DrawingSurface empty = s.surface;
  empty.height = 0;
  for (panel::DrawingSurface* bad : {&noPixels, &shortRows, &empty}) {
    EXPECT_EQ(draw::CreateGraphicsOnDeviceContext(bad), nullptr);
  }
  EXPECT_NE(draw::CreateGraphicsOnDeviceContext(&s.surface), nullptr);
}

TEST(CairoGraphics, ClearsFillsAndCountsFlushes) {
  Surface s(16, 8);
  auto g = draw::CreateGraphicsOnDeviceContext(&s.surface);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Clear(0x80FF0000), draw::Ok);
  EXPECT_EQ(s.At(0, 0), 0x80800000u);  // premultiplied
  EXPECT_EQ(g->Clear(0), draw::Ok);    // replaces, does not blend
  EXPECT_EQ(s.At(0, 0), 0u);
  EXPECT_EQ(g->FillRectangle(draw::SolidBrush(kRed), {2, 1, 3, 2}), draw::Ok);
  EXPECT_EQ(g->Flush(), draw::Ok);
  // The acquire load keeps the pixel reads below from being moved ahead of reading the count.
  EXPECT_EQ(__atomic_load_n(&s.surface.flushCount, __ATOMIC_ACQUIRE), 1u);
  EXPECT_EQ(s.At(2, 1), kRed);
  // The rectangle covers columns 2 to 4 and rows 1 to 2, so this is its last pixel.
  EXPECT_EQ(s.At(4, 2), kRed);
  EXPECT_TRUE(SameRect(s.Ink(), {2, 1, 3, 2}));
  g->Flush();
  EXPECT_EQ(__atomic_load_n(&s.surface.flushCount, __ATOMIC_ACQUIRE), 2u);
}

// The same calls on the Cairo painter and the recording painter: the ink
// lands where the recording says the rectangle went.
TEST(CairoGraphics, TransformsPrependLikeTheRecording) {
  struct Case {
    const char* name;
    std::function<void(draw::Graphics&)> transform;
    RectF rect;
  } cases[] = {
      {"translate", [](draw::Graphics& g) { g.TranslateTransform(10, 5); }, {0, 0, 4, 3}},
      {"scale", [](draw::Graphics& g) { g.ScaleTransform(2, 3); }, {1, 1, 4, 2}},
      {"rotate quarter",
       [](draw::Graphics& g) {
         // With y pointing down, a quarter turn sends (x, y) to (-y, x). The 6 by 2 rectangle
         // becomes 2 wide and 6 high, and the move puts it at columns 18 to 19 and rows 4 to 9.
         g.TranslateTransform(20, 4);
         g.RotateTransform(90);
       },
       {0, 0, 6, 2}},
      {"translate then scale",
       [](draw::Graphics& g) {
         // The rectangle {1, 1, 3, 3} is doubled to {2, 2, 6, 6} and then moved to {10, 4, 6, 6}.
         // In the other order its left edge would be (1 + 8) * 2 = 18.
         g.TranslateTransform(8, 2);  // applies last
         g.ScaleTransform(2, 2);      // applies first
       },
       {1, 1, 3, 3}},
      {"reset",
       [](draw::Graphics& g) {
         g.TranslateTransform(9, 9);
         g.ResetTransform();
       },
       {3, 3, 2, 2}},
  };
  for (const Case& c : cases) {
    Surface s(40, 24);
    auto cairo = draw::CreateGraphicsOnDeviceContext(&s.surface);
    draw::RecordingGraphics recording;
    // One loop feeds both painters, so they can't be given different calls.
    for (draw::Graphics* g : {cairo.get(), static_cast<draw::Graphics*>(&recording)}) {
      c.transform(*g);
      g->FillRectangle(draw::SolidBrush(kRed), c.rect);
    }
    const auto fills = draw::OpsOfKind(recording.Ops(), draw::OpKind::FillRectangle);
    // Stops the test before fills[0] is read from an empty list.
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_TRUE(SameRect(s.Ink(), fills[0].DeviceRect())) << c.name;
  }
}

// Checks where the ink lands rather than exact glyph pixels, with some slack for the shapes of the
// digits. Near and Far are judged by the gap to their own side, Center by the middle of the ink.
TEST(CairoGraphics, StringsAlignInTheirLayoutAndClip) {
  draw::FontFamily family("DejaVu Sans");
  ASSERT_TRUE(family.IsAvailable());
  draw::Font font(family, 20);
  const RectF layout{10, 4, 100, 30};
  struct Case {
    StringAlignment alignment;
    // Used by Center alone: 10 + 100 / 2 = 60.
    float expectedCentre;
  } cases[] = {{StringAlignment::Near, 0}, {StringAlignment::Center, 60}, {StringAlignment::Far, 0}};
  for (const Case& c : cases) {
    Surface s(120, 40);
    auto g = draw::CreateGraphicsOnDeviceContext(&s.surface);
    draw::StringFormat format;
    format.SetAlignment(c.alignment);
    ASSERT_EQ(g->DrawString(L"88", -1, font, layout, format, draw::SolidBrush(kWhite)), draw::Ok);
    const auto ink = s.Ink();
    ASSERT_TRUE(ink.has_value());
    // Top-aligned: the digits' ink starts within a few pixels of the top.
    EXPECT_GE(ink->y, layout.y);
    EXPECT_LT(ink->y, layout.y + 8);
    // Wide enough that both digits must have been drawn.
    EXPECT_GT(ink->width, 15);
    // GDI+ keeps a sixth of the em clear at the near and far sides; the
    // digits' own side bearings add a pixel or two.
    const float padding = font.GetSize() / 6;
    switch (c.alignment) {
      case StringAlignment::Near:
        EXPECT_GE(ink->x - layout.x, padding);
        EXPECT_LT(ink->x - layout.x, padding + 4);
        break;
      case StringAlignment::Center:
        EXPECT_NEAR(ink->x + ink->width / 2, c.expectedCentre, 2);
        break;
      case StringAlignment::Far:
        // The same gap as for Near, measured from the right edge of the ink to the right edge of
        // the layout.
        EXPECT_GE(layout.x + layout.width - (ink->x + ink->width), padding);
        EXPECT_LT(layout.x + layout.width - (ink->x + ink->width), padding + 4);
        break;
    }
  }
  // A long text stays inside its layout rectangle.
  Surface s(120, 40);
  auto g = draw::CreateGraphicsOnDeviceContext(&s.surface);
  const RectF cell{20, 10, 30, 12};
  // Far too long for a cell 30 pixels wide, so whatever doesn't fit must be cut off on every side.
  g->DrawString(L"118.00 MHz standby", -1, font, cell, draw::StringFormat(), draw::SolidBrush(kWhite));
  const auto ink = s.Ink();
  ASSERT_TRUE(ink.has_value());
  EXPECT_GE(ink->x, cell.x);
  EXPECT_GE(ink->y, cell.y);
  EXPECT_LE(ink->x + ink->width, cell.x + cell.width);
  EXPECT_LE(ink->y + ink->height, cell.y + cell.height);
}

TEST(CairoGraphics, ImagesScaleIntoTheirRectangle) {
  const auto png = testdraw::MakePng(2, 2, 0xFF00FF00);
  draw::Status status;
  auto bitmap = draw::Bitmap::FromPng(png.data(), png.size(), &status);
  ASSERT_NE(bitmap, nullptr);
  Surface s(32, 32);
  auto g = draw::CreateGraphicsOnDeviceContext(&s.surface);
  g->SetInterpolationMode(draw::kInterpolationModeHighQualityBicubic);
  // Two by two pixels stretched to 8 by 12, so most of the result is interpolated.
  EXPECT_EQ(g->DrawImage(*bitmap, {10, 6, 8, 12}), draw::Ok);
  EXPECT_TRUE(SameRect(s.Ink(), {10, 6, 8, 12}));
  // Smooth scaling could mix in transparency from beyond the image's border. The two corners
  // tested are the first and last pixels of the rectangle: 10 + 8 - 1 and 6 + 12 - 1 are both 17.
  EXPECT_EQ(s.At(10, 6), 0xFF00FF00u);  // edges stay solid
  EXPECT_EQ(s.At(17, 17), 0xFF00FF00u);
}

TEST(CairoGraphics, LinesAndPaths) {
  Surface s(40, 40);
  auto g = draw::CreateGraphicsOnDeviceContext(&s.surface);
  // At y 5.5 a pen of width 3 covers 4 to 7, exactly rows 4, 5 and 6 with no half-covered row. The
  // ink's width of 28 also shows that the ends add nothing beyond the end points.
  const draw::PointF line[] = {{2, 5.5f}, {30, 5.5f}};
  EXPECT_EQ(g->DrawLines(draw::Pen(kRed, 3), line, 2), draw::Ok);
  EXPECT_TRUE(SameRect(s.Ink(), {2, 4, 28, 3}));

  draw::GraphicsPath square;
  square.AddLine({10, 10}, {30, 10});
  square.AddLine({30, 10}, {30, 30});
  square.AddLine({30, 30}, {10, 30});
  // Only three sides were added; closing the figure supplies the fourth, from (10, 30) back to
  // (10, 10).
  square.CloseFigure();
  g->Clear(0);
  EXPECT_EQ(g->DrawPath(draw::Pen(kRed, 2), square), draw::Ok);
  // The pen reaches one unit to each side of the path, from 9 to 11, so row 10 is fully covered.
  EXPECT_EQ(s.At(20, 10) >> 24, 0xFFu);
  EXPECT_EQ(s.At(10, 20) >> 24, 0xFFu);  // the closing side
  EXPECT_EQ(s.At(20, 20), 0u);
  g->Clear(0);
  EXPECT_EQ(g->FillPath(draw::SolidBrush(kRed), square), draw::Ok);
  EXPECT_EQ(s.At(20, 20), kRed);
  EXPECT_TRUE(SameRect(s.Ink(), {10, 10, 20, 20}));
}

TEST(CairoGraphics, RejectedCallsLeaveThePainterWorking) {
  Surface s(16, 16);
  auto g = draw::CreateGraphicsOnDeviceContext(&s.surface);
  const draw::PointF one[] = {{1, 1}};
  draw::FontFamily missing("No Such Family 42");
  draw::Font noFont(missing, 12);
  // A zero scale would flatten the plane and leave a transform that can't be inverted.
  EXPECT_EQ(g->ScaleTransform(0, 1), draw::InvalidParameter);
  // A single point makes no line.
  EXPECT_EQ(g->DrawLines(draw::Pen(kRed, 1), one, 1), draw::InvalidParameter);
  EXPECT_EQ(g->DrawString(L"1", 1, noFont, {0, 0, 10, 10}, draw::StringFormat(), draw::SolidBrush(kRed)),
            draw::InvalidParameter);
  EXPECT_EQ(g->SetSmoothingMode(9), draw::InvalidParameter);
  EXPECT_EQ(g->GetLastStatus(), draw::InvalidParameter);
  EXPECT_EQ(g->FillRectangle(draw::SolidBrush(kRed), {0, 0, 2, 2}), draw::Ok);
  // Ink exactly at the untransformed place shows that the refused scale left the transform alone.
  EXPECT_TRUE(SameRect(s.Ink(), {0, 0, 2, 2}));
}

TEST(Bitmap, DecodesPngAndRejectsOtherBytes) {
  const auto png = testdraw::MakePng(3, 2, 0xFF336699);
  draw::Status status = draw::GenericError;
  auto bitmap = draw::Bitmap::FromPng(png.data(), png.size(), &status);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(status, draw::Ok);
  EXPECT_EQ(bitmap->GetWidth(), 3);
  EXPECT_EQ(bitmap->GetHeight(), 2);
  EXPECT_NE(bitmap->Native(), nullptr);

  std::vector<unsigned char> huge = png;
  const unsigned char big[4] = {0x00, 0x01, 0x00, 0x00};  // 65536 x 65536
  // In a PNG the width is at byte 16 and the height at byte 20, after the 8-byte signature and the
  // header chunk's length and type. The chunk's checksum isn't updated, so the OutOfMemory
  // expected below means the size is judged before a bad checksum is reported.
  std::memcpy(huge.data() + 16, big, 4);
  std::memcpy(huge.data() + 20, big, 4);
  const std::string garbage = "GIF89a this is not a PNG at all, not even close";
  struct Case {
    const char* name;
    const void* bytes;
    size_t size;
    draw::Status expected;
  } cases[] = {
      {"garbage", garbage.data(), garbage.size(), draw::UnknownImageFormat},
      {"truncated", png.data(), 40, draw::UnknownImageFormat},
      {"signature only", png.data(), 8, draw::UnknownImageFormat},
      {"no bytes", nullptr, 10, draw::InvalidParameter},
      {"empty", png.data(), 0, draw::InvalidParameter},
      {"too large", huge.data(), huge.size(), draw::OutOfMemory},
  };
  for (const Case& c : cases) {
    // Starts from Ok so that a call which never sets the status can't pass on the previous case's
    // value.
    status = draw::Ok;
    EXPECT_EQ(draw::Bitmap::FromPng(c.bytes, c.size, &status), nullptr) << c.name;
    EXPECT_EQ(status, c.expected) << c.name;
  }
}

TEST(Fonts, FamiliesByInstalledNameIgnoringCase) {
  draw::FontFamily dejavu("dejavu sans");
  ASSERT_TRUE(dejavu.IsAvailable()) << "fonts-dejavu-core is part of the bootstrap";
  // The name comes back in its installed spelling, not as it was asked for.
  EXPECT_STREQ(static_cast<const char*>(dejavu.Native()), "DejaVu Sans");
  EXPECT_EQ(draw::FontFamily("").GetLastStatus(), draw::FontFamilyNotFound);

  const auto sans = draw::FontFamily::GenericSansSerif();
  ASSERT_NE(sans, nullptr);
  EXPECT_TRUE(sans->IsAvailable());
  EXPECT_EQ(sans->Name(), "sans-serif");
  draw::Font font(*sans, 58);
  EXPECT_TRUE(font.IsAvailable());
  EXPECT_EQ(font.FamilyName(), "sans-serif");
  EXPECT_EQ(font.GetSize(), 58);
  // A usable family isn't enough; a size of zero is refused as well.
  EXPECT_EQ(draw::Font(*sans, 0).GetLastStatus(), draw::InvalidParameter);
}

TEST(Fonts, MissingFamilyGivesNoFont) {
  draw::FontFamily lcd("LCD714QV155");
  // With the font installed there is no failure to observe, so the test is skipped.
  if (lcd.IsAvailable()) GTEST_SKIP() << "LCD714QV155 is installed here";
  EXPECT_EQ(lcd.GetLastStatus(), draw::FontFamilyNotFound);
  // Making a font from a missing family must not crash. The font takes over the family's status,
  // has no native object and still reports the size it was asked for.
  draw::Font lcdFont(lcd, 58);
  EXPECT_FALSE(lcdFont.IsAvailable());
  EXPECT_EQ(lcdFont.Native(), nullptr);
  EXPECT_EQ(lcdFont.GetLastStatus(), draw::FontFamilyNotFound);
  EXPECT_EQ(lcdFont.GetSize(), 58);
}

}  // namespace
