// The virtual-cockpit face: the cockpit model shows every lamp and button
// from the cockpit variables, so the texture is only black.
#include "radios/audio_panel/za50.h"
#include "radios/kit/face_drawing.h"

namespace za50 {

void DrawVC(framework::ZX& radio, draw::Graphics& graphics) {
  auto& self = static_cast<AudioPanelRadio&>(radio);
  radiokit::DrawTextureGround(graphics, self.blackBrush);
}

}  // namespace za50
