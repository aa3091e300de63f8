// The bench without a window: flies the flight and writes what the radios
// showed, sent and played into the output folder.
#pragma once

#include "apps/bench/bench_run.h"
#include "apps/bench/options.h"

namespace bench {

// Returns the exit status: 0 when every file was written. [panel thread]
int RunHeadless(const Options& options, BenchSettings settings);

// The size a gauge's face has on a panel, from the catalog. [any thread]
std::pair<double, double> PanelFaceSize(const std::vector<BenchRadio>& radios, const std::string& gauge);

}  // namespace bench
