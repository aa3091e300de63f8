// The painter on a host drawing surface, over Cairo with Pango for text.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <new>

#include "platform/common/graphics_checks.h"
#include "platform/common/text_utf8.h"
#include "platform/common/transform.h"
#include "platform/draw.h"
#include "platform/panel.h"
#include "platform/posix/draw_cairo.h"
#include "platform/posix/draw_cairo_image_cache.h"
#include "platform/posix/draw_cairo_repeat.h"
#include "platform/posix/draw_cairo_text_cache.h"
#include "platform/posix/draw_library_pin.h"

namespace draw {
namespace {

// GDI+ enumeration values the settings map from.
constexpr int32_t kCompositingModeSourceCopy = 1;
constexpr int32_t kSmoothingModeHighQuality = 2;
constexpr int32_t kTextRenderingHintSingleBitPerPixelGridFit = 1;
constexpr int32_t kTextRenderingHintSingleBitPerPixel = 2;
constexpr int32_t kInterpolationModeLowQuality = 1;
constexpr int32_t kInterpolationModeHighQuality = 2;
constexpr int32_t kInterpolationModeBicubic = 4;
constexpr int32_t kInterpolationModeNearestNeighbor = 5;
// An unbounded layout side still needs a finite clip.
constexpr double kUnbounded = 1e7;

void SetSource(cairo_t* cr, Argb color) {
  cairo_set_source_rgba(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                        (color & 0xFF) / 255.0, ((color >> 24) & 0xFF) / 255.0);
}

cairo_antialias_t LineAntialias(int32_t smoothing) {
  return smoothing == kSmoothingModeHighQuality || smoothing >= kSmoothingModeAntiAlias
             ? CAIRO_ANTIALIAS_GOOD
             : CAIRO_ANTIALIAS_NONE;
}

cairo_antialias_t TextAntialias(int32_t hint) {
  switch (hint) {
    case kTextRenderingHintSingleBitPerPixelGridFit:
    case kTextRenderingHintSingleBitPerPixel:
      return CAIRO_ANTIALIAS_NONE;
    case 0:
      return CAIRO_ANTIALIAS_DEFAULT;
    default:  // grey anti-aliasing; sub-pixel colour fringes suit no surface with alpha
      return CAIRO_ANTIALIAS_GRAY;
  }
}

// High quality maps to GOOD: Cairo's box-filtered scaling looks like GDI+
// bicubic at a fraction of BEST's cost.
cairo_filter_t ImageFilter(int32_t interpolation) {
  switch (interpolation) {
    case kInterpolationModeNearestNeighbor:
      return CAIRO_FILTER_NEAREST;
    case kInterpolationModeLowQuality:
      return CAIRO_FILTER_FAST;
    case kInterpolationModeHighQuality:
    case kInterpolationModeBicubic:
    case kInterpolationModeHighQualityBicubic:
      return CAIRO_FILTER_GOOD;
    default:
      return CAIRO_FILTER_BILINEAR;
  }
}

class CairoGraphics final : public Graphics, RepeatedCalls::Painter {
 public:
  CairoGraphics(panel::DrawingSurface* surface, cairo_surface_t* target, cairo_t* cr,
                const CairoCaches& caches)
      : surface_(surface),
        target_(target),
        cr_(cr),
        caches_(caches),
        texts_(caches.textCapacity),
        repeats_(*this, target) {
    cairo_set_antialias(cr_, LineAntialias(smoothing_));
  }

  ~CairoGraphics() override {
    texts_.Clear();
    if (context_ != nullptr) g_object_unref(context_);
    if (fontMap_ != nullptr) g_object_unref(fontMap_);
    cairo_destroy(cr_);
    cairo_surface_destroy(target_);
  }

  CairoCacheSizes CacheSizes() const { return {texts_.Size(), repeats_.KeptCalls(), repeats_.Snapshots()}; }

  // The setters only store: Cairo state is touched by the drawing thread alone.
  Status SetTextRenderingHint(int32_t hint) override {
    return Set(CheckTextRenderingHint(hint), &textHint_, hint);
  }
  Status SetCompositingMode(int32_t mode) override {
    return Set(CheckCompositingMode(mode), &compositing_, mode);
  }
  Status SetInterpolationMode(int32_t mode) override {
    return Set(CheckInterpolationMode(mode), &interpolation_, mode);
  }
  Status SetSmoothingMode(int32_t mode) override { return Set(CheckSmoothingMode(mode), &smoothing_, mode); }

  // Each call is checked, then drawn or held back as a repeat of the last
  // frame (draw_cairo_repeat.h); Flush completes the held ones.
  Status Clear(Argb color) override {
    DrawCall call = Call(CallKind::Clear);
    call.color = color;
    return Draw(call);
  }

  Status FillRectangle(const SolidBrush& brush, RectF rect) override {
    if (Status s = CheckRect(rect); s != Ok) return Keep(s);
    if (rect.width <= 0 || rect.height <= 0) return Ok;
    DrawCall call = Call(CallKind::FillRectangle);
    call.color = brush.GetColor();
    call.rect = rect;
    return Draw(call);
  }

  Status DrawImage(const Bitmap& image, RectF rect) override {
    auto* source = static_cast<cairo_surface_t*>(image.Native());
    if (source == nullptr || image.GetWidth() <= 0 || image.GetHeight() <= 0) return Keep(InvalidParameter);
    if (Status s = CheckRect(rect); s != Ok) return Keep(s);
    if (rect.width <= 0 || rect.height <= 0) return Ok;
    DrawCall call = Call(CallKind::DrawImage);
    call.image = &image;
    call.imagePixels = source;
    call.rect = rect;
    return Draw(call);
  }

  Status DrawString(const wchar_t* text, int length, const Font& font, RectF layout,
                    const StringFormat& format, const SolidBrush& brush) override {
    if (Status s = CheckString(text, length, font, layout); s != Ok) return Keep(s);
    DrawCall call = Call(CallKind::DrawString);
    call.text = text;
    call.textLength = length < 0 ? static_cast<int>(std::wcslen(text)) : length;
    call.font = &font;
    call.fontNative = font.Native();
    call.rect = layout;
    call.alignment = format.GetAlignment();
    call.color = brush.GetColor();
    return Draw(call);
  }

  Status DrawLines(const Pen& pen, const PointF* points, int count) override {
    if (Status s = CheckLines(points, count); s != Ok) return Keep(s);
    DrawCall call = Call(CallKind::DrawLines);
    call.color = pen.GetColor();
    call.penWidth = pen.GetWidth();
    call.points = points;
    call.pointCount = count;
    return Draw(call);
  }

  Status DrawPath(const Pen& pen, const GraphicsPath& path) override {
    if (Status s = CheckPath(path); s != Ok) return Keep(s);
    DrawCall call = Call(CallKind::DrawPath);
    call.color = pen.GetColor();
    call.penWidth = pen.GetWidth();
    call.path = &path;
    return Draw(call);
  }

  Status FillPath(const SolidBrush& brush, const GraphicsPath& path) override {
    if (Status s = CheckPath(path); s != Ok) return Keep(s);
    DrawCall call = Call(CallKind::FillPath);
    call.color = brush.GetColor();
    call.path = &path;
    return Draw(call);
  }

  Status TranslateTransform(float dx, float dy) override {
    if (Status s = CheckTranslate(dx, dy); s != Ok) return Keep(s);
    transform_.PrependTranslate(dx, dy);
    return ApplyTransform();
  }

  Status RotateTransform(float degrees) override {
    if (Status s = CheckRotate(degrees); s != Ok) return Keep(s);
    transform_.PrependRotate(degrees);
    return ApplyTransform();
  }

  Status ScaleTransform(float sx, float sy) override {
    if (Status s = CheckScale(sx, sy); s != Ok) return Keep(s);
    transform_.PrependScale(sx, sy);
    return ApplyTransform();
  }

  Status ResetTransform() override {
    transform_ = {};
    return ApplyTransform();
  }

  Status Flush() override {
    if (caches_.repeatedFrames) repeats_.Finish();
    cairo_surface_flush(target_);
    __atomic_fetch_add(&surface_->flushCount, 1u, __ATOMIC_RELEASE);
    if (surface_->flushed != nullptr) surface_->flushed(surface_->flushedContext);
    return Done();
  }

 private:
  Status Set(Status check, int32_t* setting, int32_t value) {
    if (check != Ok) return Keep(check);
    *setting = value;
    return Ok;
  }

  // A checked call, with the transform and settings it is drawn under.
  DrawCall Call(CallKind kind) const {
    DrawCall call;
    call.kind = kind;
    call.transform = transform_;
    call.settings = textHint_ | compositing_ << 8 | interpolation_ << 16 | smoothing_ << 24;
    return call;
  }

  Status Draw(const DrawCall& call) {
    if (caches_.repeatedFrames) {
      Status held = Ok;
      if (repeats_.Hold(call, &held)) return held == Ok ? Ok : Keep(held);
    }
    const Status status = Paint(call);
    if (caches_.repeatedFrames) repeats_.Drawn(status);
    return status;
  }

  // A held call, drawn under the transform it was made with.
  Status Replay(const DrawCall& call) override {
    const bool moved = !(call.transform == transform_);
    if (moved) SetMatrix(call.transform);
    const Status status = Paint(call);
    if (moved) ApplyTransform();
    return status;
  }

  Status Paint(const DrawCall& call) {
    switch (call.kind) {
      case CallKind::Clear:
        return PaintClear(call.color);
      case CallKind::FillRectangle:
        return PaintFill(SolidBrush(call.color), call.rect);
      case CallKind::DrawImage:
        return PaintImage(*call.image, call.rect);
      case CallKind::DrawString: {
        StringFormat format;
        format.SetAlignment(call.alignment);
        const Status status =
            PaintString(call.text, call.textLength, *call.font, call.rect, format, SolidBrush(call.color));
        if (!caches_.textLayouts) texts_.Clear();
        return status;
      }
      case CallKind::DrawLines:
        return PaintLines(Pen(call.color, call.penWidth), call.points, call.pointCount);
      case CallKind::DrawPath:
        return PaintPath(Pen(call.color, call.penWidth), *call.path);
      case CallKind::FillPath:
        return PaintFillPath(SolidBrush(call.color), *call.path);
    }
    return Keep(InvalidParameter);
  }

  Status PaintClear(Argb color) {
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    SetSource(cr_, color);
    cairo_paint(cr_);
    cairo_restore(cr_);
    return Done();
  }

  Status PaintFill(const SolidBrush& brush, RectF rect) {
    Prepare();
    SetSource(cr_, brush.GetColor());
    cairo_rectangle(cr_, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(cr_);
    return Done();
  }

  Status PaintImage(const Bitmap& image, RectF rect) {
    auto* source = static_cast<cairo_surface_t*>(image.Native());
    Prepare();
    cairo_save(cr_);
    cairo_translate(cr_, rect.x, rect.y);
    cairo_scale(cr_, rect.width / image.GetWidth(), rect.height / image.GetHeight());
    if (caches_.scaledImages && DrawScaledCopy(source)) {
      cairo_restore(cr_);
      return Done();
    }
    cairo_set_source_surface(cr_, source, 0, 0);
    cairo_pattern_t* pattern = cairo_get_source(cr_);
    cairo_pattern_set_filter(pattern, ImageFilter(interpolation_));
    // Edge pixels repeat outward, so a scaled image keeps crisp borders.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_DEFAULT);
    cairo_rectangle(cr_, 0, 0, image.GetWidth(), image.GetHeight());
    cairo_fill(cr_);
    cairo_restore(cr_);
    return Done();
  }

  // One line, top-aligned, placed near, centred or far in the layout
  // rectangle and clipped to it; a side of 0 leaves that axis unbounded.
  Status PaintString(const wchar_t* text, int length, const Font& font, RectF layout,
                     const StringFormat& format, const SolidBrush& brush) {
    const std::string utf8 = WideToUtf8(text, length);
    if (utf8.empty()) return Ok;
    PangoLayout* pango =
        texts_.Find(TextContext(), static_cast<const PangoFontDescription*>(font.Native()), utf8);
    if (pango == nullptr) return Keep(OutOfMemory);

    Prepare();
    cairo_save(cr_);
    // Laid out in user space and drawn through the transform: under a scale
    // that differs between the axes (the 2D faces'), Pango measures text laid
    // out for the device too wide by the ratio of the scales.
    PangoContext* context = pango_layout_get_context(pango);
    if (pango_context_get_matrix(context) != nullptr) {
      pango_context_set_matrix(context, nullptr);
      pango_layout_context_changed(pango);
    }
    PangoRectangle logical;
    pango_layout_get_extents(pango, nullptr, &logical);
    // Placed by its advance, as GDI+ places it: inside the layout box less
    // GDI+'s padding of a sixth of the em on either side (its default,
    // non-typographic string format); centred text is not moved by it.
    const double width = static_cast<double>(logical.width) / PANGO_SCALE;
    const double boxWidth = std::max(0.0f, layout.width);
    const double padding = font.GetSize() / 6.0;
    double x = layout.x - static_cast<double>(logical.x) / PANGO_SCALE;
    if (format.GetAlignment() == StringAlignment::Near) x += padding;
    if (format.GetAlignment() == StringAlignment::Center) x += (boxWidth - width) / 2;
    if (format.GetAlignment() == StringAlignment::Far) x += boxWidth - width - padding;
    const double y = layout.y - static_cast<double>(logical.y) / PANGO_SCALE;

    const bool boundedX = layout.width > 0;
    const bool boundedY = layout.height > 0;
    cairo_rectangle(cr_, boundedX ? layout.x : -kUnbounded, boundedY ? layout.y : -kUnbounded,
                    boundedX ? layout.width : 2 * kUnbounded, boundedY ? layout.height : 2 * kUnbounded);
    cairo_clip(cr_);
    SetSource(cr_, brush.GetColor());
    cairo_move_to(cr_, x, y);
    pango_cairo_show_layout(cr_, pango);
    cairo_restore(cr_);
    return Done();
  }

  Status PaintLines(const Pen& pen, const PointF* points, int count) {
    Prepare();
    cairo_move_to(cr_, points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) cairo_line_to(cr_, points[i].x, points[i].y);
    Stroke(pen);
    return Done();
  }

  Status PaintPath(const Pen& pen, const GraphicsPath& path) {
    Prepare();
    AddFigures(path, false);
    Stroke(pen);
    return Done();
  }

  Status PaintFillPath(const SolidBrush& brush, const GraphicsPath& path) {
    Prepare();
    AddFigures(path, true);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);  // GDI+'s default alternate fill
    SetSource(cr_, brush.GetColor());
    cairo_fill(cr_);
    return Done();
  }

  void Prepare() {
    cairo_set_operator(
        cr_, compositing_ == kCompositingModeSourceCopy ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
    cairo_set_antialias(cr_, LineAntialias(smoothing_));
    cairo_new_path(cr_);
  }

  // Blends the image's scaled copy at its whole-pixel place; false when the
  // image is to be drawn directly (rotated, mirrored, copied rather than
  // blended, or too large to keep). The copy holds exactly what blending the
  // scaled image would add, so blending it gives the same pixels.
  bool DrawScaledCopy(cairo_surface_t* source) {
    if (compositing_ != kCompositingModeSourceOver) return false;
    cairo_matrix_t device;
    cairo_get_matrix(cr_, &device);
    const int maxPixels = 4 * surface_->width * surface_->height;
    int x = 0;
    int y = 0;
    cairo_surface_t* copy = ScaledImageCopy(source, device, ImageFilter(interpolation_), maxPixels, &x, &y);
    if (copy == nullptr) return false;
    cairo_identity_matrix(cr_);
    cairo_set_source_surface(cr_, copy, x, y);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr_, x, y, cairo_image_surface_get_width(copy), cairo_image_surface_get_height(copy));
    cairo_fill(cr_);
    cairo_surface_destroy(copy);
    return true;
  }

  void AddFigures(const GraphicsPath& path, bool closeAll) {
    for (const GraphicsPath::Figure& f : path.Figures()) {
      if (f.points.empty()) continue;
      cairo_move_to(cr_, f.points[0].x, f.points[0].y);
      for (size_t i = 1; i < f.points.size(); ++i) cairo_line_to(cr_, f.points[i].x, f.points[i].y);
      if (closeAll || f.closed) cairo_close_path(cr_);
    }
  }

  // A pen of width 0 draws one device pixel wide, whatever the transform.
  void Stroke(const Pen& pen) {
    double width = pen.GetWidth();
    if (!(width > 0)) {
      double ux = 1, uy = 0;
      cairo_device_to_user_distance(cr_, &ux, &uy);
      width = std::hypot(ux, uy);
    }
    cairo_set_line_width(cr_, width);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    SetSource(cr_, pen.GetColor());
    cairo_stroke(cr_);
  }

  void SetMatrix(const Transform& t) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.m11, t.m12, t.m21, t.m22, t.dx, t.dy);
    cairo_set_matrix(cr_, &m);
  }

  Status ApplyTransform() {
    SetMatrix(transform_);
    return Done();
  }

  // Created on first use, on the drawing thread, with a font map of this
  // painter's own: Pango font maps are not shared between threads. The kept
  // layouts were made for the context's settings, so a change forgets them.
  PangoContext* TextContext() {
    if (context_ == nullptr) {
      if (fontMap_ == nullptr) fontMap_ = pango_cairo_font_map_new();
      if (fontMap_ == nullptr) return nullptr;
      context_ = pango_font_map_create_context(fontMap_);
      if (context_ == nullptr) return nullptr;
      appliedTextHint_ = -1;
    }
    if (appliedTextHint_ != textHint_) {
      cairo_font_options_t* options = cairo_font_options_create();
      cairo_font_options_set_antialias(options, TextAntialias(textHint_));
      // Unhinted metrics keep text placement the same under any transform.
      cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
      cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
      pango_cairo_context_set_font_options(context_, options);
      cairo_font_options_destroy(options);
      texts_.Clear();
      appliedTextHint_ = textHint_;
    }
    return context_;
  }

  // A context that went into an error state stays there, so it is replaced.
  Status Done() {
    if (cairo_status(cr_) == CAIRO_STATUS_SUCCESS) return Ok;
    const cairo_status_t error = cairo_status(cr_);
    cairo_t* fresh = cairo_create(target_);
    if (cairo_status(fresh) == CAIRO_STATUS_SUCCESS) {
      cairo_destroy(cr_);
      cr_ = fresh;
      ApplyTransform();
    } else {
      cairo_destroy(fresh);
    }
    return Keep(error == CAIRO_STATUS_NO_MEMORY ? OutOfMemory : GenericError);
  }

  panel::DrawingSurface* surface_;
  cairo_surface_t* target_;
  cairo_t* cr_;
  const CairoCaches caches_;
  Transform transform_;
  PangoFontMap* fontMap_ = nullptr;
  PangoContext* context_ = nullptr;
  TextLayouts texts_;
  RepeatedCalls repeats_;
  int32_t appliedTextHint_ = -1;
  // GDI+'s defaults until the frame sets its own.
  int32_t textHint_ = 0;
  int32_t compositing_ = kCompositingModeSourceOver;
  int32_t interpolation_ = 0;
  int32_t smoothing_ = 0;
};

}  // namespace

std::unique_ptr<Graphics> CreateGraphicsOnDeviceContext(void* deviceContext) {
  return CreateCairoGraphics(static_cast<panel::DrawingSurface*>(deviceContext), CairoCaches{});
}

std::unique_ptr<Graphics> CreateCairoGraphics(panel::DrawingSurface* surface, const CairoCaches& caches) {
  PinDrawingLibraries();
  if (surface == nullptr || surface->pixels == nullptr || surface->width <= 0 || surface->height <= 0 ||
      surface->stride < cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, surface->width) ||
      surface->stride % 4 != 0) {
    return nullptr;
  }
  cairo_surface_t* target = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(surface->pixels), CAIRO_FORMAT_ARGB32, surface->width, surface->height,
      surface->stride);
  if (cairo_surface_status(target) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(target);
    return nullptr;
  }
  cairo_t* cr = cairo_create(target);
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    cairo_destroy(cr);
    cairo_surface_destroy(target);
    return nullptr;
  }
  std::unique_ptr<Graphics> graphics(new (std::nothrow) CairoGraphics(surface, target, cr, caches));
  if (graphics == nullptr) {
    cairo_destroy(cr);
    cairo_surface_destroy(target);
  }
  return graphics;
}

CairoCacheSizes CairoCacheSizesOf(const Graphics& graphics) {
  const auto* cairo = dynamic_cast<const CairoGraphics*>(&graphics);
  return cairo != nullptr ? cairo->CacheSizes() : CairoCacheSizes{};
}

}  // namespace draw
