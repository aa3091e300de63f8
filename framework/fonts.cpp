/*
 * Makes fonts by family name, falling back to a generic family that the module's core owns from
 * its first fetch until ReleaseModuleFonts.
 */
#include "framework/fonts.h"

namespace framework {
namespace {

bool Usable(const draw::FontFamily* family) { return family != nullptr && family->IsAvailable(); }

}  // namespace

const draw::FontFamily* GenericSansSerif(ModuleCore& module) {
  // The flag records the attempt, not its success, so a fetch that gave null is not repeated on
  // later calls.
  if (!module.genericSansSerifFetched) {
    module.genericSansSerifFetched = true;
    module.genericSansSerif = draw::FontFamily::GenericSansSerif().release();
  }
  return module.genericSansSerif;
}

void ReleaseModuleFonts(ModuleCore& module) {
  delete module.genericSansSerif;
  module.genericSansSerif = nullptr;
  // Without this reset the next GenericSansSerif would return null instead of fetching again.
  module.genericSansSerifFetched = false;
}

std::unique_ptr<draw::Font> MakeFont(ModuleCore& module, const char* family, float sizePx) {
  const draw::FontFamily named(family != nullptr ? family : "");
  const draw::FontFamily* chosen = &named;
  if (!named.IsAvailable()) {
    const draw::FontFamily* generic = GenericSansSerif(module);
    if (Usable(generic)) chosen = generic;
  }
  // With no usable family the font is made from the missing one: it is then
  // unavailable and keeps the failure.
  auto font = std::make_unique<draw::Font>(*chosen, sizePx);
  // An available family can still fail to give a font; one already made from the generic family is
  // not tried twice.
  if (!font->IsAvailable() && chosen == &named) {
    const draw::FontFamily* generic = GenericSansSerif(module);
    if (Usable(generic)) font = std::make_unique<draw::Font>(*generic, sizePx);
  }
  return font;
}

}  // namespace framework
