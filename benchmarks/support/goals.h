// The goals a benchmark program states: after its benchmarks ran, each
// figure (a ratio of two benchmarks' times, a time, or a counter) is printed
// beside its goal, so a reader sees both in one run. A radio adds its own
// rows with AddGoal when it registers its benchmarks.
#pragma once

#include <string>

namespace benchsupport {

enum class Measure {
  kCpuTime,   // CPU time of the benchmark's thread per iteration
  kRealTime,  // wall time (or manual time) per iteration
  kCounter,   // a counter of the benchmark
};

enum class Unit { kRatio, kMilliseconds, kMicroseconds, kCount };

struct Goal {
  std::string what;       // "2D face vs. a clear and fill of 480 x 340"
  std::string benchmark;  // full benchmark name of the figure
  Measure measure = Measure::kCpuTime;
  std::string counter;  // with kCounter
  std::string base;     // when not empty, the figure is divided by this benchmark's same measure
  Unit unit = Unit::kRatio;
  double goal = 0;
  bool atMost = true;  // the figure is to stay at or below the goal (else at or above)
};

// [main thread]
void AddGoal(Goal goal);

// Runs the registered benchmarks with the command line's options, then
// prints the goal table (medians where repetitions were asked for).
int RunBenchmarksAndReportGoals(int argc, char** argv);

}  // namespace benchsupport
