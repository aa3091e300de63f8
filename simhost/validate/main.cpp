// simhost-validate: checks gauge modules as a careful host would, before a
// simulator ever loads them.
//
//   simhost-validate MODULE... [--cycles N] [--quick]
//   simhost-validate --soak MINUTES MODULE...
//
// MODULE is a module's name (found beside this program) or a path. Prints a
// table of checks per module (or of the soak of all of them together); exits
// with 1 when any check failed, 2 for wrong arguments.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/posix/sound/vlsound_host.h"
#include "simhost/setup/run_setup.h"
#include "simhost/validate/checks.h"
#include "simhost/validate/soak.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: simhost-validate MODULE... [--cycles N] [--quick]\n"
    "       simhost-validate --soak MINUTES MODULE...\n"
    "  MODULE          a gauge module's name (VL_ZC310A, found beside this program) or its path\n"
    "  --cycles N      load and unload cycles of the resource check (default 50)\n"
    "  --quick         30 random action codes and clicks with power off and on, not 200\n"
    "  --soak MINUTES  instead: all the modules together for MINUTES of simulated time, worked at\n"
    "                  random, then the files they keep checked whole\n";

#if defined(_WIN32)
// Completes a bare module name and also tells a file name from a module name in main, so both
// follow the platform.
constexpr const char* kSuffix = ".dll";
#else
constexpr const char* kSuffix = ".so";
#endif

const char* OutcomeText(simhost::validate::Outcome outcome) {
  switch (outcome) {
    case simhost::validate::Outcome::kPass:
      return "pass";
    case simhost::validate::Outcome::kFail:
      return "FAIL";
    case simhost::validate::Outcome::kSkip:
      return "skip";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

void Print(const simhost::validate::Row& row) {
  std::printf("  %-44s %-4s  %s\n", row.check.c_str(), OutcomeText(row.outcome), row.detail.c_str());
  // Flushed at once, so the rows of the record checks are out before the module itself runs and
  // could bring the process down.
  std::fflush(stdout);
}

// All the modules together in one soak, in scratch folders of its own.
int Soak(const std::vector<simhost::validate::Target>& targets, double minutes) {
  // All files are looked up before any folder is made, so one wrong name ends the soak with 2
  // before a module runs.
  for (const auto& target : targets) {
    if (!fs::is_regular_file(target.path)) {
      std::cerr << "simhost-validate: there is no module file " << target.path << "\n";
      return 2;
    }
  }
  const std::string start = fs::current_path().string();
  bool failed = false;
  {
    // The inner block bounds the life of the scratch folder: it is removed at the closing brace,
    // before the verdict is printed.
    simhost::setup::Scratch scratch;
    simhost::script::RunFolders folders;
    // The relative output folder is resolved against the folder the program was started in,
    // because PrepareRun changes the current folder only at its end.
    const std::string problem =
        simhost::setup::PrepareRun({.out = "simhost-validate-out"}, scratch, &folders);
    if (!problem.empty()) {
      std::cerr << "simhost-validate: " << problem << "\n";
      return 2;
    }
    for (const auto& row : simhost::validate::Soak(targets, folders, minutes)) {
      Print(row);
      failed = failed || row.outcome == simhost::validate::Outcome::kFail;
    }
    // Leaves the simulator's folder before the scratch folder around it is removed; Windows does
    // not delete a process's current folder.
    fs::current_path(start);
  }
  std::printf("%s\n", failed ? "soak FAILED" : "soak passed");
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> modules;
  simhost::validate::BehaviourLimits limits;
  double soakMinutes = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--cycles") {
      // atoi gives 0 for text that is no number, so "--cycles abc" is refused together with 0 and
      // negative counts.
      if (i + 1 >= argc || std::atoi(argv[i + 1]) <= 0) {
        std::cerr << "simhost-validate: --cycles needs a number above 0\n" << kUsage;
        return 2;
      }
      limits.cycles = std::atoi(argv[++i]);
    } else if (arg == "--quick") {
      // Fewer random codes and clicks: for slow hosts (Windows under Wine).
      limits.randomCodes = 30;
      limits.randomClicks = 30;
    } else if (arg == "--soak") {
      // Fractions are accepted: 0.5 asks for half a simulated minute.
      if (i + 1 >= argc || std::atof(argv[i + 1]) <= 0) {
        std::cerr << "simhost-validate: --soak needs the minutes of simulated time, above 0\n" << kUsage;
        return 2;
      }
      // Stepping the index here keeps the value from being read as a module name on the next turn.
      soakMinutes = std::atof(argv[++i]);
    } else if (!arg.empty() && arg[0] == '-') {
      std::cerr << "simhost-validate: unknown option " << arg << "\n" << kUsage;
      return 2;
    } else {
      modules.push_back(arg);
    }
  }
  if (modules.empty()) {
    std::cerr << "simhost-validate: no module given\n" << kUsage;
    return 2;
  }

  // Kept because PrepareRun moves the current folder; both the next module and the end of the
  // program come back to it.
  const std::string start = fs::current_path().string();
  const std::string moduleDir = simhost::setup::RunnerFolder();
  // Set before any module is loaded, so it already holds when the first one starts.
  vlsound_SetMode(VLSOUND_SILENT);
  std::vector<simhost::validate::Target> targets;
  for (const std::string& given : modules) {
    // A slash, a backslash or the library suffix makes the argument a path. On Linux "VL_ZC310A"
    // becomes that name with ".so" in the program's folder, while "VL_ZC310A.so" is looked for in
    // the current folder.
    const bool isPath = given.find('/') != std::string::npos || given.find('\\') != std::string::npos ||
                        fs::path(given).extension() == kSuffix;
    // Paths are made absolute while the current folder is still the starting one; a relative path
    // would point elsewhere once a run has entered its simulator folder.
    targets.push_back({
        .name = fs::path(given).stem().string(),
        .path = isPath ? simhost::setup::Absolute(given) : moduleDir + "/" + given + kSuffix,
    });
  }
  // Zero means that no soak was asked for. A soak takes no limits, so --cycles and --quick have no
  // effect on it.
  if (soakMinutes > 0) return Soak(targets, soakMinutes);
  bool failed = false;
  for (const simhost::validate::Target& target : targets) {
    std::printf("%s (%s)\n", target.name.c_str(), target.path.c_str());
    // Unlike in a soak, a missing file fails this module only, and the next one is still checked.
    if (!fs::is_regular_file(target.path)) {
      Print({"module file", simhost::validate::Outcome::kFail, "there is no file " + target.path});
      failed = true;
      continue;
    }
    std::vector<simhost::validate::Row> rows = simhost::validate::CheckRecords(target);
    for (const auto& row : rows) Print(row);
    // Only a failed row stops the module here; skipped rows do not.
    const bool recordsFine = std::none_of(rows.begin(), rows.end(), [](const auto& row) {
      return row.outcome == simhost::validate::Outcome::kFail;
    });
    failed = failed || !recordsFine;
    if (!recordsFine) continue;  // running a module whose records are wrong proves nothing

    // Each module in scratch folders of its own, so what one wrote cannot
    // hide what another does.
    fs::current_path(start);
    simhost::setup::Scratch scratch;
    simhost::script::RunFolders folders;
    // The current folder has just been set back, so all modules share one output folder there,
    // while their scratch folders differ.
    const std::string problem =
        simhost::setup::PrepareRun({.out = "simhost-validate-out"}, scratch, &folders);
    if (!problem.empty()) {
      std::cerr << "simhost-validate: " << problem << "\n";
      // A failed setup ends the whole program with 2, and the modules after this one are not
      // tried.
      return 2;
    }
    // The rows come back as one list, so they are printed together after the last check of the
    // module.
    for (const auto& row : simhost::validate::CheckBehaviour(target, folders, limits)) {
      Print(row);
      failed = failed || row.outcome == simhost::validate::Outcome::kFail;
    }
  }
  fs::current_path(start);
  std::printf("%s\n", failed ? "validation FAILED" : "validation passed");
  return failed ? 1 : 0;
}
