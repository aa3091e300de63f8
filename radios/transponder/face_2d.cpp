// The 2D face: the whole front panel from its images, with the display in
// its window, laid out in a 512 x 133 design space scaled to the surface.
#include "radios/kit/face_drawing.h"
#include "radios/transponder/face_layout.h"

namespace zt20 {
namespace {

// Close to 1/512 and 1/133, the reciprocals of the design size, so the full panel spans the
// surface. A change of the design size needs both factors changed.
constexpr radiokit::DesignScale kDesignScale{0.00195f, 0.00752f};

constexpr draw::RectF kPanel{0, 0, 512, 133};
constexpr draw::RectF kKnobBody{442, 49, 36, 36};
// The middle of kKnobBody: 442 + 18 and 49 + 18. Move both together.
constexpr draw::PointF kKnobCentre{460, 67};
// Relative to the knob's centre, not to the panel: 3 units to each side of the axis and from 2 to
// 16 units out, inside the knob's radius of 18.
constexpr draw::RectF kPointer{-3, 2, 6, 14};
constexpr float kDegreesPerStop = 45.0f;
// The pointer's angle at knob position 0. Each stop adds 45 degrees, so positions 0 to 3 give 90,
// 135, 180 and 225.
constexpr float kOffPointer = 90.0f;

// A key's picture, drawn smaller while its variable is down.
struct KeyImage {
  int32_t image;
  Button button;
  draw::RectF released;
  draw::RectF pressed;
};

// The pressed picture is one unit smaller on each side, so it shrinks about its centre: key 2 goes
// from x 106, width 35 to x 107, width 33. The digit images and the digit buttons must both be
// consecutive, as each is found by adding k.
constexpr KeyImage DigitKey(int32_t k, float x) {
  return {kKey0Image + k,
          static_cast<Button>(static_cast<size_t>(Button::kKey0) + static_cast<size_t>(k)),
          {x, 101, 35, 23},
          {x + 1, 102, 33, 21}};
}

// The x positions are listed one by one because the spacing is uneven, with a wider gap between
// keys 4 and 5.
constexpr KeyImage kKeys[] = {
    {kIdentImage, Button::kIdent, {17, 17, 47, 19}, {18, 17.5f, 45, 18}},
    {kVfrImage, Button::kVfr, {17, 58, 47, 19}, {18, 58.5f, 45, 18}},
    DigitKey(0, 18),
    DigitKey(1, 62),
    DigitKey(2, 106),
    DigitKey(3, 151),
    DigitKey(4, 195),
    DigitKey(5, 253),
    DigitKey(6, 297),
    DigitKey(7, 342),
    {kEntImage, Button::kEnt, {387, 101, 48, 23}, {388, 102, 46, 21}},
    {kFuncImage, Button::kFunc, {446, 101, 48, 23}, {447, 102, 46, 21}},
};

radiokit::DesignSurface SurfaceOf(const ZT202D& radio) {
  return {radio.surfaceWidth, radio.surfaceHeight, kDesignScale};
}

void DrawControls(draw::Graphics& graphics, const ZT202D& radio, const FaceState& state) {
  const radiokit::DesignSurface surface = SurfaceOf(radio);
  // The panel goes first as the background and the pointer last, so that it lies on top of the
  // knob.
  radiokit::DrawImage(graphics, radio.faceImages[kPanelImage], kPanel);
  radiokit::DrawImage(graphics, radio.faceImages[kKnobImage], kKnobBody);
  for (const KeyImage& key : kKeys) {
    // The picture follows the button's variable and not the radio's power, so keys also move on a
    // dark panel.
    const bool down = state.controls.buttonDown[static_cast<size_t>(key.button)];
    radiokit::DrawImage(graphics, radio.faceImages[key.image], down ? key.pressed : key.released);
  }
  radiokit::DrawTurned(graphics, radio.faceImages[kPointerImage], kKnobCentre,
                       state.radio.knob * kDegreesPerStop + kOffPointer, kPointer, surface);
}

}  // namespace

// All positions are in design units. The fonts, brush and pen are member pointers, so the layout
// can be constant while the objects belong to the radio. The label and value rows are indexed by
// page, and the annunciator boxes by mode in the order standby, on, altitude; those three coincide
// because one mode shows at a time. A zero x in cursorBlock, editorCursor, clockField, colon or
// digit is a placeholder: the drawing code takes x from the matching list.
const FaceLayout k2DLayout{
    .codeFont = &TransponderRadio::codeFont2D,
    .flightIdFont = &TransponderRadio::flightIdFont2D,
    .textFont = &TransponderRadio::textFont2D,
    .smallFont = &TransponderRadio::smallFont2D,
    .editorFont = &TransponderRadio::editorFont2D,
    .displayBrush = &TransponderRadio::displayBrush2D,
    .linePen = &TransponderRadio::linePen1,
    .identBox = {95, 18, 40, 10},
    .identText = {95, 20, 45, 10},
    .firstArc = {110, 35, 6, 6},
    .arcGrowth = 2,
    .flightId = {140, 20, 110, 25},
    .code = {135, 35, 100, 25},
    .cursorX = {162, 185, 208},
    .cursorBlock = {0, 35, 20, 25},
    .annunciator = {{{310, 20, 120, 60}, {310, 20, 120, 60}, {310, 20, 120, 60}}},
    .label = {{{240, 33, 180, 30},
               {240, 33, 220, 30},
               {240, 33, 180, 30},
               {240, 33, 250, 30},
               {240, 33, 180, 30},
               {235, 33, 80, 30}}},
    .value = {{{240, 48, 210, 30},
               {240, 48, 210, 30},
               {240, 48, 210, 30},
               {240, 48, 210, 30},
               {240, 48, 210, 30},
               {235, 48, 80, 30}}},
    .clockX = {190, 215, 240},
    .clockField = {0, 48, 80, 30},
    .colonX = {194, 219},
    .colon = {0, 48, 60, 30},
    .monitorLine = {{{300, 44}, {335, 44}}},
    .monitorDot = {314, 41, 6, 6},
    .monitorDotScale = 0.5f,
    .degrees = {{{263, 33, 55, 12}, {263, 48, 55, 12}}},
    .minutes = {{{292, 33, 55, 12}, {292, 48, 55, 12}}},
    .dashes = {{{230, 33, 120, 12}, {230, 48, 120, 12}}},
    .editorText = {150, 20, 115, 14},
    .editorCursorX = {155, 168, 181, 194, 207, 220, 234, 248},
    .editorCursor = {0, 20, 10, 12},
    .gridRows = {{{{{90, 34}, {340, 34}}}, {{{90, 47}, {340, 47}}}}},
    .gridColumnX = {124, 158, 191, 225, 260, 288, 315},
    .gridTop = 34,
    .gridBottom = 58,
    .digitX = {100, 135, 168, 201, 236, 270, 298, 323},
    .digit = {0, 38, 16, 16},
    .groupX = {90, 125, 158, 191, 226, 260, 288, 315},
    .groupWidth = {50, 50, 50, 50, 50, 40, 40, 40},
    .groupY = 50,
    .groupHeight = 16,
};

void Draw2D(framework::ZX& radio, draw::Graphics& graphics) {
  // The cast is unchecked, so this function may be used only for a ZT202D.
  auto& self = static_cast<ZT202D&>(radio);
  const radiokit::DesignSurface surface = SurfaceOf(self);
  graphics.Clear(radiokit::kTransparent);
  radiokit::SetDesignTransform(graphics, surface);
  DrawControls(graphics, self, self.face);
  // With the display dark, the panel, keys and knob are still shown. This early exit has to reset
  // the transform just as the normal one does.
  if (!DisplayLit(self.face)) {
    graphics.ResetTransform();
    return;
  }
  // Set again after the turned pointer, so the display starts from the plain design transform
  // whatever DrawControls left behind.
  radiokit::SetDesignTransform(graphics, surface);
  // Gathers what the content functions need. The surface goes along because DrawMonitor changes
  // the transform and must be able to restore it.
  Face face{graphics, self, self.face, k2DLayout, surface};
  DrawDisplay(face);
  graphics.ResetTransform();
}

}  // namespace zt20
