// The painter's world transform in GDI+ order: a point (x, y) maps to
// (m11 x + m21 y + dx, m12 x + m22 y + dy). Changes prepend, as GDI+ and
// Cairo apply them by default: the newest applies to a point first.
#pragma once

#include "platform/draw.h"

namespace draw {

struct Transform {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

  void PrependTranslate(double tx, double ty);
  void PrependRotate(double degrees);  // clockwise on a y-down surface
  void PrependScale(double sx, double sy);

  PointF Map(PointF p) const;
  // The axis-aligned bounds of a mapped rectangle.
  RectF MapBounds(RectF r) const;
  bool operator==(const Transform&) const = default;
};

}  // namespace draw
