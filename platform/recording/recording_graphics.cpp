/*
 * Turns each painter call into a RecordedOp and offers filters to search the resulting list. A
 * painter method checks its arguments with the shared rules, copies them into an op and passes it
 * to Record, which adds the current transform, applies a transform change and appends the op under
 * lock_. Refused calls are recorded too, with their failing status. Flush ops stay in the list as
 * frame ends, and LastFrame cuts the list at them.
 */
#include "platform/recording/recording_graphics.h"

#include <iterator>

#include "platform/common/graphics_checks.h"
#include "platform/common/text_utf8.h"

namespace draw {
namespace {

// Indexed by OpKind, so the names must stand in the order of the enumerators.
constexpr const char* kOpKindNames[] = {
    "SetTextRenderingHint",
    "SetCompositingMode",
    "SetInterpolationMode",
    "SetSmoothingMode",
    "Clear",
    "FillRectangle",
    "DrawImage",
    "DrawString",
    "DrawLines",
    "DrawPath",
    "FillPath",
    "TranslateTransform",
    "RotateTransform",
    "ScaleTransform",
    "ResetTransform",
    "Flush",
};
// Catches a missing or extra name when Flush is the last enumerator; two swapped names would still
// pass.
static_assert(std::size(kOpKindNames) == static_cast<size_t>(OpKind::Flush) + 1);

RecordedOp Op(OpKind kind, Status status) {
  RecordedOp op;
  op.kind = kind;
  op.status = status;
  return op;
}

RecordedOp Setting(OpKind kind, Status status, int32_t value) {
  RecordedOp op = Op(kind, status);
  op.setting = value;
  return op;
}

// The left and top edges belong to the area, the right and bottom edges do not: with x 0 and width
// 10, 0 is inside and 10 is outside. A point on the border of two adjoining areas therefore counts
// for one of them.
bool Contains(RectF area, PointF p) {
  return p.x >= area.x && p.x < area.x + area.width && p.y >= area.y && p.y < area.y + area.height;
}

}  // namespace

const char* OpKindName(OpKind kind) { return kOpKindNames[static_cast<size_t>(kind)]; }

Status RecordingGraphics::Record(RecordedOp op) {
  const Status status = op.status;
  {
    std::lock_guard<std::mutex> hold(lock_);
    // Taken before the switch, so a transform call carries the state it started from and the next
    // op is the first to show its effect.
    op.transform = transform_;
    // A refused transform call stays in the list but must not move what is drawn after it.
    if (status == Ok) {
      switch (op.kind) {
        case OpKind::TranslateTransform:
          transform_.PrependTranslate(op.args[0], op.args[1]);
          break;
        case OpKind::RotateTransform:
          transform_.PrependRotate(op.args[0]);
          break;
        case OpKind::ScaleTransform:
          transform_.PrependScale(op.args[0], op.args[1]);
          break;
        case OpKind::ResetTransform:
          transform_ = {};
          break;
        default:
          break;
      }
    }
    ops_.push_back(std::move(op));
  }
  return Keep(status);
}

Status RecordingGraphics::SetTextRenderingHint(int32_t hint) {
  return Record(Setting(OpKind::SetTextRenderingHint, CheckTextRenderingHint(hint), hint));
}
Status RecordingGraphics::SetCompositingMode(int32_t mode) {
  return Record(Setting(OpKind::SetCompositingMode, CheckCompositingMode(mode), mode));
}
Status RecordingGraphics::SetInterpolationMode(int32_t mode) {
  return Record(Setting(OpKind::SetInterpolationMode, CheckInterpolationMode(mode), mode));
}
Status RecordingGraphics::SetSmoothingMode(int32_t mode) {
  return Record(Setting(OpKind::SetSmoothingMode, CheckSmoothingMode(mode), mode));
}

Status RecordingGraphics::Clear(Argb color) {
  RecordedOp op = Op(OpKind::Clear, Ok);
  op.color = color;
  return Record(std::move(op));
}

Status RecordingGraphics::FillRectangle(const SolidBrush& brush, RectF rect) {
  RecordedOp op = Op(OpKind::FillRectangle, CheckRect(rect));
  op.rect = rect;
  op.color = brush.GetColor();
  return Record(std::move(op));
}

Status RecordingGraphics::DrawImage(const Bitmap& image, RectF rect) {
  // An image without decoded data or with an empty size is refused before its rectangle is looked
  // at.
  const bool decoded = image.Native() != nullptr && image.GetWidth() > 0 && image.GetHeight() > 0;
  RecordedOp op = Op(OpKind::DrawImage, decoded ? CheckRect(rect) : InvalidParameter);
  op.rect = rect;
  op.imageTag = image.tag;
  op.imageWidth = image.GetWidth();
  op.imageHeight = image.GetHeight();
  return Record(std::move(op));
}

Status RecordingGraphics::DrawString(const wchar_t* text, int length, const Font& font, RectF layout,
                                     const StringFormat& format, const SolidBrush& brush) {
  RecordedOp op = Op(OpKind::DrawString, CheckString(text, length, font, layout));
  // The op is recorded even when CheckString refuses it, so the text is converted just when it can
  // be read. A length of -1 passes through; null text or a lower length leaves op.text empty.
  if (text != nullptr && length >= -1) op.text = WideToUtf8(text, length);
  op.rect = layout;
  op.color = brush.GetColor();
  op.fontFamily = font.FamilyName();
  op.fontSize = font.GetSize();
  op.fontAvailable = font.IsAvailable();
  op.alignment = format.GetAlignment();
  return Record(std::move(op));
}

Status RecordingGraphics::DrawLines(const Pen& pen, const PointF* points, int count) {
  RecordedOp op = Op(OpKind::DrawLines, CheckLines(points, count));
  // This guard protects the copy, whatever CheckLines decided: a null array or a count of 0 or
  // less records no points, a count of 1 records one.
  if (points != nullptr && count > 0) op.points.assign(points, points + count);
  op.color = pen.GetColor();
  op.penWidth = pen.GetWidth();
  return Record(std::move(op));
}

Status RecordingGraphics::DrawPath(const Pen& pen, const GraphicsPath& path) {
  RecordedOp op = Op(OpKind::DrawPath, CheckPath(path));
  // The op holds its own copy of the figures, so changing the path afterwards does not alter the
  // record.
  op.figures = path.Figures();
  op.color = pen.GetColor();
  op.penWidth = pen.GetWidth();
  return Record(std::move(op));
}

Status RecordingGraphics::FillPath(const SolidBrush& brush, const GraphicsPath& path) {
  RecordedOp op = Op(OpKind::FillPath, CheckPath(path));
  op.figures = path.Figures();
  op.color = brush.GetColor();
  return Record(std::move(op));
}

Status RecordingGraphics::TranslateTransform(float dx, float dy) {
  RecordedOp op = Op(OpKind::TranslateTransform, CheckTranslate(dx, dy));
  op.args[0] = dx;
  op.args[1] = dy;
  return Record(std::move(op));
}

Status RecordingGraphics::RotateTransform(float degrees) {
  RecordedOp op = Op(OpKind::RotateTransform, CheckRotate(degrees));
  op.args[0] = degrees;
  return Record(std::move(op));
}

Status RecordingGraphics::ScaleTransform(float sx, float sy) {
  RecordedOp op = Op(OpKind::ScaleTransform, CheckScale(sx, sy));
  op.args[0] = sx;
  op.args[1] = sy;
  return Record(std::move(op));
}

Status RecordingGraphics::ResetTransform() { return Record(Op(OpKind::ResetTransform, Ok)); }

Status RecordingGraphics::Flush() {
  const Status status = Record(Op(OpKind::Flush, Ok));
  // Raised after the op is stored: the release pairs with the acquire in FlushCount, so a reader
  // that sees the new count finds this Flush already appended.
  flushCount_.fetch_add(1, std::memory_order_release);
  return status;
}

std::vector<RecordedOp> RecordingGraphics::Ops() const {
  std::lock_guard<std::mutex> hold(lock_);
  return ops_;
}

std::vector<RecordedOp> RecordingGraphics::LastFrame() const {
  std::lock_guard<std::mutex> hold(lock_);
  // Walks back to the last Flush, then to the one before it. For A, Flush, B, C, Flush, D, end
  // stops at 5 and begin goes from 4 down to 2, which gives B, C, Flush; the unfinished D is left
  // out.
  size_t end = ops_.size();
  while (end > 0 && ops_[end - 1].kind != OpKind::Flush) --end;
  if (end == 0) return ops_;
  size_t begin = end - 1;
  while (begin > 0 && ops_[begin - 1].kind != OpKind::Flush) --begin;
  return {ops_.begin() + static_cast<std::ptrdiff_t>(begin), ops_.begin() + static_cast<std::ptrdiff_t>(end)};
}

void RecordingGraphics::Reset() {
  std::lock_guard<std::mutex> hold(lock_);
  // flushCount_ keeps its value as well, so it can exceed the number of Flush ops left in the
  // list.
  ops_.clear();
}

std::vector<RecordedOp> OpsOfKind(const std::vector<RecordedOp>& ops, OpKind kind) {
  std::vector<RecordedOp> found;
  for (const RecordedOp& op : ops) {
    if (op.kind == kind) found.push_back(op);
  }
  return found;
}

// The result points into the caller's vector and is valid until that vector changes or goes away.
// The whole text must match, not a part of it.
const RecordedOp* FindText(const std::vector<RecordedOp>& ops, std::string_view text) {
  for (const RecordedOp& op : ops) {
    if (op.kind == OpKind::DrawString && op.text == text) return &op;
  }
  return nullptr;
}

std::string JoinedText(const std::vector<RecordedOp>& ops) {
  std::string joined;
  for (const RecordedOp& op : ops) {
    // Joined without a separator: "12" and "34" become "1234".
    if (op.kind == OpKind::DrawString) joined += op.text;
  }
  return joined;
}

std::string JoinedText(const std::vector<RecordedOp>& ops, RectF area) {
  std::string joined;
  for (const RecordedOp& op : ops) {
    if (op.kind != OpKind::DrawString) continue;
    // The rectangle is mapped with the transform recorded in the op, so text drawn under a
    // translation is found where it landed. Text that overhangs the area still counts when its
    // centre is inside.
    const RectF r = op.DeviceRect();
    if (Contains(area, {r.x + r.width / 2, r.y + r.height / 2})) joined += op.text;
  }
  return joined;
}

}  // namespace draw
