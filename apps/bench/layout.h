// Where everything stands in the bench's window, for any window size from
// about 1024 x 700 up: the header, the column of radios (scrolled when they
// do not all fit) or one face zoomed, the strip that tells what lies under
// the cursor, the event and log pane with its filter, the scenario line, and
// the side panel of aircraft and cockpit variables. Pure geometry in the
// window's pixels, so the text drawn in it keeps its own size.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "apps/bench/controls.h"
#include "simhost/catalog/radio_catalog.h"

namespace bench {

struct RadioShape {
  simhost::catalog::Size panelFace;  // the 2D face's design size
  simhost::catalog::Size vcTexture;
  const std::vector<Control>* controls;
};

struct RadioBoxes {
  Rect title;
  Rect face2D;
  Rect faceVC;
  Rect stripTitle;  // the line above the hotspots
  HotspotLayout hotspots;
};

struct Layout {
  int32_t width = 0, height = 0;
  Rect header;
  Rect radioView;                  // the radios' viewport; the zoomed face fills it when zoomed
  int32_t radioContent = 0;        // the radios' full height
  int32_t radioScroll = 0;         // clamped to the content
  std::vector<RadioBoxes> radios;  // in window pixels, scrolled (empty when zoomed)
  Rect probe;                      // what lies under the cursor
  Rect filter;                     // the log pane's filter chips
  Rect log;                        // the log lines
  Rect console;                    // the scenario line and the bench's message
  Rect aircraft;                   // side panel: aircraft variables
  Rect cockpit;                    // side panel: cockpit variables
};

inline constexpr int32_t kMinWidth = 1024;
inline constexpr int32_t kMinHeight = 700;

// Lays the window out; sizes below the minimum are laid out at the minimum
// (the window shows its top left). [any thread]
Layout MakeLayout(int32_t width, int32_t height, const std::vector<RadioShape>& radios, int32_t radioScroll,
                  bool zoomed);

// The panes that must not overlap one another, by name. [any thread]
std::vector<std::pair<std::string, Rect>> Panes(const Layout& layout);

// Chips in a row from the bar's left, each wide enough for its label at the
// UI's small font; those that do not fit are left out (zero size). [any thread]
std::vector<Rect> LayoutChips(const Rect& bar, const std::vector<std::string>& labels);

bool Overlap(const Rect& a, const Rect& b);  // [any thread]

}  // namespace bench
