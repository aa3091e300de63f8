// The virtual-cockpit controls of a radio, made from its action table the way
// a 3D cockpit model binds its clickable parts: every action names a control
// and a gesture ("COM outer knob up", "CHAN press", "NAV inner knob right
// press"); the actions of one control become one hotspot. Hotspots are laid
// out in table order below the virtual-cockpit face, so no radio needs its
// own placement.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "simhost/core/host.h"

namespace bench {

enum class Gesture : int32_t { Up, Down, Press, Release, RightPress, Count };
const char* GestureName(Gesture gesture);  // "up", "down", ... [any thread]

// A control and the action each gesture asks for (-1: none).
struct Control {
  std::string name;
  int32_t actions[static_cast<int>(Gesture::Count)] = {-1, -1, -1, -1, -1};
  int32_t Action(Gesture g) const { return actions[static_cast<int>(g)]; }
  bool IsKnob() const { return Action(Gesture::Up) >= 0 || Action(Gesture::Down) >= 0; }
};

// The controls in order of first appearance. An action whose name has no
// gesture word acts as a press ("COM spacing toggle"); a name that is empty
// or a dash is no control. Two actions for the same gesture of one control
// are an error naming both. [any thread]
std::vector<Control> ControlsFromActions(std::span<const char* const> actionNames, std::string* error);

struct Rect {
  int32_t x = 0, y = 0, w = 0, h = 0;
  bool Contains(int32_t px, int32_t py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// Where a knob is touched: its body (press, release, right press) or the
// step arrows beside it (down on the left, up on the right).
enum class Part : int32_t { Body, StepDown, StepUp };

struct Hotspot {
  int32_t control;  // index into the controls
  Rect box;         // the whole hotspot, label included
  Rect body;        // the knob or button itself
  Rect stepDown;    // knobs only; empty for buttons
  Rect stepUp;
};

struct HotspotLayout {
  std::vector<Hotspot> hotspots;
  int32_t height = 0;  // of the strip
};

// Lays the controls out in rows of equal cells across `width`, from (x, y).
// [any thread]
HotspotLayout LayoutHotspots(const std::vector<Control>& controls, int32_t x, int32_t y, int32_t width);

struct Hit {
  int32_t hotspot;
  Part part;
};
std::optional<Hit> HitTest(const HotspotLayout& layout, int32_t x, int32_t y);  // [any thread]

// The requests a hotspot gesture makes, as a 3D model writes them: one action
// code (base + action) at a time into the radio's action-code variable, the
// next only once the radio has read the previous one (the variable is back
// at 0), so a press and its release in one frame are both seen.
class ActionQueue {
 public:
  ActionQueue(std::string variable, int32_t base) : variable_(std::move(variable)), base_(base) {}
  void Push(int32_t action) { pending_.push_back(action); }
  // Writes the next request when the variable is free; the code written,
  // if any. [panel thread]
  std::optional<int32_t> Pump(simhost::Host& host);
  size_t Pending() const { return pending_.size(); }
  const std::string& Variable() const { return variable_; }

 private:
  std::string variable_;
  int32_t base_;
  std::deque<int32_t> pending_;
};

}  // namespace bench
