// The bundled font configuration gives the faces' families to installed
// display fonts; without it they stay unknown (and fall back to sans-serif).
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <string>

#include "apps/fonts/font_setup.h"
#include "platform/draw.h"

namespace {

// The file fontconfig picks for a family.
std::string MatchedFile(const char* family) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  // Both substitutions must come before the match: the first applies the configuration's rules to
  // the pattern, the second fills in what is still unset. The null configuration means the current
  // one, so the result follows whatever UseBundledFonts has set up.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  std::string file;
  FcChar8* path = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    // The path belongs to the match pattern, so it is copied before that pattern is destroyed.
    file = reinterpret_cast<const char*>(path);
  }
  if (match != nullptr) FcPatternDestroy(match);
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole string. An
  // empty result therefore stays empty.
  return file.substr(file.rfind('/') + 1);
}

TEST(BenchFonts, WithoutTheConfigurationTheFamiliesAreUnknown) {
  // An installed copy of the family would be available even without the bundled configuration, so
  // there would be nothing to test.
  if (draw::FontFamily("LCD714QV155").IsAvailable()) GTEST_SKIP() << "this system has the family installed";
  EXPECT_FALSE(draw::FontFamily("zt02").IsAvailable());
  EXPECT_NE(draw::FontFamily::GenericSansSerif(), nullptr);
  EXPECT_NE(fontsetup::BundledFontConfig().find("<match target=\"scan\">"), std::string_view::npos);
}

TEST(BenchFonts, FaceFamiliesBecomeInstalledDisplayFonts) {
  ASSERT_EQ(fontsetup::UseBundledFonts(), "");
  struct Case {
    const char* family;
    const char* filePrefix;
  };
  const Case cases[] = {
      {"LCD714QV155", "DSEG7Classic-Regular"},  {"zt02bigdigit", "DSEG7Classic-Regular"},
      {"zt02", "DSEG14Classic-Regular"},        {"zt02mono", "DSEG14Classic-Regular"},
      {"zt02SemiCond", "DSEG14Modern-Regular"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    EXPECT_TRUE(draw::FontFamily(c.family).IsAvailable());
    EXPECT_TRUE(MatchedFile(c.family).starts_with(c.filePrefix)) << MatchedFile(c.family);
  }
  EXPECT_TRUE(draw::FontFamily("Arial").IsAvailable());
  const std::string arial = MatchedFile("Arial");
  // The dot after DejaVuSans admits only the plain face; DejaVuSans-Bold.ttf would not pass.
  EXPECT_TRUE(arial.starts_with("LiberationSans-Regular") || arial.starts_with("DejaVuSans.")) << arial;
  // The configuration must not make every name available: an unlisted family stays unknown.
  EXPECT_FALSE(draw::FontFamily("NoSuchFamily").IsAvailable());
}

}  // namespace
