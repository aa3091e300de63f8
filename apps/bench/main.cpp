// bench: the radio gauges without a simulator. Loads every built radio module
// into the stand-in simulator with an aircraft that has power and tuned
// stations, and either shows the panel in a window or flies the default
// flight headless, writing faces, a contact sheet, the log and the sound.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "apps/bench/bench_run.h"
#include "apps/bench/catalog.h"
#include "apps/bench/headless.h"
#include "apps/bench/options.h"
#include "apps/bench/window.h"
#include "fonts/font_setup.h"

namespace {

std::string Absolute(const std::string& path) {
  return std::filesystem::absolute(path).lexically_normal().string();
}

void MakeAbsolute(std::optional<std::string>* path) {
  if (*path) **path = Absolute(**path);
}

void PrintFlight(const std::string& moduleDir) {
  std::cout << "# The bench's default flight. The aircraft's settings (--aircraft replaces them):\n"
            << bench::AircraftScript()
            << "\n# The bench now loads every built radio and opens both of its gauges;\n"
            << "# each radio's setup:\n";
  const std::vector<const bench::RadioEntry*> radios = bench::BuiltRadios(moduleDir);
  for (const bench::RadioEntry* radio : radios) std::cout << radio->setupScript << "\n";
  std::cout << "# The start of the flight:\n"
            << bench::StartScript() << "\n# The pilot's actions (--flight replaces them):\n";
  for (const bench::RadioEntry* radio : radios) std::cout << radio->pilotScript << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  bench::Options options;
  std::string error;
  if (!bench::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), &options, &error)) {
    std::cerr << "bench: " << error << "\n" << bench::kUsage;
    return 2;
  }
  const std::string moduleDir = bench::ProgramFolder();
  if (options.mode == bench::Mode::Help) {
    std::cout << bench::kUsage;
    return 0;
  }
  if (options.mode == bench::Mode::PrintFlight) {
    PrintFlight(moduleDir);
    return 0;
  }
  const fontsetup::FontMode fonts =
      options.systemFonts ? fontsetup::FontMode::kFallBackPreview : fontsetup::FontMode::kDisplayFonts;
  if (std::string problem = fontsetup::UseBundledFonts(fonts); !problem.empty()) {
    std::cerr << "bench: " << problem << "; the faces fall back to sans-serif\n";
  }

  // The bench runs the modules in the simulator's folder: paths are taken
  // from where it was started.
  for (std::optional<std::string>* path : {&options.appData, &options.simRoot, &options.assignment,
                                           &options.aircraft, &options.flight, &options.screenshot}) {
    MakeAbsolute(path);
  }
  bench::BenchSettings settings;
  settings.moduleDir = moduleDir;
  settings.out = Absolute(options.out);
  settings.appData = options.appData;
  settings.simRoot = options.simRoot;
  settings.assignment = options.assignment;
  settings.parameters = options.parameters;
  settings.gaugeParameters = options.gaugeParameters;
  settings.aircraftScript = options.aircraft;
  settings.world = options.world;
  settings.idents = options.idents;

  if (options.mode == bench::Mode::Headless) return bench::RunHeadless(options, std::move(settings));
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    std::cerr
        << "bench: there is no display to open a window on; run it with --headless (or under xvfb-run)\n";
    return 1;
  }
  return bench::RunWindow(options, std::move(settings));
}
