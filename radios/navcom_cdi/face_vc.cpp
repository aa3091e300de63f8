// The virtual-cockpit face: the display alone, on a 512 x 256 texture; the
// 3D model supplies the bezel, knobs and buttons.
#include "radios/kit/face_drawing.h"
#include "radios/navcom_cdi/face_layout.h"
#include "radios/navcom_common/panel_rules.h"

namespace zc310a {
namespace {

// The bar spans x 508 to 511, just inside the right edge of the 512-wide texture, and is lit only
// while the radio is on.
constexpr draw::RectF kComBar{508, 10, 3, 100};
// This point is drawn only with all the segments, in the unlit layer and the self-test.
constexpr draw::RectF kLonePoint{328, 110, 70, 60};
// These two boxes hold the "#####" segments only. The lit scale is built from the marks below.
constexpr draw::RectF kScaleLeft{5, 194, 220, 60};
constexpr draw::RectF kScaleRight{250, 194, 220, 60};

// The scale marks of page 1: an 11 x 2 elongated hexagon at each position.
constexpr float kMarkY = 213;
// Each value is the left tip of a mark 11 wide. Gaps of 13 leave 2 units between neighbours and
// gaps of 24 or 25 leave about 14, so the marks stand mostly in pairs.
constexpr std::array<float, 9> kLeftMarks = {33, 58, 71, 95, 108, 133, 146, 170, 183};
constexpr std::array<float, 9> kRightMarks = {265, 278, 303, 316, 340, 353, 377, 391, 415};
// The points go round the outline from the left tip. The first left mark thus covers x 33 to 44
// and y 212 to 214.
constexpr std::array<draw::PointF, 6> kMark = {{{0, 0}, {1, -1}, {10, -1}, {11, 0}, {10, 1}, {1, 1}}};

void DrawScaleHalf(Face& face, bool left) {
  draw::GraphicsPath& path = face.radio.path;
  // The path belongs to the radio and is used again for each half, so without the reset the
  // figures of the previous call would be filled again.
  path.Reset();
  for (float x : left ? kLeftMarks : kRightMarks) {
    std::array<draw::PointF, kMark.size()> mark{};
    for (size_t i = 0; i < kMark.size(); ++i) mark[i] = {x + kMark[i].x, kMarkY + kMark[i].y};
    // Starting and closing a figure for each mark keeps AddLines from joining it to the one
    // before.
    path.StartFigure();
    path.AddLines(mark.data(), static_cast<int>(mark.size()));
    path.CloseFigure();
  }
  face.graphics.FillPath(face.radio.litBrush, path);
}

// Every segment that can light: faint as the unlit layer, lit during the
// self-test, which also shows 888.88 in the NAV fields.
void DrawAllSegments(Face& face, const draw::SolidBrush& brush, const draw::Pen& pen, bool withNavFields) {
  const FaceLayout& layout = face.layout;
  const framework::StringFormats& formats = face.radio.formats;
  DrawCellField(face, L"888.88", layout.fields.comActive, brush);
  DrawCellField(face, L"888.88", layout.fields.comStandby, brush);
  DrawCellField(face, L"88", layout.channel, brush);
  // The unlit layer leaves the NAV digits out. In the self-test they are drawn over whatever page
  // is shown.
  if (withNavFields) {
    DrawCellField(face, L"888.88", layout.fields.navActive, brush);
    DrawCellField(face, L"888.88", layout.fields.navStandby, brush);
  }
  DrawSegmentText(face, L".", kLonePoint, formats.trailing, brush);
  DrawSegmentText(face, L"#####", kScaleLeft, formats.leading, brush);
  DrawSegmentText(face, L"#####", kScaleRight, formats.leading, brush);
  DrawAnnunciators(face, brush, pen);
}

}  // namespace

// barX needs all 26 values, since missing ones would become 0 and put their bars at the left edge.
// The steps are 12 or 13, with a jump from 167 to 237 across the centre, where the arrows stand.
const FaceLayout kVcLayout{
    .fonts = navcom::kVcFonts,
    .fields = {.comActive = {0, 10},
               .comStandby = {265, 10},
               .navActive = {10, 138},
               .navStandby = {260, 138}},
    .channel = {325, 60},
    .t = {245, 10, 20, 20},
    .r = {245, 30, 20, 20},
    .ch = {292, 60, 40, 20},
    .pg = {292, 80, 40, 20},
    .obs = {{{220, 128, 20, 20}, {220, 146, 20, 20}, {220, 164, 20, 20}}},
    .to = {450, 134, 40, 20},
    .fr = {450, 154, 40, 20},
    .et = {450, 174, 40, 20},
    .angle = {{321, 138, 70, 60}, {347, 138, 120, 60}},
    .dashes = {{324, 138, 70, 60}, {350, 138, 120, 60}},
    .timerMinutes = {273, 138, 120, 60},
    .timerColon = {322, 138, 70, 60},
    .timerSeconds = {347, 138, 120, 60},
    .toArrow = {{{222, 200}, {230, 192}, {238, 200}}},
    .fromArrow = {{{222, 224}, {230, 232}, {238, 224}}},
    .localizerLeft = {{{218, 204}, {226, 212}, {218, 220}}},
    .localizerRight = {{{242, 204}, {234, 212}, {242, 220}}},
    .barY = 194,
    .barWidth = 60,
    .barHeight = 50,
    .barX = {17,  30,  43,  55,  67,  79,  92,  105, 118, 130, 142, 154, 167,
             237, 250, 262, 275, 288, 300, 312, 324, 337, 349, 362, 375, 387},
    .flag = {42, 194, 180, 50},
    .programFormat = L"%3.3f",
    .programDashes = true,
    .programBlink = 0.3,
    .colonBlinks = false,
    .needleInSelfTest = false,
    .drawScaleHalf = &DrawScaleHalf,
};

// The cast is unchecked, so the radio must be a ZC310A. Nothing that belongs to the 2D class is
// used here.
void DrawVC(framework::ZX& radio, draw::Graphics& graphics) {
  auto& self = static_cast<ZC310A&>(radio);
  Face face{graphics, self, kVcLayout};
  const RadioState& state = self.face.radio;
  radiokit::DrawTextureGround(graphics, self.blackBrush);
  // This comes before the power check, so a radio that is off still shows its faint segments.
  DrawAllSegments(face, self.unlitBrush, self.unlitPen, false);
  // The COM volume knob is the radio's only power switch.
  if (!navcom::IsRadioOn(state.radioPowered, self.face.controls.comVolume)) return;
  DrawComContent(face);
  graphics.FillRectangle(self.litBrush, kComBar);
  DrawNavContent(face);
  // The self-test goes on last, over the normal content. DrawCdiPage has by then left out the bar
  // and "FLAG", because needleInSelfTest is false for this face.
  if (state.selfTestActive) DrawAllSegments(face, self.litBrush, self.litPen, true);
}

}  // namespace zc310a
