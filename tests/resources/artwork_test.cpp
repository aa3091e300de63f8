// The generated artwork: every image at the pixel size and format the radios'
// layouts are built on, the static bitmap the panel system sizes the surface
// from, and the same bytes on every run.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The id is also the file name, so id 280 is read from 280.png. Width and height are checked
// twice, in the raw PNG header and on the decoded surface.
struct Image {
  int id, width, height;
  bool rgb;    // 24-bit RGB instead of RGBA
  bool round;  // a knob: transparent corners, opaque centre
};

// The name is the argument handed to the generator and the suffix of the test's name; the folder
// is where the built artwork lies under VL_ART_DIR.
struct Module {
  const char* name;
  const char* folder;
  std::vector<Image> images;
};

// These rows must match each folder's PNG files exactly: an image without a row fails as surely as
// a row without an image.
const Module kModules[] = {
    {"ZC310A",
     "zc310a",
     {{200, 1024, 329, false, false},
      {202, 123, 123, false, true},
      {204, 27, 27, false, true},
      {206, 23, 23, false, true},
      {208, 87, 87, false, true},
      {214, 71, 37, false, false},
      {216, 57, 57, false, true},
      {218, 5, 23, false, false}}},
    {"ZT20",
     "zt20",
     {{280, 1024, 266, false, false},
      {281, 72, 72, false, true},
      {282, 5, 23, false, false},
      {283, 93, 37, false, false},
      {284, 93, 37, false, false},
      {285, 70, 45, false, false},
      {286, 70, 45, false, false},
      {287, 70, 45, false, false},
      {288, 70, 45, false, false},
      {289, 70, 45, false, false},
      {290, 70, 45, false, false},
      {291, 70, 45, false, false},
      {292, 70, 45, false, false},
      {293, 95, 45, false, false},
      {294, 93, 45, false, false}}},
    {"ZA50",
     "za50",
     {{255, 1024, 212, false, false},
      {256, 97, 97, false, true},
      {257, 13, 27, true, false},
      {258, 75, 75, false, true},
      {259, 5, 25, false, false},
      {260, 44, 48, false, false},
      {261, 44, 48, false, false},
      {262, 76, 49, false, false},
      {263, 76, 49, false, false},
      {264, 76, 49, false, false},
      {265, 76, 49, false, false},
      {266, 76, 49, false, false},
      {267, 76, 49, false, false},
      {268, 76, 49, false, false},
      {269, 76, 49, false, false},
      {270, 76, 49, false, false},
      {271, 76, 49, false, false},
      {272, 78, 49, false, false},
      {273, 78, 49, false, false}}},
    {"ZC310",
     "zc310",
     {{230, 1024, 335, false, false},
      {231, 105, 105, false, true},
      {232, 43, 43, false, true},
      {233, 43, 43, false, true},
      {234, 61, 37, false, false},
      {235, 52, 52, false, true},
      {236, 5, 23, false, false},
      {237, 77, 77, false, true}}},
    {"ZR40",
     "zr40",
     {{245, 1024, 224, false, false},
      {246, 129, 129, false, true},
      {247, 91, 91, false, true},
      {248, 59, 59, false, true},
      {249, 5, 23, false, false},
      {250, 69, 38, false, false},
      {251, 69, 39, false, false},
      {252, 69, 39, false, false},
      {253, 69, 39, false, false},
      {254, 69, 39, false, false}}},
    {"ZD70A",
     "zd70a",
     {{240, 1024, 210, false, false},
      {241, 129, 129, false, true},
      {242, 91, 91, false, true},
      {243, 200, 37, false, false}}},
};

fs::path ArtFolder(const Module& m) { return fs::path(VL_ART_DIR) / m.folder; }

// A file that cannot be opened gives an empty vector, so callers check the size before they index
// into it.
std::vector<unsigned char> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG stores numbers with the high byte first: 00 00 04 00 gives 4 << 8 = 1024. The caller must
// make sure that four bytes exist at the offset.
uint32_t Be32(const std::vector<unsigned char>& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// BMP stores numbers with the low byte first: E0 01 00 00 gives 224 + 256 = 480. The same bounds
// rule applies as for Be32.
uint32_t Le32(const std::vector<unsigned char>& b, size_t at) {
  return b[at] | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// Cairo's ARGB32 pixels are native 32-bit words with alpha in the top byte, so the shift works on
// either byte order. Rows are found through the stride, which may be wider than the pixels. Only
// images with an alpha channel give a meaningful result.
uint8_t Alpha(cairo_surface_t* s, int x, int y) {
  const auto* row =
      cairo_image_surface_get_data(s) + static_cast<size_t>(y) * cairo_image_surface_get_stride(s);
  return reinterpret_cast<const uint32_t*>(row)[x] >> 24;
}

class Artwork : public testing::TestWithParam<Module> {};

TEST_P(Artwork, EveryImageHasItsSizeAndFormat) {
  const Module& m = GetParam();
  std::set<std::string> expected;
  for (const Image& image : m.images) {
    SCOPED_TRACE("image " + std::to_string(image.id));
    const fs::path path = ArtFolder(m) / (std::to_string(image.id) + ".png");
    expected.insert(path.filename().string());
    const std::vector<unsigned char> png = ReadFile(path);
    // The 8-byte signature and the 25-byte IHDR chunk make 33 bytes, which covers the fixed
    // offsets read below.
    ASSERT_GE(png.size(), 33u) << path;
    EXPECT_EQ(Be32(png, 12), 0x49484452u) << "IHDR first";
    EXPECT_EQ(Be32(png, 16), uint32_t(image.width));
    EXPECT_EQ(Be32(png, 20), uint32_t(image.height));
    EXPECT_EQ(png[24], 8) << "bits per channel";
    // In a PNG header, type 2 is truecolour and type 6 is truecolour with alpha.
    EXPECT_EQ(png[25], image.rgb ? 2 : 6) << "colour type";

    cairo_surface_t* decoded = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(decoded), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(decoded), image.width);
    EXPECT_EQ(cairo_image_surface_get_height(decoded), image.height);
    if (image.round) {
      const int w = image.width - 1, h = image.height - 1;
      // The OR of the four alphas is 0 only if each corner is fully transparent.
      EXPECT_EQ(Alpha(decoded, 0, 0) | Alpha(decoded, w, 0) | Alpha(decoded, 0, h) | Alpha(decoded, w, h), 0);
      EXPECT_EQ(Alpha(decoded, w / 2, h / 2), 255);
    }
    cairo_surface_destroy(decoded);
  }
  // The loop above finds missing images; this set finds extra ones. The extension filter keeps
  // 4096.bmp out of the comparison.
  std::set<std::string> written;
  for (const auto& entry : fs::directory_iterator(ArtFolder(m))) {
    if (entry.path().extension() == ".png") written.insert(entry.path().filename().string());
  }
  EXPECT_EQ(written, expected);
}

TEST_P(Artwork, StaticBitmapIs480By340WithAPalette) {
  const std::vector<unsigned char> bmp = ReadFile(ArtFolder(GetParam()) / "4096.bmp");
  // A 14-byte file header and a 40-byte info header make 54 bytes, enough for the fields read
  // below.
  ASSERT_GE(bmp.size(), 54u);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(Le32(bmp, 2), bmp.size());
  EXPECT_EQ(Le32(bmp, 18), 480u);
  // A positive height means that the rows are stored bottom-up; a top-down bitmap would hold a
  // negative number here and fail.
  EXPECT_EQ(Le32(bmp, 22), 340u);
  EXPECT_EQ(bmp[28] | bmp[29] << 8, 8) << "bits per pixel";
  EXPECT_EQ(Le32(bmp, 30), 0u) << "uncompressed";
  EXPECT_EQ(Le32(bmp, 10), 54u + 256 * 4) << "pixels follow a full palette";
  // BMP rows are padded to four bytes, but 480 is already a multiple of four, so the size is
  // exactly 1078 + 163200 = 164278 bytes.
  EXPECT_EQ(bmp.size(), 54u + 256 * 4 + 480 * 340);
}

// Runs the generator once more into a scratch folder and compares each built file, the bitmap
// included, byte for byte. Anything that varies between runs, such as a time stamp in the output,
// would fail here.
TEST_P(Artwork, DrawingAgainGivesTheSameBytes) {
  const Module& m = GetParam();
  // Its own folder per process: two builds' tests may run at once.
  const fs::path again =
      fs::path(testing::TempDir()) / ("vl-artgen-" + std::to_string(getpid()) + "-" + std::string(m.folder));
  // A folder left behind by an earlier process with the same number must not supply stale files.
  fs::remove_all(again);
  const std::string command = std::string("'") + VL_ARTGEN + "' " + m.name + " '" + again.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  for (const auto& entry : fs::directory_iterator(ArtFolder(m))) {
    SCOPED_TRACE(entry.path().filename().string());
    // A file the second run did not write reads as empty and so differs. Comparing inside
    // EXPECT_TRUE keeps a failure from printing whole images.
    EXPECT_TRUE(ReadFile(entry.path()) == ReadFile(again / entry.path().filename()));
  }
  fs::remove_all(again);
}

TEST(ArtGenerator, RejectsAnUnknownModule) {
  const std::string command =
      std::string("'") + VL_ARTGEN + "' ZX99 '" + testing::TempDir() + "' 2>/dev/null";
  // The generator must report the unknown name through its exit status; its error text is
  // discarded to keep the test log short.
  EXPECT_NE(std::system(command.c_str()), 0);
}

// The module's name ends each test's name, as in
// Modules/Artwork.EveryImageHasItsSizeAndFormat/ZT20. GoogleTest accepts only letters, digits and
// underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Modules, Artwork, testing::ValuesIn(kModules),
                         [](const testing::TestParamInfo<Module>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
