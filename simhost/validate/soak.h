// The soak: every module given at once in one stand-in simulator for
// `minutes` of simulated time, with random clicks, knob turns from the
// cockpit, flight starts, pauses, sound and power switched, and modules
// reloaded; then every file the radios keep checked whole. [panel thread]
#pragma once

#include <vector>

#include "simhost/validate/checks.h"

namespace simhost::validate {

std::vector<Row> Soak(const std::vector<Target>& modules, const script::RunFolders& folders, double minutes);

}  // namespace simhost::validate
