/*
 * Runs a parsed script in slices: Tick carries out commands until one needs a frame, runs that
 * frame and returns, with `framesLeft_` and `until_` holding the unfinished wait between calls.
 * Begin resets it all.
 */
#include "apps/bench/player.h"

namespace bench {

std::string ScriptPlayer::Begin(std::string_view text, const std::string& name) {
  script_ = {};
  next_ = 0;
  framesLeft_ = 0;
  until_ = -1;
  error_.clear();
  playing_ = simhost::script::ParseScript(std::string(text), name, &script_, &error_);
  return error_;
}

bool ScriptPlayer::Tick(Bench& bench) {
  using simhost::script::Op;
  while (playing_) {
    if (framesLeft_ > 0) {
      --framesLeft_;
      bench.Frame();
      return true;
    }
    // A part of a step takes a whole frame, as `advance` does.
    if (until_ >= 0 && bench.Host().Time() + 1e-9 < until_) {
      bench.Frame();
      return true;
    }
    until_ = -1;
    if (next_ >= script_.commands.size()) {
      playing_ = false;
      break;
    }
    const simhost::script::Command& command = script_.commands[next_++];
    if (command.op == Op::Frame) {
      framesLeft_ = command.count;
    } else if (command.op == Op::Advance) {
      // With frames of 1/18 s, advancing 0.1 s takes two: the clock is at 0.056 after the first
      // and 0.111 after the second.
      until_ = bench.Host().Time() + command.number;
    } else if (std::string error = bench.RunCommand(command, script_.file); !error.empty()) {
      error_ = error;
      playing_ = false;
    }
  }
  return false;
}

std::string ScriptPlayer::Position() const {
  if (script_.commands.empty()) return "";
  // `next_` is already past the command in hand, so the one before it is reported.
  const size_t at = next_ == 0 ? 0 : next_ - 1;
  return "line " + std::to_string(script_.commands[at].line) + " of " + script_.file;
}

}  // namespace bench
