// The VL_ZC310A gauge module: the nav/com radio with CDI, as the
// virtual-cockpit gauge "ZC310A" and the 2D panel gauge "ZC310A2D".
#include <iterator>

#include "framework/module_records.h"
#include "radios/navcom_cdi/zc310a.h"

namespace zc310a {

// Zero at load: nothing runs before module init.
constinit ModuleState moduleState{};

namespace {

// The sound slots, in this order (SoundSlot).
constexpr const char* kSounds[] = {"Sound\\SND2.wav", "Sound\\SND3.wav", "Sound\\vl_squelch.wav"};
static_assert(std::size(kSounds) == kSoundSlots);

framework::ZX* CreateVC(framework::ModuleCore&) { return new ZC310A(moduleState); }
framework::ZX* Create2D(framework::ModuleCore&) { return new ZC310A2D(moduleState); }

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
    .vcGaugeName = "ZC310A",
    .gauge2DName = "ZC310A2D",
    .size2DMm = 165,
    .soundPaths = kSounds,
    .soundCount = std::size(kSounds),
    .onSimMessage = &OnSimMessage,
    .createVC = &CreateVC,
    .create2D = &Create2D,
    .mouseRects2D = kMouseRects2D,
};

}  // namespace zc310a

VL_GAUGE_MODULE(zc310a::kModule)
