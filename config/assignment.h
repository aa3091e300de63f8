// The radio assignment file: which simulator receiver a radio serves, looked
// up under the section that the gauge's parameters string names. Only read.
#pragma once

#include <cstdint>

#include "config/gauge_parameters.h"

namespace config {

// The standard decimal conversion of the assignment values: leading white
// space and one sign accepted, stops at the first non-digit, 0 without digits;
// values beyond the int32 range saturate. [any thread]
int32_t ToInteger(const char* text);

// The flag of `key` in the section `parameters` of the assignment file: true
// when its value converts to a non-zero integer. A missing folder, file,
// section or key, or a path too long for the system, reads as "0". The path is
// built afresh at every call. [panel thread]
bool ReadAssignment(const GaugeParameters& parameters, const char* key);

}  // namespace config
