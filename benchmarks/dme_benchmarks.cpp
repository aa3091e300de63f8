// The ZD70A DME: its update and pre-draw step against the bare host calls
// they make, with the allocations they make (none), and each face against a
// clear of the same surface.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "benchmarks/bench_host.h"
#include "benchmarks/cairo_surface.h"
#include "framework/fonts.h"
#include "radios/dme/zd70a.h"

namespace {

using benchsupport::Allocations;
using benchsupport::CairoSurface;
using benchsupport::UseBundledFontsOnce;
namespace flat = benchsupport::flat;

constexpr double kFrame = 1.0 / 18.0;

// The DME in flight: powered, switched on in RMT, a station 24.6 nm ahead at
// 118 kt on NAV 1.
std::unique_ptr<zd70a::ModuleState> FlyingDme() {
  auto state = std::make_unique<zd70a::ModuleState>();
  state->core.host = &flat::kTable;
  panel::GaugeHeader gauge{};
  gauge.gaugeName = "ZD70A";
  zd70a::InitializeRadio(*state, &gauge);
  flat::SetAircraft("AVIONICS MASTER SWITCH", 0, 1);
  flat::SetAircraft("ELECTRICAL MAIN BUS VOLTAGE", 0, 28);
  flat::SetAircraft("NAV ACTIVE FREQUENCY", 1, 113.9);
  flat::SetAircraft("NAV HAS NAV", 1, 1);
  flat::SetAircraft("NAV HAS DME", 1, 1);
  flat::SetAircraft("NAV DME", 1, 24.6);
  flat::SetAircraft("NAV DMESPEED", 1, 118);
  flat::Set(flat::Check("ZEPHZD70A00"), 1);
  zd70a::RestartRadio(*state);
  return state;
}

// One update and the pre-draw step after it, as a pre-draw with an update
// due runs them; with arg 1 a knob action is pending at each.
void BM_DmeUpdate(benchmark::State& state) {
  std::unique_ptr<zd70a::ModuleState> dme = FlyingDme();
  const int32_t action = flat::Check("VLZD70A_EVID");
  const double code = zd70a::kActionCodes.base + 3;
  double t = 100.0;
  const uint64_t before = Allocations();
  for (auto _ : state) {
    if (state.range(0) != 0) flat::Set(action, code);
    zd70a::UpdateRadio(*dme);
    zd70a::AdvanceRadio(*dme, t += kFrame);
  }
  state.counters["allocs"] = static_cast<double>(Allocations() - before);
  benchmark::DoNotOptimize(dme->radio);
}
BENCHMARK(BM_DmeUpdate)->ArgName("action")->Arg(0)->Arg(1);

void BM_DmeUpdateHostCalls(benchmark::State& state) {
  std::unique_ptr<zd70a::ModuleState> dme = FlyingDme();
  double sum = 0.0;
  for (auto _ : state) {
    sum += benchsupport::UpdateHostCalls(flat::kTable, zd70a::kDmeAircraftVarRows, dme->aircraftVarIds,
                                         dme->controlVarIds.ids);
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_DmeUpdateHostCalls);

// --- Faces: RMT with a station, on Cairo.

template <class Radio>
void DrawFace(benchmark::State& state, int32_t width, int32_t height, bool clearOnly) {
  UseBundledFontsOnce();
  CairoSurface target(width, height);
  if (!target.graphics) return state.SkipWithError("no Cairo painter");
  auto module = std::make_unique<zd70a::ModuleState>();
  {
    Radio radio(*module);
    radio.surfaceWidth = width;
    radio.surfaceHeight = height;
    radio.LoadFaceImages();
    zd70a::FaceState& face = radio.face;
    face.radio.powered = true;
    face.controls.switchOn = true;
    face.nav.activeFrequency = 113.9f;
    face.nav.hasNav = true;
    face.nav.hasDme = true;
    face.nav.dme = 24.6f;
    face.nav.dmeSpeed = 118.0f;
    face.radio.timeToStation = 12.5f;
    for (auto _ : state) {
      if (clearOnly) {
        target.graphics->Clear(0);
      } else if (radio.variant == framework::ZX::VariantVC) {
        zd70a::DrawVC(radio, *target.graphics);
      } else {
        zd70a::Draw2D(radio, *target.graphics);
      }
      target.graphics->Flush();
    }
  }
  if (target.graphics->GetLastStatus() != draw::Ok) state.SkipWithError("a painter call failed");
  framework::ReleaseModuleFonts(module->core);
}

void BM_DmeFaceVC_Cairo512x256(benchmark::State& state) { DrawFace<zd70a::ZD70A>(state, 512, 256, false); }
void BM_DmeClearVC_Cairo512x256(benchmark::State& state) { DrawFace<zd70a::ZD70A>(state, 512, 256, true); }
void BM_DmeFace2D_Cairo480x340(benchmark::State& state) { DrawFace<zd70a::ZD70A2D>(state, 480, 340, false); }
void BM_DmeClear2D_Cairo480x340(benchmark::State& state) { DrawFace<zd70a::ZD70A2D>(state, 480, 340, true); }
BENCHMARK(BM_DmeFaceVC_Cairo512x256);
BENCHMARK(BM_DmeClearVC_Cairo512x256);
BENCHMARK(BM_DmeFace2D_Cairo480x340);
BENCHMARK(BM_DmeClear2D_Cairo480x340);

}  // namespace
