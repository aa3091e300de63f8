/*
 * Runs a simulator host with the built radios loaded into it and drives it by scripts, typed
 * lines, mouse clicks and frames. Start makes the folders and the log, then StartSimulation builds
 * host, session and world, runs the aircraft script, loads the radios and runs the start script;
 * Reset tears this down and goes through StartSimulation again. Scripts pass through RunScript
 * into Execute, while the user's actions also go to the recorder. The start's own steps are
 * gathered in startText_, which opens a recording so that it can replay from nothing. Methods that
 * can fail return an empty string for success and a message otherwise.
 */
#include "apps/bench/bench_run.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/bench/client_data.h"
#include "platform/posix/sound/vlsound_host.h"
#include "platform/posix/system/vlsystem.h"
#include "resources/sounds/sound_generator.h"
#include "simhost/script/face_image.h"
#include "simhost/script/run_files.h"

namespace fs = std::filesystem;

namespace bench {
namespace {

// Where the radios keep their assignment file and saved state.
constexpr const char* kRadiosFolder = "Velorin/Configurations/Radios";
constexpr const char* kAssignmentFile = "Velorin.cfg";
// What the session keeps of the log at most (see Session::ForgetChecked).
constexpr uint64_t kLinesKept = 50000;

// A relative path is resolved against the current folder, which StartSimulation changes to the
// simulator's. MakeFolders therefore calls this before the simulation starts.
std::string Absolute(const std::string& path) { return fs::absolute(path).lexically_normal().string(); }

// Parents are created too, and a folder that already exists is no error, so Reset can call this
// again for the same paths.
std::string MakeFolder(const std::string& path) {
  std::error_code code;
  fs::create_directories(path, code);
  return code ? "cannot create the folder " + path + ": " + code.message() : "";
}

// Nothing is returned only when the file cannot be opened. An empty file gives an empty string:
// inserting an empty buffer sets the failbit of the string stream, but str() still works. Binary
// mode keeps the carriage returns.
std::optional<std::string> ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The window shows boxes itself; the lines still go into the log.
struct Sinks {
  simhost::Host* host;
  const std::function<void(const std::string&, const std::string&)>* messageBox;
};
// The sinks are plain functions without access to a Bench, so what they need lies here, one set
// for the whole process. Both pointers belong to the running Bench: StartSimulation sets them, and
// TearDown must detach the sinks before the host goes.
Sinks gSinks{};

// The line is logged before the callback runs, so the log already has it while a dialog may still
// be open.
void BoxSink(const char* text, const char* title, void*) {
  gSinks.host->Log(simhost::LogLevel::Warning, std::string("message box \"") + title + "\": " + text);
  (*gSinks.messageBox)(text, title);
}

// Line ends are stripped because the log adds its own: "ready\r\n" is logged as "ready", without a
// blank line after it.
void DebugSink(const char* text, void*) {
  std::string line = text;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  gSinks.host->Log(simhost::LogLevel::Info, "debug output: " + line);
}

}  // namespace

// Linux gives the running executable as the link /proc/self/exe. If the link cannot be read, the
// current folder stands in for it, and that answer changes once StartSimulation has entered the
// simulator's folder.
std::string ProgramFolder() {
  std::error_code code;
  const fs::path self = fs::read_symlink("/proc/self/exe", code);
  return code ? fs::current_path().string() : self.parent_path().string();
}

Bench::Bench(BenchSettings settings) : settings_(std::move(settings)) {}

// The order matters: the modules go first, while log and folders still exist. Then the process
// leaves the simulator's folder, which may lie inside the scratch folder, and only then is the
// scratch folder removed. Both paths are empty if Start failed early, and their steps are skipped.
Bench::~Bench() {
  TearDown();
  if (log_) log_->flush();
  std::error_code code;
  if (!startFolder_.empty()) fs::current_path(startFolder_, code);
  if (!scratch_.empty()) fs::remove_all(scratch_, code);
}

// Takes the simulation down from the modules upwards. Unloading comes while the log sink is
// attached, so the modules' last lines reach the file. The frame listener uses world_, so it is
// removed before the world is destroyed, and the session holds a reference to the host, so it goes
// first. Without a host the first block is skipped, which lets the destructor call this after a
// failed Start. Shots and the open log stay for the next simulation.
void Bench::TearDown() {
  if (host_) {
    UnloadAll();
    if (worldListener_ >= 0) host_->RemoveFrameListener(worldListener_);
    worldListener_ = -1;
    FlushLog();
    host_->SetLogSink(nullptr);
  }
  if (settings_.messageBox) vlsystem_SetSinks(nullptr, nullptr, nullptr);
  session_.reset();
  host_.reset();
  world_.reset();
  radios_.clear();
}

// Settles the run's paths: a folder given in the settings is used, otherwise one below the scratch
// folder. With neither given, the radios' data goes to SCRATCH/AppData/Local and
// SCRATCH/AppData/Roaming and the simulator to SCRATCH/Simulator.
std::string Bench::MakeFolders() {
  std::string pattern = (fs::temp_directory_path() / "vl-bench-XXXXXX").string();
  // mkdtemp replaces the six X in the string itself, so it needs the writable buffer, and the
  // finished name is taken from it afterwards.
  if (mkdtemp(pattern.data()) == nullptr)
    return "cannot create a scratch folder in " + fs::temp_directory_path().string();
  scratch_ = pattern;
  const std::string appData = settings_.appData ? Absolute(*settings_.appData) : scratch_ + "/AppData";
  localAppData_ = appData + "/Local";
  appData_ = appData + "/Roaming";
  simRoot_ = settings_.simRoot ? Absolute(*settings_.simRoot) : scratch_ + "/Simulator";
  // An installed radio finds its configuration folder; without it nothing
  // the radios save would persist.
  const std::string radios = localAppData_ + "/" + kRadiosFolder;
  for (const std::string& folder : {localAppData_, appData_, radios, settings_.out}) {
    if (std::string error = MakeFolder(folder); !error.empty()) return error;
  }
  // A simulator folder from the settings must already exist and gets no sounds written into it;
  // only the bench's own folder is filled.
  if (settings_.simRoot) {
    if (!fs::is_directory(simRoot_)) return "the simulator folder " + simRoot_ + " does not exist";
  } else {
    std::string error;
    if (!soundgen::WriteStandardSounds(simRoot_ + "/Sound", &error))
      return "cannot write the sounds: " + error;
  }
  return WriteAssignment();
}

// A file named in the settings replaces the target on every call. Without one, the default text is
// written only where no file exists yet, so Reset, which empties its own folder first, gets a
// fresh default.
std::string Bench::WriteAssignment() {
  const std::string target = localAppData_ + "/" + kRadiosFolder + "/" + kAssignmentFile;
  if (settings_.assignment) {
    std::error_code code;
    fs::copy_file(*settings_.assignment, target, fs::copy_options::overwrite_existing, code);
    if (code) return "cannot copy the assignment file " + *settings_.assignment + ": " + code.message();
  } else if (!fs::exists(target)) {
    // The radios where the bench's aircraft installs them; a file the user's
    // own application-data folder already holds is left as it is.
    std::ofstream file(target, std::ios::binary);
    file << DefaultAssignment();
    if (!file.flush()) return "cannot write the assignment file " + target;
  }
  return "";
}

// MakeFolders must come first because it creates the output folder that the log is opened in. The
// current folder is noted before StartSimulation leaves it, since RunScriptFile resolves relative
// paths against it and the destructor returns to it. The log is truncated here only, so it runs on
// across resets.
std::string Bench::Start() {
  if (std::string error = MakeFolders(); !error.empty()) return error;
  logPath_ = settings_.out + "/log.txt";
  log_ = std::make_unique<std::ofstream>(logPath_, std::ios::binary | std::ios::trunc);
  if (!*log_) return "cannot write the log " + logPath_;
  startFolder_ = fs::current_path().string();
  return StartSimulation();
}

// The text of a running recording is dropped. The modules are unloaded before their saved data is
// deleted, so nothing they save on the way out survives. With an application-data folder from the
// settings, both its contents and the assignment file stay as they are.
std::string Bench::Reset() {
  if (recorder_.On()) recorder_.Stop();
  TearDown();
  if (!settings_.appData) {
    // As on a new computer again: what the radios saved is gone.
    std::error_code code;
    fs::remove_all(scratch_ + "/AppData", code);
    for (const std::string& folder : {localAppData_, appData_, localAppData_ + "/" + kRadiosFolder}) {
      if (std::string error = MakeFolder(folder); !error.empty()) return error;
    }
    if (std::string error = WriteAssignment(); !error.empty()) return error;
  }
  return StartSimulation();
}

// Builds one simulation and leaves it at the start of the flight. It expects the paths from
// MakeFolders and no host from an earlier run. startText_ is begun anew here and grows in the
// order in which things happen.
std::string Bench::StartSimulation() {
  // Modules read these when they load and open their sounds relative to the
  // simulator's folder.
  setenv("LOCALAPPDATA", localAppData_.c_str(), 1);
  setenv("APPDATA", appData_.c_str(), 1);
  if (vlsound_Mode() != settings_.soundMode && !vlsound_SetMode(settings_.soundMode))
    return "the sound system cannot change its mode now";
  std::error_code code;
  fs::current_path(simRoot_, code);
  if (code) return "cannot enter " + simRoot_ + ": " + code.message();

  host_ = std::make_unique<simhost::Host>();
  // The sink reads world_ at the time of each line, so it can be installed before the world
  // exists. Lines below info and those logged while the world writes its signals are left out of
  // the file.
  host_->SetLogSink([this](const simhost::LogLine& line) {
    if (line.level < simhost::LogLevel::Info || !log_ || (world_ && world_->Writing())) return;
    *log_ << simhost::script::FormatLogLine(line) << '\n';
  });
  simhost::script::RunFolders folders{localAppData_,       appData_,    simRoot_, settings_.out,
                                      settings_.moduleDir, startFolder_};
  session_ = std::make_unique<simhost::script::Session>(*host_, folders);
  if (settings_.messageBox) {
    gSinks = {host_.get(), &settings_.messageBox};
    vlsystem_SetSinks(BoxSink, DebugSink, nullptr);
  }
  if (settings_.world) {
    world_ = std::make_unique<World>(std::vector<Station>(DefaultStations().begin(), DefaultStations().end()),
                                     DefaultAircraft());
    // The listener's number is kept because TearDown needs it to remove the listener before the
    // world goes.
    worldListener_ = host_->AddFrameListener([this](double, double step) { world_->Step(*host_, step); });
    for (const auto& [current, next] : settings_.idents) {
      if (std::string error = world_->SetIdent(current, next); !error.empty()) return "--ident: " + error;
    }
  }

  startText_ = "# The bench's start, as a script: the aircraft, the radios, the start of the flight.\n";
  if (settings_.world) {
    startText_ += "# The bench's stations (its world) are not in it: signals are whatever the lines set.\n";
  }
  // The radios' assignment file as the run has it, so a replay installs
  // them alike.
  if (std::optional<std::string> text =
          ReadText(localAppData_ + "/" + kRadiosFolder + "/" + kAssignmentFile)) {
    // The file becomes one write-file line with a quoted word for each of its lines, line ends
    // removed. The default section, "[ZC310]", "ZC310_COM2=1" and "ZC310_NAV2=1" with CR LF after
    // each, gives three words after the file name.
    std::string line = "write-file " + QuoteWord(std::string(kRadiosFolder) + "/" + kAssignmentFile);
    std::istringstream lines(*text);
    for (std::string part; std::getline(lines, part);) {
      if (!part.empty() && part.back() == '\r') part.pop_back();
      line += " " + QuoteWord(part);
    }
    startText_ += line + "\n";
  }
  std::string error;
  if (settings_.aircraftScript) {
    error = RunScriptFile(*settings_.aircraftScript);
  } else {
    error = RunScript(AircraftScript(), "aircraft.sim");
  }
  if (!error.empty()) return error;
  // The world's signals are there before the first frame.
  if (world_) world_->Step(*host_, 0.0);
  if (error = LoadRadios(); !error.empty()) return error;
  error = RunScript(StartScript(), "start.sim");
  FlushLog();
  return error;
}

// The most specific setting wins: the first entry for this gauge's name, then the string for all
// gauges, then the radio's own. With no settings a gauge of VL_ZC310 gets "ZC310", while a radio
// without a string of its own gets none at all.
std::optional<std::string> Bench::ParametersFor(const RadioEntry& radio, const std::string& gauge) const {
  for (const auto& [name, text] : settings_.gaugeParameters) {
    if (name == gauge) return text;
  }
  if (settings_.parameters || radio.parameters == nullptr) return settings_.parameters;
  return radio.parameters;
}

namespace {

// On failure fs::file_size returns the largest value of its type; it is turned into 0, which
// ReloadChangedModules takes as no file to load.
void FileState(const std::string& path, int64_t* time, uintmax_t* size) {
  std::error_code code;
  *time = static_cast<int64_t>(fs::last_write_time(path, code).time_since_epoch().count());
  *size = fs::file_size(path, code);
  if (code) *size = 0;
}

}  // namespace

// Serves both the first load and a reload. The file's state is read before the module is loaded:
// if the file is replaced in between, the older stamp still differs from the disk and the next
// check sees the change.
std::string Bench::LoadRadio(const RadioEntry& entry) {
  const std::string path = settings_.moduleDir + "/" + entry.radio->module + ".so";
  int64_t time = 0;
  uintmax_t size = 0;
  FileState(path, &time, &size);
  if (std::string error = host_->LoadModule(path); !error.empty()) return error;
  for (const char* gauge : {entry.radio->vcGauge, entry.radio->panelGauge}) {
    if (std::string error = host_->OpenGauge(gauge, ParametersFor(entry, gauge)); !error.empty())
      return error;
  }
  // Finds the row by the address of its catalog entry, so LoadRadios must add the radio to radios_
  // before calling this. After a failed load the loop is not reached.
  for (BenchRadio& radio : radios_) {
    if (radio.entry == &entry) {
      radio.fileTime = time;
      radio.fileSize = size;
    }
  }
  return "";
}

// Takes the radios one at a time, finishing load, gauges and setup script before the next. The
// load and open lines enter startText_ ahead of the setup script, which RunScript adds, so a
// replay has the gauges open when the setup runs.
std::string Bench::LoadRadios() {
  for (const RadioEntry* entry : BuiltRadios(settings_.moduleDir)) {
    BenchRadio radio{entry, {}, std::make_unique<ActionQueue>(entry->actionVariable, entry->actionBase)};
    radio.path = settings_.moduleDir + "/" + entry->radio->module + ".so";
    std::string error;
    radio.controls = ControlsFromActions(entry->actionNames, &error);
    if (!error.empty()) return std::string(entry->radio->model) + "'s action table: " + error;
    radios_.push_back(std::move(radio));
    if (error = LoadRadio(*entry); !error.empty()) return error;
    startText_ += "load " + std::string(entry->radio->module) + "\n";
    for (const char* gauge : {entry->radio->vcGauge, entry->radio->panelGauge}) {
      const std::optional<std::string> parameters = ParametersFor(*entry, gauge);
      startText_ +=
          "open " + std::string(gauge) + (parameters ? " params " + QuoteWord(*parameters) : "") + "\n";
    }
    if (error = RunScript(entry->setupScript, std::string(entry->radio->model) + " setup"); !error.empty())
      return error;
  }
  if (radios_.empty()) return "no radio module was built: there is no VL_*.so in " + settings_.moduleDir;
  return "";
}

// A file counts as changed when its time or size differs from the noted one. One written less than
// a second ago is passed over without noting its state, so a later call finds it again.
std::vector<std::string> Bench::ReloadChangedModules() {
  std::vector<std::string> said;
  const auto now = fs::file_time_type::clock::now();
  for (BenchRadio& radio : radios_) {
    int64_t time = 0;
    uintmax_t size = 0;
    FileState(radio.path, &time, &size);
    if ((time == radio.fileTime && size == radio.fileSize) || size == 0) continue;
    const fs::file_time_type written{fs::file_time_type::duration(time)};
    if (now - written < std::chrono::seconds(1)) continue;  // still being written
    const std::string module = radio.entry->radio->module;
    host_->Log(simhost::LogLevel::Info, "bench: " + radio.path + " changed on disk: reloading " + module);
    std::string error = host_->UnloadModule(module);
    // Loading is tried only after the unload succeeded; otherwise the unload's error is the one
    // reported.
    if (error.empty()) error = LoadRadio(*radio.entry);
    radio.fileTime = time;  // a broken file is not tried again until it changes
    radio.fileSize = size;
    said.push_back(error.empty() ? module + ".so changed on disk: unloaded and loaded again, both gauges open"
                                 : module + ".so changed on disk, but reloading it failed: " + error);
    host_->Log(error.empty() ? simhost::LogLevel::Info : simhost::LogLevel::Error, "bench: " + said.back());
  }
  return said;
}

// Stops at the first command that fails; the commands before it have taken effect. The
// single-command script keeps the original file name for the session's messages.
std::string Bench::Execute(const simhost::script::Script& script) {
  using simhost::script::Op;
  for (const simhost::script::Command& command : script.commands) {
    // One command at a time, so renders become shots and the user's own
    // settings win over the world's.
    simhost::script::Script one{script.file, {command}};
    std::string error;
    if (!session_->Run(one, &error)) return error;
    // Only names that CanonicalName knows are handed to the world as overridden; other set
    // commands run without the world hearing of them.
    if (command.op == Op::Set && world_) {
      if (std::optional<std::string> name = CanonicalName(command.name)) world_->Override(*name);
    }
    if (command.op == Op::Render) {
      // A gauge that presents no image adds no shot, though its render command counts as run.
      if (std::optional<simhost::Image> image = host_->PresentedImage(command.name)) {
        shots_.push_back(
            {command.name, *command.text, host_->Time(), std::move(*image), ClientDataSummary()});
      }
    }
  }
  return "";
}

std::string Bench::RunCommand(const simhost::script::Command& command, const std::string& file) {
  return Execute(simhost::script::Script{file, {command}});
}

std::string Bench::DefaultFlightText() const {
  std::string text;
  for (const BenchRadio& radio : radios_) text += std::string(radio.entry->pilotScript) + "\n";
  return text;
}

// The text is parsed as a whole first, so a syntax error anywhere means that no command runs and
// nothing is added to startText_.
std::string Bench::RunScript(std::string_view text, const std::string& name) {
  simhost::script::Script script;
  std::string error;
  if (!simhost::script::ParseScript(std::string(text), name, &script, &error)) return error;
  // The session numbers lines within each script.
  host_->Log(simhost::LogLevel::Info, "script " + name);
  // Until the flight has started, what runs is the bench's start.
  if (radios_.empty() || name == "start.sim" || name.ends_with(" setup")) {
    startText_ += std::string(text);
    if (!startText_.empty() && startText_.back() != '\n') startText_ += '\n';
  }
  return Execute(script);
}

std::string Bench::RunLine(const std::string& line) {
  std::istringstream words(line);
  std::string command, current, next, more;
  words >> command;
  if (command != "ident") return RunScript(line, "typed line");
  // Exactly two words must follow: a missing one fails the first test, and a further one makes the
  // second test succeed. Either way the usage text is returned.
  if (!(words >> current >> next) || (words >> more)) return "usage: ident OLD NEW (ident VLN ABC)";
  if (!world_) return "there are no stations (--no-world)";
  std::string error = world_->SetIdent(current, next);
  if (error.empty())
    host_->Log(simhost::LogLevel::Info, "station " + current + " now sends the ident " + next);
  return error;
}

// The current folder is the simulator's by now, so a relative path is taken from the folder the
// bench was started in. Messages keep the path as it was given.
std::string Bench::RunScriptFile(const std::string& path) {
  const std::string absolute = fs::path(path).is_absolute() ? path : (fs::path(startFolder_) / path).string();
  std::optional<std::string> text = ReadText(absolute);
  if (!text) return "cannot read the script " + path;
  return RunScript(*text, path);
}

// Runs the scripts in the order in which DefaultFlightText joins them, but each under its own
// name, so an error tells which radio's flight it came from.
std::string Bench::RunDefaultFlight() {
  for (const BenchRadio& radio : radios_) {
    if (std::string error =
            RunScript(radio.entry->pilotScript, std::string(radio.entry->radio->model) + " flight");
        !error.empty()) {
      return error;
    }
  }
  return "";
}

simhost::script::PanelSize Bench::FaceRectangle(const std::string& gauge) const {
  return session_->PanelRectangle(gauge);
}

std::string Bench::RenderAll(const std::string& prefix) {
  for (const std::string& gauge : host_->OpenGauges()) {
    std::optional<simhost::Image> image = host_->PresentedImage(gauge);
    if (!image) continue;
    const std::string file = "faces/" + prefix + "-" + gauge + ".png";
    const simhost::script::PanelSize size = FaceRectangle(gauge);
    // The file gets the image scaled to the panel rectangle, while the shot keeps the unscaled
    // surface. The image is moved into the shot, so the file has to be written first.
    if (std::string error = simhost::script::WritePng(
            simhost::script::ScaleImage(*image, size.width, size.height), settings_.out + "/" + file);
        !error.empty())
      return error;
    shots_.push_back({gauge, file, host_->Time(), std::move(*image), ClientDataSummary()});
  }
  return "";
}

// A failure is remembered: after one failed flush every later call reports it, even across a
// reset. Before Start has opened the log there is nothing to flush and no error.
std::string Bench::FlushLog() {
  if (!log_) return "";
  if (!log_->flush() && !logFailed_) logFailed_ = true;
  return logFailed_ ? "cannot write the log " + logPath_ : "";
}

void Bench::UnloadAll() {
  for (const std::string& module : host_->LoadedModules()) host_->UnloadModule(module);
}

// The cockpit's requests are pumped before the frame runs, so the radios can see them in that
// frame, and the recorder gets action and frame in the same order. Each radio passes on at most
// one code per call.
void Bench::Frame() {
  for (BenchRadio& radio : radios_) {
    if (const std::optional<int32_t> code = radio.queue->Pump(*host_)) {
      // The action's name is added as a script comment. Codes count from the radio's base, so a
      // code of base + 3 takes entry 3 of the table.
      recorder_.Action("lvar " + radio.queue->Variable() + " " + std::to_string(*code) + "  # " +
                       radio.entry->actionNames[static_cast<size_t>(*code - radio.entry->actionBase)]);
    }
  }
  host_->RunFrames(1);
  recorder_.Frames(1, host_->FrameStep());
  recorder_.Observe(*host_);
  FlushLog();
  // The log file has every line: a long session keeps its memory flat.
  session_->ForgetChecked();
  // The test keeps the unsigned subtraction from wrapping below zero. At a log mark of 60000 the
  // world forgets its lines before 10000; up to 50000 it forgets none.
  if (world_) world_->ForgetLinesBefore(host_->LogMark() > kLinesKept ? host_->LogMark() - kLinesKept : 0);
}

// A click that hits no mouse area is recorded as well, with a remark, because it was carried out
// without an error. Only a call with an error leaves no trace in the recording.
simhost::MouseResult Bench::Mouse(const std::string& gauge, int32_t x, int32_t y, uint32_t event) {
  simhost::MouseResult result = host_->Mouse(gauge, x, y, event);
  if (result.error.empty()) {
    recorder_.Action("click " + gauge + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                     simhost::MouseEventName(event) + (result.hit ? "" : "  # outside every mouse area"));
    recorder_.Observe(*host_);
  }
  return result;
}

std::string Bench::EditVariable(const VariableRow& row, std::string_view typed) {
  const std::string error = ApplyEdit(*host_, world_.get(), row, typed);
  if (error.empty()) RecordVariable(row);
  return error;
}

std::string Bench::StepVariable(const VariableRow& row, int notches) {
  const std::string error = StepRow(*host_, world_.get(), row, notches);
  if (error.empty()) RecordVariable(row);
  return error;
}

// Records the value read back from the host, not what was typed, so a replay sets what the edit or
// the step arrived at. Ten significant digits are kept: a third becomes 0.3333333333. The longest
// such number, with sign and a three-digit exponent, has 17 characters and fits the buffer.
void Bench::RecordVariable(const VariableRow& row) {
  if (!recorder_.On()) return;
  char number[40];
  if (!row.aircraft) {
    std::snprintf(number, sizeof number, "%.10g", host_->NamedValue(row.name).value_or(0.0));
    recorder_.Action("lvar " + row.name + " " + number);
  } else if (row.text) {
    recorder_.Action("set " + QuoteWord(row.name) + " " +
                     QuoteWord(host_->AircraftString(row.name).value_or("")));
  } else {
    std::snprintf(number, sizeof number, "%.10g", host_->AircraftVar(row.name).value_or(0.0));
    recorder_.Action("set " + QuoteWord(row.name) + " " + number);
  }
  recorder_.Observe(*host_);
}

std::string Bench::RunTypedLine(const std::string& line) {
  const std::string error = RunLine(line);
  // A line that failed did not run its command (or its check failed): the
  // replay would fail there too. A station's new ident is the bench's own
  // world, not a scenario line.
  if (error.empty() && line.rfind("ident ", 0) != 0) {
    recorder_.Action(line);
    recorder_.Observe(*host_);
  }
  FlushLog();
  return error;
}

// A key becomes a typed line such as "keydown Tab", so it is run, recorded and logged by the same
// path as one.
std::string Bench::Key(const std::string& name, bool down) {
  return RunTypedLine((down ? "keydown " : "keyup ") + name);
}

// The reset comes first because it rebuilds startText_, which the recorder then takes as the
// beginning of the script.
std::string Bench::StartRecording() {
  if (std::string error = Reset(); !error.empty()) return error;
  recorder_.Start(startText_, *host_);
  host_->Log(simhost::LogLevel::Info, "bench: recording from the flight's start");
  return "";
}

std::string Bench::StopRecordingText() { return recorder_.Stop(); }

std::string Bench::StopRecording(std::string* error) {
  const std::string text = recorder_.Stop();
  std::string path;
  // Names already taken are skipped, so files from an earlier run in the same output folder are
  // kept: with recording-1.sim present, the first one written is recording-2.sim. The counter is
  // not set back by Reset.
  do {
    path = settings_.out + "/recording-" + std::to_string(++recordings_) + ".sim";
  } while (fs::exists(path));
  const std::string failure =
      simhost::script::WriteWholeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
  if (!failure.empty()) {
    *error = failure;
    return "";
  }
  host_->Log(simhost::LogLevel::Info, "bench: recording written to " + path);
  return path;
}

}  // namespace bench
