// The VL_ZR40 gauge module: the ADF receiver, as the virtual-cockpit gauge
// "ZR40" and the 2D panel gauge "ZR402D". Its exported variable accessors
// are in module_exports.cpp.
#include <iterator>

#include "framework/module_records.h"
#include "radios/adf/zr40.h"
#include "radios/kit/module_parts.h"

namespace zr40 {

// Zero at load: nothing runs before module init.
constinit ModuleState moduleState{};

namespace {

// The sound slots, in this order (SoundSlot).
constexpr const char* kSounds[] = {"Sound\\SND2.wav", "Sound\\zr40_morse.wav", "Sound\\SND3.wav"};
static_assert(std::size(kSounds) == kSoundSlots);

using Parts = radiokit::ModuleParts<ModuleState, moduleState, ZR40, ZR402D, &HandleSimMessage>;

}  // namespace

constexpr framework::ModuleDefinition kModule = Parts::Definition(
    {.vcGaugeName = "ZR40", .gauge2DName = "ZR402D", .size2DMm = 112, .mouseRects2D = kMouseRects2D},
    kSounds);

}  // namespace zr40

VL_GAUGE_MODULE(zr40::kModule)
