// The folders and environment of one run of the stand-in simulator: scratch
// folders made for it (removed when it ends), the local application-data and
// APPDATA folders, the simulator's folder with its standard sounds, and the
// folder the modules are found in. All [panel thread].
#pragma once

#include <optional>
#include <string>

#include "simhost/script/session.h"

namespace simhost::setup {

// A scratch folder made for one run, removed with everything in it when the
// object goes.
class Scratch {
 public:
  Scratch() = default;
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  bool Make(std::string* error);
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};

struct RunPlaces {
  std::optional<std::string> appData;  // default: a scratch one
  std::optional<std::string> simRoot;  // default: a scratch one with the standard sounds
  std::string out;                     // made when missing
};

// Makes the folders, writes the standard sounds into a scratch simulator
// folder, points LOCALAPPDATA and APPDATA at the run's folders and enters the
// simulator's folder (the modules' current folder). Empty on success, else
// what went wrong.
std::string PrepareRun(const RunPlaces& places, Scratch& scratch, script::RunFolders* folders);

// The folder of the running program, where the modules are built beside it.
std::string RunnerFolder();
std::string Absolute(const std::string& path);

}  // namespace simhost::setup
