// Device GUIDs as the device configuration file writes them: 38 characters
// in registry form, "{DEF00000-9C6D-47ED-AAF1-4DDA8F2B5C03}". [any thread]
#pragma once

#include "platform/sound_device.h"

namespace gaugesound {

// Reads the fields from their fixed places; a text that is not exactly 38
// characters long, or whose first field is 0, gives `fallback`.
sounddev::Guid ParseDeviceGuid(const char* text, const sounddev::Guid& fallback);

}  // namespace gaugesound
