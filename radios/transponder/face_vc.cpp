// The virtual-cockpit face: the display alone, on a 512 x 256 texture; the
// 3D model supplies the bezel, knob and keys.
#include "radios/kit/face_drawing.h"
#include "radios/transponder/face_layout.h"

namespace zt20 {
namespace {

// Spaces the editor's cursor evenly: 140 for the first character, then 28 more for each next one,
// up to 336 for index 7.
constexpr std::array<float, kFlightIdSize> EditorCursorX() {
  std::array<float, kFlightIdSize> x{};
  for (size_t i = 0; i < kFlightIdSize; ++i) x[i] = 140.0f + 28.0f * static_cast<float>(i);
  return x;
}

}  // namespace

// Fonts, brush and pen are pointers to members that Face resolves on the radio it is given, so the
// table owns nothing. The label and value rows follow the order of Page. Initialisers must keep
// FaceLayout's order, and one left out would silently be zero or null. Boxes with x 0, such as
// cursorBlock, take their x from the array beside them.
const FaceLayout kVcLayout{
    .codeFont = &TransponderRadio::codeFontVC,
    .flightIdFont = &TransponderRadio::textFontVC,
    .textFont = &TransponderRadio::textFontVC,
    .smallFont = &TransponderRadio::smallFontVC,
    .editorFont = &TransponderRadio::editorFontVC,
    .displayBrush = &TransponderRadio::displayBrush,
    .linePen = &TransponderRadio::linePen2,
    .identBox = {8, 18, 75, 16},
    .identText = {8, 20, 85, 15},
    .firstArc = {30, 50, 12, 12},
    .arcGrowth = 4,
    .flightId = {85, 20, 200, 25},
    .code = {80, 45, 220, 60},
    .cursorX = {134, 178, 222},
    .cursorBlock = {0, 45, 37, 48},
    .annunciator = {{{440, 20, 75, 23}, {440, 20, 60, 23}, {440, 20, 75, 23}}},
    .label = {{{290, 45, 120, 23},
               {290, 45, 280, 45},
               {290, 45, 150, 45},
               {290, 45, 300, 45},
               {290, 45, 150, 45},
               {290, 45, 150, 45}}},
    .value = {{{290, 70, 140, 23},
               {290, 70, 140, 45},
               {290, 70, 140, 45},
               {290, 70, 200, 45},
               {290, 70, 180, 45},
               {290, 70, 150, 45}}},
    .clockX = {210, 260, 310},
    .clockField = {0, 70, 130, 45},
    .colonX = {300, 350},
    .colon = {0, 70, 50, 45},
    .monitorLine = {{{420, 65}, {480, 65}}},
    .monitorDot = {445, 60, 10, 10},
    .monitorDotScale = 1.0f,
    .degrees = {{{345, 45, 100, 23}, {345, 70, 100, 23}}},
    .minutes = {{{427, 45, 80, 23}, {427, 70, 80, 23}}},
    .dashes = {{{355, 45, 200, 23}, {355, 70, 200, 23}}},
    .editorText = {130, 20, 250, 28},
    .editorCursorX = EditorCursorX(),
    .editorCursor = {0, 18, 25, 28},
    .gridRows = {{{{{0, 55}, {512, 55}}}, {{{0, 75}, {512, 75}}}}},
    .gridColumnX = {67, 137, 207, 278, 344, 397, 452},
    .gridTop = 55,
    .gridBottom = 95,
    .digitX = {25, 95, 165, 230, 305, 360, 415, 470},
    .digit = {0, 58, 30, 30},
    .groupX = {0, 70, 140, 210, 280, 345, 400, 455},
    .groupWidth = {70, 70, 70, 70, 70, 60, 60, 60},
    .groupY = 80,
    .groupHeight = 30,
};

// The cast is unchecked, so radio must be a ZT20. Drawing reads self.face, the copy KeepFace
// takes, not the live module state.
void DrawVC(framework::ZX& radio, draw::Graphics& graphics) {
  auto& self = static_cast<ZT20&>(radio);
  // Painted before the lit test, so a display that is off still gets its ground.
  radiokit::DrawTextureGround(graphics, self.blackBrush);
  if (!DisplayLit(self.face)) return;
  // The empty surface means no design transform, as the layout is already in texture units.
  Face face{graphics, self, self.face, kVcLayout, {}};
  DrawDisplay(face);
}

}  // namespace zt20
