// Drawing seam: the small set of GDI+-shaped objects and painter calls the
// radios use. Resource classes (bitmap, font family, font) own a backend
// handle and are defined by the backend (Cairo + Pango here, GDI+ on Windows);
// brushes, pens, string formats and paths are plain data every painter reads.
// Objects are created on the panel thread and only read by render threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace draw {

// Status codes, numbered as GDI+ numbers them.
enum Status : int32_t {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  Aborted = 9,
  FileNotFound = 10,
  ValueOverflow = 11,
  AccessDenied = 12,
  UnknownImageFormat = 13,
  FontFamilyNotFound = 14,
  FontStyleNotFound = 15,
  NotTrueTypeFont = 16,
};

using Argb = uint32_t;

struct PointF {
  float x;
  float y;
};

struct RectF {
  float x;
  float y;
  float width;
  float height;
};

enum class StringAlignment : int32_t { Near = 0, Center = 1, Far = 2 };

// Settings of the radio frame's drawing context.
constexpr int32_t kTextRenderingHintAntiAlias = 4;
constexpr int32_t kCompositingModeSourceOver = 0;
constexpr int32_t kInterpolationModeHighQualityBicubic = 7;
constexpr int32_t kSmoothingModeAntiAlias = 4;

// Keeps the last non-zero status of the object's failing calls.
class StatusKeeper {
 public:
  Status GetLastStatus() const { return lastStatus_; }

 protected:
  Status Keep(Status s) const {
    if (s != Ok) lastStatus_ = s;
    return s;
  }
  mutable Status lastStatus_ = Ok;
};

class SolidBrush : public StatusKeeper {
 public:
  explicit SolidBrush(Argb color) : color_(color) {}
  Argb GetColor() const { return color_; }

 private:
  Argb color_;
};

class Pen : public StatusKeeper {
 public:
  Pen(Argb color, float width) : color_(color), width_(width) {}
  Argb GetColor() const { return color_; }
  float GetWidth() const { return width_; }

 private:
  Argb color_;
  float width_;
};

class StringFormat : public StatusKeeper {
 public:
  StringFormat() = default;  // no format flags, neutral language
  Status SetAlignment(StringAlignment a) {
    alignment_ = a;
    return Ok;
  }
  StringAlignment GetAlignment() const { return alignment_; }

 private:
  StringAlignment alignment_ = StringAlignment::Near;
};

// A path of figures, each an open or closed polyline. A path built again
// after Reset reuses its figures' storage, so a face that rebuilds one every
// frame allocates nothing.
class GraphicsPath : public StatusKeeper {
 public:
  struct Figure {
    std::vector<PointF> points;
    bool closed = false;
  };
  GraphicsPath() = default;
  GraphicsPath(const GraphicsPath& other) : StatusKeeper(other), figures_(other.figures_) {}
  GraphicsPath& operator=(const GraphicsPath& other) {
    StatusKeeper::operator=(other);
    figures_ = other.figures_;
    return *this;
  }
  GraphicsPath(GraphicsPath&&) noexcept = default;
  GraphicsPath& operator=(GraphicsPath&&) noexcept = default;
  void Reset();
  void StartFigure();
  void AddLine(PointF a, PointF b);
  void AddLines(const PointF* points, int count);
  void CloseFigure();
  // An ellipse inside `box` as its own closed figure, a polygon of 32 points
  // (fine enough for the lamps and dots of a face).
  void AddEllipse(RectF box);
  const std::vector<Figure>& Figures() const { return figures_; }

 private:
  Figure& Current();
  std::vector<Figure> figures_;
  std::vector<Figure> spare_;  // emptied figures, their storage kept
};

// A decoded image. `tag` identifies it in recordings (the resource id).
class Bitmap : public StatusKeeper {
 public:
  // Decodes PNG bytes; the bitmap reads them during this call only.
  static std::unique_ptr<Bitmap> FromPng(const void* bytes, size_t size, Status* status);
  ~Bitmap();
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  void* Native() const { return native_; }
  int tag = 0;

 private:
  Bitmap() = default;
  void* native_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

class FontFamily : public StatusKeeper {
 public:
  // Looks the family up among the installed fonts; FontFamilyNotFound when absent.
  explicit FontFamily(const char* name);
  ~FontFamily();
  FontFamily(const FontFamily&) = delete;
  FontFamily& operator=(const FontFamily&) = delete;
  // The generic sans-serif family; null when even that is unavailable. [panel thread]
  static std::unique_ptr<FontFamily> GenericSansSerif();
  bool IsAvailable() const { return lastStatus_ == Ok; }
  const std::string& Name() const { return name_; }
  void* Native() const { return native_; }

 private:
  FontFamily() = default;
  std::string name_;
  void* native_ = nullptr;
};

// A regular-style font whose size is in pixels.
class Font : public StatusKeeper {
 public:
  Font(const FontFamily& family, float sizePx);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  bool IsAvailable() const { return native_ != nullptr; }
  const std::string& FamilyName() const { return family_; }
  float GetSize() const { return size_; }
  void* Native() const { return native_; }

 private:
  std::string family_;
  float size_;
  void* native_ = nullptr;
};

// The painter the radios draw with. Each call returns its status and the
// object keeps the last failing one. [render thread], except the setters of
// the frame's settings, called once on the panel thread at post-install.
class Graphics : public StatusKeeper {
 public:
  virtual ~Graphics() = default;
  virtual Status SetTextRenderingHint(int32_t hint) = 0;
  virtual Status SetCompositingMode(int32_t mode) = 0;
  virtual Status SetInterpolationMode(int32_t mode) = 0;
  virtual Status SetSmoothingMode(int32_t mode) = 0;

  virtual Status Clear(Argb color) = 0;
  virtual Status FillRectangle(const SolidBrush& brush, RectF rect) = 0;
  virtual Status DrawImage(const Bitmap& image, RectF rect) = 0;
  virtual Status DrawString(const wchar_t* text, int length, const Font& font, RectF layout,
                            const StringFormat& format, const SolidBrush& brush) = 0;
  virtual Status DrawLines(const Pen& pen, const PointF* points, int count) = 0;
  virtual Status DrawPath(const Pen& pen, const GraphicsPath& path) = 0;
  virtual Status FillPath(const SolidBrush& brush, const GraphicsPath& path) = 0;

  // Transforms prepend, as GDI+ does by default: the newest applies first.
  virtual Status TranslateTransform(float dx, float dy) = 0;
  virtual Status RotateTransform(float degrees) = 0;
  virtual Status ScaleTransform(float sx, float sy) = 0;
  virtual Status ResetTransform() = 0;

  // Completes pending drawing on the surface. The frame calls it once after
  // each finished draw, which lets a host know the frame is complete.
  virtual Status Flush() = 0;
};

// A painter on a host device context (a panel::DrawingSurface* on the
// stand-in). Null when the context cannot carry one. [panel thread]
std::unique_ptr<Graphics> CreateGraphicsOnDeviceContext(void* deviceContext);

}  // namespace draw
