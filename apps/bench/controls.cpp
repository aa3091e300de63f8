/*
 * Turns a radio's action names into controls, places them as hotspots, finds the hotspot part
 * under a point and feeds the resulting action codes to the radio. Indices tie the steps together:
 * a control's slots hold positions in the action table, a hotspot holds its control's index, and a
 * hit holds the hotspot's index. A code is the queue's base plus the action's position, so
 * reordering the table changes what is sent.
 */
#include "apps/bench/controls.h"

#include <algorithm>
#include <cmath>

namespace bench {
namespace {

// Longest suffix first: "right press" before "press".
struct GestureWord {
  std::string_view suffix;
  Gesture gesture;
};
constexpr GestureWord kGestureWords[] = {
    {" right press", Gesture::RightPress},
    {" press", Gesture::Press},
    {" release", Gesture::Release},
    {" up", Gesture::Up},
    {" down", Gesture::Down},
};

// Removes spaces only, and returns a view into the caller's characters, not a copy.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool IsNoControl(std::string_view name) {
  return name.empty() || name == "-" || name == "\xE2\x80\x94" /* em dash */ || name == "\xE2\x80\x93";
}

constexpr int32_t kCellHeight = 84;
constexpr int32_t kMinCellWidth = 84;
constexpr int32_t kKnobDiameter = 40;
constexpr int32_t kButtonWidth = 46;
constexpr int32_t kButtonHeight = 26;
constexpr int32_t kArrowWidth = 16;

}  // namespace

const char* GestureName(Gesture gesture) {
  switch (gesture) {
    case Gesture::Up:
      return "up";
    case Gesture::Down:
      return "down";
    case Gesture::Press:
      return "press";
    case Gesture::Release:
      return "release";
    case Gesture::RightPress:
      return "right press";
    case Gesture::Count:
      break;
  }
  return "";
}

std::vector<Control> ControlsFromActions(std::span<const char* const> actionNames, std::string* error) {
  std::vector<Control> controls;
  for (size_t i = 0; i < actionNames.size(); ++i) {
    const int32_t action = static_cast<int32_t>(i);
    std::string_view name = Trim(actionNames[i] != nullptr ? actionNames[i] : "");
    if (IsNoControl(name)) continue;
    // Stays in force when no suffix matches, so a name without a gesture word becomes a press.
    Gesture gesture = Gesture::Press;
    for (const GestureWord& word : kGestureWords) {
      // Each suffix begins with a space and the name is already trimmed, so a bare "press" matches
      // none and becomes a control called "press".
      if (name.size() > word.suffix.size() && name.ends_with(word.suffix)) {
        gesture = word.gesture;
        name = Trim(name.substr(0, name.size() - word.suffix.size()));
        break;
      }
    }
    auto it =
        std::find_if(controls.begin(), controls.end(), [&](const Control& c) { return c.name == name; });
    if (it == controls.end()) {
      controls.push_back({std::string(name)});
      it = controls.end() - 1;
    }
    int32_t& slot = it->actions[static_cast<int>(gesture)];
    // Slots start at -1, so a value of 0 or more means an earlier action already claimed this
    // gesture. The whole list is then dropped, not just the second action.
    if (slot >= 0) {
      if (error != nullptr) {
        *error = "actions " + std::to_string(slot) + " and " + std::to_string(action) + " are both the " +
                 GestureName(gesture) + " of " + it->name;
      }
      return {};
    }
    slot = action;
  }
  return controls;
}

HotspotLayout LayoutHotspots(const std::vector<Control>& controls, int32_t x, int32_t y, int32_t width) {
  HotspotLayout layout;
  if (controls.empty()) return layout;
  // The upper bound keeps a few controls from leaving empty columns; the lower one prevents a
  // division by zero in a narrow strip. A width of 400 with 9 controls gives 4 columns of 100 and
  // 3 rows. An empty list must return earlier, since clamp needs its lower bound not to exceed the
  // upper.
  const int32_t columns =
      std::clamp<int32_t>(width / kMinCellWidth, 1, static_cast<int32_t>(controls.size()));
  const int32_t rows = (static_cast<int32_t>(controls.size()) + columns - 1) / columns;
  const int32_t cellWidth = width / columns;
  for (size_t i = 0; i < controls.size(); ++i) {
    const int32_t column = static_cast<int32_t>(i) % columns;
    const int32_t row = static_cast<int32_t>(i) / columns;
    Hotspot spot;
    spot.control = static_cast<int32_t>(i);
    spot.box = {x + column * cellWidth, y + row * kCellHeight, cellWidth, kCellHeight};
    const int32_t cx = spot.box.x + cellWidth / 2;
    const int32_t top = spot.box.y + 6;
    if (controls[i].IsKnob()) {
      spot.body = {cx - kKnobDiameter / 2, top, kKnobDiameter, kKnobDiameter};
      // In the narrowest regular cell, 84 wide, the arrows cover 4 to 20 and 64 to 80 around a
      // body at 22 to 62, so knob and arrows stay inside.
      spot.stepDown = {spot.body.x - kArrowWidth - 2, top, kArrowWidth, kKnobDiameter};
      spot.stepUp = {spot.body.x + spot.body.w + 2, top, kArrowWidth, kKnobDiameter};
    } else {
      // Centred on the height a knob would have, 7 below its top, so buttons and knobs in a row
      // line up.
      spot.body = {cx - kButtonWidth / 2, top + (kKnobDiameter - kButtonHeight) / 2, kButtonWidth,
                   kButtonHeight};
    }
    layout.hotspots.push_back(spot);
  }
  layout.height = rows * kCellHeight;
  return layout;
}

// Tests the touchable parts, not the box, so a click on the label hits nothing. A button's empty
// arrow rectangles contain no point.
std::optional<Hit> HitTest(const HotspotLayout& layout, int32_t x, int32_t y) {
  for (size_t i = 0; i < layout.hotspots.size(); ++i) {
    const Hotspot& spot = layout.hotspots[i];
    const int32_t index = static_cast<int32_t>(i);
    if (spot.body.Contains(x, y)) return Hit{index, Part::Body};
    if (spot.stepDown.Contains(x, y)) return Hit{index, Part::StepDown};
    if (spot.stepUp.Contains(x, y)) return Hit{index, Part::StepUp};
  }
  return std::nullopt;
}

std::optional<int32_t> ActionQueue::Pump(simhost::Host& host) {
  if (pending_.empty()) return std::nullopt;
  const std::optional<double> current = host.NamedValue(variable_);
  // A variable that has no value yet counts as free, just like one at 0; otherwise the first
  // request could not go out.
  if (current && *current != 0.0) return std::nullopt;
  // With base 100 and action 3 the radio reads 103.
  const int32_t code = base_ + pending_.front();
  host.SetNamedValue(variable_, static_cast<double>(code));
  pending_.pop_front();
  return code;
}

}  // namespace bench
