// Both faces on the recording painter: what is drawn where, in which colour,
// font and alignment, for the states a pilot sees.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fonts/font_setup.h"
#include "platform/recording/recording_graphics.h"
#include "tests/radios/navcom/radio_fixture.h"

namespace zc310::test {
namespace {

using draw::OpKind;
using draw::RecordedOp;
using draw::StringAlignment;

using navcomtest::kLit;
using navcomtest::kUnlit;
using navcomtest::LitAt;
using navcomtest::Strings;

// Draws both faces from hand-made face states and inspects the recorded operations, without
// running simulator frames. The constructor gives each radio its own copy of a lit, tuned face,
// and the tests then edit those copies and draw again. Most checks filter the text by its lit or
// unlit colour and then find a string by the corner of its rectangle, while the image checks go by
// drawing order. The 480 by 340 surface set here enters the scale expected of the 2D face.
class DisplayTest : public RadioTest {
 protected:
  // Done once, before the first test draws, because the tests look for font families by name.
  static void SetUpTestSuite() { ASSERT_EQ(fontsetup::UseBundledFonts(), ""); }

  DisplayTest() {
    panel.surfaceWidth = 480;
    panel.surfaceHeight = 340;
    // A radio that is on, tuned, receiving a station.
    FaceState on = navcomtest::TunedFace<FaceState>();
    // The radial tests override these two; the other tests keep them as a station being received.
    on.nav.hasNav = true;
    on.nav.radial = 47.6f;
    vc.face = on;
    panel.face = on;
  }
  // The parameter is a plain function pointer, so only lambdas without captures fit. Each edit
  // changes the fields it names and leaves the rest of the face as it was.
  void SetBoth(void (*change)(FaceState&)) {
    change(vc.face);
    change(panel.face);
  }
  // Each face drawn through the frame's step, which picks it by variant.
  std::vector<RecordedOp> Drawn(ZC310& radio) {
    draw::RecordingGraphics graphics;
    kRadioSteps.drawVC(radio, graphics);
    return graphics.Ops();
  }
  std::vector<RecordedOp> DrawnVc() { return Drawn(vc); }
  std::vector<RecordedOp> Drawn2D() { return Drawn(panel); }

  // Both radios are built on the state prepared by the base fixture, which is constructed before
  // these members.
  ZC310 vc{*state};
  ZC3102D panel{*state};
};

TEST_F(DisplayTest, OffBothFacesShowOnlyTheUnlitFieldsAndAnnunciators) {
  // Two ways of being off: the first pass has no power, and the second restores the power but
  // turns the COM volume down to 10, so that the volume alone must darken the face.
  for (float comVolume : {50.0f, 10.0f}) {
    SetBoth([](FaceState& f) { f.radio.radioPowered = false; });
    if (comVolume == 10.0f)
      SetBoth([](FaceState& f) { f.radio.radioPowered = true, f.controls.comVolume = 10; });
    for (const std::vector<RecordedOp>& ops : {DrawnVc(), Drawn2D()}) {
      EXPECT_TRUE(Strings(ops, kLit).empty());
      EXPECT_EQ(draw::JoinedText(Strings(ops, kUnlit)), "888.88888.88888.88888.88TR");
    }
  }
  // Drawn in the state the loop left behind, powered with the COM volume at 10: even then the face
  // is cleared and filled with opaque black first.
  const std::vector<RecordedOp> vcOps = DrawnVc();
  EXPECT_EQ(vcOps[0].kind, OpKind::Clear);
  EXPECT_EQ(vcOps[1].kind, OpKind::FillRectangle);
  EXPECT_EQ(vcOps[1].color, 0xFF000000u);
}

TEST_F(DisplayTest, OnTheFourFrequenciesAndRInTheirCells) {
  struct Field {
    float x, y;
    const char* text;
  };
  const std::vector<RecordedOp> vcOps = Strings(DrawnVc(), kLit);
  EXPECT_EQ(draw::JoinedText(vcOps), "R118.97121.50110.35113.90");
  // Per character: three cells, the point between the third and the fourth.
  for (const Field& f :
       {Field{30, 10, "1"}, Field{30 + 2 * 37, 10, "8"}, Field{30 + 91, 10, "."}, Field{30 + 3 * 37, 10, "9"},
        Field{285, 10, "1"}, Field{30, 138, "1"}, Field{280 + 4 * 37, 138, "0"}}) {
    const RecordedOp* op = LitAt(vcOps, f.x, f.y);
    ASSERT_NE(op, nullptr) << f.x << "," << f.y;
    EXPECT_EQ(op->text, f.text);
    EXPECT_EQ(op->fontFamily, "LCD714QV155");
    EXPECT_EQ(op->fontSize, 58);
  }
  const RecordedOp* r = LitAt(vcOps, 260, 30);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->text, "R");
  EXPECT_EQ(r->fontFamily, "Arial");
  EXPECT_EQ(r->alignment, StringAlignment::Center);

  const std::vector<RecordedOp> panelOps = Strings(Drawn2D(), kLit);
  EXPECT_EQ(draw::JoinedText(panelOps), "R118.97121.50110.35113.90");
  // The 2D face puts all four frequencies in one row at y 25, with cells 18 apart and the point 44
  // from the start of its field.
  for (const Field& f : {Field{15, 25, "1"}, Field{15 + 44, 25, "."}, Field{140, 25, "1"},
                         Field{275, 25, "1"}, Field{395 + 18, 25, "1"}, Field{120, 35, "R"}}) {
    const RecordedOp* op = LitAt(panelOps, f.x, f.y);
    ASSERT_NE(op, nullptr) << f.x << "," << f.y;
    EXPECT_EQ(op->text, f.text);
  }
  EXPECT_EQ(LitAt(panelOps, 15, 25)->fontSize, 28);
}

TEST_F(DisplayTest, TheDisplayTestShowsEightsEverywhereAndT) {
  // R is already lit in the fixture's face, so the new text is the eights and the T.
  SetBoth([](FaceState& f) { f.radio.testLit = true; });
  for (const std::vector<RecordedOp>& ops : {DrawnVc(), Drawn2D()})
    EXPECT_EQ(draw::JoinedText(Strings(ops, kLit)), "R888.88888.88888.88888.88T");
}

struct RadialCase {
  float radial;
  bool hasNav;
  // The hundreds and the rest are separate strings. 199.5 rounds to 200 and gives "2" and "00";
  // splitting first would have left a 1 in the hundreds. The rest keeps two digits, so 5 gives
  // "05", and without a station both parts are dashes.
  const char* hundreds;
  const char* rest;
};

class RadialDisplayTest : public DisplayTest, public ::testing::WithParamInterface<RadialCase> {};

TEST_P(RadialDisplayTest, InRadialModeTheNavStandbyFieldShowsTheRadialFarAligned) {
  const RadialCase& c = GetParam();
  for (ZC310* radio : {static_cast<ZC310*>(&vc), static_cast<ZC310*>(&panel)}) {
    radio->face.controls.radialMode = true;
    radio->face.nav.radial = c.radial;
    radio->face.nav.hasNav = c.hasNav;
  }
  const std::vector<RecordedOp> vcOps = Strings(DrawnVc(), kLit);
  // LitAt is given the left corner of the rectangle, not of the glyphs: with far alignment the
  // text sits at the right end, for the rest at 277 + 210 = 487.
  const RecordedOp* hundreds = LitAt(vcOps, 203, 138);
  const RecordedOp* rest = LitAt(vcOps, 277, 138);
  ASSERT_TRUE(hundreds != nullptr && rest != nullptr);
  EXPECT_EQ(hundreds->text, c.hundreds);
  EXPECT_EQ(rest->text, c.rest);
  EXPECT_EQ(hundreds->alignment, StringAlignment::Far);
  EXPECT_EQ(rest->rect.width, 210);
  // Joins all lit text in the area of the standby field, so a digit left over from 113.90 would
  // lengthen the string.
  EXPECT_EQ(draw::JoinedText(vcOps, {280, 138, 232, 60}), std::string(c.hundreds) + c.rest);  // no standby

  const std::vector<RecordedOp> panelOps = Strings(Drawn2D(), kLit);
  ASSERT_NE(LitAt(panelOps, 358, 25), nullptr);
  EXPECT_EQ(LitAt(panelOps, 358, 25)->text, c.hundreds);
  EXPECT_EQ(LitAt(panelOps, 394, 25)->text, c.rest);
}

// Rounded to whole degrees before the split: 359.6 shows 360.
INSTANTIATE_TEST_SUITE_P(Radials, RadialDisplayTest,
                         ::testing::Values(RadialCase{47.6f, true, "0", "48"},
                                           RadialCase{359.6f, true, "3", "60"},
                                           RadialCase{199.5f, true, "2", "00"},
                                           RadialCase{5.0f, true, "0", "05"},
                                           RadialCase{47.6f, false, "-", "--"}));

TEST_F(DisplayTest, The2DFaceIsScaledToItsSurfaceAndDrawsItsImagesByState) {
  std::vector<RecordedOp> ops = Drawn2D();
  const std::vector<RecordedOp> scales = draw::OpsOfKind(ops, OpKind::ScaleTransform);
  ASSERT_FALSE(scales.empty());
  // The factors are 0.936 and 2.023. The panel image, 168 units high, thus covers 168 * 2.023,
  // about 340 pixels, which is the full surface height.
  EXPECT_FLOAT_EQ(scales[0].args[0], 480 * 0.00195f);
  EXPECT_FLOAT_EQ(scales[0].args[1], 340 * 0.00595f);
  std::vector<RecordedOp> images = draw::OpsOfKind(ops, OpKind::DrawImage);
  if (images.empty()) GTEST_SKIP() << "built without the face images";
  // Panel, two outer knobs, six two-state controls, two caps, two pointers.
  ASSERT_EQ(images.size(), 13u);
  // Images are identified by their place in the drawing order: 0 is the panel, 1 and 2 the outer
  // knobs, 3 to 8 the two-state controls, 9 and 10 the caps, 11 and 12 the pointers. A change of
  // order shifts the indices used below.
  EXPECT_EQ(images[0].imageTag, 230);
  EXPECT_EQ(images[0].rect.height, 168);
  EXPECT_EQ(images[1].rect.x, 161);
  EXPECT_EQ(images[3].imageTag, 235);
  EXPECT_EQ(images[3].rect.width, 26);
  EXPECT_EQ(images[7].imageTag, 237);
  EXPECT_EQ(images[7].rect.width, 42.5f);

  panel.face.controls.testPulled = true;
  panel.face.controls.comXferDown = true;
  panel.face.controls.radialMode = true;
  // The angle runs from 0 to 100 for a full turn, so 25 is 25 * 3.6 = 90 degrees.
  panel.face.controls.navInnerAngle = 25;
  images = draw::OpsOfKind(Drawn2D(), OpKind::DrawImage);
  // Pulling or pressing a control swaps or moves its image and adds none, so the indices still
  // hold.
  ASSERT_EQ(images.size(), 13u);
  EXPECT_EQ(images[3].rect.width, 29);    // the COM volume knob pulled
  EXPECT_EQ(images[5].rect.x, 92.5f);     // the COM transfer pressed
  EXPECT_EQ(images[8].rect.x, 424);       // the NAV inner knob pulled
  const RecordedOp& navCap = images[10];  // turned 90 degrees about 447, 119, pulled
  EXPECT_EQ(navCap.imageTag, 233);
  EXPECT_EQ(navCap.rect.width, 24);
  const float sx = 480 * 0.00195f, sy = 340 * 0.00595f;
  const draw::PointF origin = navCap.transform.Map({0, 0});
  // A point 10 units along the cap's own x axis. After the quarter turn it lies straight below the
  // centre, at 447, 129 in face units, so it must be scaled by sy: 129 * 2.023 is about 261.
  // Scaling before turning would stretch the offset by sx instead.
  const draw::PointF right = navCap.transform.Map({10, 0});
  EXPECT_NEAR(origin.x, 447 * sx, 1e-3);
  EXPECT_NEAR(origin.y, 119 * sy, 1e-3);
  EXPECT_NEAR(right.x, 447 * sx, 1e-3);
  EXPECT_NEAR(right.y, (119 + 10) * sy, 1e-3);
  EXPECT_EQ(images[12].imageTag, 236);  // the NAV pointer
}

}  // namespace
}  // namespace zc310::test
