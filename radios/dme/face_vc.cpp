// The virtual-cockpit face: the display alone, on a 512 x 256 texture; the
// 3D model supplies the bezel, switches and knobs.
#include "radios/dme/face_layout.h"
#include "radios/kit/face_drawing.h"

namespace zd70a {
namespace {}  // namespace

const FaceLayout kVcLayout{
    .segmentFont = &DmeRadio::segmentFontVC,
    .labelFont = &DmeRadio::labelFontVC,
    .labelAlignment = &framework::StringFormats::leading,
    .unlitDistance = {92, 25, 160, 60},
    .unlitRight = {254, 25, 210, 60},
    .nm = {84, 72, 40, 20},
    .rmt = {170, 72, 60, 20},
    .kt = {255, 72, 40, 20},
    .mhz = {310, 72, 60, 20},
    .min = {365, 72, 60, 20},
    .distanceNarrow = {87, 25, 180, 60},
    .distanceWide = {67, 25, 180, 60},
    .groundSpeed = {206, 25, 180, 60},
    .timeToStation = {279, 25, 180, 60},
    .frequency = {254, 25, 210, 60},
    .distanceDashes = {95, 25, 160, 60},
    .rightDashes = {257, 25, 210, 60},
};

void DrawVC(framework::ZX& radio, draw::Graphics& graphics) {
  auto& self = static_cast<ZD70A&>(radio);
  Face face{graphics, self, self.face, kVcLayout};
  radiokit::DrawTextureGround(graphics, self.blackBrush);
  DrawUnlitLayer(face);
  if (DisplayOn(self.face)) DrawLitDisplay(face);
}

}  // namespace zd70a
