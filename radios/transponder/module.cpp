// The VL_ZT20 gauge module: the transponder, as the virtual-cockpit gauge
// "ZT20" and the 2D panel gauge "ZT202D".
#include <iterator>

#include "framework/module_records.h"
#include "radios/kit/module_parts.h"
#include "radios/transponder/zt20.h"

namespace zt20 {

// Zero at load: nothing runs before module init.
constinit ModuleState moduleState{};

namespace {

// The sound slots, in this order (SoundSlot); the knob click is loaded but
// never played.
constexpr const char* kSounds[] = {"Sound\\SND2.wav", "Sound\\SND3.wav"};
static_assert(std::size(kSounds) == kSoundSlots);

using Parts = radiokit::ModuleParts<ModuleState, moduleState, ZT20, ZT202D, &HandleSimMessage>;

}  // namespace

constexpr framework::ModuleDefinition kModule = Parts::Definition(
    {.vcGaugeName = "ZT20", .gauge2DName = "ZT202D", .size2DMm = 133, .mouseRects2D = kMouseRects2D},
    kSounds);

}  // namespace zt20

VL_GAUGE_MODULE(zt20::kModule)
