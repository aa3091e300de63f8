// Plays a scenario in the window at the pace of the wall clock: each
// command in turn, with `frame` and `advance` spread over the window's
// frames, so the faces can be watched while the flight goes on.
#pragma once

#include <string>
#include <string_view>

#include "apps/bench/bench_run.h"
#include "simhost/script/script.h"

namespace bench {

class ScriptPlayer {
 public:
  // Parses the whole text first; "" or "NAME:LINE: what is wrong". [panel thread]
  std::string Begin(std::string_view text, const std::string& name);
  bool Playing() const { return playing_; }
  void Stop() { playing_ = false; }
  // Carries out commands up to the next frame and runs that frame (true), or
  // returns false when the script has ended or failed (see Error). [panel thread]
  bool Tick(Bench& bench);
  const std::string& Error() const { return error_; }
  // "line 12 of 140" [any thread]
  std::string Position() const;

 private:
  simhost::script::Script script_;
  size_t next_ = 0;
  int64_t framesLeft_ = 0;
  double until_ = -1;  // advancing until this simulated time
  bool playing_ = false;
  std::string error_;
};

}  // namespace bench
