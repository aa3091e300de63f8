/*
 * Builds a fontconfig configuration from text compiled into the program and makes it current only
 * once it has parsed and its fonts are listed.
 */
#include "apps/fonts/font_setup.h"

#include <fontconfig/fontconfig.h>

namespace fontsetup {

// Generated from vl-fonts.conf by the build.
extern const char kBundledFontConfig[];

std::string_view BundledFontConfig() { return kBundledFontConfig; }

std::string UseBundledFonts() {
  FcConfig* config = FcConfigCreate();
  if (config == nullptr) return "fontconfig cannot create a configuration";
  const auto* text = reinterpret_cast<const FcChar8*>(kBundledFontConfig);
  std::string error;
  // A failed step skips the later ones but still reaches FcConfigDestroy, so the unfinished
  // configuration is released and never becomes current.
  if (!FcConfigParseAndLoadFromMemory(config, text, FcTrue)) {
    error = "the bundled font configuration does not parse (fontconfig printed why)";
  } else if (!FcConfigBuildFonts(config)) {
    error = "fontconfig cannot list the fonts of the bundled configuration";
  } else if (!FcConfigSetCurrent(config)) {
    error = "fontconfig refuses the bundled configuration";
  }
  // The current configuration holds its own reference.
  FcConfigDestroy(config);
  return error;
}

}  // namespace fontsetup
