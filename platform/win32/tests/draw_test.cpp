#include "platform/draw.h"

#include <gtest/gtest.h>
// The system headers need this order.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "fonts/display_font_list.h"
#include "platform/win32/host/winhost.h"
#include "platform/win32/tests/test_module.h"

namespace {

// A 32-bit top-down bitmap in a memory device context, read back directly.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    previous_ = SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  uint32_t At(int x, int y) const { return bits_[y * width_ + x]; }
  // The largest difference of one channel between the two canvases.
  int Difference(const Canvas& other, int height) const {
    int largest = 0;
    for (int i = 0; i < width_ * height; ++i) {
      for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((bits_[i] >> shift) & 0xFF);
        const int b = static_cast<int>((other.bits_[i] >> shift) & 0xFF);
        largest = std::max(largest, a > b ? a - b : b - a);
      }
    }
    return largest;
  }

 private:
  int width_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
  uint32_t* bits_ = nullptr;
};

class Win32Draw : public ::testing::Test {
 protected:
  void SetUp() override { winhost::StartSystem(); }  // GDI+, as the simulator starts it
};

TEST_F(Win32Draw, BitmapsFromPngBytes) {
  std::ifstream file(testmodule::DataFile("tiny.png"), std::ios::binary);
  const std::vector<char> png{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  draw::Status status = draw::GenericError;
  std::unique_ptr<draw::Bitmap> bitmap = draw::Bitmap::FromPng(png.data(), png.size(), &status);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(status, draw::Ok);
  EXPECT_EQ(bitmap->GetWidth(), 3);
  EXPECT_EQ(bitmap->GetHeight(), 2);

  const char garbage[] = "not a picture at all";
  EXPECT_EQ(draw::Bitmap::FromPng(garbage, sizeof garbage, &status), nullptr);
  EXPECT_NE(status, draw::Ok);
  EXPECT_EQ(draw::Bitmap::FromPng(nullptr, 0, &status), nullptr);
  EXPECT_EQ(status, draw::InvalidParameter);
}

TEST_F(Win32Draw, FontsByFamilyWithSansSerifFallBack) {
  draw::FontFamily missing("Vl No Such Family");
  EXPECT_FALSE(missing.IsAvailable());
  EXPECT_EQ(missing.GetLastStatus(), draw::FontFamilyNotFound);
  draw::Font noFont(missing, 18);
  EXPECT_FALSE(noFont.IsAvailable());

  std::unique_ptr<draw::FontFamily> sans = draw::FontFamily::GenericSansSerif();
  ASSERT_NE(sans, nullptr);
  EXPECT_TRUE(sans->IsAvailable());
  EXPECT_FALSE(sans->Name().empty());
  draw::Font font(*sans, 18);
  EXPECT_TRUE(font.IsAvailable());
  EXPECT_EQ(font.GetSize(), 18);
  EXPECT_EQ(font.FamilyName(), sans->Name());
}

TEST_F(Win32Draw, PainterOnDeviceContext) {
  Canvas canvas(64, 48);
  std::unique_ptr<draw::Graphics> g = draw::CreateGraphicsOnDeviceContext(canvas.dc());
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(draw::CreateGraphicsOnDeviceContext(nullptr), nullptr);
  EXPECT_EQ(g->SetTextRenderingHint(draw::kTextRenderingHintAntiAlias), draw::Ok);
  EXPECT_EQ(g->SetCompositingMode(draw::kCompositingModeSourceOver), draw::Ok);
  EXPECT_EQ(g->SetInterpolationMode(draw::kInterpolationModeHighQualityBicubic), draw::Ok);
  EXPECT_EQ(g->SetSmoothingMode(draw::kSmoothingModeAntiAlias), draw::Ok);

  EXPECT_EQ(g->Clear(0x00000000), draw::Ok);
  // Transforms prepend: the scale applies to the rectangle first.
  EXPECT_EQ(g->TranslateTransform(10, 5), draw::Ok);
  EXPECT_EQ(g->ScaleTransform(2, 2), draw::Ok);
  EXPECT_EQ(g->FillRectangle(draw::SolidBrush(0xFFFF0000), {0, 0, 5, 5}), draw::Ok);
  EXPECT_EQ(g->ResetTransform(), draw::Ok);
  draw::GraphicsPath path;
  const draw::PointF square[] = {{40, 30}, {50, 30}, {50, 40}, {40, 40}};
  path.AddLines(square, 4);
  path.CloseFigure();
  EXPECT_EQ(g->FillPath(draw::SolidBrush(0xFF0000FF), path), draw::Ok);
  EXPECT_EQ(g->Flush(), draw::Ok);

  EXPECT_EQ(canvas.At(15, 10), 0xFFFF0000u);  // inside (10..20, 5..15)
  EXPECT_EQ(canvas.At(5, 10), 0u);
  EXPECT_EQ(canvas.At(45, 35), 0xFF0000FFu);
  EXPECT_EQ(canvas.At(60, 45), 0u);

  // A refused call keeps its status; later good calls do not clear it.
  EXPECT_EQ(g->ScaleTransform(0, 1), draw::InvalidParameter);
  EXPECT_EQ(g->SetSmoothingMode(99), draw::InvalidParameter);
  EXPECT_EQ(g->Clear(0), draw::Ok);
  EXPECT_EQ(g->GetLastStatus(), draw::InvalidParameter);
}

std::unique_ptr<draw::Bitmap> TinyPng() {
  std::ifstream file(testmodule::DataFile("tiny.png"), std::ios::binary);
  const std::vector<char> png{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return draw::Bitmap::FromPng(png.data(), png.size(), nullptr);
}

// A scaled image goes through a copy resampled once: each draw of it must
// give what GDI+ itself gives for the same call, whatever the place, the
// scale, the mode and what lies below; a rotated one is drawn directly.
// (Wine's own draws onto a device context leave out the first row and
// column of a rectangle on whole pixels, its draws into bitmaps do not: the
// places here are between pixels, as a face's scaled images are.)
TEST_F(Win32Draw, ScaledImagesFromTheirCopyAreWhatGdiplusDraws) {
  namespace gpx = Gdiplus::DllExports;
  struct Place {
    float dx, dy, scale, rotate;
    draw::RectF rect;
    int32_t interpolation;
  };
  const Place places[] = {
      {3.3f, 2.6f, 1.5f, 0, {0, 0, 29.5f, 19.25f}, draw::kInterpolationModeHighQualityBicubic},
      {0.4f, 0.7f, 1, 0, {7, 9, 40, 30}, draw::kInterpolationModeHighQualityBicubic},
      {0.5f, 0.25f, 2, 0, {1.1f, 2.2f, 12.3f, 8.4f}, 5 /* nearest neighbour */},
      {20, 10, 1, 30, {0, 0, 24, 16}, draw::kInterpolationModeHighQualityBicubic},
  };
  std::unique_ptr<draw::Bitmap> image = TinyPng();
  ASSERT_NE(image, nullptr);
  // GDI+'s own decoding of the same file, for its own draws.
  const std::string path = testmodule::DataFile("tiny.png");
  Gdiplus::GpBitmap* decoded = nullptr;
  ASSERT_EQ(gpx::GdipCreateBitmapFromFile(std::wstring(path.begin(), path.end()).c_str(), &decoded),
            Gdiplus::Ok);
  for (const Place& p : places) {
    SCOPED_TRACE(p.rect.x + p.rect.width);
    Canvas ours(64, 48), theirs(64, 48);
    for (int draws = 1; draws <= 2; ++draws) {  // the first makes the copy, the second finds it
      std::unique_ptr<draw::Graphics> g = draw::CreateGraphicsOnDeviceContext(ours.dc());
      ASSERT_NE(g, nullptr);
      g->Clear(0xFF203040);
      g->FillRectangle(draw::SolidBrush(0x80FF8000), {10, 10, 30, 20});
      g->SetInterpolationMode(p.interpolation);
      g->TranslateTransform(p.dx, p.dy);
      g->ScaleTransform(p.scale, p.scale);
      g->RotateTransform(p.rotate);
      ASSERT_EQ(g->DrawImage(*image, p.rect), draw::Ok);
      g->FillRectangle(draw::SolidBrush(0xFF00FF00), {0, 0, 2, 2});  // the transform is still there
      g->Flush();

      Gdiplus::GpGraphics* direct = nullptr;
      ASSERT_EQ(gpx::GdipCreateFromHDC(theirs.dc(), &direct), Gdiplus::Ok);
      Gdiplus::GpSolidFill* fill = nullptr;
      gpx::GdipGraphicsClear(direct, 0xFF203040);
      gpx::GdipCreateSolidFill(0x80FF8000, &fill);
      gpx::GdipFillRectangle(direct, fill, 10, 10, 30, 20);
      gpx::GdipSetInterpolationMode(direct, static_cast<Gdiplus::InterpolationMode>(p.interpolation));
      gpx::GdipTranslateWorldTransform(direct, p.dx, p.dy, Gdiplus::MatrixOrderPrepend);
      gpx::GdipScaleWorldTransform(direct, p.scale, p.scale, Gdiplus::MatrixOrderPrepend);
      gpx::GdipRotateWorldTransform(direct, p.rotate, Gdiplus::MatrixOrderPrepend);
      gpx::GdipDrawImageRect(direct, decoded, p.rect.x, p.rect.y, p.rect.width, p.rect.height);
      gpx::GdipSetSolidFillColor(fill, 0xFF00FF00);
      gpx::GdipFillRectangle(direct, fill, 0, 0, 2, 2);
      gpx::GdipDeleteBrush(fill);
      gpx::GdipDeleteGraphics(direct);
      // A few units at most, on the image's partly covered edge pixels.
      EXPECT_LE(ours.Difference(theirs, 48), 8) << "draw " << draws;
    }
  }
  gpx::GdipDisposeImage(decoded);
}

// Bounds of the pixels with any ink; right < 0 when none.
struct InkBox {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};
InkBox InkOf(const Canvas& canvas, int width, int height) {
  InkBox box;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (canvas.At(x, y) == 0) continue;
      box.left = std::min(box.left, x), box.right = std::max(box.right, x);
      box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

// The display fonts, installed on the system (tools/wine-test puts them in
// the Wine prefix): GDI+ finds every family under its name and draws its
// line in the cells the faces draw into, however short the Parts make them.
TEST_F(Win32Draw, TheDisplayFontsLoadAndDrawInTheFacesCells) {
  struct Cell {
    const char* family;
    float size;
    draw::RectF box;
    const wchar_t* text;
  };
  const Cell cells[] = {
      {"LCD714QV155", 58, {10, 10, 60, 60}, L"8"},    // a digit cell of the virtual cockpit
      {"LCD714QV155", 58, {10, 10, 60, 50}, L"|"},    // the deviation bar's
      {"LCD714QV155", 28, {10, 10, 30, 25}, L"8"},    // a 2D angle cell
      {"zt02bigdigit", 25, {10, 10, 100, 25}, L"7"},  // the 2D code
      {"zt02", 30, {10, 10, 85, 15}, L"IDENT"},       // the IDENT box
      {"zt02", 22, {10, 10, 55, 12}, L"33"},          // a 2D position value
      {"zt02mono", 60, {10, 10, 250, 28}, L"N123"},   // the flight-ID editor
      {"zt02SemiCond", 42, {10, 10, 200, 45}, L"A1"},
  };
  for (const fontsetup::DisplayFont& font : fontsetup::kDisplayFonts) {
    SCOPED_TRACE(font.family);
    EXPECT_TRUE(draw::FontFamily(font.family).IsAvailable());
  }
  draw::StringFormat leading;
  for (const Cell& c : cells) {
    SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.size));
    draw::FontFamily family(c.family);
    ASSERT_TRUE(family.IsAvailable());
    draw::Font font(family, c.size);
    ASSERT_TRUE(font.IsAvailable());
    Canvas canvas(300, 100);
    std::unique_ptr<draw::Graphics> g = draw::CreateGraphicsOnDeviceContext(canvas.dc());
    ASSERT_NE(g, nullptr);
    g->Clear(0);
    ASSERT_EQ(g->DrawString(c.text, -1, font, c.box, leading, draw::SolidBrush(0xFFFFFFFF)), draw::Ok);
    g->Flush();
    const InkBox ink = InkOf(canvas, 300, 100);
    ASSERT_GE(ink.right, 0) << "nothing drawn";
    EXPECT_GE(ink.left, c.box.x);
    EXPECT_GE(ink.top, c.box.y);
    EXPECT_LT(ink.right, c.box.x + c.box.width);
    EXPECT_LT(ink.bottom, c.box.y + c.box.height);
  }
}

// Where GDI+ puts a near-aligned digit: a sixth of the em into its box, and
// the font's side bearing, as the Cairo painter places it.
TEST_F(Win32Draw, NearTextStartsASixthOfTheEmIntoItsBox) {
  draw::FontFamily family("LCD714QV155");
  ASSERT_TRUE(family.IsAvailable());
  draw::Font font(family, 58);
  Canvas canvas(100, 80);
  std::unique_ptr<draw::Graphics> g = draw::CreateGraphicsOnDeviceContext(canvas.dc());
  ASSERT_NE(g, nullptr);
  g->Clear(0);
  ASSERT_EQ(
      g->DrawString(L"8", 1, font, {10, 10, 60, 60}, draw::StringFormat(), draw::SolidBrush(0xFFFFFFFF)),
      draw::Ok);
  g->Flush();
  const InkBox ink = InkOf(canvas, 100, 80);
  ASSERT_GE(ink.right, 0);
  EXPECT_NEAR(ink.left, 10 + 58.0 / 6 + 0.11 * 58, 1.5);
}

// A line a hair wider than its box, once GDI+ counts a sixth of the em on
// each side, keeps every character on its line, clipped to the box; the
// clip is the graphics' own again afterwards.
TEST_F(Win32Draw, ALineWiderThanItsBoxKeepsItsLastCharacter) {
  struct Line {
    const char* family;
    float size;
    draw::RectF box;
    const wchar_t* text;
    draw::StringAlignment alignment;
    int inkRightAtLeast;
  };
  const Line lines[] = {
      {"zt02bigdigit", 25, {10, 10, 100, 25}, L"3030", draw::StringAlignment::Near, 95},  // the ZT20's 2D
                                                                                          // code
      {"Arial", 19, {10, 10, 20, 20}, L"O", draw::StringAlignment::Center, 23},  // an annunciator letter
      {"zt02bigdigit", 25, {10, 10, 100, 25}, L"3030", draw::StringAlignment::Far, 100},
  };
  for (const Line& line : lines) {
    SCOPED_TRACE(std::string(line.family) + " " + std::to_string(static_cast<int>(line.alignment)));
    draw::FontFamily family(line.family);
    ASSERT_TRUE(family.IsAvailable());
    draw::Font font(family, line.size);
    Canvas canvas(160, 80);
    std::unique_ptr<draw::Graphics> g = draw::CreateGraphicsOnDeviceContext(canvas.dc());
    ASSERT_NE(g, nullptr);
    g->Clear(0);
    draw::StringFormat format;
    format.SetAlignment(line.alignment);
    ASSERT_EQ(g->DrawString(line.text, -1, font, line.box, format, draw::SolidBrush(0xFFFFFFFF)), draw::Ok);
    const InkBox ink = InkOf(canvas, 160, 80);
    ASSERT_GE(ink.right, 0) << "nothing drawn";
    EXPECT_GE(ink.right, line.inkRightAtLeast);
    EXPECT_LT(ink.right, line.box.x + line.box.width);
    EXPECT_LT(ink.bottom, line.box.y + line.box.height) << "wrapped below its box";
    EXPECT_EQ(g->FillRectangle(draw::SolidBrush(0xFF00FF00), {150, 70, 4, 4}), draw::Ok);
    g->Flush();
    EXPECT_EQ(canvas.At(151, 71), 0xFF00FF00u) << "the box's clip stayed";
  }
}

TEST_F(Win32Draw, TextIsDrawnInItsLayoutRectangle) {
  Canvas canvas(120, 40);
  std::unique_ptr<draw::Graphics> g = draw::CreateGraphicsOnDeviceContext(canvas.dc());
  ASSERT_NE(g, nullptr);
  std::unique_ptr<draw::FontFamily> sans = draw::FontFamily::GenericSansSerif();
  ASSERT_NE(sans, nullptr);
  draw::Font font(*sans, 20);
  draw::StringFormat format;
  format.SetAlignment(draw::StringAlignment::Far);
  g->Clear(0);
  ASSERT_EQ(g->DrawString(L"88", -1, font, {60, 0, 60, 40}, format, draw::SolidBrush(0xFFFFFFFF)), draw::Ok);
  g->Flush();
  int left = 0;
  int right = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 120; ++x) {
      if (canvas.At(x, y) != 0) ++(x < 60 ? left : right);
    }
  }
  EXPECT_EQ(left, 0);
  EXPECT_GT(right, 20);
}

}  // namespace
