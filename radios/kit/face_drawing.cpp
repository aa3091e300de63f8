/*
 * Maps the design space onto the gauge's surface and draws images in it; DrawTurned changes the
 * transform for one image and then restores it, so later draws are unaffected.
 */
#include "radios/kit/face_drawing.h"

namespace radiokit {

// Resets first, so repeated calls replace the scale instead of multiplying it.
void SetDesignTransform(draw::Graphics& graphics, const DesignSurface& surface) {
  graphics.ResetTransform();
  graphics.ScaleTransform(static_cast<float>(surface.width) * surface.scale.x,
                          static_cast<float>(surface.height) * surface.scale.y);
}

void DrawTextureGround(draw::Graphics& graphics, const draw::SolidBrush& black) {
  graphics.Clear(kTransparent);
  graphics.FillRectangle(black, {0, 0, 512, 256});
}

void DrawImage(draw::Graphics& graphics, const framework::CGdiPlusBitmap& image, draw::RectF rect) {
  if (!image.IsEmpty()) graphics.DrawImage(*image.Get(), rect);
}

void DrawTurned(draw::Graphics& graphics, const framework::CGdiPlusBitmap& image, draw::PointF centre,
                float degrees, draw::RectF rect, const DesignSurface& surface) {
  if (image.IsEmpty()) return;
  // `rect` is therefore measured from `centre`, the point the image turns about.
  graphics.TranslateTransform(centre.x, centre.y);
  graphics.RotateTransform(degrees);
  graphics.DrawImage(*image.Get(), rect);
  SetDesignTransform(graphics, surface);
}

}  // namespace radiokit
