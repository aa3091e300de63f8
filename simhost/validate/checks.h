// The checks of the module validator: what a host can tell about a gauge
// module from its records and from running it, each giving one row of the
// validator's table. All [panel thread].
#pragma once

#include <string>
#include <vector>

#include "simhost/script/session.h"

namespace simhost::validate {

enum class Outcome { kPass, kFail, kSkip };

struct Row {
  std::string check;
  Outcome outcome;
  std::string detail;  // what failed, or what was seen
};

struct Target {
  std::string name;  // the module's name, its file name without extension
  std::string path;
};

// Exports, gauge headers and mouse tables, read from the library's records
// without running the module.
std::vector<Row> CheckRecords(const Target& module);

// The module run in fresh stand-in simulators: each gauge opened and closed
// twice; a reload that starts from zero; 50 load and unload cycles without
// threads, file descriptors or memory left behind; every action code of the
// radios' range and random ones, and random clicks, with power off and on;
// no file written outside the radios' folder and the simulator's Sound folder.
struct BehaviourLimits {
  int cycles = 50;         // load and unload cycles
  int randomCodes = 200;   // random action codes, with power off and again on
  int randomClicks = 200;  // random clicks, likewise
};
std::vector<Row> CheckBehaviour(const Target& module, const script::RunFolders& folders,
                                const BehaviourLimits& limits);

}  // namespace simhost::validate
