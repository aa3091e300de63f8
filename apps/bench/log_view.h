// The event and log pane's choice of lines: each log line is of a kind (key
// events, variables written, sounds, the simulator client's messages, the
// rest) and of the module whose call wrote it; the filter keeps the kinds
// switched on, of one module or of all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "simhost/core/host.h"

namespace bench {

enum class LogKind : int32_t { KeyEvent, Variable, Sound, Client, Other, Count };
const char* LogKindLabel(LogKind kind);        // "key events", ... [any thread]
LogKind KindOf(const simhost::LogLine& line);  // [any thread]

struct LogFilter {
  std::string module;  // "" for every module (and the host's own lines)
  bool kinds[static_cast<int>(LogKind::Count)] = {true, true, true, true, true};
  bool Shows(LogKind kind) const { return kinds[static_cast<int>(kind)]; }
  bool Matches(const simhost::LogLine& line) const;
};

// The lines that pass, oldest first, at most `limit` of the newest. [any thread]
std::vector<const simhost::LogLine*> FilterLog(const std::vector<simhost::LogLine>& lines,
                                               const LogFilter& filter, size_t limit);

}  // namespace bench
