// The VL_ZC310 gauge module: the plain nav/com radio, as the
// virtual-cockpit gauge "ZC310" and the 2D panel gauge "ZC3102D".
#include <iterator>

#include "framework/module_records.h"
#include "radios/kit/module_parts.h"
#include "radios/navcom/zc310.h"

namespace zc310 {

// Zero at load: nothing runs before module init.
constinit ModuleState moduleState{};

namespace {

// The sound slots, in this order (SoundSlot).
constexpr const char* kSounds[] = {"Sound\\SND2.wav", "Sound\\zc310_morse.wav", "Sound\\SND3.wav"};
static_assert(std::size(kSounds) == kSoundSlots);

using Parts = radiokit::ModuleParts<ModuleState, moduleState, ZC310, ZC3102D, &HandleSimMessage>;

}  // namespace

constexpr framework::ModuleDefinition kModule = Parts::Definition(
    {.vcGaugeName = "ZC310", .gauge2DName = "ZC3102D", .size2DMm = 168, .mouseRects2D = kMouseRects2D},
    kSounds);

}  // namespace zc310

VL_GAUGE_MODULE(zc310::kModule)
