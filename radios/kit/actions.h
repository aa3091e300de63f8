// The action table every radio acts through: one numbered action per control
// gesture, from the 3D cockpit's action-code variable or the 2D face's mouse
// areas, with the click it plays after it ran.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace radiokit {

enum class Click : uint8_t { kNone, kButton, kKnob };

template <typename State>
struct Action {
  void (*run)(State& state);
  Click click;
};

// Runs action `action` of `table` and then its click through
// `playClick(state, click)`; a number outside the table does nothing.
// [panel thread]
template <typename State, typename PlayClick>
void RunAction(std::span<const Action<State>> table, State& state, int32_t action, PlayClick playClick) {
  if (action < 0 || static_cast<size_t>(action) >= table.size()) return;
  const Action<State>& entry = table[static_cast<size_t>(action)];
  entry.run(state);
  if (entry.click != Click::kNone) playClick(state, entry.click);
}

}  // namespace radiokit
