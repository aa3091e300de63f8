// What each cockpit variable of a radio holds, for people: the control it
// belongs to (named as the radio's actions name it, "COM inner knob") and
// its role there, so a tool can show a knob's position or a button held
// beside the control, and the meaning beside the variable.
#pragma once

#include <cstdint>

namespace radiokit {

enum class VarRole : uint8_t { kOther, kPosition, kAngle, kHeld, kPulled };

struct VariableMeaning {
  const char* name;     // "ZEPH310A05"
  const char* control;  // "" when it belongs to no one control
  VarRole role;
  const char* meaning;
};

}  // namespace radiokit
