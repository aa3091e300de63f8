// Where each face puts the items of the display, and the content rules both
// faces draw by them. Positions are in each face's own design space: the
// 512 x 256 texture of the virtual cockpit, the 512 x 105 front panel of the
// 2D face.
#pragma once

#include <memory>

#include "platform/draw.h"
#include "radios/adf/zr40.h"

namespace zr40 {

using FontMember = std::unique_ptr<draw::Font> AdfRadio::*;
using FormatMember = draw::StringFormat framework::StringFormats::*;

struct FaceLayout {
  FontMember segmentFont;
  FontMember labelFont;
  FormatMember labelFormat;  // centred on the 2D face, near in the virtual cockpit

  // Digits and the colon, far aligned.
  draw::RectF upperWindow;  // the active frequency
  draw::RectF lowerWindow;  // the standby frequency, or a timer's seconds
  draw::RectF timerMinutes;
  draw::RectF timerColon;

  draw::RectF ant;
  draw::RectF adf;
  draw::RectF bfo;
  draw::RectF frq;
  draw::RectF flt;
  draw::RectF et;

  bool colonGhost;  // the virtual cockpit's unlit ":"
};

extern const FaceLayout kVcLayout;
extern const FaceLayout k2DLayout;

// One face being drawn.
struct Face {
  draw::Graphics& graphics;
  AdfRadio& radio;
  const FaceState& state;
  const FaceLayout& layout;
  double blinkAge;  // of the clock this face flashes by
};

// The unlit layer, then, while the radio works, the lit display. [render thread]
void DrawDisplay(Face& face);

}  // namespace zr40
