// Argument rules every painter applies before it draws, so all backends and
// the recording painter fail the same calls with the same status.
#pragma once

#include "platform/draw.h"

namespace draw {

Status CheckTextRenderingHint(int32_t hint);
Status CheckCompositingMode(int32_t mode);
Status CheckInterpolationMode(int32_t mode);
Status CheckSmoothingMode(int32_t mode);

Status CheckRect(RectF rect);
Status CheckString(const wchar_t* text, int length, const Font& font, RectF layout);
Status CheckLines(const PointF* points, int count);
Status CheckPath(const GraphicsPath& path);
Status CheckTranslate(float dx, float dy);
Status CheckRotate(float degrees);
// A zero scale would make the transform singular.
Status CheckScale(float sx, float sy);

}  // namespace draw
