// The bench's window: every built radio's 2D face and virtual-cockpit face
// as the gauges present them, the virtual-cockpit hotspots, a side panel of
// aircraft and cockpit variables (live, editable) and key events, and a line
// for scenario commands.
#pragma once

#include "apps/bench/bench_run.h"
#include "apps/bench/options.h"

namespace bench {

// Returns the exit status. [panel thread: the program's main thread]
int RunWindow(const Options& options, BenchSettings settings);

}  // namespace bench
