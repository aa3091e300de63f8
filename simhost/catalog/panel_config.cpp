/*
 * Turns a list of radio rows into two texts: the panel configuration and a plain listing of the
 * modules. The configuration opens with notes and window titles, then gives each radio a 2D window
 * and a cockpit section, tied together by the radio's position in the list. Lines with values in
 * them mostly go through Format, while the long notes are appended directly. Both functions keep
 * the caller's order and hold no state between calls.
 */
#include "simhost/catalog/panel_config.h"

#include <cstdio>

#ifndef VL_VERSION
#error "VL_VERSION must name the release (set by the build from the project's version)"
#endif

namespace simhost::catalog {
namespace {

// Pop-up windows of the aircraft's own panel keep their idents; these sit in
// a range of their own.
constexpr int kFirstIdent = 10150;

// A result longer than 255 characters is cut there without notice, so long text is built in
// pieces. Values reach snprintf as C varargs, which is why a std::string must be passed through
// c_str().
std::string Format(const char* format, auto... values) {
  char line[256];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

}  // namespace

const char* Version() { return VL_VERSION; }

std::string PanelConfiguration(std::span<const RadioModel* const> radios, std::string_view parameters) {
  // A string_view need not end in a null character, which %s relies on, so the parameters are
  // copied into a string first.
  const std::string params(parameters);
  std::string text = Format("// Velorin radio gauges %s: panel configuration entries.\n", Version());
  text +=
      "// Each gauge sits in the rectangle that shows it undistorted. Merge these\n"
      "// sections into the aircraft's panel configuration: renumber the windows\n"
      "// (WindowNN) and virtual-cockpit sections (VCockpitNN) to follow the\n"
      "// aircraft's own and keep every ident unique. Each texture name must be the\n"
      "// one the aircraft's 3D model gives that radio's display.\n";
  text += "// \"" + params +
          "\" is the parameters string: the section of Velorin.cfg that says which\n"
          "// receivers the radios serve.\n\n";
  text += "[Window Titles]\n";
  // Titles use i + 1, as the sections below do, so Window01 here names the section [Window01].
  for (size_t i = 0; i < radios.size(); ++i)
    text += Format("Window%02zu=%s %s\n", i + 1, radios[i]->model, radios[i]->radio);
  for (size_t i = 0; i < radios.size(); ++i) {
    const RadioModel& r = *radios[i];
    const Size face = r.panelFace;
    const Size texture = r.vcTexture;
    text += Format("\n// %s: %s (%s)\n", r.model, r.radio, r.module);
    // The third radio gets Window03 and ident 10152. The cast matters because %d expects an int
    // and i is a size_t.
    text += Format("[Window%02zu]\nsize_mm=%d,%d\nposition=7\nvisible=0\nident=%d\n", i + 1, face.width,
                   face.height, kFirstIdent + static_cast<int>(i));
    text += Format("gauge00=%s!%s, 0,0,%d,%d, %s\n", r.module, r.panelGauge, face.width, face.height,
                   params.c_str());
    // Millimetres and pixels get the same numbers, so the section keeps the texture's proportions.
    text +=
        Format("\n[VCockpit%02zu]\nsize_mm=%d,%d\npixel_size=%d,%d\ntexture=$VL%s\nbackground_color=0,0,0\n",
               i + 1, texture.width, texture.height, texture.width, texture.height, r.model);
    text += Format("gauge00=%s!%s, 0,0,%d,%d, %s\n", r.module, r.vcGauge, texture.width, texture.height,
                   params.c_str());
  }
  return text;
}

std::string ModuleList(std::span<const RadioModel* const> radios) {
  std::string text;
  for (const RadioModel* r : radios) {
    // The temporary string lives until the whole statement ends, so its c_str() stays valid during
    // the call. The longest file name here has 13 characters and fits the 14-wide column, which
    // the empty strings below repeat as an indent.
    text += Format("  %-14s %s\n", (std::string(r->module) + ".dll").c_str(), r->radio);
    text += Format("  %-14s %-9s virtual-cockpit gauge, %d x %d\n", "", r->vcGauge, r->vcTexture.width,
                   r->vcTexture.height);
    text += Format("  %-14s %-9s 2D panel gauge, %d x %d\n", "", r->panelGauge, r->panelFace.width,
                   r->panelFace.height);
  }
  return text;
}

}  // namespace simhost::catalog
