// Where each face puts the items of the display, and the content rules both
// faces draw by them. Positions are in each face's own design space: the
// 512 x 256 texture of the virtual cockpit, the 512 x 165 front panel of the
// 2D face.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "platform/draw.h"
#include "radios/navcom_cdi/zc310a.h"
#include "radios/navcom_common/face_drawing.h"
#include "radios/navcom_common/segment_text.h"

namespace zc310a {

inline constexpr size_t kDeviationBands = 26;  // 13 left of centre, then 13 right

struct Face;

struct FaceLayout {
  navcom::FaceFonts fonts;

  // Number fields: the first cell of each. The COM standby field also
  // shows the channel and program frequencies.
  navcom::FrequencyFields fields;
  draw::PointF channel;

  // Annunciators, centred in their boxes.
  draw::RectF t;
  draw::RectF r;
  draw::RectF ch;
  draw::RectF pg;
  std::array<draw::RectF, 3> obs;  // "O", "B", "S"
  draw::RectF to;
  draw::RectF fr;
  draw::RectF et;

  // Far-aligned cells of the NAV pages.
  navcom::AngleCells angle;   // also "L" and "OC"
  navcom::AngleCells dashes;  // "-" and "--" without a station
  draw::RectF timerMinutes;
  draw::RectF timerColon;
  draw::RectF timerSeconds;

  // TO and FROM chevrons, and the two localizer chevrons.
  std::array<draw::PointF, 3> toArrow;
  std::array<draw::PointF, 3> fromArrow;
  std::array<draw::PointF, 3> localizerLeft;
  std::array<draw::PointF, 3> localizerRight;

  // The deviation bar "|": its cell and its x in each band of NAV CDI.
  float barY;
  float barWidth;
  float barHeight;
  std::array<float, kDeviationBands> barX;
  draw::RectF flag;

  // Where the faces differ.
  const wchar_t* programFormat;                  // the program-mode frequency
  bool programDashes;                            // "---" for a program frequency outside 118.0..136.0
  double programBlink;                           // blink threshold of the program frequency
  bool colonBlinks;                              // the timer's ":" flashes with its digits
  bool needleInSelfTest;                         // bar and "FLAG" drawn during the self-test
  void (*drawScaleHalf)(Face& face, bool left);  // page 1: one half of the scale
};

extern const FaceLayout kVcLayout;
extern const FaceLayout k2DLayout;

// One face being drawn.
struct Face : navcom::FaceOf<FaceState, FaceLayout> {
  using FaceOf::FaceOf;

  // Shown in this frame by an item that blinks at `threshold` (0.3 or 0.5).
  bool BlinkOn(double threshold) const { return state.radio.blinkPhase > threshold; }
};

// The band of NAV CDI the deviation bar is drawn in: 0 below -120, 1 to 12
// for the 10-unit bands up to 0, 13 to 24 above 0, 25 above 120. None on a
// band's bound (0 included) or for a value that is no number. [any thread]
std::optional<size_t> DeviationBand(float cdi);
constexpr bool RightOfCentre(size_t band) { return band >= kDeviationBands / 2; }

// Drawing helpers both faces use. [render thread]
using navcom::DrawCellField;
using navcom::DrawFrequencyField;
using navcom::DrawLabel;
using navcom::DrawSegmentText;
void DrawChevron(Face& face, const std::array<draw::PointF, 3>& points, const draw::Pen& pen);
void DrawObsLetters(Face& face, const draw::SolidBrush& brush);
// Every annunciator and arrow: the unlit layer, or all of them lit in the self-test.
void DrawAnnunciators(Face& face, const draw::SolidBrush& brush, const draw::Pen& pen);

// The content rules: the COM side, then the NAV side of the lit display.
// [render thread]
void DrawComContent(Face& face);
void DrawNavContent(Face& face);

}  // namespace zc310a
