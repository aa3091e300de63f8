// The faces' families come from the fonts the build makes; without the set-up
// they stay unknown (and fall back to sans-serif), and the preview refuses
// them even where they are installed.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <string>

#include "fonts/font_setup.h"
#include "platform/draw.h"

namespace {

// The file fontconfig picks for a family.
std::string MatchedFile(const char* family) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  std::string file;
  FcChar8* path = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    file = reinterpret_cast<const char*>(path);
  }
  if (match != nullptr) FcPatternDestroy(match);
  return file;
}

std::string FileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Runs first: the system's own configuration, before any set-up.
TEST(DisplayFonts, WithoutTheSetUpTheFamiliesAreUnknown) {
  if (draw::FontFamily("LCD714QV155").IsAvailable()) GTEST_SKIP() << "this system has the family installed";
  EXPECT_FALSE(draw::FontFamily("zt02").IsAvailable());
  EXPECT_NE(draw::FontFamily::GenericSansSerif(), nullptr);
}

TEST(DisplayFonts, EveryFamilyLoadsUnderItsNameFromTheBuiltFont) {
  ASSERT_EQ(fontsetup::UseBundledFonts(), "");
  const std::string folder = fontsetup::DisplayFontFolder();
  ASSERT_FALSE(folder.empty());
  ASSERT_EQ(fontsetup::DisplayFonts().size(), 5u);
  for (const fontsetup::DisplayFont& font : fontsetup::DisplayFonts()) {
    SCOPED_TRACE(font.family);
    const draw::FontFamily family(font.family);
    EXPECT_TRUE(family.IsAvailable());
    EXPECT_EQ(MatchedFile(font.family), folder + "/" + font.file);
    for (float size : {58.0f, 28.0f, 16.0f}) EXPECT_TRUE(draw::Font(family, size).IsAvailable());
  }
  EXPECT_TRUE(draw::FontFamily("Arial").IsAvailable());
  const std::string arial = FileName(MatchedFile("Arial"));
  EXPECT_TRUE(arial.starts_with("LiberationSans-Regular") || arial.starts_with("DejaVuSans.")) << arial;
  EXPECT_FALSE(draw::FontFamily("NoSuchFamily").IsAvailable());
}

TEST(DisplayFonts, ThePreviewRefusesTheDisplayFamiliesAndKeepsArial) {
  ASSERT_EQ(fontsetup::UseBundledFonts(fontsetup::FontMode::kFallBackPreview), "");
  for (const fontsetup::DisplayFont& font : fontsetup::DisplayFonts()) {
    SCOPED_TRACE(font.family);
    EXPECT_FALSE(draw::FontFamily(font.family).IsAvailable());
  }
  EXPECT_TRUE(draw::FontFamily("Arial").IsAvailable());
  // A user who then installs the fonts sees them again.
  ASSERT_EQ(fontsetup::UseBundledFonts(), "");
  EXPECT_TRUE(draw::FontFamily("LCD714QV155").IsAvailable());
}

}  // namespace
