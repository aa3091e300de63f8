// The stand-in simulator with a built module and both of its gauges open:
// one frame (pre-update and pre-draw of each gauge, the wait for the draws
// they requested, the presentation of the finished ones) and the close of a
// gauge. The render threads wake every 30 ms, so the wall time of a frame
// mostly shows that cadence; its CPU time is the panel thread's own work.
// Each module is one row of kModules.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "benchmarks/support/goals.h"
#include "fonts/font_setup.h"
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

// A module, its two gauges and what makes it draw its display: power and
// the variables its radio shows.
struct ModuleBench {
  const char* name;
  const char* path;
  const char* vcGauge;
  const char* panelGauge;
  void (*setUp)(simhost::Host& host, std::string* error);  // before the module loads
  void (*switchOn)(simhost::Host& host);                   // once its gauges are open
};

void PowerAndTune(simhost::Host& host, std::string* error) {
  Check(host.SetAircraftVar("AVIONICS MASTER SWITCH", 1), error);
  Check(host.SetAircraftVar("ELECTRICAL MAIN BUS VOLTAGE", 28), error);
  Check(host.SetAircraftVar("COM ACTIVE FREQUENCY:1", 118.975), error);
  Check(host.SetAircraftVar("NAV ACTIVE FREQUENCY:1", 110.5), error);
  Check(host.SetAircraftVar("ADF ACTIVE FREQUENCY:1", 352), error);
}

const ModuleBench kModules[] = {
#if defined(ZC310A_MODULE)
    {"ZC310A", ZC310A_MODULE, "ZC310A", "ZC310A2D", &PowerAndTune,
     [](simhost::Host& host) {
       host.SetNamedValue("ZEPH310A00", 50);  // COM volume up: the radio is on
       host.SetNamedValue("ZEPH310A07", 50);
     }},
#endif
#if defined(ZA50_MODULE)
    {"ZA50", ZA50_MODULE, "ZA50", "ZA502D", &PowerAndTune,
     [](simhost::Host& host) {
       host.SetNamedValue("VLZA50_EVID", 69726);  // the knob pushed: the panel on
     }},
#endif
#if defined(ZT20_MODULE)
    {"ZT20", ZT20_MODULE, "ZT20", "ZT202D", &PowerAndTune,
     [](simhost::Host& host) { host.SetNamedValue("ZEPHZT20012", 3); }},  // the mode knob at ALT
#endif
#if defined(ZR40_MODULE)
    {"ZR40", ZR40_MODULE, "ZR40", "ZR402D", &PowerAndTune,
     [](simhost::Host& host) { host.SetNamedValue("ZEPHZR40005", 50); }},  // volume up
#endif
};

// A host with the module loaded and both gauges open, past the power-on
// self-test; torn down at the end.
class Flight {
 public:
  explicit Flight(const ModuleBench& m) {
    const std::string fonts = fontsetup::UseBundledFonts();
    if (!fonts.empty()) std::fprintf(stderr, "fonts: %s\n", fonts.c_str());
    if (!scratch_.ok()) error_ = scratch_.error();
    if (vlsound_SetMode(VLSOUND_SILENT) != 1) Check("the sound system would not go silent", &error_);
    m.setUp(host_, &error_);
    Check(host_.LoadModule(m.path, &loaded_), &error_);
    Check(host_.OpenGauge(m.vcGauge), &error_);
    Check(host_.OpenGauge(m.panelGauge), &error_);
    if (!error_.empty()) return;
    m.switchOn(host_);
    host_.Advance(6.0);
  }
  ~Flight() {
    for (const std::string& gauge : host_.OpenGauges()) host_.CloseGauge(gauge);
    if (!loaded_.empty()) host_.UnloadModule(loaded_);
  }
  simhost::Host& host() { return host_; }
  const std::string& error() const { return error_; }

 private:
  ScratchFlight scratch_;
  std::string error_;
  simhost::Host host_;
  std::string loaded_;
};

void Frame(benchmark::State& state, const ModuleBench& m) {
  Flight flight(m);
  if (!flight.error().empty()) return state.SkipWithError(flight.error().c_str());
  simhost::Host& host = flight.host();
  const uint64_t presentedBefore = host.PresentCount(m.panelGauge);
  for (auto _ : state) {
    host.RunFrames(1);
    vlsound_Render(host.FrameStep());
  }
  // A gauge presents every second frame: one frame requests the draw, the next presents it.
  if (state.iterations() >= 2 && host.PresentCount(m.panelGauge) == presentedBefore)
    state.SkipWithError("the 2D gauge presented nothing");
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The 2D gauge closed right after a frame, while its render thread pauses;
// each iteration opens it again first. Only the close is timed.
void Close(benchmark::State& state, const ModuleBench& m) {
  Flight flight(m);
  if (!flight.error().empty()) return state.SkipWithError(flight.error().c_str());
  simhost::Host& host = flight.host();
  host.CloseGauge(m.panelGauge);
  for (auto _ : state) {
    if (const std::string e = host.OpenGauge(m.panelGauge); !e.empty()) return state.SkipWithError(e.c_str());
    host.RunFrames(3);
    const auto start = std::chrono::steady_clock::now();
    const std::string e = host.CloseGauge(m.panelGauge);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!e.empty()) return state.SkipWithError(e.c_str());
  }
}

const bool registered = [] {
  for (const ModuleBench& m : kModules) {
    const std::string frame = std::string(m.name) + " simhost frame, both gauges";
    const std::string close = std::string(m.name) + " close of the 2D gauge";
    benchmark::RegisterBenchmark(frame.c_str(), [&m](benchmark::State& s) { Frame(s, m); })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    // A fixed count: each iteration also runs untimed frames of 30 ms.
    benchmark::RegisterBenchmark(close.c_str(), [&m](benchmark::State& s) { Close(s, m); })
        ->UseManualTime()
        ->Iterations(40)
        ->Unit(benchmark::kMillisecond);
    benchsupport::AddGoal({std::string(m.name) + " simhost panel-thread CPU per frame, both gauges open",
                           frame + "/real_time", benchsupport::Measure::kCpuTime, "", "",
                           benchsupport::Unit::kMilliseconds, 0.2e-3, true});
    benchsupport::AddGoal({std::string(m.name) + " closing a gauge", close + "/iterations:40/manual_time",
                           benchsupport::Measure::kRealTime, "", "", benchsupport::Unit::kMilliseconds, 2e-3,
                           true});
  }
  return true;
}();

}  // namespace
