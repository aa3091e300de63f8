// simhost-run: runs a scenario script through the stand-in simulator, and
// writes the panel configuration entries of the radios.
//
//   simhost-run run SCRIPT [--out DIR] [--appdata DIR] [--sim-root DIR] [--audio FILE.wav]
//   simhost-run panel-config [MODULE...] [--params TEXT]
//   simhost-run modules [MODULE...]
//   simhost-run --version
#include <stdlib.h>
#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include "apps/fonts/font_setup.h"
#endif
#include "platform/posix/sound/vlsound_host.h"
#include "resources/sounds/sound_generator.h"
#include "simhost/catalog/panel_config.h"
#include "simhost/core/host.h"
#include "simhost/script/script.h"
#include "simhost/script/session.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: simhost-run run SCRIPT [--out DIR] [--appdata DIR] [--sim-root DIR] [--audio FILE.wav]\n"
    "  --out DIR       where rendered images and log.txt go (default simhost-out/<script name>)\n"
    "  --appdata DIR   use DIR/Local as the local application-data folder and DIR/Roaming as APPDATA\n"
    "                  (default: fresh scratch folders)\n"
    "  --sim-root DIR  the simulator folder with its Sound folder (default: a fresh one with the\n"
    "                  standard sounds)\n"
    "  --audio FILE    write what the gauges played as a WAV file\n"
    "The scenario language is described in docs/scenarios.md.\n"
    "\n"
    "usage: simhost-run panel-config [MODULE...] [--params TEXT]\n"
    "  prints panel configuration entries that place the gauges of the modules (default: those\n"
    "  beside the runner) at their undistorted sizes; TEXT is their parameters string (default N1)\n"
    "usage: simhost-run modules [MODULE...]\n"
    "  lists the modules (default: those beside the runner) with their gauges and sizes\n"
    "usage: simhost-run --version\n";

struct Options {
  std::string script;
  std::optional<std::string> out;
  std::optional<std::string> appData;
  std::optional<std::string> simRoot;
  std::optional<std::string> audio;
};

bool ParseOptions(int argc, char** argv, Options* options, std::string* error) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] != "run") {
    *error = args.empty() ? "no command given" : "unknown command " + args[0];
    return false;
  }
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::optional<std::string>* value = arg == "--out"        ? &options->out
                                        : arg == "--appdata"  ? &options->appData
                                        : arg == "--sim-root" ? &options->simRoot
                                        : arg == "--audio"    ? &options->audio
                                                              : nullptr;
    if (value != nullptr) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        *error = arg + " needs a value";
        return false;
      }
      *value = args[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      *error = "unknown option " + arg;
      return false;
    } else if (options->script.empty()) {
      options->script = arg;
    } else {
      *error = "more than one script given: " + options->script + " and " + arg;
      return false;
    }
  }
  if (options->script.empty()) *error = "no script given";
  return error->empty();
}

std::string Absolute(const std::string& path) { return fs::absolute(path).lexically_normal().string(); }

bool MakeFolder(const std::string& path, std::string* error) {
  std::error_code code;
  fs::create_directories(path, code);
  if (code) *error = "cannot create the folder " + path + ": " + code.message();
  return !code;
}

std::string RunnerFolder() {
#if defined(_WIN32)
  char self[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
  return n == 0 || n >= sizeof self ? fs::current_path().string() : fs::path(self).parent_path().string();
#else
  std::error_code code;
  const fs::path self = fs::read_symlink("/proc/self/exe", code);
  return code ? fs::current_path().string() : self.parent_path().string();
#endif
}

// Modules read the variable through the system, the runner through the C
// library; both must see it.
void SetEnvironment(const char* name, const std::string& value) {
#if defined(_WIN32)
  SetEnvironmentVariableA(name, value.c_str());
  _putenv((std::string(name) + "=" + value).c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

// mkdtemp: replaces the trailing "XXXXXX" and creates the folder.
char* MakeUniqueFolder(char* pattern) {
#if defined(_WIN32)
  const size_t n = std::strlen(pattern);
  if (n < 6) return nullptr;
  const unsigned seed = static_cast<unsigned>(GetCurrentProcessId()) * 2654435761u ^ GetTickCount();
  for (unsigned attempt = 0; attempt < 1000; ++attempt) {
    std::snprintf(pattern + n - 6, 7, "%06x", (seed + attempt * 7919u) & 0xFFFFFFu);
    if (CreateDirectoryA(pattern, nullptr)) return pattern;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return nullptr;
  }
  return nullptr;
#else
  return mkdtemp(pattern);
#endif
}

// The scratch folders the run made, removed when it ends.
class Scratch {
 public:
  ~Scratch() {
    if (root_.empty()) return;
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  bool Make(std::string* error) {
    std::string pattern = (fs::temp_directory_path() / "simhost-run-XXXXXX").string();
    if (MakeUniqueFolder(pattern.data()) == nullptr) {
      *error = "cannot create a scratch folder in " + fs::temp_directory_path().string();
      return false;
    }
    root_ = pattern;
    return true;
  }
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};

int Fail(const std::string& message) {
  std::cerr << message << "\n";
  return 1;
}

int Run(const Options& options) {
  const std::string startFolder = fs::current_path().string();
  std::ifstream file(options.script, std::ios::binary);
  if (!file) {
    std::cerr << "simhost-run: cannot read the script " << options.script << "\n";
    return 2;
  }
  std::stringstream text;
  text << file.rdbuf();

  simhost::script::Script script;
  std::string error;
  if (!simhost::script::ParseScript(text.str(), options.script, &script, &error)) return Fail(error);

  Scratch scratch;
  if (!scratch.Make(&error)) return Fail("simhost-run: " + error);
  simhost::script::RunFolders folders;
  const std::string appData = options.appData ? Absolute(*options.appData) : scratch.root() + "/AppData";
  folders.localAppData = appData + "/Local";
  folders.appData = appData + "/Roaming";
  folders.simRoot = options.simRoot ? Absolute(*options.simRoot) : scratch.root() + "/Simulator";
  folders.out =
      Absolute(options.out ? *options.out : "simhost-out/" + fs::path(options.script).stem().string());
  folders.moduleDir = RunnerFolder();
  folders.baseDir = startFolder;
  for (const std::string* folder :
       {&folders.localAppData, &folders.appData, &folders.simRoot, &folders.out}) {
    if (!MakeFolder(*folder, &error)) return Fail("simhost-run: " + error);
  }
  if (!options.simRoot && !soundgen::WriteStandardSounds(folders.simRoot + "/Sound", &error)) {
    return Fail("simhost-run: cannot write the standard sounds: " + error);
  }
  if (!fs::is_directory(folders.simRoot))
    return Fail("simhost-run: the simulator folder " + folders.simRoot + " does not exist");

  // Modules read these when they load, and open their sounds relative to the
  // simulator's folder.
  SetEnvironment("LOCALAPPDATA", folders.localAppData);
  SetEnvironment("APPDATA", folders.appData);
  vlsound_SetMode(options.audio ? VLSOUND_LOOPBACK : VLSOUND_SILENT);
  std::error_code code;
  fs::current_path(folders.simRoot, code);
  if (code) return Fail("simhost-run: cannot enter " + folders.simRoot + ": " + code.message());

    // The faces' display fonts, before anything lays out text. On Windows the
    // modules draw with the system's installed fonts, as in a simulator.
#if defined(_WIN32)
  const std::string fontProblem;
#else
  const std::string fontProblem = fontsetup::UseBundledFonts();
#endif

  bool passed = false;
  std::string summary;
  {
    simhost::Host host;
    simhost::script::Session session(host, folders);
    if (!fontProblem.empty()) {
      host.Log(simhost::LogLevel::Warning,
               "the bundled fonts are not in use (" + fontProblem + "): faces fall back to sans-serif");
    }
    passed = session.Run(script, &error);
    // Modules end while the session still hears their messages and sounds.
    for (const std::string& module : host.LoadedModules()) host.UnloadModule(module);

    const size_t unknown = host.UnknownNameReports().size();
    char head[160];
    std::snprintf(head, sizeof head, "%lld commands, %lld checks, %llu frames, %.3f s simulated",
                  static_cast<long long>(session.Stats().commands),
                  static_cast<long long>(session.Stats().checks),
                  static_cast<unsigned long long>(host.FrameCount()), host.Time());
    summary = options.script + ": " + (passed ? "passed, " : "failed, ") + head +
              (unknown > 0 ? ", " + std::to_string(unknown) + " unknown names (see the log)" : "") +
              "; output in " + folders.out;
    std::string logError;
    if (!session.WriteLog(folders.out + "/log.txt", simhost::LogLevel::Info, &logError)) {
      std::cerr << "simhost-run: " << logError << "\n";
      passed = false;
    }
  }
  fs::current_path(startFolder, code);
  if (options.audio) {
    const std::string audio = Absolute(*options.audio);
    fs::create_directories(fs::path(audio).parent_path(), code);
    if (vlsound_WriteMixdown(audio.c_str()) == 0) {
      std::cerr << "simhost-run: cannot write the sound mixdown " << audio << "\n";
      passed = false;
    }
  }
  if (!passed && !error.empty()) std::cerr << error << "\n";
  std::cout << summary << "\n";
  return passed ? 0 : 1;
}

// The panel configuration entries (or the list) of the named modules, or of
// every known module built beside the runner.
int DescribeModules(const std::vector<std::string>& args, bool panelConfig) {
  std::vector<const simhost::catalog::RadioModel*> radios;
  std::string parameters = "N1";
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--params" && panelConfig) {
      if (i + 1 >= args.size()) {
        std::cerr << "simhost-run: --params needs a value\n" << kUsage;
        return 2;
      }
      parameters = args[++i];
      if (parameters.find_first_of("\r\n") != std::string::npos) {
        std::cerr << "simhost-run: the parameters string must be one line\n";
        return 2;
      }
    } else if (!args[i].empty() && args[i][0] == '-') {
      std::cerr << "simhost-run: unknown option " << args[i] << "\n" << kUsage;
      return 2;
    } else if (const simhost::catalog::RadioModel* radio = simhost::catalog::FindModule(args[i])) {
      radios.push_back(radio);
    } else {
      std::cerr << "simhost-run: " << args[i] << " is no module of the radio family (VL_ZC310A, ...)\n";
      return 2;
    }
  }
  if (radios.empty()) {
#if defined(_WIN32)
    const char* suffix = ".dll";
#else
    const char* suffix = ".so";
#endif
    const std::string folder = RunnerFolder();
    for (const simhost::catalog::RadioModel& radio : simhost::catalog::RadioModels()) {
      std::error_code code;
      if (fs::is_regular_file(fs::path(folder) / (std::string(radio.module) + suffix), code))
        radios.push_back(&radio);
    }
    if (radios.empty()) {
      std::cerr << "simhost-run: no radio module lies beside the runner in " << folder << "\n";
      return 1;
    }
  }
  std::cout << (panelConfig ? simhost::catalog::PanelConfiguration(radios, parameters)
                            : simhost::catalog::ModuleList(radios));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::cout << simhost::catalog::Version() << "\n";
    return 0;
  }
  if (argc >= 2 && (std::string(argv[1]) == "panel-config" || std::string(argv[1]) == "modules")) {
    return DescribeModules(std::vector<std::string>(argv + 2, argv + argc),
                           std::string(argv[1]) == "panel-config");
  }
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, &options, &error)) {
    std::cerr << "simhost-run: " << error << "\n" << kUsage;
    return 2;
  }
  return Run(options);
}
