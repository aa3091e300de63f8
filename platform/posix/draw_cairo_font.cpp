// Font families from fontconfig and fonts as Pango descriptions with an
// absolute pixel size (GDI+ unit pixel: the em height in device pixels).
#include <fontconfig/fontconfig.h>
#include <pango/pango.h>
#include <strings.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/draw.h"
#include "platform/posix/draw_library_pin.h"

namespace draw {
namespace {

constexpr const char* kGenericSansSerif = "sans-serif";

// The installed family's own spelling of `name` (any of a font's family
// names counts), malloc'ed; null when no installed font has it.
char* InstalledFamily(const char* name) {
  // An empty pattern matches every installed font; the object set limits what is returned to the
  // family names.
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts =
      pattern != nullptr && objects != nullptr ? FcFontList(nullptr, pattern, objects) : nullptr;
  char* found = nullptr;
  for (int i = 0; fonts != nullptr && i < fonts->nfont && found == nullptr; ++i) {
    FcChar8* family = nullptr;
    // A font can carry several family names, for instance one per language, so the index runs
    // until fontconfig has no more.
    for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n) {
      if (strcasecmp(reinterpret_cast<const char*>(family), name) == 0) {
        // Copied because the string belongs to the font set, which is destroyed below.
        found = strdup(reinterpret_cast<const char*>(family));
        break;
      }
    }
  }
  if (fonts != nullptr) FcFontSetDestroy(fonts);
  if (objects != nullptr) FcObjectSetDestroy(objects);
  if (pattern != nullptr) FcPatternDestroy(pattern);
  return found;
}

// Whether fontconfig resolves the generic family to any font at all.
bool AnyFontMatches(const char* family) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  if (pattern == nullptr) return false;
  // Both substitutions must run before FcFontMatch: they add the configured aliases and the
  // default values that the match relies on.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return false;
  FcChar8* file = nullptr;
  // Read before the match is destroyed, since `file` points into it.
  const bool usable = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
  FcPatternDestroy(match);
  return usable;
}

}  // namespace

// `name_` keeps the caller's spelling and `native_` the installed one. An empty name skips the
// search and ends as FontFamilyNotFound, while a null one is InvalidParameter.
FontFamily::FontFamily(const char* name) : name_(name != nullptr ? name : "") {
  PinDrawingLibraries();
  if (name == nullptr) {
    Keep(InvalidParameter);
    return;
  }
  native_ = *name != '\0' ? InstalledFamily(name) : nullptr;
  if (native_ == nullptr) Keep(FontFamilyNotFound);
}

FontFamily::~FontFamily() { std::free(native_); }

// Skips the installed-family search, because the generic name is an alias and not a family a font
// carries. Null when nothing matches it or memory runs out.
std::unique_ptr<FontFamily> FontFamily::GenericSansSerif() {
  if (!AnyFontMatches(kGenericSansSerif)) return nullptr;
  std::unique_ptr<FontFamily> family(new (std::nothrow) FontFamily());
  if (family == nullptr) return nullptr;
  family->name_ = kGenericSansSerif;
  family->native_ = strdup(kGenericSansSerif);  // Pango resolves the alias itself
  if (family->native_ == nullptr) return nullptr;
  return family;
}

// On failure `native_` stays unset and the status tells why; the family's own error takes
// precedence over a bad size.
Font::Font(const FontFamily& family, float sizePx) : family_(family.Name()), size_(sizePx) {
  if (!family.IsAvailable() || family.Native() == nullptr) {
    Keep(family.GetLastStatus() != Ok ? family.GetLastStatus() : FontFamilyNotFound);
    return;
  }
  // NaN compares false with 0, so the finite test is what rejects it.
  if (!std::isfinite(sizePx) || sizePx <= 0) {
    Keep(InvalidParameter);
    return;
  }
  PangoFontDescription* description = pango_font_description_new();
  // Pango copies the name, so the description does not depend on the family object staying alive.
  pango_font_description_set_family(description, static_cast<const char*>(family.Native()));
  pango_font_description_set_style(description, PANGO_STYLE_NORMAL);
  pango_font_description_set_weight(description, PANGO_WEIGHT_NORMAL);
  // Pango counts in units of 1/1024, so 12.5 pixels become 12800. An absolute size is not scaled
  // by the screen resolution as a point size would be.
  pango_font_description_set_absolute_size(description, static_cast<double>(sizePx) * PANGO_SCALE);
  native_ = description;
}

Font::~Font() {
  if (native_ != nullptr) pango_font_description_free(static_cast<PangoFontDescription*>(native_));
}

}  // namespace draw
