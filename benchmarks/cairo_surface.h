// What the face benchmarks draw on: a gauge surface with a Cairo painter,
// and the faces' font families mapped to the bundled fonts.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "fonts/font_setup.h"
#include "platform/draw.h"
#include "platform/panel.h"
#include "platform/posix/draw_cairo.h"

namespace benchsupport {

// As in the bench and the scenario runner; the first benchmark to run sets
// it up.
inline void UseBundledFontsOnce() {
  static const bool done = [] {
    const std::string problem = fontsetup::UseBundledFonts();
    if (!problem.empty()) std::fprintf(stderr, "fonts: %s\n", problem.c_str());
    return true;
  }();
  (void)done;
}

// Set up as the frame sets up its drawing context at post-install; with
// `caches` false, the painter keeps none of its caches (platform/posix/draw_cairo.h).
struct CairoSurface {
  explicit CairoSurface(int32_t width, int32_t height, bool caches = true)
      : pixels(static_cast<size_t>(width) * static_cast<size_t>(height)),
        surface{pixels.data(), width, height, width * 4, 0, nullptr, nullptr},
        graphics(draw::CreateCairoGraphics(
            &surface, caches ? draw::CairoCaches{} : draw::CairoCaches{false, false, false})) {
    if (graphics) Configure(*graphics);
  }
  static void Configure(draw::Graphics& g) {
    g.SetTextRenderingHint(draw::kTextRenderingHintAntiAlias);
    g.SetCompositingMode(draw::kCompositingModeSourceOver);
    g.SetInterpolationMode(draw::kInterpolationModeHighQualityBicubic);
    g.SetSmoothingMode(draw::kSmoothingModeAntiAlias);
  }
  std::vector<uint32_t> pixels;
  panel::DrawingSurface surface;
  std::unique_ptr<draw::Graphics> graphics;
};

}  // namespace benchsupport
