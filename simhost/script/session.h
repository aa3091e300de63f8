// Runs scenario commands against the stand-in simulator: the panel system
// (Host), the simulator client, the sound system and the message box and
// debugger channels, and checks what happened.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "simhost/core/host.h"
#include "simhost/script/script.h"

namespace simhost::script {

// Absolute folders of one run.
struct RunFolders {
  std::string localAppData;  // LOCALAPPDATA: write-file, expect file
  std::string appData;       // APPDATA
  std::string simRoot;       // the simulator's folder: sim-file, sounds
  std::string out;           // render, the log
  std::string moduleDir;     // modules named without a path are found here
  std::string baseDir;       // module paths are relative to this folder
};

struct RunStats {
  int64_t commands = 0;
  int64_t checks = 0;
};

// A log line as the run's log file holds it: "TIME LEVEL TEXT". [any thread]
std::string FormatLogLine(const LogLine& line);

class Session {
 public:
  // Takes over the message box and debugger sinks, the client's log and the
  // sound observer for its lifetime, and runs the client's deliveries and
  // the sound clock with every frame of `host`. [panel thread]
  Session(Host& host, RunFolders folders);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Runs the commands in order; false with `error` = "FILE:LINE: what went
  // wrong" at the first command that fails. May be called again with more
  // commands: what checks have seen stays seen. [panel thread]
  bool Run(const Script& script, std::string* error);

  const RunStats& Stats() const { return stats_; }

  // Lets the host forget the log lines and key events the checks have
  // passed, and all but the last 50000 lines and 20000 events of what they
  // have not, so a long run keeps its memory flat; WriteLog then writes only
  // what is kept. For a runner that writes its log as it goes. [panel thread]
  void ForgetChecked();

  // The rectangle the panel gives the gauge: what `open ... size` said, else
  // the radio's design size, else (a gauge of no known radio) its surface
  // size. [panel thread]
  PanelSize PanelRectangle(const std::string& gauge) const;

  // Writes the log, from `minimum` level up, as "TIME LEVEL TEXT" lines; false
  // with `error` when the file cannot be written. [panel thread]
  bool WriteLog(const std::string& path, LogLevel minimum, std::string* error) const;

  struct State;

 private:
  std::string Execute(const Command& command);

  Host& host_;
  RunFolders folders_;
  RunStats stats_;
  std::unique_ptr<State> state_;
};

}  // namespace simhost::script
