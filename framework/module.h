// Binding a gauge module to the panel system: what a radio module states
// about itself, and the module init, de-init and gauge callback that serve
// it. framework/module_records.h turns a definition into the exported records.
#pragma once

#include <cstdint>

#include "framework/module_core.h"
#include "platform/panel.h"
#include "platform/simclient.h"

namespace framework {

class ZX;

// Creates a gauge's radio object at connect-to-window. [panel thread]
using RadioFactory = ZX* (*)(ModuleCore& module);

// One radio module's table. Both gauges and both radio objects share `core`.
struct ModuleDefinition {
  ModuleCore* core;
  const char* vcGaugeName;               // the model name, e.g. "ZC310A"; also the client's name
  const char* gauge2DName;               // the model name followed by "2D"
  uint32_t size2DMm;                     // width of the 2D gauge in millimetres
  const char* const* soundPaths;         // loaded at module init into core->sounds, in order
  uint32_t soundCount;                   // at most kMaxModuleSounds
  simclient::DispatchProc onSimMessage;  // registered once the client is open; may be null
  RadioFactory createVC;                 // the model class (variant 1)
  RadioFactory create2D;                 // the 2D class (variant 2)
  const panel::MouseRect* mouseRects2D;  // the 2D face's mouse areas, ended by an end row
  // Runs at module init just before the sounds load, for a module that makes
  // sound files of its own; may be null. [panel thread]
  void (*prepareSounds)() = nullptr;
};

constexpr uint32_t kVcGaugeSizeMm = 256;

// Module init: takes the host's function table from the import table, opens
// the simulator client under the virtual-cockpit gauge's name and registers
// the message routine, loads the sounds into their slots and finds the
// elapsed-time function. [panel thread]
void ModuleInit(const ModuleDefinition& definition, const panel::ImportTableRecord& importTable);

// Module de-init: closes the client, stops playing sounds and frees them,
// frees the generic font family. [panel thread]
void ModuleDeinit(const ModuleDefinition& definition);

// A gauge callback: connect-to-window creates the gauge's radio object with
// `create` and `variant` and keeps it in the header's user data; disconnect
// deletes it and clears the user data; every other service goes to the
// object's HandleService. [panel thread]
void HandleGaugeCallback(ModuleCore& module, RadioFactory create, int32_t variant, panel::GaugeHeader* gauge,
                         int32_t service);

// The radio object a gauge header holds; null when none. [panel thread]
ZX* RadioOf(const panel::GaugeHeader* gauge);

}  // namespace framework
