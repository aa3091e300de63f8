// The bench's window: every built radio's 2D face and virtual-cockpit face
// as the gauges present them, the virtual-cockpit hotspots, a face zoomed to
// its surface pixels, the event and log pane, the aircraft and cockpit
// variables (live, editable), a line for scenario commands, and the bench's
// commands: reset, the default flight, recording, pause, step and speed.
#pragma once

#include "apps/bench/bench_run.h"
#include "apps/bench/options.h"

namespace bench {

// Returns the exit status. [panel thread: the program's main thread]
int RunWindow(const Options& options, BenchSettings settings);

}  // namespace bench
