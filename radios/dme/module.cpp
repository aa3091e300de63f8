// The VL_ZD70A gauge module: the DME indicator, as the virtual-cockpit gauge
// "ZD70A" and the 2D panel gauge "ZD70A2D".
#include <iterator>

#include "framework/module_records.h"
#include "radios/dme/zd70a.h"

namespace zd70a {

// Zero at load but for NAV 1's event: nothing runs before module init.
constinit ModuleState moduleState{};

namespace {

// The sound slots, in this order (SoundSlot).
constexpr const char* kSounds[] = {"Sound\\SND2.wav", "Sound\\SND3.wav"};
static_assert(std::size(kSounds) == kSoundSlots);

framework::ZX* CreateVC(framework::ModuleCore&) { return new ZD70A(moduleState); }
framework::ZX* Create2D(framework::ModuleCore&) { return new ZD70A2D(moduleState); }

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
    .vcGaugeName = "ZD70A",
    .gauge2DName = "ZD70A2D",
    .size2DMm = 105,
    .soundPaths = kSounds,
    .soundCount = std::size(kSounds),
    .onSimMessage = &OnSimMessage,
    .createVC = &CreateVC,
    .create2D = &Create2D,
    .mouseRects2D = kMouseRects2D,
};

}  // namespace zd70a

VL_GAUGE_MODULE(zd70a::kModule)
