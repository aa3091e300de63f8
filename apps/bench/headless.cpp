/*
 * Runs a whole flight without a window and writes its faces, contact sheet, log and sound mixdown.
 * Control runs straight down: start the bench, fly the script, render the final faces, draw the
 * sheet, unload the radios, then write log and sound. The first step that reports an error ends
 * the run with a message on stderr and status 1; the summary is printed only after all of them
 * succeed.
 */
#include "apps/bench/headless.h"

#include <stdlib.h>

#include <cstdio>
#include <iostream>

#include "apps/bench/contact_sheet.h"
#include "platform/posix/sound/vlsound_host.h"

namespace bench {
namespace {

int Fail(const std::string& message) {
  std::cerr << "bench: " << message << "\n";
  return 1;
}

}  // namespace

int RunHeadless(const Options& options, BenchSettings settings) {
  // The mixdown needs no output device: OpenAL Soft opens none (unless the
  // user chose its drivers), so a headless run touches no sound server.
  setenv("ALSOFT_DRIVERS", "null", 0);
  // Must be set before the settings are moved into the bench; the output folder is copied out
  // beforehand for the same reason.
  settings.soundMode = VLSOUND_LOOPBACK;
  const std::string out = settings.out;
  Bench bench(std::move(settings));
  if (std::string error = bench.Start(); !error.empty()) return Fail(error);
  std::string error = options.flight ? bench.RunScriptFile(*options.flight) : bench.RunDefaultFlight();
  // Skipped when the flight failed, so the first error is the one reported.
  if (error.empty()) error = bench.RunScript("advance 1", "end of flight");
  if (!error.empty()) {
    // What happened up to the failure helps to find it.
    bench.UnloadAll();
    // The log is mentioned only if it could be written; otherwise the message carries the flight's
    // error alone.
    if (bench.FlushLog().empty()) return Fail(error + "\n  the log up to there: " + bench.LogPath());
    return Fail(error);
  }
  if (error = bench.RenderAll("99-end"); !error.empty()) return Fail(error);

  std::string models;
  for (const BenchRadio& radio : bench.Radios())
    models += (models.empty() ? "" : ", ") + std::string(radio.entry->radio->model);
  const std::string sheet = out + "/contact-sheet.png";
  const std::vector<BenchRadio>& radios = bench.Radios();
  // Ranks faces by radio, the panel face just before its virtual-cockpit face: the second radio (i
  // = 1) gets 2 and 3. An unknown gauge ranks after all of them.
  auto order = [&](const std::string& gauge) {
    for (size_t i = 0; i < radios.size(); ++i) {
      if (gauge == radios[i].entry->radio->panelGauge) return static_cast<int>(2 * i);
      if (gauge == radios[i].entry->radio->vcGauge) return static_cast<int>(2 * i + 1);
    }
    return static_cast<int>(2 * radios.size());
  };
  error = WriteContactSheet(
      bench.Shots(),
      [&](const std::string& gauge) {
        const simhost::script::PanelSize size = bench.FaceRectangle(gauge);
        return std::pair<double, double>(size.width, size.height);
      },
      order, "Velorin radio bench: " + models + (options.flight ? " in " + *options.flight : ""), sheet);
  if (!error.empty()) return Fail(error);

  // The figures for the summary are taken while the radios are still loaded, before the bench is
  // torn down.
  const double simulated = bench.Host().Time();
  const size_t keyEvents = bench.Host().KeyEventsSince(0).size();
  const size_t moments = GroupMoments(bench.Shots()).size();
  const size_t faces = bench.Shots().size();
  bench.UnloadAll();
  const std::string log = bench.LogPath();
  if (error = bench.FlushLog(); !error.empty()) return Fail(error);
  const std::string wav = out + "/sounds.wav";
  if (vlsound_WriteMixdown(wav.c_str()) == 0) return Fail("cannot write the sound mixdown " + wav);
  // 44100 frames come out as 2.0 s.
  const double seconds = static_cast<double>(vlsound_MixdownFrames()) / 22050.0;

  std::printf("bench: flew %s with %s: %zu faces at %zu moments, %.1f s simulated\n",
              options.flight ? options.flight->c_str() : "the default flight", models.c_str(), faces, moments,
              simulated);
  std::printf("  faces:         %s/faces/\n", out.c_str());
  std::printf("  contact sheet: %s\n", sheet.c_str());
  std::printf("  log:           %s (%zu key events)\n", log.c_str(), keyEvents);
  std::printf("  sound:         %s (%.1f s mixed down)\n", wav.c_str(), seconds);
  return 0;
}

}  // namespace bench
