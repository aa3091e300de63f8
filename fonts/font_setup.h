// The faces' fonts for programs that show them (the bench, the scenario
// runner, the tests): the display families ("LCD714QV155" and the "zt02"
// families) from the fonts the build makes, and "Arial" given to an installed
// font of the same kind, all through fontconfig.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "fonts/display_font_list.h"

namespace fontsetup {

// Every display family the build makes. [any thread]
inline std::span<const DisplayFont> DisplayFonts() { return kDisplayFonts; }

enum class FontMode {
  kDisplayFonts,    // the faces as designed
  kFallBackPreview  // as a user without the display fonts sees them: sans-serif
};

// Makes the faces' configuration fontconfig's current one. Call at start,
// before anything lays out text: Cairo and Pango keep the configuration they
// first use. In the preview the display families are refused even where a
// system has them installed; "Arial" keeps its stand-in in both modes.
// Returns "" or what went wrong; on failure the system's configuration stays
// in force. [panel thread]
std::string UseBundledFonts(FontMode mode = FontMode::kDisplayFonts);

// The folder of the built display fonts: "fonts" beside the programs' folder
// of the build tree, else where the build wrote them; "" when neither holds
// them all. [any thread]
std::string DisplayFontFolder();

// The "Arial" configuration as shipped in fonts/vl-fonts.conf. [any thread]
std::string_view BundledFontConfig();

}  // namespace fontsetup
