// The VL_ZT20 gauge module: the transponder, as the virtual-cockpit gauge
// "ZT20" and the 2D panel gauge "ZT202D".
#include <iterator>

#include "framework/module_records.h"
#include "radios/transponder/zt20.h"

namespace zt20 {

// Zero at load: nothing runs before module init.
constinit ModuleState moduleState{};

namespace {

// The sound slots, in this order (SoundSlot); the knob click is loaded but
// never played.
constexpr const char* kSounds[] = {"Sound\\SND2.wav", "Sound\\SND3.wav"};
static_assert(std::size(kSounds) == kSoundSlots);

framework::ZX* CreateVC(framework::ModuleCore&) { return new ZT20(moduleState); }
framework::ZX* Create2D(framework::ModuleCore&) { return new ZT202D(moduleState); }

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
    .vcGaugeName = "ZT20",
    .gauge2DName = "ZT202D",
    .size2DMm = 133,
    .soundPaths = kSounds,
    .soundCount = std::size(kSounds),
    .onSimMessage = &OnSimMessage,
    .createVC = &CreateVC,
    .create2D = &Create2D,
    .mouseRects2D = kMouseRects2D,
};

}  // namespace zt20

VL_GAUGE_MODULE(zt20::kModule)
