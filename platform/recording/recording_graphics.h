// A painter that records every call instead of drawing, so a display test
// asserts what was drawn where: text, rectangle, colour, font, alignment,
// image, points and the transform in force. It needs no surface and applies
// the same argument rules (and statuses) as the real painters.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/transform.h"
#include "platform/draw.h"

namespace draw {

enum class OpKind {
  SetTextRenderingHint,
  SetCompositingMode,
  SetInterpolationMode,
  SetSmoothingMode,
  Clear,
  FillRectangle,
  DrawImage,
  DrawString,
  DrawLines,
  DrawPath,
  FillPath,
  TranslateTransform,
  RotateTransform,
  ScaleTransform,
  ResetTransform,
  Flush,
};

const char* OpKindName(OpKind kind);

// One painter call. Fields a call does not have stay zero or empty.
struct RecordedOp {
  OpKind kind = OpKind::Flush;
  Status status = Ok;
  Transform transform;     // in force when the call was made (before a transform call)
  std::string text;        // DrawString, UTF-8
  RectF rect{};            // FillRectangle, DrawImage, DrawString's layout
  Argb color = 0;          // brush, pen or Clear colour
  float penWidth = 0;      // DrawLines, DrawPath
  std::string fontFamily;  // DrawString: the family name the font was made from
  float fontSize = 0;      // pixels
  bool fontAvailable = false;
  StringAlignment alignment = StringAlignment::Near;
  int imageTag = 0;  // DrawImage: the bitmap's tag (its resource id)
  int imageWidth = 0;
  int imageHeight = 0;
  std::vector<PointF> points;                 // DrawLines
  std::vector<GraphicsPath::Figure> figures;  // DrawPath, FillPath
  int32_t setting = 0;                        // the value given to a settings call
  float args[2] = {};                         // Translate dx dy, Rotate degrees, Scale sx sy

  // The op's rectangle in surface pixels (the bounds when rotated).
  RectF DeviceRect() const { return transform.MapBounds(rect); }
};

class RecordingGraphics final : public Graphics {
 public:
  Status SetTextRenderingHint(int32_t hint) override;
  Status SetCompositingMode(int32_t mode) override;
  Status SetInterpolationMode(int32_t mode) override;
  Status SetSmoothingMode(int32_t mode) override;
  Status Clear(Argb color) override;
  Status FillRectangle(const SolidBrush& brush, RectF rect) override;
  Status DrawImage(const Bitmap& image, RectF rect) override;
  Status DrawString(const wchar_t* text, int length, const Font& font, RectF layout,
                    const StringFormat& format, const SolidBrush& brush) override;
  Status DrawLines(const Pen& pen, const PointF* points, int count) override;
  Status DrawPath(const Pen& pen, const GraphicsPath& path) override;
  Status FillPath(const SolidBrush& brush, const GraphicsPath& path) override;
  Status TranslateTransform(float dx, float dy) override;
  Status RotateTransform(float degrees) override;
  Status ScaleTransform(float sx, float sy) override;
  Status ResetTransform() override;
  Status Flush() override;

  // Queries return copies, so a test may read while a render thread draws.
  // [any thread]
  std::vector<RecordedOp> Ops() const;
  // The ops of the last finished frame: after the Flush before it, up to and
  // including the last Flush. All ops when nothing was flushed yet.
  std::vector<RecordedOp> LastFrame() const;
  uint32_t FlushCount() const { return flushCount_.load(std::memory_order_acquire); }
  // Forgets the ops; the transform and the settings stay. [any thread]
  void Reset();

 private:
  Status Record(RecordedOp op);
  mutable std::mutex lock_;
  std::vector<RecordedOp> ops_;
  Transform transform_;
  std::atomic<uint32_t> flushCount_{0};
};

// Filters over a list of ops (Ops() or LastFrame()).
std::vector<RecordedOp> OpsOfKind(const std::vector<RecordedOp>& ops, OpKind kind);
// The first DrawString whose text is `text`; null when there is none.
const RecordedOp* FindText(const std::vector<RecordedOp>& ops, std::string_view text);
// Would point into a discarded copy: keep Ops() or LastFrame() in a variable.
const RecordedOp* FindText(std::vector<RecordedOp>&& ops, std::string_view text) = delete;
// The texts of the DrawString ops in call order, joined; with `area`, only
// those whose layout rectangle's centre lies inside it (surface pixels).
std::string JoinedText(const std::vector<RecordedOp>& ops);
std::string JoinedText(const std::vector<RecordedOp>& ops, RectF area);

}  // namespace draw
