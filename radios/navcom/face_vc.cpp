// The virtual-cockpit face: the display alone, on a 512 x 256 texture; the
// 3D model supplies the bezel, knobs and buttons.
#include "radios/kit/face_drawing.h"
#include "radios/navcom/face_layout.h"

namespace zc310 {
namespace {}  // namespace

const FaceLayout kVcLayout{
    .fonts = navcom::kVcFonts,
    .fields = {.comActive = {30, 10},
               .comStandby = {285, 10},
               .navActive = {30, 138},
               .navStandby = {280, 138}},
    .t = {260, 10, 20, 20},
    .r = {260, 30, 20, 20},
    .radial = {{203, 138, 210, 60}, {277, 138, 210, 60}},
};

void DrawVC(ZC310& radio, draw::Graphics& graphics) {
  radiokit::DrawTextureGround(graphics, radio.blackBrush);
  DrawDisplay(Face{graphics, radio, kVcLayout});
}

void DrawFace(framework::ZX& radio, draw::Graphics& graphics) {
  auto& self = static_cast<ZC310&>(radio);
  if (self.variant == framework::ZX::Variant2D) {
    Draw2D(self, graphics);
  } else {
    DrawVC(self, graphics);
  }
}

}  // namespace zc310
