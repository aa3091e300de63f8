// The two faces of the radio.
#include "radios/navcom_cdi/zc310a.h"

namespace zc310a {
namespace {

constexpr draw::Argb kTransparent = 0x00000000;
constexpr draw::RectF kVcFace{0, 0, 512, 256};
// The 2D face is laid out in a 512 x 165 design space, scaled to the surface.
constexpr draw::RectF kPanelFace{0, 0, 512, 165};
constexpr float kDesignScaleX = 0.00195f;
constexpr float kDesignScaleY = 0.00606f;

void DrawImage(draw::Graphics& graphics, const framework::CGdiPlusBitmap& image, draw::RectF rect) {
  if (!image.IsEmpty()) graphics.DrawImage(*image.Get(), rect);
}

}  // namespace

void DrawVC(framework::ZX& radio, draw::Graphics& graphics) {
  const auto& self = static_cast<const ZC310A&>(radio);
  graphics.Clear(kTransparent);
  graphics.FillRectangle(self.black, kVcFace);
}

void Draw2D(framework::ZX& radio, draw::Graphics& graphics) {
  const auto& self = static_cast<const ZC310A2D&>(radio);
  graphics.Clear(kTransparent);
  graphics.ResetTransform();
  graphics.ScaleTransform(static_cast<float>(self.surfaceWidth) * kDesignScaleX,
                          static_cast<float>(self.surfaceHeight) * kDesignScaleY);
  DrawImage(graphics, self.faceImages[kPanelImage], kPanelFace);
  graphics.ResetTransform();
}

}  // namespace zc310a
