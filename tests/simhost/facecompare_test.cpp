/*
 * These tests draw small synthetic gauge faces in memory and check that the comparison tolerates
 * another painter's edges but catches real faults. Mismatches marks differing pixels, Excuse
 * relabels those inside a known difference's box, and Figures turns the marks into a score for the
 * whole picture and for its worst tile. Compare gives such scores directly from two pictures, and
 * the worst tile is held against kFloor. The last tests go through scratch files, for the list of
 * known differences and for PNGs.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "simhost/facecompare/face_compare.h"

namespace simhost::facecompare {
namespace {

// Its own name per process: two builds' tests may run at once.
std::filesystem::path Scratch(const char* name) {
  return std::filesystem::temp_directory_path() / ("facecompare-" + std::to_string(getpid()) + "-" + name);
}

constexpr uint32_t kBackground = 0xFF141414u, kLit = 0xFFFF2000u, kEdge = 0xFF8A1A0Au, kOrange = 0xFFFF9000u;

// Pixels are stored row by row with no padding, so their number must equal width times height.
Picture Blank(int32_t w = 128, int32_t h = 64) {
  return {w, h, std::vector<uint32_t>(static_cast<size_t>(w) * static_cast<size_t>(h), kBackground)};
}

// There is no clipping: the rectangle must lie inside the picture, or the write goes out of
// bounds.
void Fill(Picture& p, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
  for (int32_t v = y; v < y + h; ++v) {
    for (int32_t u = x; u < x + w; ++u) p.pixels[static_cast<size_t>(v) * p.width + u] = colour;
  }
}

// A field of four seven-segment "8"s from (x, y), 3-pixel strokes; `soft`
// adds the half-lit edge column another painter's anti-aliasing leaves.
void Digits(Picture& p, int32_t x, int32_t y, uint32_t colour, bool soft = false) {
  // Digits are 10 pixels wide at a pitch of 16, so a field at x = 20 ends at 20 + 48 + 10 = 78,
  // well left of the label at 100.
  for (int32_t d = 0; d < 4; ++d) {
    const int32_t left = x + d * 16;
    for (int32_t row : {0, 9, 18}) Fill(p, left, y + row, 10, 3, colour);
    for (int32_t column : {0, 7}) Fill(p, left + column, y, 3, 21, colour);
    if (soft) Fill(p, left + 10, y, 1, 21, kEdge);
  }
}

struct Case {
  const char* fault;
  Picture other;
};

TEST(FaceCompare, TheOtherPaintersEdgesPassAndAMovedMissingOrRecolouredFieldFails) {
  Picture linux_face = Blank();
  Digits(linux_face, 20, 20, kLit);
  Fill(linux_face, 100, 8, 20, 4, 0xFF606060u);  // a grey label

  const std::optional<Similarity> same = Compare(linux_face, linux_face);
  ASSERT_TRUE(same);
  EXPECT_EQ(same->whole, 1.0);
  EXPECT_EQ(same->worst_tile, 1.0);

  // Anti-aliased edges, the label a pixel lower and a stray lit pixel.
  Picture wine_face = linux_face;
  Digits(wine_face, 20, 20, kLit, true);
  // The old label is erased before the new one is drawn a row lower, since the two overlap.
  Fill(wine_face, 100, 8, 20, 4, kBackground);
  Fill(wine_face, 100, 9, 20, 4, 0xFF5A5A5Au);
  Fill(wine_face, 90, 50, 1, 1, kLit);
  const std::optional<Similarity> near = Compare(linux_face, wine_face);
  ASSERT_TRUE(near);
  EXPECT_GE(near->worst_tile, kFloor);
  // Below 1 shows that the small differences were noticed and tolerated, not missed.
  EXPECT_LT(near->whole, 1.0);

  Picture moved = Blank(), missing = Blank(), orange = Blank();
  // Three pixels is a full stroke width, so the vertical strokes no longer overlap the originals.
  Digits(moved, 23, 20, kLit);
  Digits(orange, 20, 20, kOrange);
  for (Picture* p : {&moved, &missing, &orange}) Fill(*p, 100, 8, 20, 4, 0xFF606060u);
  for (const Case& c : {Case{"field moved 3 pixels", moved}, Case{"digits left out", missing},
                        Case{"digits orange", orange}}) {
    const std::optional<Similarity> figure = Compare(linux_face, c.other);
    ASSERT_TRUE(figure) << c.fault;
    EXPECT_LT(figure->worst_tile, kFloor) << c.fault;
    // The worst tile lies on the digits, not on the label.
    EXPECT_LT(figure->worst_x, 90) << c.fault;
    // The limit is 16 although the digits start at 20, because a tile's corner may lie above them.
    EXPECT_GE(figure->worst_y, 16) << c.fault;
  }
}

TEST(FaceCompare, PicturesOfDifferentSizesOrNoneAreNotCompared) {
  EXPECT_FALSE(Compare(Blank(128, 64), Blank(128, 65)));
  EXPECT_FALSE(Compare(Picture{}, Picture{}));
  Picture short_pixels = Blank(4, 4);
  // One pixel fewer than 4 x 4 needs, so the sizes agree but the data does not.
  short_pixels.pixels.pop_back();
  EXPECT_FALSE(Compare(short_pixels, Blank(4, 4)));
  EXPECT_TRUE(Mismatches(Blank(2, 2), Blank(3, 2)).empty());
}

TEST(FaceCompare, AKnownDifferenceIsExcusedInItsFacesAndItsBoxOnly) {
  Picture a = Blank(32, 16), b = Blank(32, 16);
  Fill(a, 2, 2, 4, 4, kLit);   // missing in b, inside the box
  Fill(a, 20, 2, 4, 4, kLit);  // missing in b, outside it
  const KnownDifference known{"radio/*-vc.png", 0, 0, 8, 8, "the O is left out"};

  // Excuse edits this vector in place. The first call names a face the pattern does not match, so
  // it must change nothing before the second call.
  std::vector<uint8_t> misses = Mismatches(a, b);
  EXPECT_EQ(Excuse(misses, 32, 16, "radio/on-2d.png", known), 0u);
  const size_t excused = Excuse(misses, 32, 16, "radio/on-vc.png", known);
  EXPECT_GT(excused, 0u);
  EXPECT_EQ(std::count(misses.begin(), misses.end(), kExcused), static_cast<long>(excused));
  EXPECT_GT(std::count(misses.begin(), misses.end(), kMismatch), 0);
  const Similarity figure = Figures(misses, 32, 16, 8);
  // With tiles of 8 pixels, the patch at x = 20 falls in the tile that starts at 16.
  EXPECT_EQ(figure.worst_x, 16);  // the tile outside the box stays the worst
  EXPECT_LT(figure.worst_tile, kFloor);
}

TEST(FaceCompare, TheListOfKnownDifferencesIsReadAndABadLineNamed) {
  const auto path = Scratch("known.txt");
  // The temporary stream is destroyed at the end of its statement, so the text is on disk before
  // it is read. Binary mode keeps the \r\n as written.
  const auto read = [&](const char* text, std::string& error) {
    std::ofstream(path, std::ios::binary) << text;
    return ReadKnownDifferences(path.string(), error);
  };
  std::string error;
  const auto list = read("# faces\n\nzc310a/*-vc.png 219 127 22 21 the O is left out\r\n", error);
  ASSERT_TRUE(list) << error;
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ((*list)[0].faces, "zc310a/*-vc.png");
  EXPECT_EQ((*list)[0].height, 21);
  EXPECT_EQ((*list)[0].reason, "the O is left out");

  // In turn: a number missing, no reason given, a width of zero, and a letter for a coordinate.
  // The comment line put in front makes each bad line number 2.
  for (const char* bad : {"a 1 2 3\n", "a 1 2 3 4\n", "a 1 2 0 4 empty box\n", "a x 2 3 4 why\n"}) {
    error.clear();
    EXPECT_FALSE(read((std::string("# ok\n") + bad).c_str(), error)) << bad;
    EXPECT_NE(error.find("known.txt:2:"), std::string::npos) << error;
  }
  std::filesystem::remove(path);
  EXPECT_FALSE(ReadKnownDifferences(path.string(), error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}

TEST(FaceCompare, PngsRoundTripAndAMissingFileIsNamed) {
  Picture p = Blank(5, 3);
  // The picture is 5 wide, so index 7 is row 1, column 2.
  p.pixels[7] = kLit;
  p.pixels[8] = 0x80400000u;  // half transparent, premultiplied
  const auto path = Scratch("round.png").string();
  ASSERT_EQ(WritePng(p, path), "");
  std::string error;
  const std::optional<Picture> back = ReadPng(path, error);
  ASSERT_TRUE(back) << error;
  // PNG stores colour without premultiplying, so red 0x40 at alpha 0x80 is written as about 127
  // and must come back as exactly 0x40.
  EXPECT_EQ(back->pixels, p.pixels);
  std::filesystem::remove(path);
  EXPECT_FALSE(ReadPng(path, error));
  EXPECT_NE(error.find(path), std::string::npos);
  EXPECT_NE(WritePng(Picture{}, path), "");
}

}  // namespace
}  // namespace simhost::facecompare
