// The drawing toolkit: PNG resources, fonts with their fall-back, text.
#include <gtest/gtest.h>

#include <cwchar>

#include "framework/fonts.h"
#include "framework/gdiplus_bitmap.h"
#include "framework/text.h"
#include "platform/embedded_resources.h"
#include "platform/recording/recording_graphics.h"

namespace {

// A 4 x 2 opaque red RGBA PNG.
alignas(16) const unsigned char kRedPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x7f,
    0xa8, 0x7d, 0x63, 0x00, 0x00, 0x00, 0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8,
    0xcf, 0xc0, 0xf0, 0x1f, 0x19, 0x33, 0xa0, 0x0b, 0x00, 0x00, 0x0f, 0x21, 0x0f, 0xf1, 0xfe,
    0x45, 0x14, 0x63, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
// Its size is not zero, so it tests the rejection of wrong content, apart from the empty resource
// below.
const unsigned char kNotPng[] = "this is not an image";

}  // namespace

// This test program's own resources, as a module carries them.
extern "C" {
// Ids 200 and 201 share the same bytes, so only the tag can tell which was loaded. Id 208 holds a
// good image under another type, so a lookup that ignored the type would wrongly succeed.
const vl::EmbeddedResource vlEmbeddedResources[] = {
    {"PNG", 200, kRedPng, sizeof kRedPng},      {"PNG", 201, kRedPng, sizeof kRedPng},
    {"PNG", 202, kRedPng, sizeof kRedPng - 20},  // cut short
    {"PNG", 204, kNotPng, sizeof kNotPng},      {"PNG", 206, kRedPng, 0},
    {"BITMAP", 208, kRedPng, sizeof kRedPng},
};
const size_t vlEmbeddedResourceCount = sizeof vlEmbeddedResources / sizeof vlEmbeddedResources[0];
}

namespace framework {
namespace {

TEST(LoadPng, LoadsTheResourceAndTagsItWithItsId) {
  CGdiPlusBitmapResource image;
  ASSERT_TRUE(image.LoadPng(200, nullptr));
  ASSERT_NE(image.Get(), nullptr);
  EXPECT_EQ(image.Get()->tag, 200);
  EXPECT_EQ(image.Get()->GetWidth(), 4);
  EXPECT_EQ(image.Get()->GetHeight(), 2);
  // This is the size of the encoded resource, not of the 4 by 2 decoded pixels.
  EXPECT_EQ(image.BlockSize(), sizeof kRedPng);
}

TEST(LoadPng, AFailedLoadLeavesNothingBehindEvenAfterAGoodOne) {
  struct Case {
    const char* what;
    int id;
  };
  const Case cases[] = {
      {"missing id", 999},     {"truncated PNG", 202},         {"not a PNG", 204},
      {"empty resource", 206}, {"another resource type", 208},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGdiPlusBitmapResource image;
    // A good load comes first in each case, so the checks below prove that the failed one also
    // discards the earlier image and its block.
    ASSERT_TRUE(image.LoadPng(200, nullptr));
    EXPECT_FALSE(image.LoadPng(c.id, nullptr));
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(image.BlockSize(), 0u);
  }
}

TEST(LoadPng, ASecondLoadReplacesTheFirst) {
  CGdiPlusBitmapResource image;
  ASSERT_TRUE(image.LoadPng(200, nullptr));
  ASSERT_TRUE(image.LoadPng(201, nullptr));
  ASSERT_NE(image.Get(), nullptr);
  EXPECT_EQ(image.Get()->tag, 201);
  // The size of one resource, so the second load replaced the first block and did not add to it.
  EXPECT_EQ(image.BlockSize(), sizeof kRedPng);
}

TEST(MakeFont, AMissingFamilyFallsBackToSansSerifAtTheSamePixelSize) {
  ModuleCore module{};
  const char* const missing[] = {"LCD714QV155", "No Such Family Anywhere"};
  for (const char* family : missing) {
    SCOPED_TRACE(family);
    // With the family installed there would be no fall-back to observe.
    if (draw::FontFamily(family).IsAvailable()) GTEST_SKIP() << family << " is installed here";
    for (float size : {9.0f, 58.0f}) {
      auto font = MakeFont(module, family, size);
      ASSERT_NE(font, nullptr);
      EXPECT_TRUE(font->IsAvailable());
      // Compared with whatever the generic family is called on this machine, since that name
      // depends on the installed fonts.
      EXPECT_EQ(font->FamilyName(), GenericSansSerif(module)->Name());
      EXPECT_EQ(font->GetSize(), size);
    }
  }
  ReleaseModuleFonts(module);
}

TEST(MakeFont, AnInstalledFamilyIsKeptAndTheGenericFamilyIsFetchedOnce) {
  ModuleCore module{};
  auto first = MakeFont(module, "No Such Family Anywhere", 19);
  const draw::FontFamily* generic = module.genericSansSerif;
  ASSERT_NE(generic, nullptr);
  auto second = MakeFont(module, "Another Missing Family", 28);
  // The same pointer after a second missing family shows that the module keeps the generic family
  // and does not fetch it again.
  EXPECT_EQ(module.genericSansSerif, generic);

  auto dejaVu = MakeFont(module, "DejaVu Sans", 18);
  ASSERT_TRUE(dejaVu->IsAvailable());
  EXPECT_EQ(dejaVu->FamilyName(), "DejaVu Sans");
  EXPECT_EQ(dejaVu->GetSize(), 18.0f);

  ReleaseModuleFonts(module);
  // The pointer and the fetched flag are both reset, so the core does not keep claiming a family
  // it has released.
  EXPECT_EQ(module.genericSansSerif, nullptr);
  EXPECT_FALSE(module.genericSansSerifFetched);
}

TEST(FormatText, IsBoundedByTheBufferAndAlwaysTerminated) {
  wchar_t buffer[7];
  // "118.97" is six characters and fills the seven-element buffer exactly with its terminator.
  EXPECT_EQ(FormatText(buffer, L"%3.2f", 118.975f), 6);
  EXPECT_STREQ(buffer, L"118.97");  // the float lies just below 118.975
  // Three decimals need seven characters plus the terminator, one more than fits, so the result is
  // negative. The length check that follows shows that a terminator still lies within the buffer.
  EXPECT_LT(FormatText(buffer, L"%3.3f", 118.975f), 0);
  EXPECT_LT(std::wcslen(buffer), 7u);
  // The empty precision counts as zero, which still prints 5, and the width of 2 pads it with one
  // space.
  EXPECT_EQ(FormatText(buffer, L"%2.d", 5), 2);
  EXPECT_STREQ(buffer, L" 5");
}

TEST(StringFormats, ComeNearCentreAndFar) {
  const StringFormats formats = CreateStringFormats();
  EXPECT_EQ(formats.leading.GetAlignment(), draw::StringAlignment::Near);
  EXPECT_EQ(formats.centred.GetAlignment(), draw::StringAlignment::Center);
  EXPECT_EQ(formats.trailing.GetAlignment(), draw::StringAlignment::Far);
}

TEST(DrawBufferText, DrawsTheBufferWithItsLength) {
  ModuleCore module{};
  auto font = MakeFont(module, "DejaVu Sans", 9);
  const StringFormats formats = CreateStringFormats();
  const draw::SolidBrush lit(0xFFFF1E00);
  wchar_t buffer[16];
  // Gives "07": no decimals, padded with a zero to two characters.
  FormatText(buffer, L"%02.0f", 7.0);

  draw::RecordingGraphics graphics;
  DrawBufferText(graphics, buffer, *font, {10, 20, 30, 25}, formats.trailing, lit);
  const auto ops = graphics.Ops();
  // The search is for the two characters alone, so drawing all 16 elements of the buffer would not
  // count as a match.
  const draw::RecordedOp* op = draw::FindText(ops, "07");
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->alignment, draw::StringAlignment::Far);
  EXPECT_EQ(op->color, 0xFFFF1E00u);
  EXPECT_EQ(op->fontSize, 9.0f);
  EXPECT_EQ(op->rect.x, 10.0f);
  EXPECT_EQ(op->rect.height, 25.0f);
  // The module core is local to this test, so any generic family it fetched is given back before
  // it goes.
  ReleaseModuleFonts(module);
}

}  // namespace
}  // namespace framework
