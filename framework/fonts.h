// Fonts by family name and pixel size, with the generic sans-serif family in
// place of a family that is not installed.
#pragma once

#include <memory>

#include "framework/module_core.h"
#include "platform/draw.h"

namespace framework {

// A regular font of `family` at `sizePx` pixels. When the family is missing
// (or the font cannot be made from it) the module's generic sans-serif family
// is used at the same size. Never null: when no family at all is usable the
// font is unavailable and its last status says why. [panel thread]
std::unique_ptr<draw::Font> MakeFont(ModuleCore& module, const char* family, float sizePx);

// The module's generic sans-serif family, fetched on the first call and kept
// until ReleaseModuleFonts; null when it is unavailable. [panel thread]
const draw::FontFamily* GenericSansSerif(ModuleCore& module);

// Frees the generic family at module de-init. [panel thread]
void ReleaseModuleFonts(ModuleCore& module);

}  // namespace framework
