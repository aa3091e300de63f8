// Where each face puts the items of the display, and the content rules both
// faces draw by them. Positions are in each face's own design space: the
// 512 x 256 texture of the virtual cockpit, the 512 x 168 front panel of the
// 2D face.
#pragma once

#include "platform/draw.h"
#include "radios/navcom/zc310.h"
#include "radios/navcom_common/face_drawing.h"
#include "radios/navcom_common/segment_text.h"

namespace zc310 {

struct FaceLayout {
  navcom::FaceFonts fonts;

  // The four frequency fields, and NAV standby's radial cells below.
  navcom::FrequencyFields fields;

  // Annunciators, centred in their boxes.
  draw::RectF t;
  draw::RectF r;

  // Far-aligned cells of the radial in the NAV standby field; also "-" and
  // "--" without a station.
  navcom::AngleCells radial;
};

extern const FaceLayout kVcLayout;
extern const FaceLayout k2DLayout;

// One face being drawn.
using Face = navcom::FaceOf<FaceState, FaceLayout>;

// The display, the same on both faces: the unlit layer, then with the radio
// on the four fields, or the display test. [render thread]
void DrawDisplay(const Face& face);

}  // namespace zc310
