/*
 * Draws the same picture on two threads at once and checks that both results are complete and
 * equal. Each gauge owns its pixels, surface and graphics, while the font and the bitmap are
 * shared by reference, so these must outlive both threads. The pixels are compared only after both
 * threads have been waited for.
 */
#include <gtest/gtest.h>

#include <vector>

#include "draw_test_support.h"
#include "platform/draw.h"
#include "platform/os.h"
#include "platform/panel.h"

namespace {

constexpr int kFrames = 20;

// One gauge's drawing: made on this thread, drawn on its own render thread.
struct Gauge {
  // The surface points into the pixel vector and the graphics is given the surface's address, so
  // the vector must not be resized nor the gauge moved. A row is 64 * 4 = 256 bytes.
  Gauge(const draw::Font& font, const draw::Bitmap& image)
      : pixels(64 * 32), surface{pixels.data(), 64, 32, 64 * 4, 0}, font(font), image(image) {
    graphics = draw::CreateGraphicsOnDeviceContext(&surface);
    graphics->SetTextRenderingHint(draw::kTextRenderingHintAntiAlias);
    graphics->SetSmoothingMode(draw::kSmoothingModeAntiAlias);
  }
  static uint32_t Render(void* arg) {
    Gauge& g = *static_cast<Gauge*>(arg);
    draw::StringFormat centre;
    centre.SetAlignment(draw::StringAlignment::Center);
    for (int i = 0; i < kFrames; ++i) {
      g.graphics->Clear(0);
      g.graphics->DrawImage(g.image, {0, 0, 64, 32});
      g.graphics->DrawString(L"118.95", -1, g.font, {0, 4, 64, 24}, centre, draw::SolidBrush(0xFFFFFFFF));
      // One flush per frame: the surface's flush count has to end at 20.
      g.graphics->Flush();
    }
    return 0;
  }
  std::vector<uint32_t> pixels;
  panel::DrawingSurface surface;
  const draw::Font& font;
  const draw::Bitmap& image;
  std::unique_ptr<draw::Graphics> graphics;
};

TEST(PaintersOnRenderThreads, TwoGaugesDrawTextAtOnce) {
  const auto sans = draw::FontFamily::GenericSansSerif();
  ASSERT_NE(sans, nullptr);
  draw::Font font(*sans, 18);
  const auto png = testdraw::MakePng(16, 8, 0xFF202020);
  draw::Status status;
  const auto image = draw::Bitmap::FromPng(png.data(), png.size(), &status);
  ASSERT_NE(image, nullptr);

  Gauge a(font, *image), b(font, *image);
  const intptr_t ta = os::StartThread(Gauge::Render, &a);
  const intptr_t tb = os::StartThread(Gauge::Render, &b);
  ASSERT_NE(ta, -1);
  ASSERT_NE(tb, -1);
  os::WaitThread(ta);
  os::WaitThread(tb);
  for (Gauge* g : {&a, &b}) {
    EXPECT_EQ(__atomic_load_n(&g->surface.flushCount, __ATOMIC_ACQUIRE), static_cast<uint32_t>(kFrames));
    // The 16 x 8 image is opaque and stretched over all 64 x 32 pixels, so the corner, away from
    // the centred text, keeps the image's exact colour.
    EXPECT_EQ(g->pixels[0], 0xFF202020u);
    EXPECT_NE(g->pixels, std::vector<uint32_t>(g->pixels.size(), 0xFF202020u)) << "no text drawn";
  }
  EXPECT_EQ(a.pixels, b.pixels);
}

}  // namespace
