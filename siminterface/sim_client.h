// The module's simulator-client message routine, shared by all modules and
// shaped by each module's rules: which system events it subscribes, how a
// "SimStart" re-initialises the radio, and optional hooks for the modules that
// handle key entry or extra messages their own way.
#pragma once

#include <cstdint>

#include "platform/simclient.h"
#include "siminterface/sim_client_state.h"

namespace siminterface {

// Client event ids of the system events.
enum SystemEvent : uint32_t {
  kSimStartEvent = 0,
  kPauseEvent = 1,
  kSoundEvent = 2,
  kViewEvent = 3,
};

enum class SystemEvents : uint8_t {
  kAll,           // "SimStart", "Sound", "Pause", "View"
  kSimStartOnly,  // VL_ZT20, VL_ZD70A
};

enum class SimStartPolicy : uint8_t {
  kEveryStart,               // LookUpSimIds and RestartRadio every time
  kFirstFourStarts,          // both only while fewer than 4 were seen (VL_ZC310A)
  kLookUpEveryRestartFirst,  // LookUpSimIds every time, RestartRadio only the first (VL_ZA50)
};

struct SimClientRules {
  SystemEvents events;
  SimStartPolicy simStart;
  void* context;  // handed to every hook
  void (*lookUpSimIds)(void* context);
  void (*restartRadio)(void* context);
  // Replaces KeyEntry for the entry group; gets the client event id minus
  // 1000 (k on press, k + 100 on release). Null: KeyEntry.
  void (*entryKey)(void* context, int32_t key);
  // Runs after the open message's subscriptions and key-entry set-up.
  void (*opened)(void* context, simclient::Handle handle);
  // Gets every message other than open and event (client data, quit, ...).
  void (*otherMessage)(void* context, simclient::Handle handle, const simclient::Recv* message,
                       uint32_t size);
};

// The body of the module's message routine. Messages shorter than their kind's
// record are ignored. [panel thread]
void OnSimMessage(SimClientState* state, simclient::Handle handle, const SimClientRules& rules,
                  const simclient::Recv* message, uint32_t size);

// Closes an open client, keeping the result, and forgets the handle.
// [panel thread]
void CloseSimClient(simclient::Handle* handle, SimClientState* state);

}  // namespace siminterface
