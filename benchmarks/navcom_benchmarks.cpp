// The two nav/com radios' per-frame cost: the ZC310's update (refresh, poll
// and time step of both open gauges, in radial mode with its sync) beside the
// ZC310A's and beside the bare host calls an update makes; the ZC310's faces
// beside a clear of the same surface. Every benchmark counts the C++ heap
// allocations of its loop (allocs_per_iter), which a frame must not make;
// the drawing library's own C allocations are not seen.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "benchmarks/cairo_surface.h"
#include "framework/fonts.h"
#include "platform/draw.h"
#include "platform/panel.h"
#include "radios/navcom/zc310.h"
#include "radios/navcom_cdi/zc310a.h"
#include "siminterface/core_aircraft_vars.h"

namespace {
std::atomic<int64_t> allocations{0};
}  // namespace

// Counts every allocation of the program, so a loop's own can be told. All
// forms are replaced, so each pointer goes back the way it came.
namespace {
void* Allocate(size_t size, size_t alignment) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (size == 0) size = 1;
  if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
  return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
void* AllocateOrThrow(size_t size, size_t alignment) {
  if (void* p = Allocate(size, alignment)) return p;
  throw std::bad_alloc();
}
constexpr size_t kPlain = alignof(std::max_align_t);
}  // namespace

void* operator new(size_t size) { return AllocateOrThrow(size, kPlain); }
void* operator new[](size_t size) { return AllocateOrThrow(size, kPlain); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size, kPlain); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size, kPlain); }
void* operator new(size_t size, std::align_val_t align) {
  return AllocateOrThrow(size, static_cast<size_t>(align));
}
void* operator new[](size_t size, std::align_val_t align) {
  return AllocateOrThrow(size, static_cast<size_t>(align));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

// Allocations per iteration of the loop measured between construction and
// the end of the benchmark.
struct AllocationCount {
  explicit AllocationCount(benchmark::State& state) : state(state), before(allocations.load()) {}
  ~AllocationCount() {
    const double made = static_cast<double>(allocations.load() - before);
    state.counters["allocs_per_iter"] = made / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  }
  benchmark::State& state;
  int64_t before;
};

// The cheapest host a module could meet: ids are positions in a table, a
// read or a write is one load or store, and a key event is counted.
namespace flat {

constexpr int32_t kMaxIndex = 3;
std::vector<std::string> names;
std::vector<double> values;
std::vector<double> named;
int64_t keyEvents = 0;

int32_t Intern(std::vector<std::string>& table, const char* name) {
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i] == name) return static_cast<int32_t>(i);
  }
  table.emplace_back(name);
  return static_cast<int32_t>(table.size() - 1);
}
int32_t PANEL_API VarEnum(const char* name) {
  const int32_t id = Intern(names, name);
  values.resize(names.size() * kMaxIndex, 0.0);
  return id;
}
double PANEL_API Varget(int32_t var, int32_t, int32_t index) {
  return values[static_cast<size_t>(var) * kMaxIndex + static_cast<size_t>(index)];
}
std::vector<std::string> namedNames;
int32_t PANEL_API Register(const char* name) {
  const int32_t id = Intern(namedNames, name);
  named.resize(namedNames.size(), 0.0);
  return id;
}
double PANEL_API GetNamed(int32_t id) { return named[static_cast<size_t>(id)]; }
void PANEL_API SetNamed(int32_t id, double value) { named[static_cast<size_t>(id)] = value; }
int32_t PANEL_API Trigger(uint32_t, uint32_t) { return static_cast<int32_t>(++keyEvents); }
int32_t PANEL_API Calculate(const char*, double* number, int32_t* integer, const char** text) {
  if (number != nullptr) *number = 0.0;
  if (integer != nullptr) *integer = 0;
  if (text != nullptr) *text = "ABC";
  return 1;
}

panel::HostFunctionTable Table() {
  panel::HostFunctionTable table{};
  table.executeCalculatorCode = &Calculate;
  table.getUnitsEnum = &VarEnum;
  table.getAircraftVarEnum = &VarEnum;
  table.aircraftVarget = &Varget;
  table.registerNamedVariable = &Register;
  table.getNamedVariableValue = &GetNamed;
  table.setNamedVariableValue = &SetNamed;
  table.triggerKeyEvent = &Trigger;
  return table;
}

void Set(const char* name, int32_t index, double value) {
  values[static_cast<size_t>(VarEnum(name)) * kMaxIndex + static_cast<size_t>(index)] = value;
}
void SetNamedVar(const char* name, double value) { named[static_cast<size_t>(Register(name))] = value; }

// A radio in flight: powered, receiving its NAV station.
void Fly(const char* comVolume) {
  Set("AVIONICS MASTER SWITCH", 0, 1);
  Set("ELECTRICAL MAIN BUS VOLTAGE", 0, 28);
  Set("NAV ACTIVE FREQUENCY", 1, 113.9);
  Set("NAV STANDBY FREQUENCY", 1, 110.3);
  Set("NAV HAS NAV", 1, 1);
  SetNamedVar(comVolume, 50);
}

}  // namespace flat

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
    if (++frame % 2 == 0) flat::SetNamedVar(actionVariable, knobCode);
    for (int gauge = 0; gauge < 2; ++gauge) {
      if (preUpdate != nullptr) preUpdate(radio);
      if (gauge == 0) update(radio);
      advance(radio, clock);
    }
    benchmark::DoNotOptimize(radio.radio);
  }
}

void BM_ZC310_Update(benchmark::State& state) {
  static panel::HostFunctionTable table = flat::Table();
  auto radio = std::make_unique<zc310::ModuleState>();
  radio->core.host = &table;
  radio->core.getElapsedSimTime = &Clock;
  panel::GaugeHeader gauge{};
  gauge.gaugeName = "ZC310";
  zc310::InitializeRadio(*radio, &gauge);
  flat::Fly("ZEPH310000");
  flat::SetNamedVar("ZEPH310011", 1);  // radial mode
  zc310::UpdateRadio(*radio);
  radio->radio.navTuned = 113.9f;
  // The NAV outer knob up (action 15) every second frame.
  RunFrames<zc310::ModuleState>(state, *radio, &zc310::UpdateRadio, &zc310::AdvanceRadio, nullptr,
                                "VL_ZC310_EVID", zc310::kActionCodes.base + 15);
}
BENCHMARK(BM_ZC310_Update);

void BM_ZC310A_Update(benchmark::State& state) {
  static panel::HostFunctionTable table = flat::Table();
  auto radio = std::make_unique<zc310a::ModuleState>();
  radio->core.host = &table;
  radio->core.getElapsedSimTime = &Clock;
  panel::GaugeHeader gauge{};
  gauge.gaugeName = "ZC310A";
  zc310a::InitializeRadio(*radio, &gauge);
  flat::Fly("ZEPH310A00");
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
  const panel::HostFunctionTable table = flat::Table();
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
