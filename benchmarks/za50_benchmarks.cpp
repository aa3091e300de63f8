// The audio panel's costs: writing an ident file against a raw write of the
// same bytes, an ident change until it can be heard (write, release, load),
// and one update with its time step against the bare host calls it makes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "platform/posix/sound/vlsound_host.h"
#include "platform/posix/system/vlsystem.h"
#include "radios/audio_panel/za50.h"
#include "sound/gauge_sound.h"

namespace {

// Heap allocations, counted while `counting` is set.
bool counting = false;
int64_t allocations = 0;

}  // namespace

// Not inlined, so the compiler does not pair a library's inlined delete
// with this malloc.
[[gnu::noinline]] void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void DropDebug(const char*, void*) {}

// A scratch simulator folder, the current folder while it lives, with the
// sound system playing silently (the module's own costs, no device's) and
// the debugger lines dropped.
struct SimFolder {
  SimFolder() : previous(std::filesystem::current_path()) {
    vlsound_SetMode(VLSOUND_SILENT);
    vlsystem_SetSinks(nullptr, &DropDebug, nullptr);
    std::string pattern = (std::filesystem::temp_directory_path() / "vl-za50-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
    std::filesystem::create_directories(path / "Sound");
    std::filesystem::current_path(path);
  }
  ~SimFolder() {
    cGaugeSoundClass::ShutdownSoundLibrary();
    vlsystem_SetSinks(nullptr, nullptr, nullptr);
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(path);
  }
  std::filesystem::path previous;
  std::filesystem::path path;
};

constexpr const char* kIdentFile = "Sound\\za501morse.wav";

std::vector<uint8_t> IdentBytes(const char* ident) {
  za50::MorseTone tone{};
  if (za50::WriteMorseFile(kIdentFile, ident, tone) != za50::MorseWrite::kWritten) std::abort();
  FILE* file = std::fopen("Sound/za501morse.wav", "rb");
  std::vector<uint8_t> bytes(za50::MorseFileBytes(za50::MorseUnits(ident)));
  if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
  std::fclose(file);
  return bytes;
}

void BM_IdentWrite_QQQQ(benchmark::State& state) {
  SimFolder folder;
  za50::MorseTone tone{};
  for (auto _ : state) {
    if (za50::WriteMorseFile(kIdentFile, "QQQQ", tone) != za50::MorseWrite::kWritten)
      state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(state.iterations() * za50::MorseFileBytes(za50::MorseUnits("QQQQ")));
}
BENCHMARK(BM_IdentWrite_QQQQ);

// The floor: the same bytes, already in memory, written with one call.
void BM_RawWrite_QQQQ(benchmark::State& state) {
  SimFolder folder;
  const std::vector<uint8_t> bytes = IdentBytes("QQQQ");
  for (auto _ : state) {
    FILE* file = std::fopen("Sound/raw.wav", "wb");
    if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
      state.SkipWithError("write failed");
    std::fclose(file);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_RawWrite_QQQQ);

// Change to heard: the file written, the old sound released, the new one
// loaded into a device buffer.
void BM_IdentChangeToHeard_QQQQ(benchmark::State& state) {
  SimFolder folder;
  za50::MorseTone tone{};
  za50::WriteMorseFile(kIdentFile, "", tone);
  cGaugeSoundClass* ident = cGaugeSoundClass::LoadSound(kIdentFile);
  for (auto _ : state) {
    za50::WriteMorseFile(kIdentFile, "QQQQ", tone);
    if (cGaugeSoundClass::IsKnownSound(ident)) ident->ReleaseSound();
    ident = cGaugeSoundClass::LoadSound(kIdentFile);
    if (ident == nullptr) state.SkipWithError("load failed");
  }
}
BENCHMARK(BM_IdentChangeToHeard_QQQQ);

// A host whose calls cost next to nothing: ids are indices, values loads.
namespace flat {
double named[64];
int32_t nextNamed = 0;
int32_t PANEL_API Register(const char*) { return nextNamed < 63 ? nextNamed++ : 63; }
double PANEL_API Get(int32_t id) { return named[id & 63]; }
void PANEL_API Set(int32_t id, double value) { named[id & 63] = value; }
int32_t PANEL_API Enum(const char*) { return 1; }
double PANEL_API Read(int32_t, int32_t, int32_t) { return 1.0; }
int32_t PANEL_API Key(uint32_t, uint32_t) { return 1; }
int32_t PANEL_API Calculate(const char*, double*, int32_t*, const char** text) {
  if (text != nullptr) *text = "VLN";
  return 1;
}
panel::HostFunctionTable Table() {
  panel::HostFunctionTable table{};
  table.registerNamedVariable = &Register;
  table.getNamedVariableValue = &Get;
  table.setNamedVariableValue = &Set;
  table.getUnitsEnum = &Enum;
  table.getAircraftVarEnum = &Enum;
  table.aircraftVarget = &Read;
  table.triggerKeyEvent = &Key;
  table.executeCalculatorCode = &Calculate;
  return table;
}
}  // namespace flat

za50::ModuleState benchState{};

double clockNow = 100.0;
double Clock() { return clockNow; }

// One update and time step of a powered panel with NAV1, NAV2, ADF and MKR
// selected, stations received whose idents do not change.
void BM_Za50Update_FlatHost(benchmark::State& state) {
  SimFolder folder;
  const panel::HostFunctionTable table = flat::Table();
  benchState = za50::ModuleState{};
  benchState.core.host = &table;
  benchState.core.getElapsedSimTime = &Clock;
  za50::InitializeRadio(benchState, nullptr);
  za50::RestartRadio(benchState);
  benchState.panel.panelOn = true;
  for (za50::Source s : {za50::kNav1, za50::kNav2, za50::kAdf, za50::kMkr})
    benchState.panel.selected[s] = true;
  za50::UpdateRadio(benchState);
  za50::AdvanceRadio(benchState, clockNow);  // writes and loads the idents once
  if (benchState.core.sounds[za50::kNav1Ident] == nullptr) state.SkipWithError("no ident loaded");
  allocations = 0;
  for (auto _ : state) {
    clockNow += 1.0 / 18.0;
    counting = true;
    za50::UpdateRadio(benchState);
    za50::AdvanceRadio(benchState, clockNow);
    counting = false;
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Za50Update_FlatHost);

// The floor: the host calls one update makes (every aircraft row, every
// cockpit variable, the ADF ident of the cache and the three idents).
void BM_Za50BareHostCalls_FlatHost(benchmark::State& state) {
  const panel::HostFunctionTable table = flat::Table();
  const char* text = nullptr;
  for (auto _ : state) {
    double sum = 0;
    for (size_t r = 0; r < za50::kAircraftVarRows.size(); ++r)
      sum += table.aircraftVarget(static_cast<int32_t>(r), 1, 1);
    for (size_t v = 0; v < za50::kControlVars.size(); ++v)
      sum += table.getNamedVariableValue(static_cast<int32_t>(v));
    for (int c = 0; c < 4; ++c) table.executeCalculatorCode("(A:NAV1 IDENT,string)", nullptr, nullptr, &text);
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_Za50BareHostCalls_FlatHost);

}  // namespace
