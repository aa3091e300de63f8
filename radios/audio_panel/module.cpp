// The VL_ZA50 gauge module: the audio panel, as the virtual-cockpit gauge
// "ZA50" and the 2D panel gauge "ZA502D".
#include <iterator>

#include "framework/module_records.h"
#include "radios/audio_panel/ident_steps.h"
#include "radios/audio_panel/za50.h"
#include "radios/kit/module_parts.h"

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

using Parts = radiokit::ModuleParts<ModuleState, moduleState, ZA50, ZA502D, &HandleSimMessage>;

// [panel thread]
void PrepareSounds() { PrepareIdentFiles(moduleState); }

}  // namespace

constexpr framework::ModuleDefinition kModule = [] {
  framework::ModuleDefinition definition = Parts::Definition(
      {.vcGaugeName = "ZA50", .gauge2DName = "ZA502D", .size2DMm = 106, .mouseRects2D = kMouseRects2D},
      kSounds);
  definition.prepareSounds = &PrepareSounds;
  return definition;
}();

}  // namespace za50

VL_GAUGE_MODULE(za50::kModule)
