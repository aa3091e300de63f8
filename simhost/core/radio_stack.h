// The aircraft's radio stack as the key events the radios send drive it:
// COM and NAV frequencies with their bands' wraps, OBS, transponder code, ADF,
// and COM transmit / receive selection, all kept in aircraft variables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "simhost/core/aircraft_state.h"

namespace simhost {

struct KeyEventOutcome {
  bool known = false;    // the simulator has this event
  bool applied = false;  // it changed (or re-set) a variable
  std::string name;      // "COM1 standby set"
  std::string effect;    // what changed, or why nothing did
};

// Applies one key event to the aircraft's variables. [panel thread]
KeyEventOutcome ApplyKeyEvent(AircraftState& aircraft, uint32_t id, uint32_t value);

// The decimal number whose digits are the value's hexadecimal digits
// (0x11897 -> 11897); null when a digit is above 9. [any thread]
std::optional<uint32_t> DecodeBcd(uint32_t value);

}  // namespace simhost
