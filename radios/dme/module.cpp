// The VL_ZD70A gauge module: the DME indicator, as the virtual-cockpit gauge
// "ZD70A" and the 2D panel gauge "ZD70A2D".
#include <iterator>

#include "framework/module_records.h"
#include "radios/dme/zd70a.h"
#include "radios/kit/module_parts.h"

namespace zd70a {

// Zero at load but for NAV 1's event: nothing runs before module init.
constinit ModuleState moduleState{};

namespace {

// The sound slots, in this order (SoundSlot).
constexpr const char* kSounds[] = {"Sound\\SND2.wav", "Sound\\SND3.wav"};
static_assert(std::size(kSounds) == kSoundSlots);

using Parts = radiokit::ModuleParts<ModuleState, moduleState, ZD70A, ZD70A2D, &HandleSimMessage>;

}  // namespace

constexpr framework::ModuleDefinition kModule = Parts::Definition(
    {.vcGaugeName = "ZD70A", .gauge2DName = "ZD70A2D", .size2DMm = 105, .mouseRects2D = kMouseRects2D},
    kSounds);

}  // namespace zd70a

VL_GAUGE_MODULE(zd70a::kModule)
