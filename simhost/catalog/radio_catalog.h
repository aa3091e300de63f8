// Every radio of the family as a panel sees it: its module, its two gauges
// and the rectangle each gauge has on a panel. The one table of these sizes:
// the runner's default for `open`, the bench's faces, the contact sheet and
// the package's panel entries all read it. Radios not built yet are rows too.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace simhost::catalog {

struct Size {
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct RadioModel {
  const char* model;       // "ZC310A"
  const char* module;      // "VL_ZC310A", the library's file name without extension
  const char* vcGauge;     // "ZC310A"
  const char* panelGauge;  // "ZC310A2D"
  const char* radio;       // what it is, for people: "nav/com radio with CDI"
  // The 2D face's design space: the rectangle that shows it undistorted (the
  // gauge draws it stretched onto its 480 x 340 surface).
  Size panelFace;
  // The virtual-cockpit texture area the gauge draws into unscaled.
  Size vcTexture;
};

std::span<const RadioModel> RadioModels();  // in panel order [any thread]

// The row of a module ("VL_ZC310A") or of one of its gauges, names compared
// without regard to case as the panel system compares them; null when the
// family has none. [any thread]
const RadioModel* FindModule(std::string_view module);
const RadioModel* FindGauge(std::string_view gauge);

// The rectangle a panel gives the gauge by default: the 2D gauge's face
// design size, the virtual-cockpit gauge's texture size; null for a gauge
// that is not one of the family's. [any thread]
std::optional<Size> DesignSize(std::string_view gauge);

}  // namespace simhost::catalog
