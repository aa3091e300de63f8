// The virtual-cockpit face: the cockpit model shows every lamp and button
// from the cockpit variables, so the texture is only black.
#include "radios/audio_panel/za50.h"

namespace za50 {

void DrawVC(framework::ZX& radio, draw::Graphics& graphics) {
  auto& self = static_cast<AudioPanelRadio&>(radio);
  graphics.Clear(0x00000000);
  graphics.FillRectangle(self.blackBrush, {0, 0, 512, 256});
}

}  // namespace za50
