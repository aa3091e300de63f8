// Writes what the user does in the bench as a scenario script that replays
// with `tools/simhost run`: the set-up that brought the bench to its start,
// then each action as its line (`click` in surface pixels, `lvar` with the
// action codes the hotspots wrote, `set` and `lvar` for edited variables,
// typed lines as typed), the time between them as `advance`, and each key
// event and sound that followed as an `expect` line, so the replay checks
// that the gauges do the same again.
#pragma once

#include <cstdint>
#include <string>

#include "simhost/core/host.h"

namespace bench {

class Recorder {
 public:
  // Starts with the script of the set-up; what the host saw before the marks
  // is not recorded. [panel thread]
  void Start(std::string preamble, const simhost::Host& host);
  bool On() const { return on_; }
  // An action, after the time that passed before it. [panel thread]
  void Action(const std::string& line);
  // Frames that ran at `step` seconds each. [panel thread]
  void Frames(int64_t count, double step);
  // The key events and sounds since the last look, as checks. [panel thread]
  void Observe(const simhost::Host& host);
  // The whole script; the recorder is off afterwards. [panel thread]
  std::string Stop();
  int64_t Actions() const { return actions_; }
  int64_t Checks() const { return checks_; }

 private:
  void FlushTime();

  bool on_ = false;
  std::string text_;
  int64_t pendingFrames_ = 0;
  double pendingStep_ = 0;
  uint64_t eventMark_ = 0;
  uint64_t logMark_ = 0;
  int64_t actions_ = 0;
  int64_t checks_ = 0;
};

// The shortest decimal number of seconds that `advance` runs exactly
// `frames` frames of `step` for ("1" for 18 frames of 1/18 s). [any thread]
std::string AdvanceSeconds(int64_t frames, double step);

// A text as a scenario word in double quotes, its quotes doubled. [any thread]
std::string QuoteWord(const std::string& text);

}  // namespace bench
