// The module-wide state the framework keeps for one gauge module: what module
// init finds and opens, shared by both gauges and both radio objects. One
// plain, zero-initialised record per module; a test builds its own.
#pragma once

#include <cstdint>

#include "platform/panel.h"
#include "platform/simclient.h"
#include "siminterface/sim_client_state.h"

class cGaugeSoundClass;
namespace draw {
class FontFamily;
}

namespace framework {

// The simulator's elapsed simulation time in seconds.
using ElapsedSimTimeFn = double (*)();

constexpr uint32_t kMaxModuleSounds = 8;

struct ModuleCore {
  // The host's function table, from the import table at module init.
  const panel::HostFunctionTable* host;
  simclient::Handle client;
  // The client's flags and the result of its most recent open, dispatch,
  // subscribe or close call, in one place for the module and its messages.
  siminterface::SimClientState simClient;
  // The module's sounds in the order of its definition; null when a load failed.
  cGaugeSoundClass* sounds[kMaxModuleSounds];
  uint32_t soundCount;
  // Null when the scheduler or its export is missing: the frame then skips the
  // time-driven radio steps.
  ElapsedSimTimeFn getElapsedSimTime;
  // Finds the module's own resources.
  void* moduleInstance;
  // The generic sans-serif family of MakeFont, fetched on first need and kept
  // until module de-init (null when even that family is unavailable).
  draw::FontFamily* genericSansSerif;
  bool genericSansSerifFetched;
};

}  // namespace framework
