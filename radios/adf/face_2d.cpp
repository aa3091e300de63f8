// The 2D face: the whole front panel from its images, with the display in
// its window, laid out in a 512 x 105 design space scaled to the surface.
#include "radios/adf/face_layout.h"
#include "radios/kit/face_drawing.h"

namespace zr40 {
namespace {

// About 1/512 and 1/105: the share of the surface one design unit takes across and down.
constexpr radiokit::DesignScale kDesignScale{0.00195f, 0.00952f};

struct ImagePlace {
  FaceImage image;
  draw::RectF rect;
};

constexpr ImagePlace kPlate{kPlateImage, {0, 0, 512, 104.5f}};
constexpr ImagePlace kOuterKnob{kOuterKnobImage, {430, 23, 65, 65}};
// One image at two sizes. Both places share the centre (463.5, 55.5), so the pulled knob grows by
// 3 units on each side without shifting; keep that when changing either.
constexpr ImagePlace kInnerKnobPushed{kInnerKnobImage, {441, 33, 45, 45}};
constexpr ImagePlace kInnerKnobPulled{kInnerKnobImage, {438, 30, 51, 51}};
constexpr ImagePlace kVolumeKnob{kVolumeKnobImage, {364.5f, 58, 27, 27}};

// The five buttons, each drawn a little smaller while its variable is set.
struct Button {
  FaceImage image;
  float x;
  // A pointer to member, so one loop can read a different flag for each button.
  bool ControlVars::*down;
};
constexpr Button kButtons[] = {
    {kAdfButtonImage, 89, &ControlVars::antMode},        {kBfoButtonImage, 138, &ControlVars::bfo},
    {kFrqButtonImage, 187, &ControlVars::frqDown},       {kFltEtButtonImage, 236, &ControlVars::fltEtDown},
    {kSetRstButtonImage, 285, &ControlVars::setRstDown},
};
constexpr float kButtonY = 76, kButtonWidth = 33, kButtonHeight = 18;

// The volume pointer turns with the knob: 30 degrees at 0 to 330 at 100.
constexpr draw::PointF kPointerCentre{377.5f, 71.5f};
// Relative to the pointer's centre, which becomes the origin before drawing: 3 wide about x = 0,
// reaching from 1 to 9 below it. Unrotated, the mark points straight down.
constexpr draw::RectF kPointerMark{-1.5f, 1, 3, 8};
// Volume 50 gives 50 * 3 + 30 = 180 degrees, which is straight up.
constexpr float kPointerDegreesPerStep = 3.0f;
constexpr float kPointerStartDegrees = 30.0f;

// An image that is empty is skipped, and the rest of the face still draws.
void DrawImage(draw::Graphics& graphics, const ZR402D& radio, FaceImage image, draw::RectF rect) {
  const framework::CGdiPlusBitmap& bitmap = radio.faceImages[image];
  if (!bitmap.IsEmpty()) graphics.DrawImage(*bitmap.Get(), rect);
}
void DrawImage(draw::Graphics& graphics, const ZR402D& radio, const ImagePlace& place) {
  DrawImage(graphics, radio, place.image, place.rect);
}

void SetDesignTransform(draw::Graphics& graphics, const ZR402D& radio) {
  radiokit::SetDesignTransform(graphics, {radio.surfaceWidth, radio.surfaceHeight, kDesignScale});
}

// Draws back to front: the plate first, then the outer knob with the inner one on top of it.
void DrawControls(draw::Graphics& graphics, const ZR402D& radio, const ControlVars& controls) {
  DrawImage(graphics, radio, kPlate);
  DrawImage(graphics, radio, kOuterKnob);
  DrawImage(graphics, radio, controls.innerPulled ? kInnerKnobPulled : kInnerKnobPushed);
  DrawImage(graphics, radio, kVolumeKnob);
  for (const Button& button : kButtons) {
    // A pressed button keeps its centre: FRQ goes from (187, 76, 33, 18) to (188, 76.5, 31, 17).
    const draw::RectF rect =
        controls.*button.down
            ? draw::RectF{button.x + 1, kButtonY + 0.5f, kButtonWidth - 2, kButtonHeight - 1}
            : draw::RectF{button.x, kButtonY, kButtonWidth, kButtonHeight};
    DrawImage(graphics, radio, button.image, rect);
  }
  const framework::CGdiPlusBitmap& pointer = radio.faceImages[kVolumePointerImage];
  if (pointer.IsEmpty()) return;
  // Translate before rotate makes the mark turn about the knob's centre; swapped, the centre
  // itself would swing round the origin.
  graphics.TranslateTransform(kPointerCentre.x, kPointerCentre.y);
  graphics.RotateTransform(controls.volume * kPointerDegreesPerStep + kPointerStartDegrees);
  graphics.DrawImage(*pointer.Get(), kPointerMark);
  // Drops the pointer's shift and turn; otherwise the display, drawn next, would be moved with it.
  SetDesignTransform(graphics, radio);
}

}  // namespace

// Digits are far aligned, so the right edges place them: minutes end at 270, the colon at 271.5,
// seconds at 305. The boxes themselves overlap.
const FaceLayout k2DLayout{
    .segmentFont = &AdfRadio::segmentFont2D,
    .labelFont = &AdfRadio::labelFont2D,
    .labelFormat = &framework::StringFormats::centred,
    .upperWindow = {40, 18, 120, 30},
    .lowerWindow = {185, 18, 120, 30},
    .timerMinutes = {150, 18, 120, 30},
    .timerColon = {151.5f, 18, 120, 30},
    .ant = {30, 18, 45, 15},
    .adf = {30, 28, 45, 15},
    .bfo = {150, 18, 45, 15},
    .frq = {170, 28, 45, 15},
    .flt = {285, 18, 45, 15},
    .et = {285, 28, 45, 15},
    .colonGhost = false,
};

// `radio` must be a ZR402D, as the cast is unchecked.
void Draw2D(framework::ZX& radio, draw::Graphics& graphics) {
  auto& self = static_cast<ZR402D&>(radio);
  Face face{graphics, self, self.face, k2DLayout, self.face.radio.blinkAge};
  graphics.Clear(radiokit::kTransparent);
  SetDesignTransform(graphics, self);
  DrawControls(graphics, self, self.face.controls);
  DrawDisplay(face);
  graphics.ResetTransform();
}

}  // namespace zr40
