// The bench without a window: flies the flight and writes what the radios
// showed, sent and played into the output folder.
#pragma once

#include "apps/bench/bench_run.h"
#include "apps/bench/options.h"

namespace bench {

// Returns the exit status: 0 when every file was written. [panel thread]
int RunHeadless(const Options& options, BenchSettings settings);

}  // namespace bench
