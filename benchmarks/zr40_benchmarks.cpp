// The ZR40 ADF: its update against the bare host calls it makes, each face
// against a clear of the same surface, and the exported variable accessors
// of the built module against the host calls they make for their callers.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "benchmarks/bench_host.h"
#include "benchmarks/cairo_surface.h"
#include "benchmarks/support/goals.h"
#include "framework/fonts.h"
#include "radios/adf/zr40.h"

namespace {

using benchsupport::CairoSurface;
using benchsupport::UseBundledFontsOnce;

namespace flat = benchsupport::flat;
using benchsupport::Allocations;

// Shared by every radio that FlyingRadio builds. BM_Zr40Update moves it on and nothing sets it
// back, so time never runs backwards between runs.
double clockNow = 100.0;
double Clock() { return clockNow; }
constexpr double kFrame = 1.0 / 18.0;

// The radio in flight: powered, the volume up, the ET counting in its view.
std::unique_ptr<zr40::ModuleState> FlyingRadio() {
  // The order matters: host and clock first, then InitializeRadio on them, then the aircraft and
  // cockpit values, so that RestartRadio runs with power and volume already present.
  auto state = std::make_unique<zr40::ModuleState>();
  state->core.host = &flat::kTable;
  state->core.getElapsedSimTime = &Clock;
  zr40::InitializeRadio(*state, nullptr);
  flat::SetAircraft("AVIONICS MASTER SWITCH", 0, 1);
  flat::SetAircraft("ELECTRICAL MAIN BUS VOLTAGE", 0, 28);
  flat::SetAircraft("ADF ACTIVE FREQUENCY", 1, 352);
  flat::SetAircraft("ADF STANDBY FREQUENCY", 1, 415);
  flat::Set(flat::Check("ZEPHZR40005"), 50);
  zr40::RestartRadio(*state);
  // Set after RestartRadio, so that nothing the restart resets can undo the view or the running
  // timer.
  state->radio.timerView = true;
  state->radio.etRunning = true;
  return state;
}

void BM_Zr40Update(benchmark::State& state) {
  std::unique_ptr<zr40::ModuleState> radio = FlyingRadio();
  // Taken after the radio is built, so the counter leaves out the setup. It holds the total over
  // all iterations, not a figure per update: one allocation in each of 1000 iterations shows as
  // 1000.
  const uint64_t before = Allocations();
  for (auto _ : state) {
    // The clock moves one eighteenth of a second before each update, and AdvanceRadio gets the
    // same time that Clock returns, so the running ET has a real step to work on in every
    // iteration.
    clockNow += kFrame;
    zr40::UpdateRadio(*radio);
    zr40::AdvanceRadio(*radio, clockNow);
  }
  state.counters["allocs"] = static_cast<double>(Allocations() - before);
  benchmark::DoNotOptimize(radio->radio);
}
BENCHMARK(BM_Zr40Update);

// The host calls of one update alone: the calculator string, every
// aircraft-variable row and every cockpit variable.
void BM_Zr40UpdateHostCalls(benchmark::State& state) {
  // Built the same way as for BM_Zr40Update, so both rows use the ids that initialization left in
  // the radio. UpdateRadio itself is not called in the loop.
  std::unique_ptr<zr40::ModuleState> radio = FlyingRadio();
  const auto& rows = siminterface::kTwoReceiverAircraftVarRows;
  const panel::HostFunctionTable& host = flat::kTable;
  double sum = 0.0;
  for (auto _ : state) {
    const char* ident = nullptr;
    host.executeCalculatorCode("(A:ADF IDENT:1, String)", nullptr, nullptr, &ident);
    // aircraftVarIds.rows runs parallel to the row table, so one index serves both. The row's
    // units value is in turn an index into the unit ids: a row with units value 2 reads units[2].
    for (size_t r = 0; r < rows.size(); ++r) {
      sum += host.aircraftVarget(radio->aircraftVarIds.rows[r],
                                 radio->aircraftVarIds.units[static_cast<size_t>(rows[r].units)], 1);
    }
    for (int32_t id : radio->controlVarIds.ids) sum += host.getNamedVariableValue(id);
    benchmark::DoNotOptimize(ident);
  }
  // Using the sum after the loop keeps the compiler from dropping the reads that feed it.
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_Zr40UpdateHostCalls);

// --- Faces: the ET view with the countdown's digits, on Cairo.

template <class Radio>
void DrawFace(benchmark::State& state, int32_t width, int32_t height, bool clearOnly) {
  // Face and clear share this whole setup, down to the surface and the radio state, and differ
  // only in the call inside the loop. That keeps the ratio between their rows meaningful.
  UseBundledFontsOnce();
  CairoSurface target(width, height);
  if (!target.graphics) return state.SkipWithError("no Cairo painter");
  auto module = std::make_unique<zr40::ModuleState>();
  {
    // The inner scope ends the radio's life while the module it refers to still exists, and before
    // the module's fonts are released.
    Radio radio(*module);
    radio.surfaceWidth = width;
    radio.surfaceHeight = height;
    zr40::FaceState& face = radio.face;
    face.controls.volume = 50;
    face.controls.bfo = true;
    face.activeFrequency = 352;
    face.radio.powered = true;
    face.radio.standby = 415;
    face.radio.timerView = true;
    face.radio.etValue = 754.2;
    face.radio.blinkAge = 0.7;
    for (auto _ : state) {
      if (clearOnly) {
        target.graphics->Clear(0);
      } else if (radio.variant == framework::ZX::VariantVC) {
        zr40::DrawVC(radio, *target.graphics);
      } else {
        zr40::Draw2D(radio, *target.graphics);
      }
      // Flushed inside the timed loop, so that drawing the painter may have deferred is counted in
      // the iteration that asked for it. The clear pays for the same flush.
      target.graphics->Flush();
    }
  }
  // Checked once after the loop, which keeps the check out of the timing; a failure marks the row
  // as an error instead of leaving a figure for drawing that did not happen.
  if (target.graphics->GetLastStatus() != draw::Ok) state.SkipWithError("a painter call failed");
  framework::ReleaseModuleFonts(module->core);
}

// The Radio type decides which painter runs, through its variant, while the size is passed
// separately. A face and its clear must be given the same size, or their ratio compares different
// surfaces.
void BM_Zr40FaceVC_Cairo512x256(benchmark::State& state) { DrawFace<zr40::ZR40>(state, 512, 256, false); }
void BM_Zr40ClearVC_Cairo512x256(benchmark::State& state) { DrawFace<zr40::ZR40>(state, 512, 256, true); }
void BM_Zr40Face2D_Cairo480x340(benchmark::State& state) { DrawFace<zr40::ZR402D>(state, 480, 340, false); }
void BM_Zr40Clear2D_Cairo480x340(benchmark::State& state) { DrawFace<zr40::ZR402D>(state, 480, 340, true); }
BENCHMARK(BM_Zr40FaceVC_Cairo512x256);
BENCHMARK(BM_Zr40ClearVC_Cairo512x256);
BENCHMARK(BM_Zr40Face2D_Cairo480x340);
BENCHMARK(BM_Zr40Clear2D_Cairo480x340);

// --- The exports of the built module, bound to the plain host.

struct BoundModule {
  // RTLD_NOW resolves the module's symbols at load, so no lazy binding falls into a timed call,
  // and RTLD_LOCAL keeps its names out of the benchmark's own lookups. If the load fails, the
  // pointers stay null and ok() reports it.
  BoundModule() {
    library = dlopen(ZR40_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return;
    imports = static_cast<panel::ImportTableRecord*>(dlsym(library, "ImportTable"));
    getLVar = reinterpret_cast<double (*)(int32_t)>(dlsym(library, "GetLVarValue"));
    setLVar = reinterpret_cast<int32_t (*)(int32_t, double)>(dlsym(library, "SetLVarValue"));
    setByName =
        reinterpret_cast<int32_t (*)(const char*, const char*, double)>(dlsym(library, "SetLVarValueByName"));
    // The exports reach the host through this table, so it has to be in place before the first
    // call. The cast only fits the table to the field's non-const type.
    if (imports != nullptr) imports->panels.pointer = const_cast<panel::HostFunctionTable*>(&flat::kTable);
  }
  ~BoundModule() {
    // The import record lies in the library's memory, so it is cleared before dlclose unmaps it.
    if (imports != nullptr) imports->panels.pointer = nullptr;
    if (library != nullptr) dlclose(library);
  }
  bool ok() const { return imports && getLVar && setLVar && setByName; }

  void* library = nullptr;
  panel::ImportTableRecord* imports = nullptr;
  double (*getLVar)(int32_t) = nullptr;
  int32_t (*setLVar)(int32_t, double) = nullptr;
  int32_t (*setByName)(const char*, const char*, double) = nullptr;
};

// A cockpit's worth of variables before the one looked up by name, as in a
// panel with a few radios.
int32_t PrepareVariables() {
  for (int i = 0; i < 24; ++i) flat::Register(("PANEL_VAR_" + std::to_string(i)).c_str());
  return flat::Register("ADF_TEST");
}

// Called through pointers, as a caller holds the exports and the host table.
void BM_Zr40GetLVarValue_Export(benchmark::State& state) {
  BoundModule module;
  if (!module.ok()) return state.SkipWithError("the module's exports are missing");
  const int32_t id = PrepareVariables();
  // The pointer itself is volatile, so it is read again for each call and the compiler can neither
  // inline the target nor fold the calls into one.
  double (*volatile call)(int32_t) = module.getLVar;
  double sum = 0.0;
  for (auto _ : state) sum += call(id);
  benchmark::DoNotOptimize(sum);
}
void BM_Zr40GetLVarValue_DirectHost(benchmark::State& state) {
  const int32_t id = PrepareVariables();
  // Here too the volatile applies to the pointer, not to the table: each iteration loads it
  // afresh, which gives the direct row the same indirect call as the export row.
  const panel::HostFunctionTable* volatile host = &flat::kTable;
  double sum = 0.0;
  for (auto _ : state) sum += host->getNamedVariableValue(id);
  benchmark::DoNotOptimize(sum);
}
void BM_Zr40SetLVarValue_Export(benchmark::State& state) {
  BoundModule module;
  if (!module.ok()) return state.SkipWithError("the module's exports are missing");
  const int32_t id = PrepareVariables();
  int32_t (*volatile call)(int32_t, double) = module.setLVar;
  double value = 0.0;
  // The value grows with each call, so no write repeats the one before it.
  for (auto _ : state) benchmark::DoNotOptimize(call(id, value += 1.0));
}
void BM_Zr40SetLVarValue_DirectHost(benchmark::State& state) {
  const int32_t id = PrepareVariables();
  const panel::HostFunctionTable* volatile host = &flat::kTable;
  double value = 0.0;
  for (auto _ : state) host->setNamedVariableValue(id, value += 1.0);
  benchmark::DoNotOptimize(value);
}
void BM_Zr40SetLVarValueByName_Export(benchmark::State& state) {
  BoundModule module;
  if (!module.ok()) return state.SkipWithError("the module's exports are missing");
  PrepareVariables();
  int32_t (*volatile call)(const char*, const char*, double) = module.setByName;
  double value = 0.0;
  // Counted only from here, because loading the module and building the variable names allocate
  // too.
  const uint64_t before = Allocations();
  for (auto _ : state) benchmark::DoNotOptimize(call("ADF_TEST", "number", value += 1.0));
  state.counters["allocs"] = static_cast<double>(Allocations() - before);
}
// The host calls a found variable takes: the lookup, the units, the typed set.
void BM_Zr40SetLVarValueByName_HostCalls(benchmark::State& state) {
  PrepareVariables();
  const panel::HostFunctionTable* volatile host = &flat::kTable;
  double value = 0.0;
  for (auto _ : state) {
    // The id and the units are looked up in every iteration, since the export is likewise given
    // only names and is measured against that cost.
    const int32_t id = host->checkNamedVariable("ADF_TEST");
    host->setNamedVariableTypedValue(id, value += 1.0, host->getUnitsEnum("number"));
  }
  benchmark::DoNotOptimize(value);
}
BENCHMARK(BM_Zr40GetLVarValue_Export);
BENCHMARK(BM_Zr40GetLVarValue_DirectHost);
BENCHMARK(BM_Zr40SetLVarValue_Export);
BENCHMARK(BM_Zr40SetLVarValue_DirectHost);
BENCHMARK(BM_Zr40SetLVarValueByName_Export);
BENCHMARK(BM_Zr40SetLVarValueByName_HostCalls);

// The goals the figures above are read against, printed after the run
// (benchmarks/support/goals.h).
const bool goals = [] {
  using benchsupport::Measure;
  using benchsupport::Unit;
  // The strings must match the names of the registered benchmark functions exactly; renaming a
  // function means changing its goal as well.
  benchsupport::AddGoal({"ZR40 VC face vs. a clear of 512 x 256", "BM_Zr40FaceVC_Cairo512x256",
                         Measure::kCpuTime, "", "BM_Zr40ClearVC_Cairo512x256", Unit::kRatio, 10, true});
  benchsupport::AddGoal({"ZR40 2D face vs. a clear of 480 x 340", "BM_Zr40Face2D_Cairo480x340",
                         Measure::kCpuTime, "", "BM_Zr40Clear2D_Cairo480x340", Unit::kRatio, 10, true});
  // The measured row covers AdvanceRadio as well as UpdateRadio, while the row it is divided by
  // makes host calls only.
  benchsupport::AddGoal({"ZR40 one update vs. its bare host calls", "BM_Zr40Update", Measure::kCpuTime, "",
                         "BM_Zr40UpdateHostCalls", Unit::kRatio, 2, true});
  return true;
}();

}  // namespace
