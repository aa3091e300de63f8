// The 2D face: the whole panel from its images, in a 512 x 106 design space
// scaled to the surface; lamps only while the panel is active.
#include "radios/audio_panel/za50.h"

namespace za50 {
namespace {

constexpr float kDesignScaleX = 0.00195f;
constexpr float kDesignScaleY = 0.00943f;

// A picture in its released and pressed places.
struct ImagePlace {
  FaceImage image;
  draw::RectF released;
  draw::RectF pressed;
};

constexpr draw::RectF kPlate{0, 0, 512, 106};
constexpr draw::RectF kOuterKnob{30, 38, 50, 50};
constexpr ImagePlace kInnerKnob{kInnerKnobImage, {38, 46, 34, 34}, {36, 44, 38, 38}};
constexpr ImagePlace kMkrSmallButton{kMkrSmallButtonImage, {124, 18, 22, 24}, {125, 19, 20, 22}};
constexpr ImagePlace kIcsSmallButton{kIcsSmallButtonImage, {124, 55, 22, 24}, {125, 56, 20, 22}};

// The small buttons' lamps: one of three lit, at x 110.5.
constexpr float kSmallLampX = 110.5f;
constexpr float kSmallLampSize = 3.0f;
constexpr float kSensitivityLampY[3] = {19.5f, 30.5f, 41.5f};  // HIGH, LOW, T/M
constexpr float kIntercomLampY[3] = {56.5f, 67.0f, 78.0f};     // ISO, ALL, CRW

struct ButtonPlace {
  float x;
  float y;
  draw::PointF lamp;
};
constexpr float kTop = 18;
constexpr float kBottom = 55;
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

// Both pointers turn about the knobs' centre: 30 degrees at 0, 330 at 100.
constexpr draw::PointF kKnobCentre{55, 63};
constexpr draw::RectF kOuterPointer{-4, 20, 8, 10};
constexpr draw::RectF kInnerPointerReleased{-2, 0, 4, 9};
constexpr draw::RectF kInnerPointerPushed{-1.5f, 1, 5, 11};

float PointerDegrees(float position) { return 30.0f + 3.0f * position; }

void SetDesignTransform(draw::Graphics& graphics, const ZA502D& radio) {
  graphics.ResetTransform();
  graphics.ScaleTransform(static_cast<float>(radio.surfaceWidth) * kDesignScaleX,
                          static_cast<float>(radio.surfaceHeight) * kDesignScaleY);
}

void DrawImage(draw::Graphics& graphics, const ZA502D& radio, FaceImage image, draw::RectF rect) {
  const framework::CGdiPlusBitmap& bitmap = radio.faceImages[image];
  if (!bitmap.IsEmpty()) graphics.DrawImage(*bitmap.Get(), rect);
}

void DrawPlaced(draw::Graphics& graphics, const ZA502D& radio, const ImagePlace& place, bool pressed) {
  DrawImage(graphics, radio, place.image, pressed ? place.pressed : place.released);
}

void DrawLamp(draw::Graphics& graphics, ZA502D& radio, draw::RectF box) {
  radio.lampPath.Reset();
  radio.lampPath.AddEllipse(box);
  graphics.FillPath(radio.lampBrush, radio.lampPath);
}

void DrawPointer(draw::Graphics& graphics, const ZA502D& radio, FaceImage image, float position,
                 draw::RectF rect) {
  graphics.TranslateTransform(kKnobCentre.x, kKnobCentre.y);
  graphics.RotateTransform(PointerDegrees(position));
  DrawImage(graphics, radio, image, rect);
  SetDesignTransform(graphics, radio);
}

}  // namespace

void Draw2D(framework::ZX& radio, draw::Graphics& graphics) {
  auto& self = static_cast<ZA502D&>(radio);
  const ControlVars& controls = self.face.controls;
  const PanelState& panel = self.face.panel;
  const bool active = panel.powered && panel.panelOn;
  graphics.Clear(0x00000000);
  SetDesignTransform(graphics, self);
  DrawImage(graphics, self, kPlateImage, kPlate);
  DrawImage(graphics, self, kOuterKnobImage, kOuterKnob);
  DrawPlaced(graphics, self, kInnerKnob, controls.knobPushed);

  DrawPlaced(graphics, self, kMkrSmallButton, controls.mkrButtonDown);
  const int sensitivity = static_cast<int>(panel.markerSensitivity);
  if (active && sensitivity >= 0 && sensitivity < 3)
    DrawLamp(graphics, self, {kSmallLampX, kSensitivityLampY[sensitivity], kSmallLampSize, kSmallLampSize});
  DrawPlaced(graphics, self, kIcsSmallButton, controls.icsButtonDown);
  if (active && panel.intercomMode >= 0 && panel.intercomMode < 3)
    DrawLamp(graphics, self,
             {kSmallLampX, kIntercomLampY[panel.intercomMode], kSmallLampSize, kSmallLampSize});

  for (uint32_t s = 0; s < kSourceCount; ++s) {
    const ButtonPlace& b = kButtons[s];
    const auto image = static_cast<FaceImage>(kFirstButtonImage + static_cast<int32_t>(s));
    DrawImage(
        graphics, self, image,
        controls.buttons[s].pressed ? draw::RectF{b.x + 1, b.y + 1, 36, 22} : draw::RectF{b.x, b.y, 38, 24});
    if (active && panel.selected[s])
      DrawLamp(graphics, self, {b.lamp.x, b.lamp.y, kButtonLampSize, kButtonLampSize});
  }

  DrawPointer(graphics, self, kOuterPointerImage, controls.outerKnob, kOuterPointer);
  DrawPointer(graphics, self, kInnerPointerImage, controls.innerKnob,
              controls.knobPushed ? kInnerPointerPushed : kInnerPointerReleased);
  graphics.ResetTransform();
}

}  // namespace za50
