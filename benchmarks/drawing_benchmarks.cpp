// What a render thread spends per draw: the Cairo painter's text cells and
// scaled images, and the ZC310A's whole faces on the Cairo painter and on
// the recording painter the display tests use.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "benchmarks/cairo_surface.h"
#include "framework/fonts.h"
#include "framework/gdiplus_bitmap.h"
#include "framework/module_core.h"
#include "platform/draw.h"
#include "platform/panel.h"
#include "platform/recording/recording_graphics.h"
#include "radios/navcom_cdi/zc310a.h"
#include "radios/navcom_common/segment_text.h"

namespace {

using benchsupport::CairoSurface;
using benchsupport::UseBundledFontsOnce;

constexpr draw::Argb kBlack = 0xFF000000;
constexpr draw::Argb kLit = 0xFFFF1E00;

// Seven cells of a frequency field, one DrawString each, in the
// seven-segment family at the virtual-cockpit size.
void BM_CairoTextCells(benchmark::State& state) {
  UseBundledFontsOnce();
  framework::ModuleCore core{};
  CairoSurface target(512, 256);
  if (!target.graphics) return state.SkipWithError("no Cairo painter");
  std::unique_ptr<draw::Font> font = framework::MakeFont(core, "LCD714QV155", 58.0f);
  draw::StringFormat centred;
  centred.SetAlignment(draw::StringAlignment::Center);
  const draw::SolidBrush lit(kLit);
  const wchar_t text[] = L"118.975";
  constexpr int kCells = 7;
  const navcom::CellLayout& cells = navcom::kVcCells;
  for (auto _ : state) {
    target.graphics->Clear(kBlack);
    for (int i = 0; i < kCells; ++i) {
      const draw::RectF cell{10.0f + static_cast<float>(i) * cells.pitch, 20.0f, cells.width, cells.height};
      target.graphics->DrawString(&text[i], 1, *font, cell, centred, lit);
    }
    target.graphics->Flush();
  }
  if (target.graphics->GetLastStatus() != draw::Ok) state.SkipWithError("a painter call failed");
  state.SetItemsProcessed(state.iterations() * kCells);
  font.reset();
  framework::ReleaseModuleFonts(core);
}
BENCHMARK(BM_CairoTextCells);

// The 2D face's panel image (512 x 165) stretched onto the 480 x 340 surface.
void BM_CairoScaledImage(benchmark::State& state) {
  CairoSurface target(480, 340);
  if (!target.graphics) return state.SkipWithError("no Cairo painter");
  framework::CGdiPlusBitmapResource image;
  if (!image.LoadPng(zc310a::kFaceImageIds[zc310a::kPanelImage], nullptr))
    return state.SkipWithError("the panel image is not embedded");
  for (auto _ : state) {
    target.graphics->Clear(0);
    target.graphics->DrawImage(*image.Get(), {0, 0, 480, 340});
    target.graphics->Flush();
  }
  if (target.graphics->GetLastStatus() != draw::Ok) state.SkipWithError("a painter call failed");
  state.counters["image_w"] = image.Get()->GetWidth();
  state.counters["image_h"] = image.Get()->GetHeight();
}
BENCHMARK(BM_CairoScaledImage);

// A radio in flight on an approach: powered, both volumes up, tuned, NAV on
// its CDI page with a station received a little left of course. That page
// draws the most of the display.
void FlyApproach(zc310a::NavComCdiRadio& radio) {
  zc310a::FaceState& face = radio.face;
  face.controls.comVolume = 50;
  face.controls.navVolume = 50;
  face.com = {118.975f, 121.5f, true};
  face.nav.activeFrequency = 110.5f;
  face.nav.standbyFrequency = 113.9f;
  face.nav.cdi = -35.0f;
  face.nav.radial = 183.0f;
  face.nav.obs = 184.0f;
  face.nav.toFrom = 1.0f;
  face.nav.hasNav = true;
  face.radio.radioPowered = true;
  face.radio.comTuned = 121.5f;
  face.radio.navTuned = 113.9f;
  face.radio.navPage = zc310a::kCdiPage;
  face.radio.blinkPhase = 0.7;
}

void Draw(zc310a::NavComCdiRadio& radio, draw::Graphics& graphics) {
  if (radio.variant == framework::ZX::VariantVC)
    zc310a::DrawVC(radio, graphics);
  else
    zc310a::Draw2D(radio, graphics);
}

// Draws of a face on `graphics`, as the render thread makes them.
template <class Radio>
void DrawFace(benchmark::State& state, draw::Graphics& graphics, int32_t width, int32_t height,
              draw::RecordingGraphics* recording) {
  UseBundledFontsOnce();
  auto module = std::make_unique<zc310a::ModuleState>();
  {
    Radio radio(*module);
    radio.surfaceWidth = width;
    radio.surfaceHeight = height;
    FlyApproach(radio);
    for (auto _ : state) {
      Draw(radio, graphics);
      graphics.Flush();
      // A display test forgets each frame's ops before the next.
      if (recording) recording->Reset();
    }
    if (recording) {
      Draw(radio, graphics);
      state.counters["ops"] = static_cast<double>(recording->Ops().size());
    }
  }
  if (graphics.GetLastStatus() != draw::Ok) state.SkipWithError("a painter call failed");
  framework::ReleaseModuleFonts(module->core);
}

void BM_FaceVC_Cairo512x256(benchmark::State& state) {
  CairoSurface target(512, 256);
  if (!target.graphics) return state.SkipWithError("no Cairo painter");
  DrawFace<zc310a::ZC310A>(state, *target.graphics, 512, 256, nullptr);
}
BENCHMARK(BM_FaceVC_Cairo512x256);

void BM_Face2D_Cairo480x340(benchmark::State& state) {
  CairoSurface target(480, 340);
  if (!target.graphics) return state.SkipWithError("no Cairo painter");
  DrawFace<zc310a::ZC310A2D>(state, *target.graphics, 480, 340, nullptr);
}
BENCHMARK(BM_Face2D_Cairo480x340);

void BM_FaceVC_Recording(benchmark::State& state) {
  draw::RecordingGraphics recording;
  CairoSurface::Configure(recording);
  DrawFace<zc310a::ZC310A>(state, recording, 512, 256, &recording);
}
BENCHMARK(BM_FaceVC_Recording);

void BM_Face2D_Recording(benchmark::State& state) {
  draw::RecordingGraphics recording;
  CairoSurface::Configure(recording);
  DrawFace<zc310a::ZC310A2D>(state, recording, 480, 340, &recording);
}
BENCHMARK(BM_Face2D_Recording);

}  // namespace
