// The soak: every module at once in one stand-in simulator for a stretch of
// simulated time, worked as a restless pilot would, then every file they
// keep checked whole.
#include "simhost/validate/soak.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "simhost/client/simclient_host.h"
#include "simhost/core/host.h"
#include "simhost/setup/file_inventory.h"
#include "sound/riff_reader.h"

namespace fs = std::filesystem;

namespace simhost::validate {
namespace {

// A fixed seed lets a run be repeated with the same build and modules. One draw added or removed
// shifts all the choices that come after it.
constexpr uint32_t kSeed = 20261224;
constexpr double kDrawWaitLimit = 0.5;
constexpr int32_t kFirstActionCode = 69632;
// With the first code above, the knob turns use 69632 to 69780.
constexpr int32_t kActionCodes = 149;
constexpr uint32_t kMouseEvents[] = {panel::kMouseLeftSingle,  panel::kMouseLeftRelease,
                                     panel::kMouseRightSingle, panel::kMouseRightRelease,
                                     panel::kMouseWheelUp,     panel::kMouseWheelDown};
// The saved-state records the radios keep: the nav/com's 33 channels, the
// transponder's flight ID and VFR code.
constexpr uintmax_t kStateRecordBytes[] = {132, 28};

Row Pass(const std::string& check, const std::string& detail) { return {check, Outcome::kPass, detail}; }
Row Fail(const std::string& check, const std::string& detail) { return {check, Outcome::kFail, detail}; }

// Holds the host by reference and must not outlive it. The clicks, the knob turns and the choices
// made in Soak's loop all draw from this one generator, so the order of the calls is part of the
// sequence.
struct Pilot {
  Host& host;
  std::mt19937 random{kSeed};

  double Uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(random); }
  // Gives an index from 0 to count - 1. `count` must not be 0, as the remainder would then be
  // undefined.
  size_t Pick(size_t count) { return static_cast<size_t>(random() % count); }

  void OpenGauges(const std::string& module) {
    for (const std::string& gauge : host.ModuleGauges(module)) host.OpenGauge(gauge);
  }

  std::vector<std::string> ActionVariables() const {
    std::vector<std::string> names;
    for (const NamedVariable& variable : host.NamedVariables()) {
      const std::string& n = variable.name;
      // The length test keeps n.size() - 5 from wrapping round on a short name, and it leaves out
      // a name that is the bare suffix.
      if (n.size() > 5 && n.compare(n.size() - 5, 5, "_EVID") == 0) names.push_back(n);
    }
    return names;
  }

  // Picks an open 2D panel, one of its areas, a point in it and an event, each independently. A
  // release can thus arrive without its press, and an area can get an event it did not register.
  void ClickSomewhere() {
    std::vector<std::string> panels;
    for (const std::string& gauge : host.OpenGauges()) {
      if (host.KindOf(gauge) == GaugeKind::Panel2D) panels.push_back(gauge);
    }
    if (panels.empty()) return;
    const std::string& gauge = panels[Pick(panels.size())];
    const std::vector<MouseArea> areas = host.MouseAreas(gauge);
    if (areas.empty()) return;
    const panel::PixBox& box = areas[Pick(areas.size())].box;
    // The lower bound of 1 keeps Pick from a count of 0 when a box is empty. A box at x 40 with
    // width 20 is clicked from 40 to 59.
    host.Mouse(gauge, box.x + static_cast<int32_t>(Pick(static_cast<size_t>(std::max(box.width, 1)))),
               box.y + static_cast<int32_t>(Pick(static_cast<size_t>(std::max(box.height, 1)))),
               kMouseEvents[Pick(std::size(kMouseEvents))]);
  }

  void TurnAKnobFromTheCockpit() {
    const std::vector<std::string> variables = ActionVariables();
    if (variables.empty()) return;
    host.SetNamedValue(variables[Pick(variables.size())],
                       kFirstActionCode + static_cast<int32_t>(Pick(kActionCodes)));
  }
};

// Files the radios keep, whole: every state record of a size the radios
// write, every sound file a complete WAV file, no temporary left over.
std::vector<std::string> DamagedFiles(const script::RunFolders& folders) {
  std::vector<std::string> damaged;
  // Files with other extensions are passed over without a report.
  for (const auto& [path, stamp] : setup::TakeInventory(folders)) {
    const std::string extension = fs::path(path).extension().string();
    if (extension == ".tmp") {
      damaged.push_back(path + " (a temporary left over)");
    } else if (extension == ".vlrd") {
      // Only the size is judged, not the content: a record of 131 bytes is reported, one of 132 or
      // 28 is not.
      if (std::find(std::begin(kStateRecordBytes), std::end(kStateRecordBytes), stamp.size) ==
          std::end(kStateRecordBytes))
        damaged.push_back(path + " (" + std::to_string(stamp.size) + " bytes)");
    } else if (extension == ".wav" || extension == ".WAV") {
      riff::WaveReader reader;
      // The sizes are compared only once the file has opened, since the left side of the condition
      // is evaluated first.
      if (reader.OpenFile(setup::NativeOf(path, folders).c_str()) != riff::kOk ||
          reader.dataBytesInFile() != reader.dataSize())
        damaged.push_back(path + " (not a whole WAV file)");
    }
  }
  return damaged;
}

}  // namespace

// Gives two rows, one for the run and one for the files. A module that fails to load, at the start
// or in a reload, ends the soak with a single failed row and no look at the files.
std::vector<Row> Soak(const std::vector<Target>& modules, const script::RunFolders& folders, double minutes) {
  std::vector<Row> rows;
  // Only the label is rounded: 2.5 minutes reads as 3, but the run still lasts 150 simulated
  // seconds.
  const std::string check = "soak of " + std::to_string(static_cast<int>(std::lround(minutes))) +
                            " simulated minutes with " + std::to_string(modules.size()) + " modules";
  uint64_t reloads = 0;
  uint64_t starts = 0;
  uint64_t events = 0;
  // Declared outside the block because the log sink holds a reference to it, so it must outlive
  // the host.
  std::vector<std::string> problems;
  {
    // The host and the session live only in this block, so both are gone before the files are
    // checked.
    Host host;
    script::Session session(host, folders);
    simclient_Reset();
    host.SetDrawWaitLimit(kDrawWaitLimit);
    // Warnings as they come: the log itself forgets in a long run.
    host.SetLogSink([&problems](const LogLine& line) {
      // A single warning is enough to fail the soak, though the run goes on. The sink is in place
      // before the first load, so warnings given while loading count too.
      if (line.level >= LogLevel::Warning) problems.push_back(line.text);
    });
    // Filled in the order of `modules`, so names[i] belongs to modules[i]; the reload below
    // depends on that.
    std::vector<std::string> names;
    for (const Target& module : modules) {
      std::string name;
      if (std::string error = host.LoadModule(module.path, &name); !error.empty())
        return {Fail(check, error)};
      names.push_back(name);
    }
    Pilot pilot{host};
    for (const std::string& name : names) pilot.OpenGauges(name);
    simclient_DeliverPending();
    simclient_SystemEvent("SimStart", 0);
    host.SetAircraftVar("AVIONICS MASTER SWITCH", 1);
    host.SetAircraftVar("ELECTRICAL MAIN BUS VOLTAGE", 28);

    // Taken after the start-up steps, so key events sent during them are left out of the total.
    const uint64_t firstEvent = host.KeyEventMark();
    const double end = host.Time() + minutes * 60.0;
    while (host.Time() < end) {
      const double chance = pilot.Uniform();
      // One draw decides both: about 30% of the frames get a click, 30% a knob turn and the rest
      // neither, never both at once.
      if (chance < 0.30) pilot.ClickSomewhere();
      if (chance > 0.70) pilot.TurnAKnobFromTheCockpit();
      // Now and then: a flight start, a pause, the sound off, power cycled,
      // or a module reloaded as a panel reload does.
      const double rare = pilot.Uniform();
      // The limits are cumulative, so 0.0062 falls through the first three tests and switches the
      // avionics. The last band is 0.0005 wide, which makes a reload about one frame in 2000.
      if (rare < 0.002) {
        simclient_SystemEvent("SimStart", 0);
        ++starts;
      } else if (rare < 0.004) {
        // The new state is drawn, not toggled, so it may repeat the present one.
        simclient_SystemEvent("Pause", pilot.Uniform() < 0.5 ? 1 : 0);
      } else if (rare < 0.006) {
        simclient_SystemEvent("Sound", pilot.Uniform() < 0.8 ? 1 : 0);
      } else if (rare < 0.007) {
        host.SetAircraftVar("AVIONICS MASTER SWITCH", pilot.Uniform() < 0.7 ? 1 : 0);
      } else if (rare < 0.0075) {
        const size_t which = pilot.Pick(names.size());
        const std::string& name = names[which];
        // Repeats the start-up order for one module: load, open its gauges, deliver what is
        // pending. The others keep running meanwhile.
        host.UnloadModule(name);
        if (std::string error = host.LoadModule(modules[which].path); !error.empty())
          return {Fail(check, error)};
        pilot.OpenGauges(name);
        simclient_DeliverPending();
        ++reloads;
      }
      host.RunFrames(1);
      session.ForgetChecked();
    }
    events = host.KeyEventMark() - firstEvent;
    // The sink is still attached here, so a warning given while unloading also fails the soak.
    for (const std::string& name : names) host.UnloadModule(name);
    host.SetLogSink(nullptr);
  }
  if (!problems.empty()) {
    // Shows the first problem and counts the others: three problems end in "(and 2 more)".
    rows.push_back(Fail(
        check, problems.front() +
                   (problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)" : "")));
  } else {
    rows.push_back(Pass(check, std::to_string(events) + " key events, " + std::to_string(starts) +
                                   " flight starts, " + std::to_string(reloads) + " reloads"));
  }
  // Checked even when the run itself failed, so both results are reported.
  const std::vector<std::string> damaged = DamagedFiles(folders);
  rows.push_back(damaged.empty() ? Pass("files whole after the soak", "state records, sounds, no temporaries")
                                 : Fail("files whole after the soak", damaged.front()));
  return rows;
}

}  // namespace simhost::validate
