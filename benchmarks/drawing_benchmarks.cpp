// What a render thread spends per draw on the Cairo painter: text cells and
// a scaled image, with and without the painter's caches. Each radio's faces
// have their own file (zc310a_benchmarks.cpp, ...), linked into this program.
#include <benchmark/benchmark.h>

#include <memory>

#include "benchmarks/cairo_surface.h"
#include "framework/fonts.h"
#include "framework/gdiplus_bitmap.h"
#include "framework/module_core.h"
#include "platform/draw.h"
#include "radios/navcom_cdi/zc310a.h"
#include "radios/navcom_common/segment_text.h"

namespace {

constexpr draw::Argb kBlack = 0xFF000000;
constexpr draw::Argb kLit = 0xFFFF1E00;

// Seven cells of a frequency field, one DrawString each, in the
// seven-segment family at the virtual-cockpit size; never a repeated frame,
// so the text layouts alone count.
void BM_CairoTextCells(benchmark::State& state) {
  const bool cached = state.range(0) != 0;
  benchsupport::UseBundledFontsOnce();
  framework::ModuleCore core{};
  benchsupport::CairoSurface target(512, 256, cached);
  if (!target.graphics) return state.SkipWithError("no Cairo painter");
  std::unique_ptr<draw::Font> font = framework::MakeFont(core, "LCD714QV155", 58.0f);
  draw::StringFormat centred;
  centred.SetAlignment(draw::StringAlignment::Center);
  const draw::SolidBrush lit(kLit);
  const wchar_t text[] = L"118.975";
  constexpr int kCells = 7;
  const navcom::CellLayout& cells = navcom::kVcCells;
  float y = 20;
  for (auto _ : state) {
    target.graphics->Clear(kBlack);
    y = y == 20 ? 21 : 20;
    for (int i = 0; i < kCells; ++i) {
      const draw::RectF cell{10.0f + static_cast<float>(i) * cells.pitch, y, cells.width, cells.height};
      target.graphics->DrawString(&text[i], 1, *font, cell, centred, lit);
    }
    target.graphics->Flush();
  }
  if (target.graphics->GetLastStatus() != draw::Ok) state.SkipWithError("a painter call failed");
  state.SetItemsProcessed(state.iterations() * kCells);
  font.reset();
  framework::ReleaseModuleFonts(core);
}
BENCHMARK(BM_CairoTextCells)->ArgName("cached")->Arg(0)->Arg(1);

// The ZC310A's panel image (1024 x 329) stretched onto the 480 x 340
// surface, as the 2D face's first picture.
void BM_CairoScaledImage(benchmark::State& state) {
  const bool cached = state.range(0) != 0;
  benchsupport::CairoSurface target(480, 340, cached);
  if (!target.graphics) return state.SkipWithError("no Cairo painter");
  framework::CGdiPlusBitmapResource image;
  if (!image.LoadPng(zc310a::kFaceImageIds[zc310a::kPanelImage], nullptr))
    return state.SkipWithError("the panel image is not embedded");
  float x = 0;
  for (auto _ : state) {
    target.graphics->Clear(0);
    x = x == 0 ? 1 : 0;  // two places, so frames never repeat
    target.graphics->DrawImage(*image.Get(), {x, 0, 480, 340});
    target.graphics->Flush();
  }
  if (target.graphics->GetLastStatus() != draw::Ok) state.SkipWithError("a painter call failed");
}
BENCHMARK(BM_CairoScaledImage)->ArgName("cached")->Arg(0)->Arg(1);

}  // namespace
