/*
 * Flattens nested rows of rectangles into areas in surface coordinates, and tests points against
 * boxes. A stack holds the origin of each open parent.
 */
#include "simhost/core/mouse_table.h"

namespace simhost {

std::vector<MouseArea> ReadMouseTable(const panel::MouseRect* table, size_t maxRows, bool* complete) {
  std::vector<MouseArea> areas;
  std::vector<panel::PixPoint> origins{{0, 0}};
  *complete = false;
  for (size_t row = 0; table && row < maxRows; ++row) {
    const panel::MouseRect& r = table[row];
    const panel::PixPoint origin = origins.back();
    switch (r.rectType) {
      case panel::kMouseRectEnd:
        *complete = true;
        return areas;
      case panel::kMouseRectParent:
        // Origins add up: a parent at (10, 20) puts its child at (5, 5) on (15, 25).
        origins.push_back({origin.x + r.relativeBox.x, origin.y + r.relativeBox.y});
        break;
      case panel::kMouseRectEndParent:
        // The base origin is never popped, so back() stays valid after surplus end rows.
        if (origins.size() > 1) origins.pop_back();
        break;
      case panel::kMouseRectChild:
        areas.push_back({static_cast<int32_t>(row),
                         {origin.x + r.relativeBox.x, origin.y + r.relativeBox.y, r.relativeBox.width,
                          r.relativeBox.height},
                         r.cursor,
                         r.mouseFlags,
                         r.eventId});
        break;
      default:
        break;  // not a row type: skipped
    }
  }
  return areas;
}

// Right and bottom edges lie outside: x 0 with width 10 covers 0 to 9.
bool BoxContains(const panel::PixBox& box, int32_t x, int32_t y) {
  return x >= box.x && y >= box.y && x < box.x + box.width && y < box.y + box.height;
}

}  // namespace simhost
