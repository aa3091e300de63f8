// Reading a gauge's mouse rectangle table.
#pragma once

#include <vector>

#include "platform/panel.h"
#include "simhost/core/host.h"

namespace simhost {

// The child rows of a table, boxes in surface coordinates (each child is
// placed relative to the origin of the parents around it). The walk stops
// at the end row, or after `maxRows` rows when a table has none; `complete`
// tells which. [panel thread]
std::vector<MouseArea> ReadMouseTable(const panel::MouseRect* table, size_t maxRows, bool* complete);

bool BoxContains(const panel::PixBox& box, int32_t x, int32_t y);  // [any thread]

}  // namespace simhost
