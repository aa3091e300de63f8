// The 2D face: the whole front panel from its images, laid out in a 512 x 105
// design space scaled to the surface. The switch levers go first: the face
// image leaves their slots open, so they show through it.
#include <algorithm>
#include <cmath>

#include "radios/dme/face_layout.h"
#include "radios/kit/face_drawing.h"

namespace zd70a {
namespace {

constexpr float kDesignWidth = 512.0f;
constexpr float kDesignHeight = 105.0f;

constexpr draw::RectF kFace{0, 0, kDesignWidth, kDesignHeight};
constexpr draw::RectF kOuterKnob{425, 18, 65, 65};
constexpr draw::RectF kInnerKnob{435, 28, 45, 45};
constexpr draw::RectF kInnerKnobPulled{432, 25, 51, 51};

// The levers: 100 x 18 at the x of each switch position.
constexpr float kLeverWidth = 100.0f;
constexpr float kLeverHeight = 18.0f;
constexpr float kModeLeverX[] = {288, 303, 318};  // RMT, FREQ, GS/T
constexpr float kModeLeverY = 28.0f;
constexpr float kSwitchLeverX[] = {290, 308};  // off, on
constexpr float kSwitchLeverY = 63.0f;

void DrawImage(draw::Graphics& graphics, const DmeRadio& radio, FaceImage which, draw::RectF rect) {
  radiokit::DrawImage(graphics, radio.faceImages[which], rect);
}

// Exactly the design size onto the surface.
void SetDesignTransform(draw::Graphics& graphics, const DmeRadio& radio) {
  radiokit::SetDesignTransform(
      graphics, {radio.surfaceWidth, radio.surfaceHeight, {1.0f / kDesignWidth, 1.0f / kDesignHeight}});
}

// A lever stands at the nearest position: a 3D model may write any value.
size_t ModeLeverPosition(float mode) {
  if (!(mode > 0.0f)) return 0;
  return std::min<size_t>(static_cast<size_t>(std::lround(std::fmin(mode, kHighestMode))), 2);
}

void DrawLevers(draw::Graphics& graphics, const DmeRadio& radio, const ControlVars& controls) {
  DrawImage(graphics, radio, kLeverImage,
            {kModeLeverX[ModeLeverPosition(controls.mode)], kModeLeverY, kLeverWidth, kLeverHeight});
  DrawImage(graphics, radio, kLeverImage,
            {kSwitchLeverX[controls.switchOn ? 1 : 0], kSwitchLeverY, kLeverWidth, kLeverHeight});
}

}  // namespace

const FaceLayout k2DLayout{
    .segmentFont = &DmeRadio::segmentFont2D,
    .labelFont = &DmeRadio::labelFont2D,
    .labelAlignment = &framework::StringFormats::centred,
    .unlitDistance = {45, 18, 120, 30},
    .unlitRight = {125, 18, 100, 30},
    .nm = {42, 43, 30, 15},
    .rmt = {80, 43, 30, 15},
    .kt = {125, 43, 30, 15},
    .mhz = {145, 43, 45, 15},
    .min = {170, 43, 45, 15},
    .distanceNarrow = {36, 18, 100, 30},
    .distanceWide = {26, 18, 100, 30},
    .groundSpeed = {69, 18, 120, 30},
    .timeToStation = {125, 18, 100, 30},
    .frequency = {125, 18, 100, 30},
    .distanceDashes = {46, 18, 100, 30},
    .rightDashes = {126, 18, 120, 30},
};

void Draw2D(framework::ZX& radio, draw::Graphics& graphics) {
  auto& self = static_cast<ZD70A2D&>(radio);
  Face face{graphics, self, self.face, k2DLayout};
  graphics.Clear(radiokit::kTransparent);
  SetDesignTransform(graphics, self);
  DrawLevers(graphics, self, self.face.controls);
  SetDesignTransform(graphics, self);
  DrawImage(graphics, self, kFaceImage, kFace);
  DrawImage(graphics, self, kOuterKnobImage, kOuterKnob);
  DrawImage(graphics, self, kInnerKnobImage, self.face.controls.knobPulled ? kInnerKnobPulled : kInnerKnob);
  DrawUnlitLayer(face);
  if (DisplayOn(self.face)) DrawLitDisplay(face);
  graphics.ResetTransform();
}

}  // namespace zd70a
