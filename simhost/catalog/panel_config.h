// The panel configuration entries that place radio gauges at their
// aspect-true sizes, as the package ships them.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "simhost/catalog/radio_catalog.h"

namespace simhost::catalog {

// The release these gauges are, as the build names it ("1.0"). [any thread]
const char* Version();

// For each radio a 2D pop-up window and a virtual-cockpit texture section,
// numbered from 1 in the given order, every gauge line passing `parameters`;
// "\n" line ends. [any thread]
std::string PanelConfiguration(std::span<const RadioModel* const> radios, std::string_view parameters);

// One entry per radio for people installing them: the module file, what
// it is and its two gauges with their sizes; "\n" line ends. [any thread]
std::string ModuleList(std::span<const RadioModel* const> radios);

}  // namespace simhost::catalog
