#include <gtest/gtest.h>

#include <algorithm>

#include "simhost/script/face_image.h"

namespace simhost::script {
namespace {

Image Filled(int32_t w, int32_t h, uint32_t pixel) {
  return {w, h, std::vector<uint32_t>(static_cast<size_t>(w) * static_cast<size_t>(h), pixel)};
}

uint32_t Alpha(uint32_t p) { return p >> 24; }

TEST(ScaleImage, KeepsFlatColoursExactlyAndTheSizeAsked) {
  // The 2D surface into the ZC310A's panel rectangle: wider and much lower.
  const uint32_t colour = 0xFF141414u;
  const Image scaled = ScaleImage(Filled(480, 340, colour), 512, 165);
  ASSERT_EQ(scaled.width, 512);
  ASSERT_EQ(scaled.height, 165);
  EXPECT_TRUE(
      std::all_of(scaled.pixels.begin(), scaled.pixels.end(), [&](uint32_t p) { return p == colour; }));

  Image same = Filled(4, 3, 0x80402010u);
  same.pixels[5] = 0xFFFFFFFFu;
  EXPECT_EQ(ScaleImage(same, 4, 3).pixels, same.pixels);
  EXPECT_TRUE(ScaleImage(Image{}, 10, 10).pixels.empty());
}

TEST(ScaleImage, ThinLinesSurviveAReductionAndStayPremultiplied) {
  // A one-pixel lit row, as a segment's edge, halved in height.
  Image image = Filled(8, 340, 0x00000000u);
  for (int32_t x = 0; x < 8; ++x) image.pixels[static_cast<size_t>(101 * 8 + x)] = 0xFFFF1E00u;
  const Image scaled = ScaleImage(image, 8, 165);
  uint32_t strongest = 0;
  for (uint32_t p : scaled.pixels) {
    strongest = std::max(strongest, Alpha(p));
    for (int shift : {0, 8, 16}) EXPECT_LE((p >> shift) & 0xFF, Alpha(p));
  }
  // Spread over about two rows, but well visible.
  EXPECT_GE(strongest, 0x50u);
  EXPECT_LT(strongest, 0xFFu);
}

}  // namespace
}  // namespace simhost::script
