// One frame of the stand-in simulator with the built VL_ZC310A module and
// both of its gauges open: pre-update and pre-draw of each gauge, the wait
// for the draws they requested and the presentation of the finished ones.
// The render threads wake every 30 ms, so the wall time of a frame mostly
// shows that cadence; the CPU time is the panel thread's own work.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "apps/fonts/font_setup.h"
#include "platform/posix/sound/vlsound_host.h"
#include "resources/sounds/sound_generator.h"
#include "simhost/core/host.h"

namespace {

namespace fs = std::filesystem;

// A scratch simulator folder with the standard sounds and its own user
// folders, made current for the module's relative sound paths; undone at
// the end.
class ScratchFlight {
 public:
  ScratchFlight() : root_(fs::temp_directory_path() / ("vl_benchmarks_" + std::to_string(::getpid()))) {
    fs::create_directories(root_ / "Local");
    fs::create_directories(root_ / "Roaming");
    ::setenv("LOCALAPPDATA", (root_ / "Local").c_str(), 1);
    ::setenv("APPDATA", (root_ / "Roaming").c_str(), 1);
    ok_ = soundgen::WriteStandardSounds((root_ / "Simulator" / "Sound").string(), &error_);
    before_ = fs::current_path();
    fs::current_path(root_ / "Simulator");
  }
  ~ScratchFlight() {
    std::error_code ignored;
    fs::current_path(before_, ignored);
    fs::remove_all(root_, ignored);
  }
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

 private:
  fs::path root_;
  fs::path before_;
  std::string error_;
  bool ok_ = false;
};

std::string Check(std::string error, std::string* first) {
  if (first->empty()) *first = error;
  return error;
}

void BM_SimhostFrame_ZC310A(benchmark::State& state) {
  ScratchFlight flight;
  if (!flight.ok()) return state.SkipWithError(flight.error().c_str());
  const std::string fonts = fontsetup::UseBundledFonts();
  if (!fonts.empty()) std::fprintf(stderr, "fonts: %s\n", fonts.c_str());
  if (vlsound_SetMode(VLSOUND_SILENT) != 1)
    return state.SkipWithError("the sound system would not go silent");

  std::string error;
  {
    simhost::Host host;
    Check(host.SetAircraftVar("AVIONICS MASTER SWITCH", 1), &error);
    Check(host.SetAircraftVar("ELECTRICAL MAIN BUS VOLTAGE", 28), &error);
    Check(host.SetAircraftVar("COM ACTIVE FREQUENCY:1", 118.975), &error);
    Check(host.SetAircraftVar("NAV ACTIVE FREQUENCY:1", 110.5), &error);
    std::string module;
    Check(host.LoadModule(ZC310A_MODULE, &module), &error);
    Check(host.OpenGauge("ZC310A"), &error);
    Check(host.OpenGauge("ZC310A2D"), &error);
    host.SetNamedValue("ZEPH310A00", 50);  // COM volume up: the radio is on
    host.SetNamedValue("ZEPH310A07", 50);
    if (!error.empty()) return state.SkipWithError(error.c_str());
    host.Advance(6.0);  // past the power-on self-test
    const uint64_t presentedBefore = host.PresentCount("ZC310A2D");

    for (auto _ : state) {
      host.RunFrames(1);
      vlsound_Render(host.FrameStep());
    }
    // A gauge presents every second frame: one frame requests the draw, the next presents it.
    if (state.iterations() >= 2 && host.PresentCount("ZC310A2D") == presentedBefore)
      state.SkipWithError("the 2D gauge presented nothing");
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Check(host.CloseGauge("ZC310A2D"), &error);
    Check(host.CloseGauge("ZC310A"), &error);
    Check(host.UnloadModule(module), &error);
  }
  if (!error.empty()) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_SimhostFrame_ZC310A)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
