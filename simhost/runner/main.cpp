// simhost-run: runs a scenario script through the stand-in simulator, and
// writes the panel configuration entries of the radios.
//
//   simhost-run run SCRIPT [--out DIR] [--appdata DIR] [--sim-root DIR] [--audio FILE.wav]
//                          [--system-fonts]
//   simhost-run panel-config [MODULE...] [--params TEXT]
//   simhost-run modules [MODULE...]
//   simhost-run --version
#include <stdlib.h>
#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <atomic>
#include <csignal>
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
#include "fonts/font_setup.h"
#endif
#include "platform/posix/sound/vlsound_host.h"
#include "simhost/catalog/panel_config.h"
#include "simhost/core/host.h"
#include "simhost/script/script.h"
#include "simhost/script/session.h"
#include "simhost/setup/file_inventory.h"
#include "simhost/setup/run_setup.h"

namespace fs = std::filesystem;

namespace {

// Goes to stdout when help was asked for and to stderr after a wrong command or option, so
// captured output is not mixed with help text.
constexpr const char* kUsage =
    "usage: simhost-run run SCRIPT [--out DIR] [--appdata DIR] [--sim-root DIR] [--audio FILE.wav]\n"
    "                          [--system-fonts]\n"
    "  --out DIR       where rendered images and log.txt go (default simhost-out/<script name>)\n"
    "  --appdata DIR   use DIR/Local as the local application-data folder and DIR/Roaming as APPDATA\n"
    "                  (default: fresh scratch folders)\n"
    "  --sim-root DIR  the simulator folder with its Sound folder (default: a fresh one with the\n"
    "                  standard sounds)\n"
    "  --audio FILE    write what the gauges played as a WAV file\n"
    "  --system-fonts  draw without the display fonts, as a user who has not installed them sees\n"
    "                  the faces (the generic sans-serif fall-back; not in the Windows build)\n"
    "The scenario language is described in docs/scenarios.md.\n"
    "\n"
    "usage: simhost-run panel-config [MODULE...] [--params TEXT]\n"
    "  prints panel configuration entries that place the gauges of the modules (default: those\n"
    "  beside the runner) at their undistorted sizes; TEXT is their parameters string (default N1)\n"
    "usage: simhost-run modules [MODULE...]\n"
    "  lists the modules (default: those beside the runner) with their gauges and sizes\n"
    "usage: simhost-run --version\n";

// An optional without a value means the option was not given, which Run turns into a default.
// ParseOptions refuses empty values, so a value that is set is not empty. The script has no such
// state: an empty string means no script was named yet.
struct Options {
  std::string script;
  std::optional<std::string> out;
  std::optional<std::string> appData;
  std::optional<std::string> simRoot;
  std::optional<std::string> audio;
  bool systemFonts = false;
};

// Walks the words after "run" once; the first word that is neither an option nor an option's value
// becomes the script. The caller must pass an empty error string, because the result is read from
// it at the end.
bool ParseOptions(int argc, char** argv, Options* options, std::string* error) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] != "run") {
    *error = args.empty() ? "no command given" : "unknown command " + args[0];
    return false;
  }
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Options that take a value share one path: the word picks the field to fill, and nullptr
    // means the word is something else. A repeated option overwrites the earlier value.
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
    } else if (arg == "--system-fonts") {
#if defined(_WIN32)
      *error = "--system-fonts: the Windows build draws with the fonts installed on the system";
      return false;
#else
      options->systemFonts = true;
#endif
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
  // Success means that no message was written, so text left in the string by the caller would
  // count as a failure.
  return error->empty();
}

using simhost::setup::Absolute;
using simhost::setup::RunnerFolder;

// Ctrl-C (or a termination request) ends the run at the next frame or
// command, so the modules are unloaded, the log is complete and the scratch
// folders go; a second one ends the process at once.
std::atomic<bool> interrupted{false};

// Thrown by the frame listener in Run and caught around the session's run there. It carries
// nothing, as the catch builds the message itself.
struct Interrupted {};

#if defined(_WIN32)
// TRUE tells Windows the event is handled, so the process lives on. The exchange returns the
// earlier value: the first event gets false and returns TRUE, the second gets true and returns
// FALSE, which leaves it to the default handler that ends the process.
BOOL WINAPI OnConsoleEvent(DWORD) {
  if (interrupted.exchange(true)) return FALSE;
  return TRUE;
}
void CatchInterruptions() { SetConsoleCtrlHandler(&OnConsoleEvent, TRUE); }
#else
// Does no more than set the flag and restore the default action, since little else is allowed
// inside a signal handler. The restoring is per signal: after a SIGINT, another SIGINT ends the
// process, while a first SIGTERM still lands here.
void OnSignal(int signal) {
  interrupted.store(true);
  std::signal(signal, SIG_DFL);
}
void CatchInterruptions() {
  std::signal(SIGINT, &OnSignal);
  std::signal(SIGTERM, &OnSignal);
}
#endif

// The run's log, written line by line as it happens and flushed after every
// frame, so a killed run still leaves what it did.
class LogFile {
 public:
  // An earlier log at this path is emptied. Binary mode keeps the line ends as a bare \n on
  // Windows too, so logs from two systems can be compared byte for byte.
  bool Open(const std::string& path, std::string* error) {
    file_.open(path, std::ios::binary | std::ios::trunc);
    if (!file_) *error = "cannot write the log " + path;
    return static_cast<bool>(file_);
  }
  void Write(const simhost::LogLine& line) {
    if (line.level >= simhost::LogLevel::Info) file_ << simhost::script::FormatLogLine(line) << '\n';
  }
  // A stream that failed once stays failed, so the result also covers the writes before it. That
  // is why Run can ignore it after each frame and test it once at the end.
  bool Flush() { return static_cast<bool>(file_.flush()); }

 private:
  std::ofstream file_;
};

int Fail(const std::string& message) {
  std::cerr << message << "\n";
  return 1;
}

// Returns 2 when the script cannot be read, 1 when a line is wrong, the setup fails or the run
// does not pass, and 0 for a pass. The script is parsed in full before any folder is prepared, so
// a typo in its last line costs no half-finished run.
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
  if (!simhost::script::ParseScript(text.str(), options.script, &script, &error)) {
    std::cerr << error << "\n";
    std::cout << options.script << ": failed, a line is wrong, so nothing ran\n";
    return 1;
  }

  // Declared outside the block that holds the host and the session, so it is destroyed after both
  // of them.
  simhost::setup::Scratch scratch;
  simhost::script::RunFolders folders;
  // Without --out the folder comes from the script's name less its last extension: tests/nav.txt
  // gives simhost-out/nav. Scripts of the same name in different folders therefore share a default
  // output folder.
  const std::string problem = simhost::setup::PrepareRun(
      {.appData = options.appData,
       .simRoot = options.simRoot,
       .out = options.out ? *options.out : "simhost-out/" + fs::path(options.script).stem().string()},
      scratch, &folders);
  if (!problem.empty()) return Fail("simhost-run: " + problem);
  vlsound_SetMode(options.audio ? VLSOUND_LOOPBACK : VLSOUND_SILENT);
  std::error_code code;
  LogFile log;
  if (!log.Open(folders.out + "/log.txt", &error)) {
    fs::current_path(startFolder, code);
    return Fail("simhost-run: " + error);
  }

  // The faces' display fonts, before anything lays out text. On Windows the
  // modules draw with the system's installed fonts, as in a simulator.
#if defined(_WIN32)
  const std::string fontProblem;
#else
  const std::string fontProblem = fontsetup::UseBundledFonts(
      options.systemFonts ? fontsetup::FontMode::kFallBackPreview : fontsetup::FontMode::kDisplayFonts);
#endif

  bool passed = false;
  std::string summary;
  {
    // The order of declaration matters: the session refers to the host, and the host's sink writes
    // to the log, so the session must go first, then the host, and the log last.
    simhost::Host host;
    host.SetLogSink([&log](const simhost::LogLine& line) { log.Write(line); });
    simhost::script::Session session(host, folders);
    // The flush comes before the throw, so the lines of the frame in which an interruption is
    // noticed are already handed to the system. The exception leaves through the host and the
    // session to the catch below.
    host.AddFrameListener([&log, &session](double, double) {
      log.Flush();
      session.ForgetChecked();
      if (interrupted.load()) throw Interrupted{};
    });
    // Logged here and not where the fonts are set up, because the host and its sink have to exist
    // for the warning to reach log.txt.
    if (!fontProblem.empty()) {
      host.Log(simhost::LogLevel::Warning,
               "the bundled fonts are not in use (" + fontProblem + "): faces fall back to sans-serif");
    }
    CatchInterruptions();
    // Taken after the setup has prepared the folders and before the first command, as the baseline
    // for the list of written files below.
    const simhost::setup::FileInventory before = simhost::setup::TakeInventory(folders);
    try {
      passed = session.Run(script, &error);
    } catch (const Interrupted&) {
      passed = false;
      error = options.script + ": interrupted";
      host.Log(simhost::LogLevel::Error, "interrupted: the run stops here");
    }
    // Modules end while the session still hears their messages and sounds.
    for (const std::string& module : host.LoadedModules()) host.UnloadModule(module);
    // What the run left in the gauges' folders, so two runs (on two systems)
    // can be compared file by file.
    for (const std::string& path : simhost::setup::WrittenSince(before, folders))
      host.Log(simhost::LogLevel::Info, "file written: " + simhost::setup::DescribeFile(path, folders));

    const size_t unknown = host.UnknownNameReports().size();
    // snprintf cuts the text at the buffer's size, so a very long number shortens the summary and
    // cannot overrun it. The casts make the arguments match the format on platforms where the
    // counter types differ.
    char head[160];
    std::snprintf(head, sizeof head, "%lld commands, %lld checks, %llu frames, %.3f s simulated",
                  static_cast<long long>(session.Stats().commands),
                  static_cast<long long>(session.Stats().checks),
                  static_cast<unsigned long long>(host.FrameCount()), host.Time());
    summary = options.script + ": " + (passed ? "passed, " : "failed, ") + head +
              (unknown > 0 ? ", " + std::to_string(unknown) + " unknown names (see the log)" : "") +
              "; output in " + folders.out;
    // The sink goes before the last flush, so what the host logs while it is being destroyed no
    // longer reaches the file and the check below covers everything written to it.
    host.SetLogSink(nullptr);
    if (!log.Flush()) {
      std::cerr << "simhost-run: cannot write the log " << folders.out << "/log.txt\n";
      passed = false;
    }
  }
  // Back to the starting folder before --audio is made absolute, so a relative path such as
  // out/a.wav counts from where the runner was started. The mixdown is written after the host is
  // gone.
  fs::current_path(startFolder, code);
  if (options.audio) {
    const std::string audio = Absolute(*options.audio);
    // The error code is not looked at: if the folder could not be made, writing the mixdown fails
    // and reports it.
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
    // The option is known to panel-config alone. With "modules" the same word falls through to the
    // next branch and is refused as an unknown option.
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
  // Also reached when just --params was given, so the default list of modules combines with a
  // chosen parameters string.
  if (radios.empty()) {
#if defined(_WIN32)
    const char* suffix = ".dll";
#else
    const char* suffix = ".so";
#endif
    const std::string folder = RunnerFolder();
    for (const simhost::catalog::RadioModel& radio : simhost::catalog::RadioModels()) {
      std::error_code code;
      // The overload with an error code does not throw, so a path that cannot be examined counts
      // as a module that is not there.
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

// The commands that need no scenario are tried first; whatever is left goes to ParseOptions. Help
// and version count only as the sole argument, so "run --help" is an unknown option and ends with
// 2.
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
