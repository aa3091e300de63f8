// The VL_ZC310A gauge module: the nav/com radio with CDI, as the
// virtual-cockpit gauge "ZC310A" and the 2D panel gauge "ZC310A2D".
#include <iterator>

#include "framework/module_records.h"
#include "radios/kit/module_parts.h"
#include "radios/navcom_cdi/zc310a.h"

namespace zc310a {

// Zero at load: nothing runs before module init.
constinit ModuleState moduleState{};

namespace {

// The sound slots, in this order (SoundSlot).
constexpr const char* kSounds[] = {"Sound\\SND2.wav", "Sound\\SND3.wav", "Sound\\vl_squelch.wav"};
static_assert(std::size(kSounds) == kSoundSlots);

using Parts = radiokit::ModuleParts<ModuleState, moduleState, ZC310A, ZC310A2D, &HandleSimMessage>;

}  // namespace

constexpr framework::ModuleDefinition kModule = Parts::Definition(
    {.vcGaugeName = "ZC310A", .gauge2DName = "ZC310A2D", .size2DMm = 165, .mouseRects2D = kMouseRects2D},
    kSounds);

}  // namespace zc310a

VL_GAUGE_MODULE(zc310a::kModule)
