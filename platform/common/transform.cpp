/*
 * Keeps a 2D affine matrix in doubles and narrows to float only when a point is mapped. The
 * Prepend calls change the matrix in place, so their order matters, and MapBounds builds on Map.
 */
#include "platform/common/transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace draw {
namespace {

constexpr double kQuarterCos[] = {1, 0, -1, 0};
constexpr double kQuarterSin[] = {0, 1, 0, -1};

}  // namespace

void Transform::PrependTranslate(double tx, double ty) {
  // The shift passes through the current matrix: after a scale by 2, translating by 3 adds 6 to
  // `dx`.
  dx += tx * m11 + ty * m21;
  dy += tx * m12 + ty * m22;
}

void Transform::PrependRotate(double degrees) {
  // Exact quarter turns keep axis-aligned drawings exact.
  double c, s;
  const double quarter = degrees / 90.0;
  if (quarter == std::floor(quarter)) {
    // The added 4 lifts negative turns: -90 degrees gives -1, then 3, so cosine 0 and sine -1.
    const int q = static_cast<int>(std::fmod(std::fmod(quarter, 4.0) + 4.0, 4.0));
    c = kQuarterCos[q];
    s = kQuarterSin[q];
  } else {
    const double a = degrees * std::numbers::pi / 180.0;
    c = std::cos(a);
    s = std::sin(a);
  }
  // The copy is needed because the new `m21` and `m22` still use the old first row.
  const Transform m = *this;
  m11 = c * m.m11 + s * m.m21;
  m12 = c * m.m12 + s * m.m22;
  m21 = -s * m.m11 + c * m.m21;
  m22 = -s * m.m12 + c * m.m22;
}

void Transform::PrependScale(double sx, double sy) {
  m11 *= sx;
  m12 *= sx;
  m21 *= sy;
  m22 *= sy;
}

PointF Transform::Map(PointF p) const {
  return {static_cast<float>(m11 * p.x + m21 * p.y + dx), static_cast<float>(m12 * p.x + m22 * p.y + dy)};
}

RectF Transform::MapBounds(RectF r) const {
  // After a rotation any corner can be the outermost, so all four are mapped.
  const PointF corners[] = {Map({r.x, r.y}), Map({r.x + r.width, r.y}), Map({r.x, r.y + r.height}),
                            Map({r.x + r.width, r.y + r.height})};
  float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
  for (const PointF& c : corners) {
    left = std::min(left, c.x);
    right = std::max(right, c.x);
    top = std::min(top, c.y);
    bottom = std::max(bottom, c.y);
  }
  return {left, top, right - left, bottom - top};
}

}  // namespace draw
