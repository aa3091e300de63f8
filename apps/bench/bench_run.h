// One bench run: its folders, the stand-in simulator with every built radio
// loaded and both of its gauges open, the scenario session that runs the
// flight's scripts, and the world that gives the tuned stations' signals.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "apps/bench/catalog.h"
#include "apps/bench/controls.h"
#include "apps/bench/recorder.h"
#include "apps/bench/variables.h"
#include "apps/bench/world.h"
#include "simhost/core/host.h"
#include "simhost/script/script.h"
#include "simhost/script/session.h"

namespace bench {

struct BenchSettings {
  std::string moduleDir;                  // where the modules lie (beside the bench)
  std::string out;                        // absolute
  std::optional<std::string> appData;     // persistent: DIR/Local and DIR/Roaming
  std::optional<std::string> simRoot;     // the simulator folder, used as it is
  std::optional<std::string> assignment;  // a radio assignment file to use
  // Parameters strings: for every gauge, or by gauge name.
  std::optional<std::string> parameters;
  std::vector<std::pair<std::string, std::string>> gaugeParameters;
  std::optional<std::string> aircraftScript;  // a file replacing the aircraft's settings
  bool world = true;
  std::vector<std::pair<std::string, std::string>> idents;  // station OLD gets ident NEW
  int soundMode = 0;                                        // vlsound_Mode
  // Message boxes and debugger lines go here instead of only into the log
  // (the window shows boxes as dialogs). Called on the panel thread.
  std::function<void(const std::string& text, const std::string& title)> messageBox;
};

// A built radio in the run, with its virtual-cockpit controls and the state
// of its module file when it was loaded.
struct BenchRadio {
  const RadioEntry* entry;
  std::vector<Control> controls;
  std::unique_ptr<ActionQueue> queue;
  std::string path;
  int64_t fileTime = 0;  // nanoseconds since the file clock's epoch
  uintmax_t fileSize = 0;
};

// A face as a render line or the bench captured it.
struct Shot {
  std::string gauge;
  std::string file;  // below the output folder
  double time;
  simhost::Image image;  // the gauge's surface
  std::string clientData;  // the client-data areas' known bytes at the time, "" without areas
};

class Bench {
 public:
  explicit Bench(BenchSettings settings);
  ~Bench();  // unloads the modules while their messages are still heard
  Bench(const Bench&) = delete;
  Bench& operator=(const Bench&) = delete;

  // Makes the folders, starts the simulator, sets the aircraft, loads and
  // opens every built radio and runs their setup and the start of the
  // flight; opens the log (OUT/log.txt), written as it goes. "" or what went
  // wrong. [panel thread]
  std::string Start();
  // Back to the flight's start: unloads the modules, starts the simulator
  // afresh (a fresh application-data folder unless --appdata gave one) and
  // does what Start does again. A recording stops. [panel thread]
  std::string Reset();
  // Reloads each radio whose module file changed on disk (and has not
  // changed for a second, so a linker is done with it): unloaded, loaded,
  // both gauges opened again, as a simulator does when the panel reloads.
  // Returns one line per module, what was done or went wrong. [panel thread]
  std::vector<std::string> ReloadChangedModules();

  // The user's actions, carried out and recorded while recording.
  // [panel thread], each of them.
  simhost::MouseResult Mouse(const std::string& gauge, int32_t x, int32_t y, uint32_t event);
  std::string EditVariable(const VariableRow& row, std::string_view typed);
  std::string StepVariable(const VariableRow& row, int notches);
  std::string RunTypedLine(const std::string& line);
  // A key for the gauges' key entry, by the simulator's name ("Tab", "1").
  std::string Key(const std::string& name, bool down);

  // Recording: Start resets the bench first, so the script replays from
  // the very start; Stop writes it to OUT/recording-N.sim and returns the
  // path or, when it cannot be written, "" with `error`. [panel thread]
  std::string StartRecording();
  std::string StopRecording(std::string* error);
  std::string StopRecordingText();  // the script, not written
  bool Recording() const { return recorder_.On(); }
  const Recorder& GetRecorder() const { return recorder_; }
  // What set the bench up, as a script: aircraft, modules and gauges, setup,
  // the start of the flight. [panel thread]
  const std::string& StartText() const { return startText_; }

  // Runs scenario text line by line; renders are kept as shots. "" or
  // "NAME:LINE: what went wrong". [panel thread]
  std::string RunScript(std::string_view text, const std::string& name);
  std::string RunScriptFile(const std::string& path);
  // A line typed by the user: "ident OLD NEW" renames a station's ident in
  // the world; anything else is a scenario line. "" or what is wrong.
  // [panel thread]
  std::string RunLine(const std::string& line);
  // One parsed command, as RunScript runs each. [panel thread]
  std::string RunCommand(const simhost::script::Command& command, const std::string& file);
  // The default pilot's actions of every built radio as one script text.
  std::string DefaultFlightText() const;
  // The default pilot's actions of every built radio. [panel thread]
  std::string RunDefaultFlight();

  // The rectangle a gauge has on the panel: its faces are written at this
  // size, and the contact sheet shows them so. [panel thread]
  simhost::script::PanelSize FaceRectangle(const std::string& gauge) const;
  // Renders every open gauge, as its panel shows it, into
  // faces/PREFIX-GAUGE.png. [panel thread]
  std::string RenderAll(const std::string& prefix);

  // Writes what the log file has not got yet to the disk; "" or what went
  // wrong. The file holds the log from info up without the world's own
  // writes, across resets. [panel thread]
  std::string FlushLog();
  const std::string& LogPath() const { return logPath_; }
  // Unloads every module, so their ends show in the log. [panel thread]
  void UnloadAll();

  simhost::Host& Host() { return *host_; }
  World* GetWorld() { return world_.get(); }
  std::vector<BenchRadio>& Radios() { return radios_; }
  const std::vector<Shot>& Shots() const { return shots_; }
  const BenchSettings& Settings() const { return settings_; }
  const std::string& LocalAppData() const { return localAppData_; }
  const std::string& SimRoot() const { return simRoot_; }
  // Runs one frame with the hotspots' requests pumped first. [panel thread]
  void Frame();

 private:
  std::string MakeFolders();
  std::string WriteAssignment();
  std::string StartSimulation();
  void TearDown();
  std::string LoadRadio(const RadioEntry& entry);
  void RecordVariable(const VariableRow& row);
  std::string LoadRadios();
  std::optional<std::string> ParametersFor(const RadioEntry& radio, const std::string& gauge) const;
  std::string Execute(const simhost::script::Script& script);

  BenchSettings settings_;
  std::string scratch_;
  std::string localAppData_, appData_, simRoot_;
  std::string startFolder_;
  std::unique_ptr<simhost::Host> host_;
  std::unique_ptr<simhost::script::Session> session_;
  std::unique_ptr<World> world_;
  int worldListener_ = -1;
  std::vector<BenchRadio> radios_;
  std::vector<Shot> shots_;
  Recorder recorder_;
  std::string startText_;
  std::string logPath_;
  std::unique_ptr<std::ofstream> log_;
  bool logFailed_ = false;
  int recordings_ = 0;
};

// The folder of the running program. [any thread]
std::string ProgramFolder();

}  // namespace bench
