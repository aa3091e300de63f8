// The bench as a workbench: its window's layout at any size, a recording
// that replays with the same key events, a reset back to the start, and a
// module reloaded when its file changes. The bench runs the real radio
// modules built beside this test.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "apps/bench/bench_run.h"
#include "apps/bench/catalog.h"
#include "apps/bench/layout.h"
#include "apps/bench/recorder.h"
#include "platform/posix/sound/vlsound_host.h"
#include "simhost/script/script.h"
#include "simhost/script/session.h"
#include "simhost/setup/run_setup.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

TEST(BenchLayout, FitsThreeWindowSizesWithoutOverlap) {
  // Every radio of the family, each with the ZC310A's controls.
  std::string error;
  const std::vector<Control> controls = ControlsFromActions(KnownRadios()[0].actionNames, &error);
  ASSERT_EQ(error, "");
  std::vector<RadioShape> shapes;
  for (const simhost::catalog::RadioModel& model : simhost::catalog::RadioModels())
    shapes.push_back({model.panelFace, model.vcTexture, &controls});

  for (const auto& [w, h] : {std::pair{1024, 700}, std::pair{1366, 768}, std::pair{2560, 1440}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const Layout layout = MakeLayout(w, h, shapes, 0, false);
    const auto panes = Panes(layout);
    const Rect window{0, 0, w, h};
    for (size_t i = 0; i < panes.size(); ++i) {
      const Rect& a = panes[i].second;
      EXPECT_GT(a.w, 100) << panes[i].first;
      EXPECT_GT(a.h, 15) << panes[i].first;
      EXPECT_TRUE(window.Contains(a.x, a.y) && window.Contains(a.x + a.w - 1, a.y + a.h - 1))
          << panes[i].first;
      for (size_t j = i + 1; j < panes.size(); ++j)
        EXPECT_FALSE(Overlap(a, panes[j].second)) << panes[i].first << " and " << panes[j].first;
    }
    // The log is large: a third of the height or more.
    EXPECT_GE(layout.log.h + layout.filter.h, h * 30 / 100);
    // Within the radio column nothing overlaps and everything keeps inside
    // the column's width; the column scrolls through its full height.
    std::vector<Rect> boxes;
    for (const RadioBoxes& r : layout.radios) {
      boxes.insert(boxes.end(), {r.title, r.face2D, r.faceVC, r.stripTitle});
      for (const Hotspot& spot : r.hotspots.hotspots) boxes.push_back(spot.box);
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_LE(boxes[i].x + boxes[i].w, layout.radioView.x + layout.radioView.w) << "box " << i;
      for (size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << i << ", " << j;
    }
    const Layout end = MakeLayout(w, h, shapes, 1 << 20, false);
    const RadioBoxes& last = end.radios.back();
    EXPECT_LE(last.hotspots.hotspots.back().box.y + last.hotspots.hotspots.back().box.h,
              end.radioView.y + end.radioView.h);
  }
}

TEST(BenchRecorder, AdvanceRunsExactlyTheFramesThatPassed) {
  EXPECT_EQ(AdvanceSeconds(18, 1.0 / 18), "1");
  EXPECT_EQ(AdvanceSeconds(36, 1.0 / 18), "2");
  for (int64_t frames : {1, 2, 7, 19, 1000, 123457}) {
    for (double step : {1.0 / 18, 0.02, 1.0 / 60}) {
      const double seconds = std::stod(AdvanceSeconds(frames, step));
      // As the host's advance counts: frames while the clock is below the end.
      int64_t ran = 0;
      double time = 1000 * step;
      const double target = time + seconds - 1e-9;
      while (time < target) time = (1000 + ++ran) * step;
      EXPECT_EQ(ran, frames) << frames << " frames of " << step << " s: advance " << seconds;
    }
  }
}

// A bench on the built modules, with a scratch output folder.
class BenchRun : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = (fs::temp_directory_path() / ("vl-bench-test-" + std::to_string(::getpid()))).string();
    fs::remove_all(out_);
    settings_.moduleDir = ProgramFolder();
    settings_.out = out_;
    settings_.soundMode = VLSOUND_SILENT;
  }
  void TearDown() override {
    std::error_code code;
    fs::remove_all(out_, code);
  }
  static void Frames(Bench& bench, int count) {
    for (int i = 0; i < count; ++i) bench.Frame();
  }
  static std::vector<std::pair<uint32_t, uint32_t>> EventsSince(const Bench& bench, uint64_t mark) {
    std::vector<std::pair<uint32_t, uint32_t>> events;
    for (const simhost::KeyEventRecord& e : const_cast<Bench&>(bench).Host().KeyEventsSince(mark))
      events.emplace_back(e.id, e.value);
    return events;
  }
  std::string out_;
  BenchSettings settings_;
};

TEST_F(BenchRun, RecordingReplaysWithTheSameKeyEvents) {
  std::string text;
  std::vector<std::pair<uint32_t, uint32_t>> recorded;
  {
    Bench bench(settings_);
    ASSERT_EQ(bench.Start(), "");
    Frames(bench, 5);  // what happened before the recording is not in it
    ASSERT_EQ(bench.StartRecording(), "");
    const uint64_t mark = bench.Host().KeyEventMark();
    EXPECT_NEAR(bench.Host().Time(), 2.0 / 18, 1e-9);  // back at the start
    ASSERT_EQ(bench.RunTypedLine("set \"AVIONICS MASTER SWITCH\" 1"), "");
    for (int i = 0; i < 4; ++i) {  // the COM volume knob up on the 2D face: the radio comes on
      EXPECT_TRUE(bench.Mouse("ZC310A2D", 49, 250, panel::kMouseWheelUp).hit);
      Frames(bench, 1);
    }
    Frames(bench, 110);  // past the self-test
    // The COM knobs from the hotspots: their action codes go in one by one.
    BenchRadio& radio = bench.Radios()[0];
    radio.queue->Push(6);  // COM outer knob up
    radio.queue->Push(8);  // COM inner knob up
    Frames(bench, 8);
    // A COM swap on the 2D face, and a click beside every area.
    bench.Mouse("ZC310A2D", 106, 226, panel::kMouseLeftSingle);
    Frames(bench, 2);
    bench.Mouse("ZC310A2D", 106, 226, panel::kMouseLeftRelease);
    bench.Mouse("ZC310A2D", 2, 2, panel::kMouseLeftSingle);
    Frames(bench, 6);
    // An edit of a cockpit variable, as the side panel makes it.
    VariableRow row;
    row.aircraft = false;
    row.name = "ZEPH310A07";
    ASSERT_EQ(bench.EditVariable(row, "50"), "");
    Frames(bench, 3);
    recorded = EventsSince(bench, mark);
    text = bench.StopRecordingText();
  }
  ASSERT_GE(recorded.size(), 3u) << text;  // two tunings and the swap at least
  EXPECT_NE(text.find("click ZC310A2D 106 226 left\n"), std::string::npos) << text;
  EXPECT_NE(text.find("lvar VLZC310A_EVID 69638  # COM outer knob up"), std::string::npos) << text;
  EXPECT_NE(text.find("lvar ZEPH310A07 50\n"), std::string::npos) << text;
  EXPECT_NE(text.find("expect event 66372 0"), std::string::npos) << text;
  EXPECT_NE(text.find("expect sound \"Sound\\SND2.wav\" volume -100 pan 0"), std::string::npos) << text;
  EXPECT_NE(text.find("\nadvance "), std::string::npos) << text;

  // The replay, as `tools/simhost run` runs it.
  simhost::script::Script script;
  std::string error;
  ASSERT_TRUE(simhost::script::ParseScript(text, "recording.sim", &script, &error)) << error;
  simhost::setup::Scratch scratch;
  simhost::script::RunFolders folders;
  const std::string start = fs::current_path().string();
  ASSERT_EQ(simhost::setup::PrepareRun({.out = out_ + "/replay"}, scratch, &folders), "");
  folders.moduleDir = ProgramFolder();
  std::vector<std::pair<uint32_t, uint32_t>> replayed;
  {
    simhost::Host host;
    simhost::script::Session session(host, folders);
    EXPECT_TRUE(session.Run(script, &error)) << error << "\n" << text;
    for (const simhost::KeyEventRecord& e : host.KeyEventsSince(0)) replayed.emplace_back(e.id, e.value);
    for (const std::string& module : host.LoadedModules()) host.UnloadModule(module);
  }
  fs::current_path(start);
  EXPECT_EQ(replayed, recorded);
}

TEST_F(BenchRun, ResetGivesTheStartState) {
  Bench bench(settings_);
  ASSERT_EQ(bench.Start(), "");
  auto state = [&bench] {
    std::string s = "t=" + std::to_string(bench.Host().Time()) + "\n";
    for (const simhost::NamedVariable& v : bench.Host().NamedVariables())
      s += v.name + "=" + std::to_string(v.value) + "\n";
    for (const simhost::AircraftVariable& v : bench.Host().AircraftVariables())
      s +=
          v.name + ":" + std::to_string(v.index) + "=" + std::to_string(v.value) + v.text.value_or("") + "\n";
    return s;
  };
  const std::string atStart = state();
  const std::optional<simhost::Image> faceAtStart = bench.Host().PresentedImage("ZC310A2D");
  ASSERT_TRUE(faceAtStart);

  ASSERT_EQ(bench.RunTypedLine("set \"AVIONICS MASTER SWITCH\" 1"), "");
  ASSERT_EQ(bench.RunTypedLine("set \"COM STANDBY FREQUENCY:1\" 127.5"), "");
  ASSERT_EQ(bench.RunTypedLine("lvar ZEPH310A00 50"), "");
  Frames(bench, 40);
  ASSERT_NE(state(), atStart);

  ASSERT_EQ(bench.Reset(), "");
  EXPECT_EQ(state(), atStart);
  const std::optional<simhost::Image> face = bench.Host().PresentedImage("ZC310A2D");
  ASSERT_TRUE(face);
  EXPECT_EQ(face->pixels, faceAtStart->pixels);
  EXPECT_EQ(bench.Host().KeyEventsSince(0).size(), 0u);
  // The log file goes on across the reset, the modules' second start in it.
  ASSERT_EQ(bench.FlushLog(), "");
  std::ifstream log(bench.LogPath());
  const std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  size_t loads = 0;
  for (size_t at = all.find("module VL_ZC310A loaded"); at != std::string::npos;
       at = all.find("module VL_ZC310A loaded", at + 1))
    ++loads;
  EXPECT_EQ(loads, 2u);
  EXPECT_NE(all.find("avar COM STANDBY FREQUENCY:1 set to 127.5"), std::string::npos);
}

TEST_F(BenchRun, ReloadsAModuleWhenItsFileChanges) {
  // The module in a folder of its own, replaced there as a linker does: a
  // new file renamed over the old.
  const std::string modules = out_ + "/modules";
  fs::create_directories(modules);
  const std::string built = ProgramFolder() + "/VL_ZC310A.so", copy = modules + "/VL_ZC310A.so";
  fs::copy_file(built, copy);
  fs::last_write_time(copy, fs::file_time_type::clock::now() - std::chrono::seconds(10));
  settings_.moduleDir = modules;
  Bench bench(settings_);
  ASSERT_EQ(bench.Start(), "");
  EXPECT_TRUE(bench.ReloadChangedModules().empty());

  fs::copy_file(built, copy + ".new");
  fs::rename(copy + ".new", copy);
  // Just written: the linker may not be done yet.
  EXPECT_TRUE(bench.ReloadChangedModules().empty());
  fs::last_write_time(copy, fs::file_time_type::clock::now() - std::chrono::seconds(2));
  const std::vector<std::string> said = bench.ReloadChangedModules();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "VL_ZC310A.so changed on disk: unloaded and loaded again, both gauges open");
  EXPECT_EQ(bench.Host().LoadedModules(), std::vector<std::string>{"VL_ZC310A"});
  EXPECT_TRUE(bench.Host().IsGaugeOpen("ZC310A") && bench.Host().IsGaugeOpen("ZC310A2D"));
  EXPECT_TRUE(bench.ReloadChangedModules().empty());
  // The reloaded radio works: it takes the COM swap from its face.
  ASSERT_EQ(bench.RunTypedLine("set \"AVIONICS MASTER SWITCH\" 1"), "");
  ASSERT_EQ(bench.RunTypedLine("lvar ZEPH310A00 50"), "");
  Frames(bench, 110);
  const uint64_t mark = bench.Host().KeyEventMark();
  bench.Mouse("ZC310A2D", 106, 226, panel::kMouseLeftSingle);
  Frames(bench, 2);
  bench.Mouse("ZC310A2D", 106, 226, panel::kMouseLeftRelease);
  Frames(bench, 3);
  EXPECT_EQ(EventsSince(bench, mark), (std::vector<std::pair<uint32_t, uint32_t>>{{66372, 0}}));
}

}  // namespace
}  // namespace bench
