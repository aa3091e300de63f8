// The VL_ZA50 gauge module: the audio panel, as the virtual-cockpit gauge
// "ZA50" and the 2D panel gauge "ZA502D".
#include <iterator>

#include "framework/module_records.h"
#include "radios/audio_panel/ident_steps.h"
#include "radios/audio_panel/za50.h"

namespace za50 {

// Zero at load: nothing runs before module init.
constinit ModuleState moduleState{};

namespace {

// The sound slots, in this order (SoundSlot).
constexpr const char* kSounds[] = {
    "Sound\\SND2.wav",       "Sound\\INNERMK.wav",    "Sound\\MIDDMK.wav",     "Sound\\OUTERMK.wav",
    "Sound\\za501morse.wav", "Sound\\za502morse.wav", "Sound\\za503morse.wav", "Sound\\SND3.wav",
};
static_assert(std::size(kSounds) == kSoundSlots);

void PrepareSounds() { PrepareIdentFiles(moduleState); }

framework::ZX* CreateVC(framework::ModuleCore&) { return new ZA50(moduleState); }
framework::ZX* Create2D(framework::ModuleCore&) { return new ZA502D(moduleState); }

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
    .vcGaugeName = "ZA50",
    .gauge2DName = "ZA502D",
    .size2DMm = 106,
    .soundPaths = kSounds,
    .soundCount = std::size(kSounds),
    .onSimMessage = &OnSimMessage,
    .createVC = &CreateVC,
    .create2D = &Create2D,
    .mouseRects2D = kMouseRects2D,
    .prepareSounds = &PrepareSounds,
};

}  // namespace za50

VL_GAUGE_MODULE(za50::kModule)
