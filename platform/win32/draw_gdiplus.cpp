// The drawing seam on GDI+ (flat API). The host process has started GDI+;
// nothing here starts or stops it. Brushes, pens, string formats and paths
// are plain data on the seam, so each call makes the GDI+ object it needs.
// The system headers need this order.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <cstring>
#include <new>
#include <vector>

#include "platform/common/graphics_checks.h"
#include "platform/draw.h"
#include "platform/win32/draw_gdiplus_image_cache.h"

namespace draw {
namespace {

namespace gp = Gdiplus;
namespace gpx = Gdiplus::DllExports;

// The plain cast relies on Status numbering its values as GpStatus does; keep the two in step.
Status FromGdiplus(gp::GpStatus s) { return static_cast<Status>(s); }

// Room beyond a text's box for its line to be laid out in (see DrawString).
constexpr float kLineRoom = 4096;

// A decoded PNG with the memory block its stream reads from (GDI+ may go
// back to the stream whenever it draws, so the block lives with the bitmap)
// and its scaled copies.
struct NativeBitmap {
  // Takes over both handles but has no destructor for them: Bitmap::~Bitmap releases them, in the
  // order they need.
  NativeBitmap(gp::GpBitmap* decoded, HGLOBAL memory) : bitmap(decoded), block(memory) {}
  gp::GpBitmap* bitmap;
  HGLOBAL block;
  ScaledImageCopies copies;
};

// Expects a block that is still locked once, as FromPng leaves it for the whole life of the
// bitmap, so the lock is undone before the block is freed.
void FreeBlock(HGLOBAL block) {
  if (block == nullptr) return;
  GlobalUnlock(block);
  GlobalFree(block);
}

std::wstring Widen(const char* text) {
  if (text == nullptr) return {};
  // With -1 as the length, the count includes the terminator: "Arial" gives 6, six characters are
  // written, and the resize below cuts the string to 5. A result of 0 means the conversion failed
  // and yields an empty string.
  const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (n <= 0) return {};
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), n);
  wide.resize(static_cast<size_t>(n - 1));
  return wide;
}

std::string Narrow(const wchar_t* text) {
  // The reverse of Widen, with the same extra place for the terminator. Characters that the
  // system's ANSI code page lacks are replaced, so a name need not survive the round trip.
  const int n = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string narrow(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, narrow.data(), n, nullptr, nullptr);
  narrow.resize(static_cast<size_t>(n - 1));
  return narrow;
}

// Owns one GDI+ brush for the length of a call, so the early returns in the painter methods
// release it too. Check status() before using get(), which is null when creation failed.
class SolidFill {
 public:
  explicit SolidFill(Argb color) { status_ = gpx::GdipCreateSolidFill(color, &fill_); }
  ~SolidFill() {
    if (fill_ != nullptr) gpx::GdipDeleteBrush(fill_);
  }
  SolidFill(const SolidFill&) = delete;
  SolidFill& operator=(const SolidFill&) = delete;
  gp::GpStatus status() const { return status_; }
  gp::GpBrush* get() const { return fill_; }

 private:
  gp::GpSolidFill* fill_ = nullptr;
  gp::GpStatus status_;
};

class NativePen {
 public:
  // World units make the line scale with the transform: a width of 2 under a scale of 3 comes out
  // 6 thick.
  NativePen(Argb color, float width) { status_ = gpx::GdipCreatePen1(color, width, gp::UnitWorld, &pen_); }
  ~NativePen() {
    if (pen_ != nullptr) gpx::GdipDeletePen(pen_);
  }
  NativePen(const NativePen&) = delete;
  NativePen& operator=(const NativePen&) = delete;
  gp::GpStatus status() const { return status_; }
  gp::GpPen* get() const { return pen_; }

 private:
  gp::GpPen* pen_ = nullptr;
  gp::GpStatus status_;
};

// Builds a GDI+ path from the figures. The first error stops the work and stays in status_,
// leaving the path partly filled, so callers check status() before drawing with it.
class NativePath {
 public:
  explicit NativePath(const GraphicsPath& path) {
    // Alternate filling leaves areas covered twice empty: a small closed figure inside a larger
    // one becomes a hole.
    status_ = gpx::GdipCreatePath(gp::FillModeAlternate, &path_);
    for (const GraphicsPath::Figure& figure : path.Figures()) {
      if (status_ != gp::Ok) return;
      // A lone point is no line; GDI+ would refuse the whole path for it.
      if (figure.points.size() < 2) continue;
      std::vector<gp::GpPointF> points;
      points.reserve(figure.points.size());
      for (const PointF& p : figure.points) points.push_back({p.x, p.y});
      // Without a new figure, GDI+ would connect this figure's first point to the last point of
      // the one before.
      status_ = gpx::GdipStartPathFigure(path_);
      if (status_ == gp::Ok)
        status_ = gpx::GdipAddPathLine2(path_, points.data(), static_cast<INT>(points.size()));
      // An open figure gets no closing line in DrawPath; a fill treats it as closed either way.
      if (status_ == gp::Ok && figure.closed) status_ = gpx::GdipClosePathFigure(path_);
    }
  }
  ~NativePath() {
    if (path_ != nullptr) gpx::GdipDeletePath(path_);
  }
  NativePath(const NativePath&) = delete;
  NativePath& operator=(const NativePath&) = delete;
  gp::GpStatus status() const { return status_; }
  gp::GpPath* get() const { return path_; }

 private:
  gp::GpPath* path_ = nullptr;
  gp::GpStatus status_;
};

class GdiplusGraphics final : public Graphics {
 public:
  // Takes ownership of the graphics object, which must not be null; the destructor deletes it.
  explicit GdiplusGraphics(gp::GpGraphics* graphics) : graphics_(graphics) {}
  ~GdiplusGraphics() override { gpx::GdipDeleteGraphics(graphics_); }

  Status SetTextRenderingHint(int32_t hint) override {
    // As in the other methods with a check, a refused argument never reaches GDI+ and reports the
    // status of the shared rule, the same one RecordingGraphics applies.
    if (Status s = CheckTextRenderingHint(hint); s != Ok) return Keep(s);
    return Keep(
        FromGdiplus(gpx::GdipSetTextRenderingHint(graphics_, static_cast<gp::TextRenderingHint>(hint))));
  }
  Status SetCompositingMode(int32_t mode) override {
    if (Status s = CheckCompositingMode(mode); s != Ok) return Keep(s);
    return Keep(FromGdiplus(gpx::GdipSetCompositingMode(graphics_, static_cast<gp::CompositingMode>(mode))));
  }
  Status SetInterpolationMode(int32_t mode) override {
    if (Status s = CheckInterpolationMode(mode); s != Ok) return Keep(s);
    return Keep(
        FromGdiplus(gpx::GdipSetInterpolationMode(graphics_, static_cast<gp::InterpolationMode>(mode))));
  }
  Status SetSmoothingMode(int32_t mode) override {
    if (Status s = CheckSmoothingMode(mode); s != Ok) return Keep(s);
    return Keep(FromGdiplus(gpx::GdipSetSmoothingMode(graphics_, static_cast<gp::SmoothingMode>(mode))));
  }

  Status Clear(Argb color) override { return Keep(FromGdiplus(gpx::GdipGraphicsClear(graphics_, color))); }

  Status FillRectangle(const SolidBrush& brush, RectF r) override {
    if (Status s = CheckRect(r); s != Ok) return Keep(s);
    SolidFill fill(brush.GetColor());
    if (fill.status() != gp::Ok) return Keep(FromGdiplus(fill.status()));
    return Keep(FromGdiplus(gpx::GdipFillRectangle(graphics_, fill.get(), r.x, r.y, r.width, r.height)));
  }

  Status DrawImage(const Bitmap& image, RectF r) override {
    if (Status s = CheckRect(r); s != Ok) return Keep(s);
    auto* native = static_cast<NativeBitmap*>(image.Native());
    if (native == nullptr) return Keep(InvalidParameter);
    // True means the image has been drawn and the call is finished. Otherwise the original is
    // drawn below and GDI+ scales it to the rectangle.
    if (native->copies.Draw(graphics_, native->bitmap, static_cast<UINT>(image.GetWidth()),
                            static_cast<UINT>(image.GetHeight()), {r.x, r.y, r.width, r.height})) {
      return Ok;
    }
    return Keep(FromGdiplus(gpx::GdipDrawImageRect(graphics_, native->bitmap, r.x, r.y, r.width, r.height)));
  }

  Status DrawString(const wchar_t* text, int length, const Font& font, RectF layout,
                    const StringFormat& format, const SolidBrush& brush) override {
    if (Status s = CheckString(text, length, font, layout); s != Ok) return Keep(s);
    gp::GpStringFormat* nativeFormat = nullptr;
    // From here each step runs only while s is Ok, so s keeps the first error and control still
    // reaches the clean-up at the end.
    gp::GpStatus s = gpx::GdipCreateStringFormat(gp::StringFormatFlagsNoWrap, LANG_NEUTRAL, &nativeFormat);
    // Without this, GDI+ may drop characters from a line that is too long; the clip below is what
    // cuts it instead.
    if (s == gp::Ok) s = gpx::GdipSetStringFormatTrimming(nativeFormat, gp::StringTrimmingNone);
    if (s == gp::Ok) {
      s = gpx::GdipSetStringFormatAlign(nativeFormat,
                                        static_cast<gp::StringAlignment>(format.GetAlignment()));
    }
    SolidFill fill(brush.GetColor());
    if (s == gp::Ok) s = fill.status();
    if (s == gp::Ok && layout.width > 0) {
      // One line, as a display's cells hold it, clipped to its box: a line
      // a little wider than the box (GDI+ counts a sixth of the em on each
      // side) would otherwise lose its last character, wrapped below or left
      // out. It is laid out in a box widened where its alignment lets it
      // grow, which leaves it where it was.
      const float room = kLineRoom;
      // For a box at x 100 with width 50, near text gets 100 to 4246 and keeps its left edge.
      // Centred text starts at -1948 with width 4146, so its middle stays at 125. Far text starts
      // at -3996 and still ends at 150.
      gp::RectF wide(layout.x, layout.y, layout.width + room, layout.height);
      if (format.GetAlignment() == StringAlignment::Center) wide.X -= room / 2;
      if (format.GetAlignment() == StringAlignment::Far) wide.X -= room;
      gp::GpRegion* clip = nullptr;
      s = gpx::GdipCreateRegion(&clip);
      // Saves the clip in force, so that it can be put back after the text is drawn.
      if (s == gp::Ok) s = gpx::GdipGetClip(graphics_, clip);
      if (s == gp::Ok) {
        // Intersecting keeps a clip that was already set in force. A box without height means no
        // height limit to GDI+, while a clip of height 0 would hide the text, so kLineRoom stands
        // in for it.
        s = gpx::GdipSetClipRect(graphics_, layout.x, layout.y, layout.width,
                                 layout.height > 0 ? layout.height : kLineRoom, gp::CombineModeIntersect);
      }
      if (s == gp::Ok) {
        s = gpx::GdipDrawString(graphics_, text, length, static_cast<gp::GpFont*>(font.Native()), &wide,
                                nativeFormat, fill.get());
        // Put back even when drawing failed, or later calls would stay clipped to this box. An
        // error from the drawing itself takes precedence over one from the restore.
        const gp::GpStatus restored = gpx::GdipSetClipRegion(graphics_, clip, gp::CombineModeReplace);
        if (s == gp::Ok) s = restored;
      }
      if (clip != nullptr) gpx::GdipDeleteRegion(clip);
    } else if (s == gp::Ok) {
      // A width of 0 sets no limit in GDI+, so there is no box to widen or clip to, and the layout
      // is passed as it is.
      const gp::RectF rect(layout.x, layout.y, layout.width, layout.height);
      s = gpx::GdipDrawString(graphics_, text, length, static_cast<gp::GpFont*>(font.Native()), &rect,
                              nativeFormat, fill.get());
    }
    if (nativeFormat != nullptr) gpx::GdipDeleteStringFormat(nativeFormat);
    return Keep(FromGdiplus(s));
  }

  Status DrawLines(const Pen& pen, const PointF* points, int count) override {
    if (Status s = CheckLines(points, count); s != Ok) return Keep(s);
    std::vector<gp::GpPointF> native;
    // CheckLines has passed by now, so count can be converted to an unsigned size and points can
    // be read.
    native.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) native.push_back({points[i].x, points[i].y});
    NativePen nativePen(pen.GetColor(), pen.GetWidth());
    if (nativePen.status() != gp::Ok) return Keep(FromGdiplus(nativePen.status()));
    return Keep(FromGdiplus(gpx::GdipDrawLines(graphics_, nativePen.get(), native.data(), count)));
  }

  Status DrawPath(const Pen& pen, const GraphicsPath& path) override {
    if (Status s = CheckPath(path); s != Ok) return Keep(s);
    NativePath nativePath(path);
    if (nativePath.status() != gp::Ok) return Keep(FromGdiplus(nativePath.status()));
    NativePen nativePen(pen.GetColor(), pen.GetWidth());
    if (nativePen.status() != gp::Ok) return Keep(FromGdiplus(nativePen.status()));
    return Keep(FromGdiplus(gpx::GdipDrawPath(graphics_, nativePen.get(), nativePath.get())));
  }

  Status FillPath(const SolidBrush& brush, const GraphicsPath& path) override {
    if (Status s = CheckPath(path); s != Ok) return Keep(s);
    NativePath nativePath(path);
    if (nativePath.status() != gp::Ok) return Keep(FromGdiplus(nativePath.status()));
    SolidFill fill(brush.GetColor());
    if (fill.status() != gp::Ok) return Keep(FromGdiplus(fill.status()));
    return Keep(FromGdiplus(gpx::GdipFillPath(graphics_, fill.get(), nativePath.get())));
  }

  Status TranslateTransform(float dx, float dy) override {
    if (Status s = CheckTranslate(dx, dy); s != Ok) return Keep(s);
    // Prepended, so the newest change acts on coordinates first. After a translation by 10 and
    // then a scale of 2, x 3 becomes 3 * 2 + 10 = 16; appending would give (3 + 10) * 2 = 26.
    return Keep(FromGdiplus(gpx::GdipTranslateWorldTransform(graphics_, dx, dy, gp::MatrixOrderPrepend)));
  }
  Status RotateTransform(float degrees) override {
    if (Status s = CheckRotate(degrees); s != Ok) return Keep(s);
    // Turns about the current origin, so a caller that wants another pivot translates there first.
    return Keep(FromGdiplus(gpx::GdipRotateWorldTransform(graphics_, degrees, gp::MatrixOrderPrepend)));
  }
  Status ScaleTransform(float sx, float sy) override {
    if (Status s = CheckScale(sx, sy); s != Ok) return Keep(s);
    return Keep(FromGdiplus(gpx::GdipScaleWorldTransform(graphics_, sx, sy, gp::MatrixOrderPrepend)));
  }
  // Resets the world transform alone; the clip, the hints and the modes stay.
  Status ResetTransform() override { return Keep(FromGdiplus(gpx::GdipResetWorldTransform(graphics_))); }

  // The sync intention waits until pending drawing is done, so the surface can be read once this
  // returns.
  Status Flush() override { return Keep(FromGdiplus(gpx::GdipFlush(graphics_, gp::FlushIntentionSync))); }

 private:
  gp::GpGraphics* graphics_;
};

}  // namespace

std::unique_ptr<Bitmap> Bitmap::FromPng(const void* bytes, size_t size, Status* status) {
  // The caller may pass null for status, so every failure goes through here to report when it can
  // and return null.
  auto fail = [status](Status s) -> std::unique_ptr<Bitmap> {
    if (status != nullptr) *status = s;
    return nullptr;
  };
  // The upper bound keeps the size within 32 bits; with a 32-bit size_t that test is never true.
  if (bytes == nullptr || size == 0 || size > 0xFFFFFFFFu) return fail(InvalidParameter);
  // The stream call below needs movable memory. The PNG is copied into it, so the caller's bytes
  // may go away once this returns.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (block == nullptr) return fail(OutOfMemory);
  void* copy = GlobalLock(block);
  if (copy == nullptr) {
    // Freed directly rather than through FreeBlock, because the block was never locked.
    GlobalFree(block);
    return fail(OutOfMemory);
  }
  std::memcpy(copy, bytes, size);
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(block, FALSE, &stream))) {  // the block stays ours
    FreeBlock(block);
    return fail(Win32Error);
  }
  gp::GpBitmap* decoded = nullptr;
  gp::GpStatus s = gpx::GdipCreateBitmapFromStream(stream, &decoded);
  // Drops our reference; GDI+ holds its own for as long as the bitmap needs the stream.
  stream->Release();
  UINT width = 0;
  UINT height = 0;
  if (s == gp::Ok) s = gpx::GdipGetImageWidth(decoded, &width);
  if (s == gp::Ok) s = gpx::GdipGetImageHeight(decoded, &height);
  // The bitmap may exist even though a size query failed. It goes before the block, since its
  // stream reads from there.
  if (s != gp::Ok) {
    if (decoded != nullptr) gpx::GdipDisposeImage(decoded);
    FreeBlock(block);
    return fail(FromGdiplus(s));
  }
  std::unique_ptr<Bitmap> bitmap(new Bitmap());
  // Until this succeeds the new Bitmap owns nothing and its destructor does nothing, so the
  // failure path below releases the decoded image and the block itself.
  bitmap->native_ = new (std::nothrow) NativeBitmap(decoded, block);
  if (bitmap->native_ == nullptr) {
    gpx::GdipDisposeImage(decoded);
    FreeBlock(block);
    return fail(OutOfMemory);
  }
  bitmap->width_ = static_cast<int>(width);
  bitmap->height_ = static_cast<int>(height);
  if (status != nullptr) *status = Ok;
  return bitmap;
}

Bitmap::~Bitmap() {
  auto* native = static_cast<NativeBitmap*>(native_);
  if (native == nullptr) return;
  // The image goes before the block that its stream reads from.
  gpx::GdipDisposeImage(native->bitmap);
  FreeBlock(native->block);
  delete native;  // its copies with it
}

// A null name counts as empty. When no such family is installed, native_ stays null and the status
// is kept, but name_ still holds what was asked for.
FontFamily::FontFamily(const char* name) : name_(name == nullptr ? "" : name) {
  const std::wstring wide = Widen(name_.c_str());
  gp::GpFontFamily* family = nullptr;
  const gp::GpStatus s = gpx::GdipCreateFontFamilyFromName(wide.c_str(), nullptr, &family);
  if (s == gp::Ok) {
    native_ = family;
  } else {
    Keep(FromGdiplus(s));
  }
}

FontFamily::~FontFamily() {
  if (native_ != nullptr) gpx::GdipDeleteFontFamily(static_cast<gp::GpFontFamily*>(native_));
}

std::unique_ptr<FontFamily> FontFamily::GenericSansSerif() {
  gp::GpFontFamily* family = nullptr;
  // Failure gives a null pointer rather than an object with a failed status, so callers test the
  // pointer.
  if (gpx::GdipGetGenericFontFamilySansSerif(&family) != gp::Ok || family == nullptr) return nullptr;
  std::unique_ptr<FontFamily> result(new FontFamily());
  result->native_ = family;
  WCHAR name[LF_FACESIZE] = {};
  // The buffer has the LF_FACESIZE places GDI+ expects for a family name. If the name cannot be
  // read, the family is still returned.
  if (gpx::GdipGetFamilyName(family, name, LANG_NEUTRAL) == gp::Ok) result->name_ = Narrow(name);
  return result;
}

Font::Font(const FontFamily& family, float sizePx) : family_(family.Name()), size_(sizePx) {
  // A family that was not found leaves this font without a native object; the kept status tells
  // why.
  if (family.Native() == nullptr) {
    Keep(InvalidParameter);
    return;
  }
  gp::GpFont* font = nullptr;
  // UnitPixel takes the size in pixels, so the device's resolution does not change it as it would
  // a size in points.
  const gp::GpStatus s = gpx::GdipCreateFont(static_cast<const gp::GpFontFamily*>(family.Native()), sizePx,
                                             gp::FontStyleRegular, gp::UnitPixel, &font);
  if (s == gp::Ok) {
    native_ = font;
  } else {
    Keep(FromGdiplus(s));
  }
}

Font::~Font() {
  if (native_ != nullptr) gpx::GdipDeleteFont(static_cast<gp::GpFont*>(native_));
}

std::unique_ptr<Graphics> CreateGraphicsOnDeviceContext(void* deviceContext) {
  if (deviceContext == nullptr) return nullptr;
  gp::GpGraphics* graphics = nullptr;
  // The graphics object draws through the caller's device context, which must outlive it and is
  // not released here.
  if (gpx::GdipCreateFromHDC(static_cast<HDC>(deviceContext), &graphics) != gp::Ok || graphics == nullptr) {
    return nullptr;
  }
  return std::make_unique<GdiplusGraphics>(graphics);
}

}  // namespace draw
