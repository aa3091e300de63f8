// The VL_ZR40 gauge module: the ADF receiver, as the virtual-cockpit gauge
// "ZR40" and the 2D panel gauge "ZR402D". Its exported variable accessors
// are in module_exports.cpp.
#include <iterator>

#include "framework/module_records.h"
#include "radios/adf/zr40.h"

namespace zr40 {

// Zero at load: nothing runs before module init.
constinit ModuleState moduleState{};

namespace {

// The sound slots, in this order (SoundSlot).
constexpr const char* kSounds[] = {"Sound\\SND2.wav", "Sound\\zr40_morse.wav", "Sound\\SND3.wav"};
static_assert(std::size(kSounds) == kSoundSlots);

framework::ZX* CreateVC(framework::ModuleCore&) { return new ZR40(moduleState); }
framework::ZX* Create2D(framework::ModuleCore&) { return new ZR402D(moduleState); }

}  // namespace

void SIMCLIENT_CALL OnSimMessage(simclient::Recv* message, uint32_t size, void*) {
  try {
    HandleSimMessage(moduleState, message, size);
  } catch (...) {
    // Nothing may leave the module; the message is dropped.
  }
}

constexpr framework::ModuleDefinition kModule{
    .core = &moduleState.core,
    .vcGaugeName = "ZR40",
    .gauge2DName = "ZR402D",
    .size2DMm = 112,
    .soundPaths = kSounds,
    .soundCount = std::size(kSounds),
    .onSimMessage = &OnSimMessage,
    .createVC = &CreateVC,
    .create2D = &Create2D,
    .mouseRects2D = kMouseRects2D,
};

}  // namespace zr40

VL_GAUGE_MODULE(zr40::kModule)
