// The display fonts of the gauges' faces for programs that show them (the
// bench, the scenario runner): a fontconfig configuration that gives the
// families the faces ask for ("LCD714QV155", "Arial", the "zt02" families)
// to installed fonts of the same kind. Without it those families fall back
// to the generic sans-serif family, as they would on a system that lacks them.
#pragma once

#include <string>
#include <string_view>

namespace fontsetup {

// Makes the bundled configuration fontconfig's current one. Call at start,
// before anything lays out text: Cairo and Pango keep the configuration they
// first use. Returns "" or what went wrong; on failure the system's
// configuration stays in force. [panel thread]
std::string UseBundledFonts();

// The configuration as shipped in apps/fonts/vl-fonts.conf. [any thread]
std::string_view BundledFontConfig();

}  // namespace fontsetup
