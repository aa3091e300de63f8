// The virtual-cockpit face: the display alone, on a 512 x 256 texture; the
// 3D model supplies the bezel, knobs and buttons.
#include "radios/adf/face_layout.h"
#include "radios/kit/face_drawing.h"
#include "radios/kit/panel_rules.h"

namespace zr40 {
namespace {

// This face's blink restarts every 0.6 s: a flashing item shows for the last
// tenth of each cycle.
constexpr double kVcBlinkCycle = 0.6;

}  // namespace

const FaceLayout kVcLayout{
    .segmentFont = &AdfRadio::segmentFontVC,
    .labelFont = &AdfRadio::labelFontVC,
    .labelFormat = &framework::StringFormats::leading,
    .upperWindow = {130, 25, 190, 60},
    .lowerWindow = {80, 153, 190, 60},
    .timerMinutes = {5, 153, 190, 60},
    .timerColon = {8, 153, 190, 60},
    .ant = {60, 25, 60, 20},
    .adf = {60, 45, 60, 20},
    .bfo = {310, 25, 60, 20},
    .frq = {10, 173, 60, 20},
    .flt = {260, 153, 60, 20},
    .et = {260, 180, 40, 20},
    .colonGhost = true,
};

void DrawVC(framework::ZX& radio, draw::Graphics& graphics) {
  auto& self = static_cast<ZR40&>(radio);
  const double now = radiokit::Now(self.state.core, self.face.radio.simTime);
  const double blinkAge = now - self.blinkStart;
  if (blinkAge > kVcBlinkCycle) self.blinkStart = now;
  Face face{graphics, self, self.face, kVcLayout, blinkAge};
  radiokit::DrawTextureGround(graphics, self.blackBrush);
  DrawDisplay(face);
}

}  // namespace zr40
