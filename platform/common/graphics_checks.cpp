/*
 * Judges drawing arguments and answers Ok or InvalidParameter. The checks hold no state and record
 * nothing, so a caller that wants the status kept has to keep it. Settings share one range test
 * and coordinates one finiteness test, and CheckString ends in CheckRect, so a text layout obeys
 * the same rule as a rectangle.
 */
#include "platform/common/graphics_checks.h"

#include <cmath>

namespace draw {
namespace {

// Ranges of the GDI+ enumerations the settings take.
constexpr int32_t kLastTextRenderingHint = 5;  // ClearTypeGridFit
constexpr int32_t kLastCompositingMode = 1;    // SourceCopy
constexpr int32_t kLastInterpolationMode = 7;  // HighQualityBicubic
constexpr int32_t kLastSmoothingMode = 5;      // AntiAlias8x8

// Both ends count as valid: with `last` 5, 0 and 5 pass while -1 and 6 fail.
Status InRange(int32_t value, int32_t last) { return value >= 0 && value <= last ? Ok : InvalidParameter; }

bool Finite(float v) { return std::isfinite(v); }

}  // namespace

Status CheckTextRenderingHint(int32_t hint) { return InRange(hint, kLastTextRenderingHint); }
Status CheckCompositingMode(int32_t mode) { return InRange(mode, kLastCompositingMode); }
Status CheckInterpolationMode(int32_t mode) { return InRange(mode, kLastInterpolationMode); }
Status CheckSmoothingMode(int32_t mode) { return InRange(mode, kLastSmoothingMode); }

Status CheckRect(RectF r) {
  // NaN and infinities fail here; zero or negative widths and heights pass.
  return Finite(r.x) && Finite(r.y) && Finite(r.width) && Finite(r.height) ? Ok : InvalidParameter;
}

Status CheckString(const wchar_t* text, int length, const Font& font, RectF layout) {
  // -1 is the one negative length let through, the GDI+ mark for text that runs to its terminator.
  if (text == nullptr || length < -1 || !font.IsAvailable()) return InvalidParameter;
  return CheckRect(layout);
}

Status CheckLines(const PointF* points, int count) {
  if (points == nullptr || count < 2) return InvalidParameter;
  for (int i = 0; i < count; ++i) {
    if (!Finite(points[i].x) || !Finite(points[i].y)) return InvalidParameter;
  }
  return Ok;
}

// A path without figures or points passes, as there is no coordinate to fail.
Status CheckPath(const GraphicsPath& path) {
  for (const GraphicsPath::Figure& f : path.Figures()) {
    for (const PointF& p : f.points) {
      if (!Finite(p.x) || !Finite(p.y)) return InvalidParameter;
    }
  }
  return Ok;
}

Status CheckTranslate(float dx, float dy) { return Finite(dx) && Finite(dy) ? Ok : InvalidParameter; }
Status CheckRotate(float degrees) { return Finite(degrees) ? Ok : InvalidParameter; }
Status CheckScale(float sx, float sy) {
  // Negative factors pass, so a drawing can be mirrored.
  return Finite(sx) && Finite(sy) && sx != 0 && sy != 0 ? Ok : InvalidParameter;
}

}  // namespace draw
