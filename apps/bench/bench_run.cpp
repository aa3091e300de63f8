#include "apps/bench/bench_run.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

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

std::string Absolute(const std::string& path) { return fs::absolute(path).lexically_normal().string(); }

std::string MakeFolder(const std::string& path) {
  std::error_code code;
  fs::create_directories(path, code);
  return code ? "cannot create the folder " + path + ": " + code.message() : "";
}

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
Sinks gSinks{};

void BoxSink(const char* text, const char* title, void*) {
  gSinks.host->Log(simhost::LogLevel::Warning, std::string("message box \"") + title + "\": " + text);
  (*gSinks.messageBox)(text, title);
}

void DebugSink(const char* text, void*) {
  std::string line = text;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  gSinks.host->Log(simhost::LogLevel::Info, "debug output: " + line);
}

}  // namespace

std::string ProgramFolder() {
  std::error_code code;
  const fs::path self = fs::read_symlink("/proc/self/exe", code);
  return code ? fs::current_path().string() : self.parent_path().string();
}

Bench::Bench(BenchSettings settings) : settings_(std::move(settings)) {}

Bench::~Bench() {
  if (host_) {
    UnloadAll();
    if (worldListener_ >= 0) host_->RemoveFrameListener(worldListener_);
  }
  if (settings_.messageBox) vlsystem_SetSinks(nullptr, nullptr, nullptr);
  session_.reset();
  host_.reset();
  std::error_code code;
  if (!startFolder_.empty()) fs::current_path(startFolder_, code);
  if (!scratch_.empty()) fs::remove_all(scratch_, code);
}

std::string Bench::MakeFolders() {
  std::string pattern = (fs::temp_directory_path() / "vl-bench-XXXXXX").string();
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
  if (settings_.simRoot) {
    if (!fs::is_directory(simRoot_)) return "the simulator folder " + simRoot_ + " does not exist";
  } else {
    std::string error;
    if (!soundgen::WriteStandardSounds(simRoot_ + "/Sound", &error))
      return "cannot write the sounds: " + error;
  }
  const std::string target = radios + "/" + kAssignmentFile;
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

std::string Bench::Start() {
  if (std::string error = MakeFolders(); !error.empty()) return error;
  // Modules read these when they load and open their sounds relative to the
  // simulator's folder.
  setenv("LOCALAPPDATA", localAppData_.c_str(), 1);
  setenv("APPDATA", appData_.c_str(), 1);
  if (!vlsound_SetMode(settings_.soundMode)) return "the sound system cannot change its mode now";
  startFolder_ = fs::current_path().string();
  std::error_code code;
  fs::current_path(simRoot_, code);
  if (code) return "cannot enter " + simRoot_ + ": " + code.message();

  host_ = std::make_unique<simhost::Host>();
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
    worldListener_ = host_->AddFrameListener([this](double, double step) { world_->Step(*host_, step); });
    for (const auto& [current, next] : settings_.idents) {
      if (std::string error = world_->SetIdent(current, next); !error.empty()) return "--ident: " + error;
    }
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
  return RunScript(StartScript(), "start.sim");
}

std::optional<std::string> Bench::ParametersFor(const RadioEntry& radio, const std::string& gauge) const {
  for (const auto& [name, text] : settings_.gaugeParameters) {
    if (name == gauge) return text;
  }
  if (settings_.parameters || radio.parameters == nullptr) return settings_.parameters;
  return radio.parameters;
}

std::string Bench::LoadRadios() {
  for (const RadioEntry* entry : BuiltRadios(settings_.moduleDir)) {
    const std::string path = settings_.moduleDir + "/" + entry->radio->module + ".so";
    if (std::string error = host_->LoadModule(path); !error.empty()) return error;
    for (const char* gauge : {entry->radio->vcGauge, entry->radio->panelGauge}) {
      if (std::string error = host_->OpenGauge(gauge, ParametersFor(*entry, gauge)); !error.empty())
        return error;
    }
    BenchRadio radio{entry, {}, std::make_unique<ActionQueue>(entry->actionVariable, entry->actionBase)};
    std::string error;
    radio.controls = ControlsFromActions(entry->actionNames, &error);
    if (!error.empty()) return std::string(entry->radio->model) + "'s action table: " + error;
    radios_.push_back(std::move(radio));
    if (error = RunScript(entry->setupScript, std::string(entry->radio->model) + " setup"); !error.empty())
      return error;
  }
  if (radios_.empty()) return "no radio module was built: there is no VL_*.so in " + settings_.moduleDir;
  return "";
}

std::string Bench::Execute(const simhost::script::Script& script) {
  using simhost::script::Op;
  for (const simhost::script::Command& command : script.commands) {
    // One command at a time, so renders become shots and the user's own
    // settings win over the world's.
    simhost::script::Script one{script.file, {command}};
    std::string error;
    if (!session_->Run(one, &error)) return error;
    if (command.op == Op::Set && world_) {
      if (std::optional<std::string> name = CanonicalName(command.name)) world_->Override(*name);
    }
    if (command.op == Op::Render) {
      if (std::optional<simhost::Image> image = host_->PresentedImage(command.name)) {
        shots_.push_back({command.name, *command.text, host_->Time(), std::move(*image)});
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

std::string Bench::RunScript(std::string_view text, const std::string& name) {
  simhost::script::Script script;
  std::string error;
  if (!simhost::script::ParseScript(std::string(text), name, &script, &error)) return error;
  // The session numbers lines within each script.
  host_->Log(simhost::LogLevel::Info, "script " + name);
  return Execute(script);
}

std::string Bench::RunLine(const std::string& line) {
  std::istringstream words(line);
  std::string command, current, next, more;
  words >> command;
  if (command != "ident") return RunScript(line, "typed line");
  if (!(words >> current >> next) || (words >> more)) return "usage: ident OLD NEW (ident VLN ABC)";
  if (!world_) return "there are no stations (--no-world)";
  std::string error = world_->SetIdent(current, next);
  if (error.empty())
    host_->Log(simhost::LogLevel::Info, "station " + current + " now sends the ident " + next);
  return error;
}

std::string Bench::RunScriptFile(const std::string& path) {
  const std::string absolute = fs::path(path).is_absolute() ? path : (fs::path(startFolder_) / path).string();
  std::optional<std::string> text = ReadText(absolute);
  if (!text) return "cannot read the script " + path;
  return RunScript(*text, path);
}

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
    if (std::string error = simhost::script::WritePng(
            simhost::script::ScaleImage(*image, size.width, size.height), settings_.out + "/" + file);
        !error.empty())
      return error;
    shots_.push_back({gauge, file, host_->Time(), std::move(*image)});
  }
  return "";
}

std::string Bench::WriteLog(const std::string& path) const {
  std::string text;
  char head[48];
  const std::set<uint64_t>* skip = world_ ? &world_->OwnLogLines() : nullptr;
  for (const simhost::LogLine& line : host_->LogSince(0, simhost::LogLevel::Info)) {
    if (skip != nullptr && skip->contains(line.sequence)) continue;
    std::snprintf(head, sizeof head, "%10.4f %-7s ", line.time, simhost::LogLevelName(line.level));
    text += head + line.text + "\n";
  }
  return simhost::script::WriteWholeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

void Bench::UnloadAll() {
  for (const std::string& module : host_->LoadedModules()) host_->UnloadModule(module);
}

void Bench::Frame() {
  for (BenchRadio& radio : radios_) radio.queue->Pump(*host_);
  host_->RunFrames(1);
}

}  // namespace bench
