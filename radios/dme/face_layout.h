// Where each face puts the items of the display, and the content rules both
// faces draw by them. Positions are in each face's own design space: the
// 512 x 256 texture of the virtual cockpit, the 512 x 105 front panel of the
// 2D face.
#pragma once

#include <memory>

#include "platform/draw.h"
#include "radios/dme/zd70a.h"

namespace zd70a {

using FontMember = std::unique_ptr<draw::Font> DmeRadio::*;
using FormatMember = draw::StringFormat framework::StringFormats::*;

struct FaceLayout {
  FontMember segmentFont;
  FontMember labelFont;
  FormatMember labelAlignment;  // of the legends, lit and unlit

  // The unlit segments: "88.8" and "888.88".
  draw::RectF unlitDistance;
  draw::RectF unlitRight;
  // Legends.
  draw::RectF nm;
  draw::RectF rmt;
  draw::RectF kt;
  draw::RectF mhz;
  draw::RectF min;

  // The figures: the distance centred (narrow below 9.99 nm, wide from it),
  // the ground speed and the time far-aligned, the frequency near.
  draw::RectF distanceNarrow;
  draw::RectF distanceWide;
  draw::RectF groundSpeed;
  draw::RectF timeToStation;
  draw::RectF frequency;
  // No station: "---" for the distance, "-----" for what is right of it.
  draw::RectF distanceDashes;
  draw::RectF rightDashes;
};

extern const FaceLayout kVcLayout;
extern const FaceLayout k2DLayout;

// One face being drawn.
struct Face {
  draw::Graphics& graphics;
  DmeRadio& radio;
  const FaceState& state;
  const FaceLayout& layout;

  const draw::Font& SegmentFont() const { return *(radio.*layout.segmentFont); }
  const draw::Font& LabelFont() const { return *(radio.*layout.labelFont); }
};

// The unlit layer, always drawn. [render thread]
void DrawUnlitLayer(Face& face);
// The lit figures and legends of the mode, drawn while powered and switched
// on. [render thread]
void DrawLitDisplay(Face& face);
// Whether the lit display shows. [any thread]
bool DisplayOn(const FaceState& state);

}  // namespace zd70a
