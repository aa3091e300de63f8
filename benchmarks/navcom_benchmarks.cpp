// The two nav/com radios' per-frame cost: the ZC310's update (refresh, poll
// and time step of both open gauges, in radial mode with its sync) beside the
// ZC310A's and beside the bare host calls an update makes; the ZC310's faces
// beside a clear of the same surface. Every benchmark counts the allocations
// of its loop (allocs_per_iter), which a frame must not make.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "benchmarks/bench_host.h"
#include "benchmarks/cairo_surface.h"
#include "framework/fonts.h"
#include "platform/draw.h"
#include "platform/panel.h"
#include "radios/navcom/zc310.h"
#include "radios/navcom_cdi/zc310a.h"
#include "siminterface/core_aircraft_vars.h"

namespace {

// Allocations per iteration of the loop measured between construction and
// the end of the benchmark.
struct AllocationCount {
  explicit AllocationCount(benchmark::State& state) : state(state), before(benchsupport::Allocations()) {}
  ~AllocationCount() {
    const double made = static_cast<double>(benchsupport::Allocations() - before);
    state.counters["allocs_per_iter"] = made / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  }
  benchmark::State& state;
  uint64_t before;
};

namespace flat = benchsupport::flat;

// A radio in flight: powered, receiving its NAV station.
void Fly(const char* comVolume) {
  flat::SetAircraft("AVIONICS MASTER SWITCH", 0, 1);
  flat::SetAircraft("ELECTRICAL MAIN BUS VOLTAGE", 0, 28);
  flat::SetAircraft("NAV ACTIVE FREQUENCY", 1, 113.9);
  flat::SetAircraft("NAV STANDBY FREQUENCY", 1, 110.3);
  flat::SetAircraft("NAV HAS NAV", 1, 1);
  flat::SetNamed(comVolume, 50);
}

double clock = 100.0;
double Clock() { return clock; }

// One frame of a radio with both gauges open: each gauge's pre-update and
// pre-draw, one of them finding an update due. In flight, a knob step every
// second frame keeps the sync busy.
template <class State>
void RunFrames(benchmark::State& state, State& radio, void (*update)(State&), void (*advance)(State&, double),
               void (*preUpdate)(State&), const char* actionVariable, double knobCode) {
  AllocationCount count(state);
  int64_t frame = 0;
  for (auto _ : state) {
    clock += 1.0 / 18.0;
    if (++frame % 2 == 0) flat::SetNamed(actionVariable, knobCode);
    for (int gauge = 0; gauge < 2; ++gauge) {
      if (preUpdate != nullptr) preUpdate(radio);
      if (gauge == 0) update(radio);
      advance(radio, clock);
    }
    benchmark::DoNotOptimize(radio.radio);
  }
}

void BM_ZC310_Update(benchmark::State& state) {
  auto radio = std::make_unique<zc310::ModuleState>();
  radio->core.host = &flat::kTable;
  radio->core.getElapsedSimTime = &Clock;
  panel::GaugeHeader gauge{};
  gauge.gaugeName = "ZC310";
  zc310::InitializeRadio(*radio, &gauge);
  Fly("ZEPH310000");
  flat::SetNamed("ZEPH310011", 1);  // radial mode
  zc310::UpdateRadio(*radio);
  radio->radio.navTuned = 113.9f;
  // The NAV outer knob up (action 15) every second frame.
  RunFrames<zc310::ModuleState>(state, *radio, &zc310::UpdateRadio, &zc310::AdvanceRadio, nullptr,
                                "VL_ZC310_EVID", zc310::kActionCodes.base + 15);
}
BENCHMARK(BM_ZC310_Update);

void BM_ZC310A_Update(benchmark::State& state) {
  auto radio = std::make_unique<zc310a::ModuleState>();
  radio->core.host = &flat::kTable;
  radio->core.getElapsedSimTime = &Clock;
  panel::GaugeHeader gauge{};
  gauge.gaugeName = "ZC310A";
  zc310a::InitializeRadio(*radio, &gauge);
  Fly("ZEPH310A00");
  zc310a::UpdateRadio(*radio);
  radio->radio.navPage = zc310a::kCdiPage;
  radio->radio.navTuned = 113.9f;
  // The NAV outer knob up (action 20) every second frame.
  RunFrames<zc310a::ModuleState>(state, *radio, &zc310a::UpdateRadio, &zc310a::AdvanceRadio,
                                 &zc310a::PreUpdateRadio, "VLZC310A_EVID", zc310a::kActionCodes.base + 20);
}
BENCHMARK(BM_ZC310A_Update);

// What a ZC310 update asks of the host, without the radio: every aircraft
// variable read and every cockpit variable read once.
void BM_ZC310_BareHostCalls(benchmark::State& state) {
  const panel::HostFunctionTable& table = flat::kTable;
  std::vector<int32_t> vars;
  for (const siminterface::AircraftVarRow& row : siminterface::kNavComAircraftVarRows)
    vars.push_back(table.getAircraftVarEnum(row.name));
  std::vector<int32_t> controls;
  for (const siminterface::ControlVarRow& row : zc310::kControlVars)
    controls.push_back(table.registerNamedVariable(row.name));
  AllocationCount count(state);
  for (auto _ : state) {
    double sum = 0;
    const char* ident = nullptr;
    table.executeCalculatorCode("(A:ADF IDENT:1, String)", nullptr, nullptr, &ident);
    for (int32_t var : vars) sum += table.aircraftVarget(var, 0, 1);
    for (int32_t id : controls) sum += table.getNamedVariableValue(id);
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(ident);
  }
}
BENCHMARK(BM_ZC310_BareHostCalls);

// --- The faces on the Cairo painter

using benchsupport::CairoSurface;
using benchsupport::UseBundledFontsOnce;

// A ZC310 face in flight, in radial mode on a station, drawn as its render
// thread draws it.
template <class Radio>
void DrawZc310Face(benchmark::State& state, int32_t width, int32_t height) {
  UseBundledFontsOnce();
  CairoSurface target(width, height);
  if (!target.graphics) return state.SkipWithError("no Cairo painter");
  auto module = std::make_unique<zc310::ModuleState>();
  {
    Radio radio(*module);
    radio.surfaceWidth = width;
    radio.surfaceHeight = height;
    zc310::FaceState& face = radio.face;
    face.radio.radioPowered = true;
    face.controls.comVolume = 50;
    face.controls.navVolume = 50;
    face.controls.radialMode = true;
    face.com = {118.975f, 121.5f, false};
    face.nav.activeFrequency = 113.9f;
    face.nav.hasNav = true;
    face.nav.radial = 47.6f;
    AllocationCount count(state);
    for (auto _ : state) {
      zc310::kRadioSteps.drawVC(radio, *target.graphics);
      target.graphics->Flush();
    }
  }
  if (target.graphics->GetLastStatus() != draw::Ok) state.SkipWithError("a painter call failed");
  framework::ReleaseModuleFonts(module->core);
}

// The floor a face is measured against: a clear of the same surface.
void ClearSurface(benchmark::State& state, int32_t width, int32_t height) {
  CairoSurface target(width, height);
  if (!target.graphics) return state.SkipWithError("no Cairo painter");
  AllocationCount count(state);
  for (auto _ : state) {
    target.graphics->Clear(0x00000000);
    target.graphics->Flush();
  }
}

void BM_ZC310_FaceVC_Cairo512x256(benchmark::State& state) { DrawZc310Face<zc310::ZC310>(state, 512, 256); }
BENCHMARK(BM_ZC310_FaceVC_Cairo512x256);
void BM_Clear_Cairo512x256(benchmark::State& state) { ClearSurface(state, 512, 256); }
BENCHMARK(BM_Clear_Cairo512x256);
void BM_ZC310_Face2D_Cairo480x340(benchmark::State& state) { DrawZc310Face<zc310::ZC3102D>(state, 480, 340); }
BENCHMARK(BM_ZC310_Face2D_Cairo480x340);
void BM_Clear_Cairo480x340(benchmark::State& state) { ClearSurface(state, 480, 340); }
BENCHMARK(BM_Clear_Cairo480x340);

}  // namespace
