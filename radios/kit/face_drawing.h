// What every 2D face does with its images: laid out in a design space that a
// scale maps onto the gauge's surface, each image skipped while empty.
#pragma once

#include "framework/gdiplus_bitmap.h"
#include "framework/zx.h"
#include "platform/draw.h"

namespace radiokit {

// Replaces the transform by the scale from the face's design units to the
// surface: the surface size times `scaleX` and `scaleY`. [render thread]
inline void SetDesignTransform(draw::Graphics& graphics, const framework::ZX& radio, float scaleX,
                               float scaleY) {
  graphics.ResetTransform();
  graphics.ScaleTransform(static_cast<float>(radio.surfaceWidth) * scaleX,
                          static_cast<float>(radio.surfaceHeight) * scaleY);
}

// Draws an image that loaded; a missing one is skipped. [render thread]
inline void DrawFaceImage(draw::Graphics& graphics, const framework::CGdiPlusBitmap& image,
                          draw::RectF rect) {
  if (!image.IsEmpty()) graphics.DrawImage(*image.Get(), rect);
}

}  // namespace radiokit
