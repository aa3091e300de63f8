// The Cairo painter's caches against the same painter without them: scaled
// image copies, kept text layouts and frames that repeat the last one give
// the pixels the plain painter gives (images within one unit per channel).
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/panel.h"
#include "platform/posix/draw_cairo.h"
#include "platform/posix/draw_cairo_image_cache.h"

namespace {

using draw::RectF;

// Switches the three caches off, so a painter built with it draws everything directly. Each test
// pairs such a painter with a cached one, makes the same calls on both and compares their pixels.
constexpr draw::CairoCaches kNoCaches{false, false, false};

// A painter together with the pixel memory it draws on. The member order matters: the surface
// takes its address from the pixels and the painter takes the surface's, so they must be built in
// that order, and the painter is destroyed first. Keep a Target where it was built, because moving
// it would leave the painter with the old surface's address.
struct Target {
  Target(int w, int h, const draw::CairoCaches& caches)
      : pixels(static_cast<size_t>(w * h)),
        surface{pixels.data(), w, h, w * 4, 0},
        graphics(draw::CreateCairoGraphics(&surface, caches)) {
    // Both painters of a pair get the same quality settings, which leaves the caches as the only
    // difference between them.
    graphics->SetInterpolationMode(draw::kInterpolationModeHighQualityBicubic);
    graphics->SetSmoothingMode(draw::kSmoothingModeAntiAlias);
    graphics->SetTextRenderingHint(draw::kTextRenderingHintAntiAlias);
  }
  std::vector<uint32_t> pixels;
  panel::DrawingSurface surface;
  std::unique_ptr<draw::Graphics> graphics;
};

// Compares byte by byte, so alpha counts like the colours, and returns the worst gap: 0 for
// identical pictures, 255 at most. For example, 0x80 against 0x7E in one channel gives 2. Both
// targets must have the same size, since the loop runs over the first one's pixels.
int LargestDifference(const Target& a, const Target& b) {
  int largest = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    for (int shift = 0; shift < 32; shift += 8) {
      const int d = std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xFF) -
                             static_cast<int>((b.pixels[i] >> shift) & 0xFF));
      largest = d > largest ? d : largest;
    }
  }
  return largest;
}

// Cairo's write callback. It may be called several times for one picture, so each piece goes at
// the end of the vector that was passed as the closure.
cairo_status_t Append(void* out, const unsigned char* data, unsigned int length) {
  static_cast<std::vector<unsigned char>*>(out)->insert(static_cast<std::vector<unsigned char>*>(out)->end(),
                                                        data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// A picture with detail in every pixel, so any resampling difference shows.
std::unique_ptr<draw::Bitmap> Checkerboard(int w, int h) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  // Cairo gives the stride in bytes; the division turns it into a step in 32-bit pixels.
  const int stride = cairo_image_surface_get_stride(s) / 4;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t v = static_cast<uint32_t>((x * 37 + y * 91) & 0xFF);
      // Every third diagonal is half transparent and the rest is opaque. At (1, 0) v is 37, which
      // gives 0xFF25DA25: red and blue 0x25, green 255 - 37 = 0xDA.
      data[y * stride + x] = (x + y) % 3 == 0 ? 0x80400000u | v : 0xFF000000u | v << 16 | (255 - v) << 8 | v;
    }
  }
  // Cairo must be told that the pixels were written behind its back before it uses the surface
  // again.
  cairo_surface_mark_dirty(s);
  std::vector<unsigned char> png;
  cairo_surface_write_to_png_stream(s, Append, &png);
  cairo_surface_destroy(s);
  draw::Status status;
  return draw::Bitmap::FromPng(png.data(), png.size(), &status);
}

// The copies are counted per image, not per painter: every case makes new painters, yet the count
// carries over from case to case. `kept` says whether a case adds a copy. The move by whole pixels
// adds none, because 3.25 + 7 and 2.5 + 4 keep the size and the fractions of the first case, whose
// copy still serves. The rotated and mirrored cases add none either.
TEST(CairoCaches, ScaledCopiesGiveThePixelsOfTheImageDrawnDirectly) {
  auto image = Checkerboard(41, 23);
  ASSERT_NE(image, nullptr);
  auto* pixels = static_cast<cairo_surface_t*>(image->Native());
  struct Case {
    const char* what;
    std::function<void(draw::Graphics&)> transform;
    RectF rect;
    bool kept;
  } cases[] = {
      {"enlarged at a fraction", [](draw::Graphics&) {}, {3.25f, 2.5f, 95.3f, 51.7f}, true},
      {"reduced", [](draw::Graphics&) {}, {10, 7, 16.4f, 9.2f}, true},
      {"through a scale", [](draw::Graphics& g) { g.ScaleTransform(0.93f, 2.06f); }, {4, 3, 60, 20}, true},
      {"moved by whole pixels",
       [](draw::Graphics& g) { g.TranslateTransform(7, 4); },
       {3.25f, 2.5f, 95.3f, 51.7f},
       false},
      {"rotated", [](draw::Graphics& g) { g.RotateTransform(20); }, {30, 5, 40, 30}, false},
      {"mirrored", [](draw::Graphics& g) { g.ScaleTransform(-1, 1); }, {-100, 5, 40, 30}, false},
  };
  int copies = 0;
  for (const Case& c : cases) {
    Target cached(120, 80, draw::CairoCaches{});
    Target plain(120, 80, kNoCaches);
    for (Target* t : {&cached, &plain}) {
      c.transform(*t->graphics);
      // Twice: the second draw takes the kept copy.
      for (int i = 0; i < 2; ++i) EXPECT_EQ(t->graphics->DrawImage(*image, c.rect), draw::Ok) << c.what;
    }
    EXPECT_LE(LargestDifference(cached, plain), 1) << c.what;
    const int now = draw::ScaledImageCopies(pixels);
    // Two draws per case may add one copy at most, so a second draw that made its own copy would
    // fail here.
    EXPECT_EQ(now, copies + (c.kept ? 1 : 0)) << c.what;
    copies = now;
  }
  // Copying rather than blending is drawn directly too.
  Target copying(120, 80, draw::CairoCaches{});
  copying.graphics->SetCompositingMode(1);
  copying.graphics->DrawImage(*image, {1, 1, 50, 20});
  EXPECT_EQ(draw::ScaledImageCopies(pixels), copies);

  // A long run of new sizes keeps a bounded number of copies.
  Target cached(120, 80, draw::CairoCaches{});
  Target plain(120, 80, kNoCaches);
  // Each turn asks for a new width, 30 to 69, and shifts the left edge by a tenth, so earlier
  // copies can't serve. The three copies from the cases above are already there when the loop
  // starts.
  for (int i = 0; i < 40; ++i) {
    const RectF rect{2.0f + 0.1f * static_cast<float>(i), 3, 30.0f + static_cast<float>(i), 40};
    cached.graphics->DrawImage(*image, rect);
    plain.graphics->DrawImage(*image, rect);
    EXPECT_LE(draw::ScaledImageCopies(pixels), 8);
  }
  EXPECT_LE(LargestDifference(cached, plain), 1);
}

// Draws far more different strings than the cache has room for and checks that dropping layouts
// never changes a pixel.
TEST(CairoCaches, TheTextCacheEvictsAndStaysBoundedOverALongRun) {
  draw::FontFamily family("DejaVu Sans");
  ASSERT_TRUE(family.IsAvailable());
  draw::Font small(family, 11);
  draw::Font large(family, 23);
  draw::CairoCaches few;
  // Small enough that the run overflows it almost at once.
  few.textCapacity = 16;
  Target cached(200, 60, few);
  Target plain(200, 60, kNoCaches);
  draw::StringFormat centred;
  centred.SetAlignment(draw::StringAlignment::Center);
  const draw::SolidBrush white(0xFFFFFFFF);
  for (int i = 0; i < 3000; ++i) {
    // A frequency that wanders through a few hundred values, in two fonts.
    const std::wstring text = std::to_wstring(118000 + (i * 7919) % 400);
    // The text repeats every 400 turns and the font choice every 5, so the same text in the same
    // font returns only after 400 draws, long after 16 newer layouts have passed through.
    const draw::Font& font = i % 5 == 0 ? large : small;
    const RectF cell{static_cast<float>(i % 120), static_cast<float>(i % 30), 80, 28};
    for (Target* t : {&cached, &plain}) {
      if (i % 50 == 0) t->graphics->Clear(0);
      ASSERT_EQ(t->graphics->DrawString(text.c_str(), -1, font, cell, centred, white), draw::Ok);
    }
    ASSERT_LE(draw::CairoCacheSizesOf(*cached.graphics).textLayouts, 16u);
    // Comparing all pixels is slow, so it is done after every 250th string, twelve times in all.
    if (i % 250 == 249) {
      cached.graphics->Flush();
      plain.graphics->Flush();
      ASSERT_EQ(LargestDifference(cached, plain), 0) << "after " << i + 1 << " strings";
    }
  }
  // The cache must end full: one that emptied itself or kept nothing would also pass the bound
  // above.
  EXPECT_EQ(draw::CairoCacheSizesOf(*cached.graphics).textLayouts, 16u);
}

// Frames as calls on a painter; each frame begins with its Clear. Transforms
// are no drawing calls of their own: each call keeps the one it is drawn under.
using Frame = std::function<void(draw::Graphics&)>;

// Four drawing calls: the clear, two fills and the lines. The translation isn't counted but
// changes where the second fill lands. The half-transparent fill on half-pixel edges would show if
// a repeat blended it a second time.
void Base(draw::Graphics& g) {
  g.Clear(0);
  g.FillRectangle(draw::SolidBrush(0xFF204060), {2, 2, 30, 20});
  g.TranslateTransform(5, 1);
  g.FillRectangle(draw::SolidBrush(0x80FF0000), {0.5f, 0.5f, 12, 9});
  g.ResetTransform();
  const draw::PointF line[] = {{1, 30}, {38, 24}, {20, 4}};
  g.DrawLines(draw::Pen(0xFFFFFFFF, 1.5f), line, 3);
}

// Runs one sequence of frames through a single pair of painters, so each frame meets whatever the
// cache kept from the one before. The sequence has exact repeats, a change in the middle, longer
// and shorter frames and a changed clear. `calls` is the number of drawing calls in the frame,
// which must equal the number kept after its flush.
TEST(CairoCaches, RepeatedFramesGiveThePixelsOfFramesDrawnInFull) {
  draw::GraphicsPath path;
  path.StartFigure();
  const draw::PointF tri[] = {{10, 10}, {30, 12}, {18, 28}};
  path.AddLines(tri, 3);
  path.CloseFigure();
  struct Step {
    const char* what;
    Frame frame;
    size_t calls;
  } steps[] = {
      {"first", &Base, 4},
      {"repeated", &Base, 4},
      {"repeated again", &Base, 4},
      {"differs in its second fill",
       [](draw::Graphics& g) {
         g.Clear(0);
         g.FillRectangle(draw::SolidBrush(0xFF204060), {2, 2, 30, 20});
         // Base moves by 5 here. The fill that follows has the same arguments as Base's, so only
         // the transform tells the two calls apart.
         g.TranslateTransform(6, 1);
         g.FillRectangle(draw::SolidBrush(0x80FF0000), {0.5f, 0.5f, 12, 9});
         g.ResetTransform();
       },
       3},
      {"back", &Base, 4},
      {"one call longer",
       [&](draw::Graphics& g) {
         Base(g);
         g.FillPath(draw::SolidBrush(0xC000FF00), path);
       },
       5},
      {"the path moved",
       [&](draw::Graphics& g) {
         Base(g);
         // Alters the very path object the previous frame filled. A kept call that only pointed at
         // the path would now see the new shape. The reset also makes the second painter's run
         // build the same path as the first's.
         path.Reset();
         path.StartFigure();
         path.AddLines(tri, 2);
         g.DrawPath(draw::Pen(0xFF00FF00, 0), path);
       },
       5},
      {"shorter", [](draw::Graphics& g) { g.Clear(0); }, 1},
      {"another clear colour",
       [](draw::Graphics& g) {
         // The difference is in the first call, so nothing of the previous frame can be reused.
         g.Clear(0x40102030);
         g.FillRectangle(draw::SolidBrush(0xFF204060), {2, 2, 30, 20});
       },
       2},
      {"back again", &Base, 4},
      {"repeated", &Base, 4},
  };
  // Many short strings and lines: the kept list grows and moves while their
  // copies are compared and drawn again.
  draw::FontFamily family("DejaVu Sans");
  ASSERT_TRUE(family.IsAvailable());
  draw::Font font(family, 9);
  const Frame busy = [&](draw::Graphics& g) {
    Base(g);
    for (int i = 0; i < 40; ++i) {
      // The text lives only for this turn of the loop, so a kept call needs its own copy of it.
      const wchar_t digit[] = {static_cast<wchar_t>(L'0' + i % 10), 0};
      g.DrawString(digit, 1, font, {static_cast<float>(i % 8) * 5, static_cast<float>(i / 8) * 6, 6, 8},
                   draw::StringFormat(), draw::SolidBrush(0xFFFFFFFF));
      const draw::PointF tick[] = {{static_cast<float>(i), 31}, {static_cast<float>(i), 28}};
      g.DrawLines(draw::Pen(0xFF808080, 1), tick, 2);
    }
  };
  // 84 is Base's 4 calls plus 40 strings and 40 ticks. The return to Base then shrinks the list
  // from 84 to 4.
  const Step more[] = {
      {"busy", busy, 84}, {"busy again", busy, 84}, {"and again", busy, 84}, {"base", &Base, 4}};
  Target cached(40, 32, draw::CairoCaches{});
  Target plain(40, 32, kNoCaches);
  std::vector<Step> all(std::begin(steps), std::end(steps));
  all.insert(all.end(), std::begin(more), std::end(more));
  for (const Step& step : all) {
    for (Target* t : {&cached, &plain}) {
      step.frame(*t->graphics);
      EXPECT_EQ(t->graphics->Flush(), draw::Ok);
    }
    EXPECT_EQ(LargestDifference(cached, plain), 0) << step.what;
    const draw::CairoCacheSizes sizes = draw::CairoCacheSizesOf(*cached.graphics);
    EXPECT_EQ(sizes.keptCalls, step.calls) << step.what;
    EXPECT_LE(sizes.snapshots, 3u) << step.what;
  }
  EXPECT_EQ(cached.graphics->GetLastStatus(), draw::Ok);
  // A repeated frame must still count as a flush, even when nothing had to be drawn again.
  EXPECT_EQ(cached.surface.flushCount, plain.surface.flushCount);
}

}  // namespace
