// Both faces on the Cairo painter with its caches against the painter
// without them, frame after frame as a flight changes the display: the
// pixels agree within one unit per channel, also after the surface size
// changes and the scaled pictures are made again.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fonts/font_setup.h"
#include "framework/fonts.h"
#include "platform/posix/draw_cairo.h"
#include "platform/posix/draw_cairo_image_cache.h"
#include "radios/navcom_cdi/zc310a.h"

namespace zc310a::test {
namespace {

struct Target {
  Target(int32_t width, int32_t height, const draw::CairoCaches& caches)
      : pixels(static_cast<size_t>(width) * static_cast<size_t>(height)),
        surface{pixels.data(), width, height, width * 4, 0},
        graphics(draw::CreateCairoGraphics(&surface, caches)) {
    if (!graphics) return;
    graphics->SetTextRenderingHint(draw::kTextRenderingHintAntiAlias);
    graphics->SetCompositingMode(draw::kCompositingModeSourceOver);
    graphics->SetInterpolationMode(draw::kInterpolationModeHighQualityBicubic);
    graphics->SetSmoothingMode(draw::kSmoothingModeAntiAlias);
  }
  std::vector<uint32_t> pixels;
  panel::DrawingSurface surface;
  std::unique_ptr<draw::Graphics> graphics;
};

// The largest difference of one channel between the two surfaces.
int LargestDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int largest = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    for (int shift = 0; shift < 32; shift += 8) {
      const int d =
          std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF));
      if (d > largest) largest = d;
    }
  }
  return largest;
}

bool AnyInk(const std::vector<uint32_t>& pixels) {
  for (uint32_t p : pixels) {
    if ((p >> 24) != 0) return true;
  }
  return false;
}

void On(FaceState& f) {
  f = FaceState{};
  f.controls.comVolume = 50;
  f.controls.navVolume = 50;
  f.com = {118.975f, 121.5f, true};
  f.nav.activeFrequency = 110.5f;
  f.nav.standbyFrequency = 113.9f;
  f.nav.cdi = -35.0f;
  f.nav.radial = 183.0f;
  f.nav.obs = 184.0f;
  f.nav.toFrom = 1.0f;
  f.nav.hasNav = true;
  f.radio.radioPowered = true;
  f.radio.comTuned = 121.5f;
  f.radio.navTuned = 113.9f;
  f.radio.navPage = kCdiPage;
  f.radio.blinkPhase = 0.7;
}

// A flight's frames: each changes the display a little, or not at all.
struct Step {
  const char* what;
  void (*change)(FaceState&);
};
const Step kFlight[] = {
    {"powered, CDI page", &On},
    {"the same again", [](FaceState&) {}},
    {"and again", [](FaceState&) {}},
    {"needle moves", [](FaceState& f) { f.nav.cdi = 12.0f; }},
    {"the same again", [](FaceState&) {}},
    {"COM standby tuned", [](FaceState& f) { f.com.standbyFrequency = 122.8f; }},
    {"blink off", [](FaceState& f) { f.radio.blinkPhase = 0.1; }},
    {"blink on", [](FaceState& f) { f.radio.blinkPhase = 0.9; }},
    {"transfer pressed", [](FaceState& f) { f.controls.comXferDown = true; }},
    {"released", [](FaceState& f) { f.controls.comXferDown = false; }},
    {"volume turned", [](FaceState& f) { f.controls.navVolume = 65; }},
    {"bearing page", [](FaceState& f) { f.radio.navPage = 2; }},
    {"self-test", [](FaceState& f) { f.radio.selfTestActive = true; }},
    {"self-test over", [](FaceState& f) { f.radio.selfTestActive = false; }},
    {"radio off", [](FaceState& f) { f.controls.comVolume = 0; }},
    {"the same again", [](FaceState&) {}},
    {"back on", &On},
};

class CairoFacesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(fontsetup::UseBundledFonts(), ""); }
  ~CairoFacesTest() override { framework::ReleaseModuleFonts(module->core); }

  // The flight on a surface of this size, cached and uncached side by side.
  template <class Radio>
  void Fly(Radio& radio, int32_t width, int32_t height) {
    radio.surfaceWidth = width;
    radio.surfaceHeight = height;
    Target cached(width, height, draw::CairoCaches{});
    Target plain(width, height, draw::CairoCaches{false, false, false});
    ASSERT_TRUE(cached.graphics && plain.graphics);
    for (const Step& step : kFlight) {
      step.change(radio.face);
      for (Target* t : {&cached, &plain}) {
        if (radio.variant == framework::ZX::VariantVC)
          DrawVC(radio, *t->graphics);
        else
          Draw2D(radio, *t->graphics);
        t->graphics->Flush();
      }
      EXPECT_TRUE(AnyInk(plain.pixels)) << step.what;
      EXPECT_LE(LargestDifference(cached.pixels, plain.pixels), 1)
          << step.what << " at " << width << " x " << height;
    }
    // The repeated frames were held back, not drawn again.
    EXPECT_GT(draw::CairoCacheSizesOf(*cached.graphics).snapshots, 0u);
    EXPECT_GT(draw::CairoCacheSizesOf(*cached.graphics).textLayouts, 0u);
  }

  std::unique_ptr<ModuleState> module = std::make_unique<ModuleState>();
};

TEST_F(CairoFacesTest, TheVirtualCockpitFaceMatchesThePainterWithoutCaches) {
  ZC310A radio(*module);
  Fly(radio, 512, 256);
}

TEST_F(CairoFacesTest, The2DFaceMatchesAndItsPicturesAreScaledAgainForANewSize) {
  ZC310A2D radio(*module);
  if (radio.faceImages[kPanelImage].IsEmpty()) GTEST_SKIP() << "built without the face images";
  auto* panelPixels = static_cast<cairo_surface_t*>(radio.faceImages[kPanelImage].Get()->Native());
  Fly(radio, 480, 340);
  EXPECT_EQ(draw::ScaledImageCopies(panelPixels), 1);
  // Another gauge size: the panel picture is scaled anew, and still matches.
  Fly(radio, 600, 400);
  EXPECT_EQ(draw::ScaledImageCopies(panelPixels), 2);
}

}  // namespace
}  // namespace zc310a::test
