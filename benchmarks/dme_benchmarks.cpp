// The ZD70A DME per frame: its update and pre-draw step against the bare host
// calls they make, and each face against a clear of the same surface. The
// update counts the heap allocations it makes (there should be none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "apps/fonts/font_setup.h"
#include "framework/fonts.h"
#include "platform/draw.h"
#include "platform/panel.h"
#include "radios/dme/zd70a.h"

namespace {

std::atomic<int64_t> allocations{0};

}  // namespace

// Every allocation of the program is counted, so a benchmark can say how
// many its loop made.
namespace {
void* CountedAllocation(size_t size) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* CountedOrThrow(size_t size) {
  if (void* p = CountedAllocation(size)) return p;
  throw std::bad_alloc();
}
}  // namespace
void* operator new(size_t size) { return CountedOrThrow(size); }
void* operator new[](size_t size) { return CountedOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

// The cheapest host a module could meet: ids are positions in a table and a
// read is one load.
namespace flat {

constexpr int32_t kMaxIndex = 3;
std::vector<std::string> names;
std::vector<double> values;  // aircraft variables, kMaxIndex per name
std::vector<double> named;   // named variables, one per name

int32_t Intern(const char* name) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int32_t>(i);
  }
  names.emplace_back(name);
  values.resize(names.size() * kMaxIndex, 0.0);
  named.resize(names.size(), 0.0);
  return static_cast<int32_t>(names.size() - 1);
}
int32_t PANEL_API UnitsEnum(const char* name) { return Intern(name); }
int32_t PANEL_API VarEnum(const char* name) { return Intern(name); }
double PANEL_API Varget(int32_t var, int32_t, int32_t index) {
  return values[static_cast<size_t>(var) * kMaxIndex + static_cast<size_t>(index)];
}
int32_t PANEL_API Register(const char* name) { return Intern(name); }
double PANEL_API GetNamed(int32_t id) { return named[static_cast<size_t>(id)]; }
void PANEL_API SetNamed(int32_t id, double value) { named[static_cast<size_t>(id)] = value; }
int32_t PANEL_API TriggerKeyEvent(uint32_t, uint32_t) { return 1; }
int32_t PANEL_API Calculate(const char*, double* number, int32_t* integer, const char** text) {
  if (number != nullptr) *number = 0.0;
  if (integer != nullptr) *integer = 0;
  if (text != nullptr) *text = "ABC";
  return 1;
}

void SetAircraft(const char* name, int32_t index, double value) {
  values[static_cast<size_t>(Intern(name)) * kMaxIndex + static_cast<size_t>(index)] = value;
}

panel::HostFunctionTable Table() {
  panel::HostFunctionTable table{};
  table.getUnitsEnum = &UnitsEnum;
  table.getAircraftVarEnum = &VarEnum;
  table.aircraftVarget = &Varget;
  table.registerNamedVariable = &Register;
  table.getNamedVariableValue = &GetNamed;
  table.setNamedVariableValue = &SetNamed;
  table.triggerKeyEvent = &TriggerKeyEvent;
  table.executeCalculatorCode = &Calculate;
  return table;
}

}  // namespace flat

// The DME in flight: powered, switched on in RMT, a station 24.6 nm ahead at
// 118 kt.
struct Flight {
  Flight() : table(flat::Table()), state(std::make_unique<zd70a::ModuleState>()) {
    state->core.host = &table;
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
    flat::named[static_cast<size_t>(flat::Intern("ZEPHZD70A00"))] = 1;
  }
  panel::HostFunctionTable table;
  std::unique_ptr<zd70a::ModuleState> state;
};

// One update and the pre-draw step after it, as a pre-draw with an update
// due runs them (with a knob action pending: arg 1).
void BM_DmeUpdate(benchmark::State& state) {
  Flight flight;
  const int32_t code = zd70a::kActionCodes.base + 3;
  const auto action = static_cast<size_t>(flat::Intern("VLZD70A_EVID"));
  double t = 0.0;
  const int64_t before = allocations.load();
  for (auto _ : state) {
    if (state.range(0) != 0) flat::named[action] = code;
    zd70a::UpdateRadio(*flight.state);
    zd70a::AdvanceRadio(*flight.state, t += 1.0 / 18.0);
    benchmark::DoNotOptimize(flight.state->radio);
  }
  state.counters["allocs_per_update"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DmeUpdate)->ArgName("action")->Arg(0)->Arg(1);

// The host calls alone that one update makes: every cached row read once
// and every cockpit variable read once.
void BM_DmeBareHostCalls(benchmark::State& state) {
  Flight flight;
  const zd70a::ModuleState& s = *flight.state;
  for (auto _ : state) {
    double sum = 0.0;
    for (size_t i = 0; i < zd70a::kDmeAircraftVarRows.size(); ++i)
      sum += flat::Varget(s.aircraftVarIds.rows[i], s.aircraftVarIds.units[0], 1);
    for (int32_t id : s.controlVarIds.ids) sum += flat::GetNamed(id);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_DmeBareHostCalls);

// The faces' families map to the bundled fonts, as in the bench and the
// scenario runner.
void UseBundledFontsOnce() {
  static const bool done = [] {
    const std::string problem = fontsetup::UseBundledFonts();
    if (!problem.empty()) std::fprintf(stderr, "fonts: %s\n", problem.c_str());
    return true;
  }();
  (void)done;
}

// A gauge surface with a Cairo painter on it, set up as post-install does.
struct CairoSurface {
  CairoSurface(int32_t width, int32_t height)
      : pixels(static_cast<size_t>(width) * static_cast<size_t>(height)),
        surface{pixels.data(), width, height, width * 4, 0},
        graphics(draw::CreateGraphicsOnDeviceContext(&surface)) {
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

template <class Radio>
void DrawFace(benchmark::State& state, int32_t width, int32_t height) {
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
    face.nav = {113.9f, 0, 0, 0, 0, 0, 0, 24.6f, 118.0f, false, true, true};
    face.radio.timeToStation = 12.5f;
    for (auto _ : state) {
      if (radio.variant == framework::ZX::VariantVC)
        zd70a::DrawVC(radio, *target.graphics);
      else
        zd70a::Draw2D(radio, *target.graphics);
      target.graphics->Flush();
    }
  }
  if (target.graphics->GetLastStatus() != draw::Ok) state.SkipWithError("a painter call failed");
  framework::ReleaseModuleFonts(module->core);
}

void ClearSurface(benchmark::State& state, int32_t width, int32_t height) {
  CairoSurface target(width, height);
  if (!target.graphics) return state.SkipWithError("no Cairo painter");
  for (auto _ : state) {
    target.graphics->Clear(0);
    target.graphics->Flush();
  }
}

void BM_DmeFaceVC_Cairo512x256(benchmark::State& state) { DrawFace<zd70a::ZD70A>(state, 512, 256); }
BENCHMARK(BM_DmeFaceVC_Cairo512x256);
void BM_Clear_Cairo512x256(benchmark::State& state) { ClearSurface(state, 512, 256); }
BENCHMARK(BM_Clear_Cairo512x256);
void BM_DmeFace2D_Cairo480x340(benchmark::State& state) { DrawFace<zd70a::ZD70A2D>(state, 480, 340); }
BENCHMARK(BM_DmeFace2D_Cairo480x340);
void BM_Clear_Cairo480x340(benchmark::State& state) { ClearSurface(state, 480, 340); }
BENCHMARK(BM_Clear_Cairo480x340);

}  // namespace
