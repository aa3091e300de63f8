#include <cmath>
#include <numbers>

#include "platform/draw.h"

namespace draw {

// Additions join the open figure, as GDI+ connects consecutive lines; after
// CloseFigure the next addition starts a new figure.
GraphicsPath::Figure& GraphicsPath::Current() {
  if (figures_.empty() || figures_.back().closed) StartFigure();
  return figures_.back();
}

void GraphicsPath::Reset() {
  for (Figure& f : figures_) {
    f.points.clear();
    f.closed = false;
    spare_.push_back(std::move(f));
  }
  figures_.clear();
}

void GraphicsPath::StartFigure() {
  if (spare_.empty()) {
    figures_.push_back({});
    return;
  }
  figures_.push_back(std::move(spare_.back()));
  spare_.pop_back();
}

void GraphicsPath::AddLine(PointF a, PointF b) {
  const PointF ends[] = {a, b};
  AddLines(ends, 2);
}

void GraphicsPath::AddLines(const PointF* points, int count) {
  if (points == nullptr || count < 1) {
    Keep(InvalidParameter);
    return;
  }
  Figure& figure = Current();
  int first = 0;
  // A start point on the figure's end continues the figure without a
  // zero-length segment.
  if (!figure.points.empty() && figure.points.back().x == points[0].x &&
      figure.points.back().y == points[0].y) {
    first = 1;
  }
  figure.points.insert(figure.points.end(), points + first, points + count);
}

void GraphicsPath::CloseFigure() {
  if (!figures_.empty() && !figures_.back().points.empty()) figures_.back().closed = true;
}

void GraphicsPath::AddEllipse(RectF box) {
  constexpr int kPoints = 32;
  Figure figure;
  figure.points.reserve(kPoints);
  const float rx = box.width / 2, ry = box.height / 2;
  for (int i = 0; i < kPoints; ++i) {
    const double a = 2.0 * std::numbers::pi * i / kPoints;
    figure.points.push_back({box.x + rx + rx * static_cast<float>(std::cos(a)),
                             box.y + ry + ry * static_cast<float>(std::sin(a))});
  }
  figure.closed = true;
  figures_.push_back(std::move(figure));
}

}  // namespace draw
