// The module-wide state of a module's simulator client.
#pragma once

#include <cstdint>

#include "platform/simclient.h"

namespace siminterface {

inline constexpr int32_t kKeyEntryBufferSize = 20;

struct SimClientState {
  simclient::Result lastResult;              // of the last open, dispatch, subscribe or close; informational
  int32_t simStartCount;                     // "SimStart" events since load
  bool simPaused;                            // the last "Pause" event's data was not 0
  bool simSoundOn;                           // the last "Sound" event's data was not 0
  bool simViewActive;                        // the last "View" event's data was not 0
  char keyEntryBuffer[kKeyEntryBufferSize];  // not terminated when full
  int32_t keyEntryCursor;                    // next write position, 0 to 19
};

}  // namespace siminterface
