// The 2D face: the whole front panel from its images, with the display in
// its window, laid out in a 512 x 168 design space scaled to the surface.
#include "radios/kit/face_drawing.h"
#include "radios/navcom/face_layout.h"

namespace zc310 {
namespace {

// Roughly one over the design size: 512 x 0.00195 = 0.998 and 168 x 0.00595 = 0.9996, so the panel
// just fills the surface in both directions.
constexpr radiokit::DesignScale kDesignScale{0.00195f, 0.00595f};

using radiokit::ImagePlace;
using TwoStateImage = radiokit::TwoStateImage<ControlVars>;
using TurnedImage = radiokit::TurnedImage<ControlVars>;
using radiokit::kPointerDegreesPerStep;
using radiokit::kPointerStartDegrees;

// The panel covers the whole design space, so it comes ahead of the outer knobs that sit on it.
constexpr ImagePlace kFixed[] = {
    {kPanelImage, {0, 0, 512, 168}},
    {kOuterKnobImage, {161, 90, 58, 58}},
    {kOuterKnobImage, {418, 90, 58, 58}},
};

// Both states use one image and differ only in the box. A pulled knob grows, 26 to 29 units for
// the volume knobs; a pressed transfer button shrinks from 30 x 18 to 28 x 17 about the same
// centre, (106.5, 94) on the COM side.
constexpr TwoStateImage kControls[] = {
    {{kVolumeKnobImage, {45, 120, 26, 26}}, {kVolumeKnobImage, {44, 119, 29, 29}}, &ControlVars::testPulled},
    {{kVolumeKnobImage, {301, 120, 26, 26}},
     {kVolumeKnobImage, {300, 119, 29, 29}},
     &ControlVars::navVolumePulled},
    {{kTransferButtonImage, {91.5f, 85, 30, 18}},
     {kTransferButtonImage, {92.5f, 85.5f, 28, 17}},
     &ControlVars::comXferDown},
    {{kTransferButtonImage, {350.5f, 85, 30, 18}},
     {kTransferButtonImage, {351.5f, 85.5f, 28, 17}},
     &ControlVars::navXferDown},
    {{kInnerKnobImage, {168, 98, 42.5f, 42.5f}},
     {kInnerKnobImage, {167, 97, 44.5f, 44.5f}},
     &ControlVars::comInnerPulled},
    {{kInnerKnobImage, {425, 98, 42.5f, 42.5f}},
     {kInnerKnobImage, {424, 97, 44.5f, 44.5f}},
     &ControlVars::radialMode},
};

// The inner knobs' caps turn with their angle variables (0..95, a step of
// 3.6 degrees), the volume pointers with the volume.
constexpr float kCapDegreesPerStep = 3.6f;
// Boxes are relative to the turning point, so a cap centred on 0, 0 spins in place.
constexpr draw::RectF kCap{-11, -11, 22, 22};
constexpr draw::RectF kCapPulled{-12, -12, 24, 24};
// Starts at the turning point and reaches 11 units to one side, so it swings round like a clock
// hand.
constexpr draw::RectF kPointer{-1.25f, 0, 2.5f, 11};
// One knob click moves the angle variable by 5, which turns a cap 18 degrees; 95 gives 342, so the
// wrap to 0 looks like one more click. The pointers keep the same box when their knob is pulled.
constexpr TurnedImage kTurned[] = {
    {kComCapImage,
     {190, 119},
     &ControlVars::comInnerAngle,
     kCapDegreesPerStep,
     0,
     &ControlVars::comInnerPulled,
     kCap,
     kCapPulled},
    {kNavCapImage,
     {447, 119},
     &ControlVars::navInnerAngle,
     kCapDegreesPerStep,
     0,
     &ControlVars::radialMode,
     kCap,
     kCapPulled},
    {kVolumePointerImage,
     {58, 133},
     &ControlVars::comVolume,
     kPointerDegreesPerStep,
     kPointerStartDegrees,
     &ControlVars::testPulled,
     kPointer,
     kPointer},
    {kVolumePointerImage,
     {314, 133},
     &ControlVars::navVolume,
     kPointerDegreesPerStep,
     kPointerStartDegrees,
     &ControlVars::navVolumePulled,
     kPointer,
     kPointer},
};
constexpr radiokit::PanelImages<ControlVars> kPanelImages{kFixed, kControls, kTurned};

}  // namespace

// The two radial cells overlap, but their text is aligned to the far edge, so the right edges at
// 458 and 494 are what place it.
const FaceLayout k2DLayout{
    .fonts = navcom::k2DFonts,
    .fields = {.comActive = {15, 25},
               .comStandby = {140, 25},
               .navActive = {275, 25},
               .navStandby = {395, 25}},
    .t = {120, 25, 15, 15},
    .r = {120, 35, 15, 15},
    .radial = {{358, 25, 100, 30}, {394, 25, 100, 30}},
};

// Draws from radio.face, the copy KeepFace made, rather than from the live module state that the
// panel thread changes.
void Draw2D(ZC310& radio, draw::Graphics& graphics) {
  const radiokit::DesignSurface surface{radio.surfaceWidth, radio.surfaceHeight, kDesignScale};
  graphics.Clear(radiokit::kTransparent);
  radiokit::SetDesignTransform(graphics, surface);
  radiokit::DrawPanelImages(graphics, radio.faceImages, kPanelImages, radio.face.controls, surface);
  // Has to follow the images: the panel image spans the whole face and would cover text drawn
  // before it.
  DrawDisplay(Face{graphics, radio, k2DLayout});
  // Leaves no design scaling behind for whatever draws on this graphics object next.
  graphics.ResetTransform();
}

}  // namespace zc310
