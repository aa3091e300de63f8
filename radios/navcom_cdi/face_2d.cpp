// The 2D face: the whole front panel from its images, with the display in
// its window, laid out in a 512 x 165 design space scaled to the surface.
#include "radios/kit/face_drawing.h"
#include "radios/navcom_cdi/face_layout.h"
#include "radios/navcom_common/panel_rules.h"

namespace zc310a {
namespace {

constexpr draw::Argb kTransparent = 0x00000000;
constexpr float kDesignScaleX = 0.00195f;
constexpr float kDesignScaleY = 0.00606f;

constexpr draw::RectF kPanel{0, 0, 512, 165};
constexpr draw::RectF kWindow{11, 17, 490, 59};
constexpr draw::RectF kDivider{255, 22, 2, 50};
constexpr draw::RectF kTestScaleLeft{256, 50, 110, 30};
constexpr draw::RectF kTestScaleRight{369, 50, 110, 30};
constexpr draw::RectF kScaleLeft{256, 50, 150, 25};
constexpr draw::RectF kScaleRight{369, 50, 150, 25};

// A control's picture in its two states.
struct ImagePlace {
  FaceImage image;
  draw::RectF rect;
};
struct TwoStateImage {
  ImagePlace normal;
  ImagePlace changed;  // pressed, or pulled
  bool ControlVars::*when;
};

constexpr ImagePlace kPanelPlace{kPanelImage, kPanel};
constexpr ImagePlace kComOuterKnob{kOuterKnobImage, {166, 84, 63, 63}};
constexpr ImagePlace kNavOuterKnob{kOuterKnobImage, {429, 84, 63, 63}};
constexpr TwoStateImage kControls[] = {
    {{kButtonReleasedImage, {107, 140, 14, 14}},
     {kButtonPressedImage, {108, 141, 12, 12}},
     &ControlVars::chanDown},
    {{kButtonReleasedImage, {369.5f, 139.5f, 14, 14}},
     {kButtonPressedImage, {370.5f, 140.5f, 12, 12}},
     &ControlVars::modeDown},
    {{kInnerKnobImage, {177, 94, 43, 43}},
     {kInnerKnobImage, {175, 92, 47, 47}},
     &ControlVars::comInnerPulled},
    {{kInnerKnobImage, {440, 94, 43, 43}},
     {kInnerKnobImage, {438, 92, 47, 47}},
     &ControlVars::navInnerPulled},
    {{kTransferButtonImage, {96, 102.5f, 20, 35}},
     {kTransferButtonImage, {97, 103.5f, 18, 34}},
     &ControlVars::comXferDown},
    {{kTransferButtonImage, {359, 102.5f, 20, 35}},
     {kTransferButtonImage, {360, 103.5f, 18, 34}},
     &ControlVars::navXferDown},
    {{kVolumeKnobImage, {39, 112, 27, 27}}, {kVolumeKnobImage, {38, 111, 29, 29}}, &ControlVars::squelchTest},
    {{kVolumeKnobImage, {301, 111, 29, 29}},
     {kVolumeKnobImage, {300, 110, 31, 31}},
     &ControlVars::navVolumePulled},
};

// A volume knob's pointer, turned with the knob: 30 degrees at 0 to 330 at 100.
struct Pointer {
  draw::PointF centre;
  float ControlVars::*volume;
  bool ControlVars::*pulled;
  draw::RectF pushedIn;
  draw::RectF pulledOut;
};
constexpr Pointer kPointers[] = {
    {{52, 125}, &ControlVars::comVolume, &ControlVars::squelchTest, {-1.75f, 2, 2.5f, 9}, {-1.5f, 1, 3, 10}},
    {{315, 125},
     &ControlVars::navVolume,
     &ControlVars::navVolumePulled,
     {-1.5f, 1, 3, 10},
     {-1.25f, 0, 3.5f, 11}},
};
constexpr float kPointerDegreesPerStep = 3.0f;
constexpr float kPointerStartDegrees = 30.0f;

constexpr std::array<float, kDeviationBands> BarPositions() {
  std::array<float, kDeviationBands> x{};
  for (size_t k = 0; k < kDeviationBands / 2; ++k) {
    x[k] = 262.0f + 6.0f * static_cast<float>(k);
    x[k + kDeviationBands / 2] = 363.0f + 6.0f * static_cast<float>(k);
  }
  return x;
}

void DrawScaleHalf(Face& face, bool left) {
  // The first string begins with an en dash.
  DrawSegmentText(face, left ? L"\u2013~~~~" : L"~~~~-", left ? kScaleLeft : kScaleRight,
                  face.radio.formats.leading, face.radio.litBrush);
}

void DrawImage(draw::Graphics& graphics, const ZC310A2D& radio, const ImagePlace& place) {
  radiokit::DrawFaceImage(graphics, radio.faceImages[place.image], place.rect);
}

void SetDesignTransform(draw::Graphics& graphics, const ZC310A2D& radio) {
  radiokit::SetDesignTransform(graphics, radio, kDesignScaleX, kDesignScaleY);
}

void DrawControls(draw::Graphics& graphics, const ZC310A2D& radio, const ControlVars& controls) {
  DrawImage(graphics, radio, kPanelPlace);
  DrawImage(graphics, radio, kComOuterKnob);
  DrawImage(graphics, radio, kNavOuterKnob);
  for (const TwoStateImage& control : kControls) {
    DrawImage(graphics, radio, controls.*control.when ? control.changed : control.normal);
  }
  const framework::CGdiPlusBitmap& pointer = radio.faceImages[kVolumePointerImage];
  if (pointer.IsEmpty()) return;
  for (const Pointer& p : kPointers) {
    graphics.TranslateTransform(p.centre.x, p.centre.y);
    graphics.RotateTransform(controls.*p.volume * kPointerDegreesPerStep + kPointerStartDegrees);
    graphics.DrawImage(*pointer.Get(), controls.*p.pulled ? p.pulledOut : p.pushedIn);
    SetDesignTransform(graphics, radio);
  }
}

}  // namespace

const FaceLayout k2DLayout{
    .cells = &navcom::k2DCells,
    .segmentFont = &NavComCdiRadio::segmentFont2D,
    .labelFont = &NavComCdiRadio::labelFont2D,
    .comActiveX = 10,
    .comStandbyX = 135,
    .comY = 25,
    .channelX = 170,
    .channelY = 50,
    .navActiveX = 260,
    .navStandbyX = 370,
    .navY = 25,
    .t = {125, 25, 15, 15},
    .r = {125, 35, 15, 15},
    .ch = {150, 50, 30, 15},
    .pg = {150, 60, 30, 15},
    .obs = {{{357, 20, 10, 10}, {357, 28, 10, 10}, {357, 36, 10, 10}}},
    .to = {455, 25, 30, 15},
    .fr = {455, 34, 30, 15},
    .et = {455, 43, 30, 15},
    .angle = {{403.25f, 25, 30, 25}, {409.5f, 25, 60, 25}},
    .dashes = {{405.25f, 25, 30, 25}, {411.5f, 25, 60, 25}},
    .timerMinutes = {373, 25, 60, 25},
    .timerColon = {363, 25, 70, 25},
    .timerSeconds = {409.5f, 25, 60, 25},
    .toArrow = {{{358, 52}, {362, 48}, {366, 52}}},
    .fromArrow = {{{358, 66}, {362, 70}, {366, 66}}},
    .localizerLeft = {{{356, 55}, {360, 59}, {356, 63}}},
    .localizerRight = {{{368, 55}, {364, 59}, {368, 63}}},
    .barY = 50,
    .barWidth = 30,
    .barHeight = 30,
    .barX = BarPositions(),
    .flag = {274, 50, 100, 30},
    .programFormat = L"%3.2f",
    .programDashes = false,
    .programBlink = 0.5,
    .colonBlinks = true,
    .needleInSelfTest = true,
    .drawScaleHalf = &DrawScaleHalf,
};

void Draw2D(framework::ZX& radio, draw::Graphics& graphics) {
  auto& self = static_cast<ZC310A2D&>(radio);
  Face face{graphics, self, self.face, k2DLayout};
  const RadioState& state = self.face.radio;
  graphics.Clear(kTransparent);
  SetDesignTransform(graphics, self);
  DrawControls(graphics, self, self.face.controls);
  graphics.FillRectangle(self.windowBrush, kWindow);
  // No unlit digits on this face: only the annunciators and arrows.
  DrawAnnunciators(face, self.unlitBrush, self.unlitPen);
  if (navcom::IsRadioOn(state.radioPowered, self.face.controls.comVolume)) {
    if (state.selfTestActive) {
      DrawAnnunciators(face, self.litBrush, self.litPen);
      DrawSegmentText(face, L"#####", kTestScaleLeft, self.formats.leading, self.litBrush);
      DrawSegmentText(face, L"#####", kTestScaleRight, self.formats.leading, self.litBrush);
    }
    graphics.FillRectangle(self.litBrush, kDivider);
    DrawComContent(face);
    DrawNavContent(face);
  }
  graphics.ResetTransform();
}

}  // namespace zc310a
