// Both faces on the recording painter: the 2D face's images in their pressed
// and released places, its lamps only while active, the pointers turned
// with the knobs; the virtual-cockpit face black.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/recording/recording_graphics.h"
#include "tests/radios/audio_panel/panel_fixture.h"

namespace za50::test {
namespace {

using draw::OpKind;
using draw::RecordedOp;

class DisplayTest : public PanelTest {
 protected:
  DisplayTest() {
    panel.surfaceWidth = 480;
    panel.surfaceHeight = 340;
    panel.face.panel.powered = true;
    panel.face.panel.panelOn = true;
  }
  std::vector<RecordedOp> Drawn2D() {
    draw::RecordingGraphics graphics;
    Draw2D(panel, graphics);
    return graphics.Ops();
  }
  // The image drawn with this resource id, in order.
  static std::vector<RecordedOp> Images(const std::vector<RecordedOp>& ops, int id) {
    std::vector<RecordedOp> found;
    for (const RecordedOp& op : ops)
      if (op.kind == OpKind::DrawImage && op.imageTag == id) found.push_back(op);
    return found;
  }
  // The lamps: filled paths, by the left edge and the top of their bounds.
  static std::vector<draw::PointF> Lamps(const std::vector<RecordedOp>& ops) {
    std::vector<draw::PointF> lamps;
    for (const RecordedOp& op : ops) {
      if (op.kind != OpKind::FillPath) continue;
      EXPECT_EQ(op.color, 0xFF00FF00u);
      float x = 1e9f, y = 1e9f;
      for (const auto& figure : op.figures)
        for (const draw::PointF& p : figure.points) x = std::fmin(x, p.x), y = std::fmin(y, p.y);
      lamps.push_back({std::round(x * 100) / 100, std::round(y * 100) / 100});
    }
    return lamps;
  }

  ZA50 vc{*state};
  ZA502D panel{*state};
};

TEST_F(DisplayTest, ThePanelOffShowsFaceKnobsPointersAndPressedButtonsButNoLamp) {
  panel.face.panel.panelOn = false;
  panel.face.panel.selected[kNav1] = true;
  panel.face.controls.buttons[kNav1].pressed = true;
  panel.face.controls.knobPushed = true;
  const std::vector<RecordedOp> ops = Drawn2D();
  EXPECT_EQ(ops[0].kind, OpKind::Clear);
  EXPECT_EQ(ops[0].color, 0x00000000u);
  EXPECT_TRUE(Lamps(ops).empty());
  ASSERT_EQ(Images(ops, 255).size(), 1u);
  EXPECT_EQ(Images(ops, 255)[0].rect.width, 512.0f);
  EXPECT_EQ(Images(ops, 258)[0].rect.x, 36.0f);   // the inner knob pushed
  EXPECT_EQ(Images(ops, 266)[0].rect.x, 283.5f);  // NAV1 pressed: x + 1
  EXPECT_EQ(Images(ops, 266)[0].rect.width, 36.0f);
  EXPECT_EQ(Images(ops, 267)[0].rect.x, 282.5f);  // TEL released
  EXPECT_EQ(Images(ops, 267)[0].rect.y, 55.0f);
  for (int id = 255; id <= 273; ++id) EXPECT_EQ(Images(ops, id).size(), 1u) << id;
}

TEST_F(DisplayTest, ActiveTheLampsLightForTheSelectionsSensitivityAndIntercomMode) {
  panel.face.panel.selected[kCom1Rcv] = true;
  panel.face.panel.selected[kSpr] = true;
  panel.face.panel.markerSensitivity = 2;
  panel.face.panel.intercomMode = 1;
  const std::vector<draw::PointF> lamps = Lamps(Drawn2D());
  ASSERT_EQ(lamps.size(), 4u);
  EXPECT_FLOAT_EQ(lamps[0].x, 110.5f);
  EXPECT_FLOAT_EQ(lamps[0].y, 41.5f);  // T/M
  EXPECT_FLOAT_EQ(lamps[1].y, 67.0f);  // ALL
  EXPECT_FLOAT_EQ(lamps[2].x, 183.0f);
  EXPECT_FLOAT_EQ(lamps[2].y, 26.5f);
  EXPECT_FLOAT_EQ(lamps[3].x, 452.5f);
  EXPECT_FLOAT_EQ(lamps[3].y, 64.0f);
}

TEST_F(DisplayTest, ThePointersTurnWithTheKnobsAboutTheKnobCentre) {
  panel.face.controls.outerKnob = 50;
  panel.face.controls.innerKnob = 10;
  const std::vector<RecordedOp> ops = Drawn2D();
  const std::vector<RecordedOp> outer = Images(ops, 257);
  const std::vector<RecordedOp> inner = Images(ops, 259);
  ASSERT_EQ(outer.size(), 1u);
  ASSERT_EQ(inner.size(), 1u);
  EXPECT_EQ(outer[0].rect.y, 20.0f);
  EXPECT_EQ(inner[0].rect.height, 9.0f);
  // Scale, then the knob centre, then 180 degrees: the pointer's origin lands
  // at the centre in surface pixels.
  const float sx = 480 * 0.00195f, sy = 340 * 0.00943f;
  EXPECT_NEAR(outer[0].transform.dx, 55 * sx, 0.01);
  EXPECT_NEAR(outer[0].transform.dy, 63 * sy, 0.01);
  EXPECT_NEAR(outer[0].transform.m11, -sx, 0.001);  // cos 180
  EXPECT_NEAR(inner[0].transform.m11, std::cos(60 * M_PI / 180) * sx, 0.001);
}

TEST_F(DisplayTest, TheVirtualCockpitFaceIsBlack) {
  draw::RecordingGraphics graphics;
  DrawVC(vc, graphics);
  const std::vector<RecordedOp>& ops = graphics.Ops();
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].kind, OpKind::Clear);
  EXPECT_EQ(ops[1].kind, OpKind::FillRectangle);
  EXPECT_EQ(ops[1].color, 0xFF000000u);
  EXPECT_EQ(ops[1].rect.width, 512.0f);
  EXPECT_EQ(ops[1].rect.height, 256.0f);
}

}  // namespace
}  // namespace za50::test
