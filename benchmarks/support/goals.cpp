/*
 * Runs the registered benchmarks and prints each stated goal beside the figure measured for it.
 * AddGoal collects the rows before the run, and a console reporter keeps every successful
 * benchmark's figures under its name while printing as usual. Afterwards each goal looks up its
 * benchmark, divides by its base if it has one, and gets a verdict. A goal whose benchmark or base
 * left no figure, for instance because a filter excluded it, is shown as not run.
 */
#include "benchmarks/support/goals.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace benchsupport {
namespace {

// A function static, so the list exists even when another file's static initializer adds a goal
// before this file's globals are set up.
std::vector<Goal>& Goals() {
  static std::vector<Goal> goals;
  return goals;
}

// Times are seconds per iteration, whatever unit the benchmark reports in.
struct Figures {
  double cpuSeconds = 0;
  double realSeconds = 0;
  std::map<std::string, double> counters;
  bool median = false;
};

// The console report as usual, and each benchmark's figures kept: its
// median when repeated, else its (last) run.
class KeepingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // A benchmark that called SkipWithError leaves no figure, so its goals read "not run".
      if (run.error_occurred) continue;
      const bool aggregate = run.run_type == Run::RT_Aggregate;
      // The mean and other aggregates share the run name and would otherwise overwrite the median.
      if (aggregate && run.aggregate_name != "median") continue;
      Figures& f = figures[run.run_name.str()];
      // Once a median is stored, a plain run of the same name may not replace it.
      if (f.median && !aggregate) continue;
      // The adjusted times are already scaled to the run's unit; dividing undoes that. 2500 ns /
      // 1e9 is 2.5e-6 s.
      const double perSecond = benchmark::GetTimeUnitMultiplier(run.time_unit);
      f.cpuSeconds = run.GetAdjustedCPUTime() / perSecond;
      f.realSeconds = run.GetAdjustedRealTime() / perSecond;
      for (const auto& [name, counter] : run.counters) f.counters[name] = counter.value;
      f.median = aggregate;
    }
  }
  std::map<std::string, Figures> figures;
};

// Writes *out only when it returns true; an unknown benchmark or counter gives false.
bool Value(const std::map<std::string, Figures>& figures, const std::string& name, Measure measure,
           const std::string& counter, double* out) {
  auto it = figures.find(name);
  if (it == figures.end()) return false;
  switch (measure) {
    case Measure::kCpuTime:
      *out = it->second.cpuSeconds;
      return true;
    case Measure::kRealTime:
      *out = it->second.realSeconds;
      return true;
    case Measure::kCounter: {
      auto c = it->second.counters.find(counter);
      if (c == it->second.counters.end()) return false;
      *out = c->second;
      return true;
    }
  }
  return false;
}

// Time values come in as seconds: 0.0025 prints as "2.500 ms". Ratios lose a decimal from 10 up,
// so 9.5 is "9.50x" and 12.34 is "12.3x".
std::string Format(double value, Unit unit) {
  char text[48];
  switch (unit) {
    case Unit::kRatio:
      std::snprintf(text, sizeof text, value < 10 ? "%.2fx" : "%.1fx", value);
      break;
    case Unit::kMilliseconds:
      std::snprintf(text, sizeof text, "%.3f ms", value * 1e3);
      break;
    case Unit::kMicroseconds:
      std::snprintf(text, sizeof text, "%.1f us", value * 1e6);
      break;
    case Unit::kCount:
      std::snprintf(text, sizeof text, "%.0f", value);
      break;
  }
  return text;
}

std::string FormatGoal(const Goal& g) {
  // Goals are given in the unit's own terms: milliseconds as seconds.
  return std::string(g.atMost ? "<= " : ">= ") + Format(g.goal, g.unit);
}

}  // namespace

void AddGoal(Goal goal) { Goals().push_back(std::move(goal)); }

int RunBenchmarksAndReportGoals(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has removed the options it knows, so whatever is left is an error.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (Goals().empty()) return 0;

  size_t width = 4;
  for (const Goal& g : Goals()) width = std::max(width, g.what.size());
  std::printf("\n%-*s  %12s  %12s  %s\n", static_cast<int>(width), "Goal", "now", "goal", "");
  for (const Goal& g : Goals()) {
    double figure = 0;
    double base = 1;
    bool known = Value(reporter.figures, g.benchmark, g.measure, g.counter, &figure);
    if (known && !g.base.empty()) {
      // The base is read with the same measure and counter: 8 us over 2 us gives 4. Two zeros
      // count as equal, 1.
      known = Value(reporter.figures, g.base, g.measure, g.counter, &base);
      // Nothing at all against something is as far ahead as a ratio goes.
      if (known) figure = base > 0 ? figure / base : figure > 0 ? INFINITY : 1;
    }
    const char* verdict = "not run";
    if (known) {
      const bool met = g.atMost ? figure <= g.goal : figure >= g.goal;
      verdict = met ? "met" : "MISSED";
    }
    std::printf("%-*s  %12s  %12s  %s\n", static_cast<int>(width), g.what.c_str(),
                known ? Format(figure, g.unit).c_str() : "-", FormatGoal(g).c_str(), verdict);
  }
  std::fflush(stdout);
  return 0;  // a missed goal is a figure to read, not a failed run
}

}  // namespace benchsupport

int main(int argc, char** argv) { return benchsupport::RunBenchmarksAndReportGoals(argc, argv); }
