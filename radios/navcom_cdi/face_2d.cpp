// The 2D face: the whole front panel from its images, with the display in
// its window, laid out in a 512 x 165 design space scaled to the surface.
#include "radios/kit/face_drawing.h"
#include "radios/navcom_cdi/face_layout.h"
#include "radios/navcom_common/panel_rules.h"

namespace zc310a {
namespace {

// These are about 1/512 and 1/165, so the full design area comes to about one surface: 512 x
// 0.00195 = 0.998 and 165 x 0.00606 = 1.000.
constexpr radiokit::DesignScale kDesignScale{0.00195f, 0.00606f};

constexpr draw::RectF kPanel{0, 0, 512, 165};
constexpr draw::RectF kWindow{11, 17, 490, 59};
constexpr draw::RectF kDivider{255, 22, 2, 50};
// The self-test boxes are narrow enough to stay apart, the left one ending at 366 and the right
// one starting at 369. The normal left box below runs on to 406, so its text must stay aligned to
// the near edge to keep out of the right half.
constexpr draw::RectF kTestScaleLeft{256, 50, 110, 30};
constexpr draw::RectF kTestScaleRight{369, 50, 110, 30};
constexpr draw::RectF kScaleLeft{256, 50, 150, 25};
constexpr draw::RectF kScaleRight{369, 50, 150, 25};

using radiokit::ImagePlace;
using TwoStateImage = radiokit::TwoStateImage<ControlVars>;
using TurnedImage = radiokit::TurnedImage<ControlVars>;
using radiokit::kPointerDegreesPerStep;
using radiokit::kPointerStartDegrees;

// The panel covers the whole design area, so it has to come before the knobs that lie on it.
constexpr ImagePlace kFixed[] = {
    {kPanelImage, kPanel},
    {kOuterKnobImage, {166, 84, 63, 63}},
    {kOuterKnobImage, {429, 84, 63, 63}},
};
// Each row gives the two places of one control and the flag that chooses between them. A pressed
// button shrinks and a pulled knob grows about the same centre: CHAN goes from 107 + 7 to 108 + 6,
// the COM inner knob from 177 + 21.5 to 175 + 23.5.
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

// The volume knobs' pointers turn with the knobs.
constexpr TurnedImage kPointers[] = {
    {kVolumePointerImage,
     {52, 125},
     &ControlVars::comVolume,
     kPointerDegreesPerStep,
     kPointerStartDegrees,
     &ControlVars::squelchTest,
     {-1.75f, 2, 2.5f, 9},
     {-1.5f, 1, 3, 10}},
    {kVolumePointerImage,
     {315, 125},
     &ControlVars::navVolume,
     kPointerDegreesPerStep,
     kPointerStartDegrees,
     &ControlVars::navVolumePulled,
     {-1.5f, 1, 3, 10},
     {-1.25f, 0, 3.5f, 11}},
};
// Each pointer uses the same flag as its volume knob, squelchTest for COM and navVolumePulled for
// NAV, so knob and pointer change size together.
constexpr radiokit::PanelImages<ControlVars> kPanelImages{kFixed, kControls, kPointers};

// Bands 0 to 12 get x = 262 to 334 and bands 13 to 25 get x = 363 to 435, in steps of 6. Band 15,
// for example, has k = 2 in the right half and lands on 363 + 12 = 375.
constexpr std::array<float, kDeviationBands> BarPositions() {
  std::array<float, kDeviationBands> x{};
  for (size_t k = 0; k < kDeviationBands / 2; ++k) {
    x[k] = 262.0f + 6.0f * static_cast<float>(k);
    x[k + kDeviationBands / 2] = 363.0f + 6.0f * static_cast<float>(k);
  }
  return x;
}

// The dash stands at the outer end of each half, first on the left and last on the right.
void DrawScaleHalf(Face& face, bool left) {
  // The first string begins with an en dash.
  DrawSegmentText(face, left ? L"\u2013~~~~" : L"~~~~-", left ? kScaleLeft : kScaleRight,
                  face.radio.formats.leading, face.radio.litBrush);
}

radiokit::DesignSurface SurfaceOf(const ZC310A2D& radio) {
  return {radio.surfaceWidth, radio.surfaceHeight, kDesignScale};
}

}  // namespace

// Designated initializers must keep the order in which FaceLayout declares its members. The dashes
// sit 2 units right of the matching angle cells.
const FaceLayout k2DLayout{
    .fonts = navcom::k2DFonts,
    .fields = {.comActive = {10, 25},
               .comStandby = {135, 25},
               .navActive = {260, 25},
               .navStandby = {370, 25}},
    .channel = {170, 50},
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

// The cast is unchecked, so the caller must pass a ZC310A2D: the surface size and the face images
// are read from it.
void Draw2D(framework::ZX& radio, draw::Graphics& graphics) {
  auto& self = static_cast<ZC310A2D&>(radio);
  Face face{graphics, self, k2DLayout};
  const RadioState& state = self.face.radio;
  graphics.Clear(radiokit::kTransparent);
  // From here on everything is given in design units, until ResetTransform at the end.
  radiokit::SetDesignTransform(graphics, SurfaceOf(self));
  radiokit::DrawPanelImages(graphics, self.faceImages, kPanelImages, self.face.controls, SurfaceOf(self));
  // The window is filled after the images, since the panel image would otherwise cover it.
  graphics.FillRectangle(self.windowBrush, kWindow);
  // No unlit digits on this face: only the annunciators and arrows.
  DrawAnnunciators(face, self.unlitBrush, self.unlitPen);
  if (navcom::IsRadioOn(state.radioPowered, self.face.controls.comVolume)) {
    // The self-test does not replace the normal content, which is still drawn on top of these
    // segments below.
    if (state.selfTestActive) {
      DrawAnnunciators(face, self.litBrush, self.litPen);
      DrawSegmentText(face, L"#####", kTestScaleLeft, self.formats.leading, self.litBrush);
      DrawSegmentText(face, L"#####", kTestScaleRight, self.formats.leading, self.litBrush);
    }
    graphics.FillRectangle(self.litBrush, kDivider);
    DrawComContent(face);
    DrawNavContent(face);
  }
  // The radio-off path gets here too. An early return above would leave the design scale set on
  // the caller's graphics.
  graphics.ResetTransform();
}

}  // namespace zc310a
