// The 2D face: the whole panel from its images, in a 512 x 106 design space
// scaled to the surface; lamps only while the panel is active.
#include "radios/audio_panel/za50.h"
#include "radios/kit/face_drawing.h"

namespace za50 {
namespace {

using radiokit::ImagePlace;
using TwoStateImage = radiokit::TwoStateImage<ControlVars>;
using TurnedImage = radiokit::TurnedImage<ControlVars>;

// These are the rounded inverses of the design size: 1/512 is about 0.00195 and 1/106 about
// 0.00943. A change of the design size needs new factors.
constexpr radiokit::DesignScale kDesignScale{0.00195f, 0.00943f};

// The plate comes first because it covers the whole face; the knob is drawn over it.
constexpr ImagePlace kFixed[] = {
    {kPlateImage, {0, 0, 512, 106}},
    {kOuterKnobImage, {30, 38, 50, 50}},
};
// Each row holds the released place, the pressed place and the flag that chooses. Pressed buttons
// shrink by 1 on every side, while the pushed inner knob grows from 34 to 38; both keep their
// centre, which for the knob is 55, 63.
constexpr TwoStateImage kTwoState[] = {
    {{kInnerKnobImage, {38, 46, 34, 34}}, {kInnerKnobImage, {36, 44, 38, 38}}, &ControlVars::knobPushed},
    {{kMkrSmallButtonImage, {124, 18, 22, 24}},
     {kMkrSmallButtonImage, {125, 19, 20, 22}},
     &ControlVars::mkrButtonDown},
    {{kIcsSmallButtonImage, {124, 55, 22, 24}},
     {kIcsSmallButtonImage, {125, 56, 20, 22}},
     &ControlVars::icsButtonDown},
};
// Both pointers turn about the knobs' centre, the inner one drawn larger
// while the knob is pushed; the outer one has one place.
constexpr draw::PointF kKnobCentre{55, 63};
// The places are offsets from the knob's centre, not face coordinates: x -4 with width 8 puts the
// outer mark evenly across the pointer's axis.
constexpr TurnedImage kPointers[] = {
    {kOuterPointerImage,
     kKnobCentre,
     &ControlVars::outerKnob,
     radiokit::kPointerDegreesPerStep,
     radiokit::kPointerStartDegrees,
     &ControlVars::knobPushed,
     {-4, 20, 8, 10},
     {-4, 20, 8, 10}},
    {kInnerPointerImage,
     kKnobCentre,
     &ControlVars::innerKnob,
     radiokit::kPointerDegreesPerStep,
     radiokit::kPointerStartDegrees,
     &ControlVars::knobPushed,
     {-2, 0, 4, 9},
     {-1.5f, 1, 5, 11}},
};
// Kept apart from the pointers so that Draw2D can draw the two sets at different times.
constexpr radiokit::PanelImages<ControlVars> kKnobsAndSmallButtons{kFixed, kTwoState, {}};
constexpr radiokit::PanelImages<ControlVars> kPointerImages{{}, {}, kPointers};

// The small buttons' lamps: one of three lit, at x 110.5.
constexpr float kSmallLampX = 110.5f;
constexpr float kSmallLampSize = 3.0f;
// Indexed by markerSensitivity, as the next table is by intercomMode, so the order of the heights
// decides which lamp stands for which setting.
constexpr float kSensitivityLampY[3] = {19.5f, 30.5f, 41.5f};  // HIGH, LOW, T/M
constexpr float kIntercomLampY[3] = {56.5f, 67.0f, 78.0f};     // ISO, ALL, CRW

// The button's top left corner, and that of its lamp's box, not the lamp's centre. The COM1 RCV
// lamp at 183, 26.5 reaches to 189.5, 33, inside its button.
struct ButtonPlace {
  float x;
  float y;
  draw::PointF lamp;
};
constexpr float kTop = 18;
constexpr float kBottom = 55;
// Indexed by Source, so the rows must keep that enum's order; otherwise a lamp or image lands on
// another button.
constexpr ButtonPlace kButtons[kSourceCount] = {
    {155.5f, kTop, {183, 26.5f}},      // COM1 RCV
    {155.5f, kBottom, {183, 65}},      // COM1 XMT
    {204, kTop, {231, 25.5f}},         // COM2 RCV
    {204, kBottom, {231, 64}},         // COM2 XMT
    {282.5f, kTop, {310.25f, 25.5f}},  // NAV1
    {282.5f, kBottom, {310.25f, 64}},  // TEL
    {329.5f, kTop, {357.5f, 25.5f}},   // NAV2
    {329.5f, kBottom, {357.5f, 64}},   // AUX
    {377, kTop, {404.25f, 25.5f}},     // MKR
    {377, kBottom, {404.25f, 64}},     // MUTE
    {424.5f, kTop, {452.5f, 25.5f}},   // ADF
    {424.5f, kBottom, {452.5f, 64}},   // SPR
};
constexpr float kButtonLampSize = 6.5f;

}  // namespace

// Builds the lamp shapes in design coordinates, leaving the scaling to the transform set in
// Draw2D. Run it once per radio, before the first drawing: AddEllipse appends, so another call
// would add each ellipse again.
void MakeLampPaths(ZA502D& radio) {
  for (int i = 0; i < 3; ++i) {
    radio.sensitivityLamps[i].AddEllipse({kSmallLampX, kSensitivityLampY[i], kSmallLampSize, kSmallLampSize});
    radio.intercomLamps[i].AddEllipse({kSmallLampX, kIntercomLampY[i], kSmallLampSize, kSmallLampSize});
  }
  for (uint32_t s = 0; s < kSourceCount; ++s) {
    const draw::PointF lamp = kButtons[s].lamp;
    radio.buttonLamps[s].AddEllipse({lamp.x, lamp.y, kButtonLampSize, kButtonLampSize});
  }
}

void Draw2D(framework::ZX& radio, draw::Graphics& graphics) {
  auto& self = static_cast<ZA502D&>(radio);
  const ControlVars& controls = self.face.controls;
  const PanelState& panel = self.face.panel;
  // Read from the face copy, not the module state, so the lamps of one frame agree with each
  // other.
  const bool active = panel.powered && panel.panelOn;
  const radiokit::DesignSurface surface{self.surfaceWidth, self.surfaceHeight, kDesignScale};
  graphics.Clear(radiokit::kTransparent);
  radiokit::SetDesignTransform(graphics, surface);
  radiokit::DrawPanelImages(graphics, self.faceImages, kKnobsAndSmallButtons, controls, surface);

  // The setting is stored as a float and cut to an index: 1.0 lights the lamp at y 30.5. A value
  // outside 0..2 lights none instead of reading past the array.
  const int sensitivity = static_cast<int>(panel.markerSensitivity);
  if (active && sensitivity >= 0 && sensitivity < 3)
    graphics.FillPath(self.lampBrush, self.sensitivityLamps[sensitivity]);
  if (active && panel.intercomMode >= 0 && panel.intercomMode < 3)
    graphics.FillPath(self.lampBrush, self.intercomLamps[panel.intercomMode]);

  for (uint32_t s = 0; s < kSourceCount; ++s) {
    const ButtonPlace& b = kButtons[s];
    const bool pressed = controls.buttons[s].pressed;
    // The image number is the first button image plus the source, so the images must follow the
    // Source order. A pressed button is drawn 36 x 22 instead of 38 x 24, moved by 1 to keep its
    // centre.
    radiokit::DrawImage(graphics, self.faceImages[kFirstButtonImage + static_cast<int32_t>(s)],
                        pressed ? draw::RectF{b.x + 1, b.y + 1, 36, 22} : draw::RectF{b.x, b.y, 38, 24});
    // Filled after its own button's image, which would otherwise cover it.
    if (active && panel.selected[s]) graphics.FillPath(self.lampBrush, self.buttonLamps[s]);
  }

  radiokit::DrawPanelImages(graphics, self.faceImages, kPointerImages, controls, surface);
  // Leaves the graphics object without the design scaling for whatever draws on it next.
  graphics.ResetTransform();
}

}  // namespace za50
