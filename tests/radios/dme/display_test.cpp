// Both faces on the recording painter: what is drawn where, in which colour
// and alignment, for each mode, without a station and at the fields' limits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fonts/font_setup.h"
#include "platform/recording/recording_graphics.h"
#include "tests/radios/dme/radio_fixture.h"

namespace zd70a::test {
namespace {

using draw::OpKind;
using draw::RecordedOp;
using draw::StringAlignment;

// Strings and LitAt tell the lit figures from the unlit segments by exact colour. The top byte is
// the alpha: the lit colour is opaque, the unlit one has 0x28, or 40 of 255.
constexpr draw::Argb kLit = 0xFFFF1E00;
constexpr draw::Argb kUnlit = 0x28965050;

// Keeps the drawing order, which the joined texts compared below depend on.
std::vector<RecordedOp> Strings(const std::vector<RecordedOp>& ops, draw::Argb colour) {
  std::vector<RecordedOp> strings;
  for (const RecordedOp& op : ops) {
    if (op.kind == OpKind::DrawString && op.color == colour) strings.push_back(op);
  }
  return strings;
}

// The lit string whose layout rectangle starts at x, y; null when none.
const RecordedOp* LitAt(const std::vector<RecordedOp>& ops, float x, float y) {
  // Exact float comparison works because the positions asked for are whole numbers. The first
  // match wins, and the pointer refers into ops, so it must not outlive that vector.
  for (const RecordedOp& op : ops) {
    if (op.kind == OpKind::DrawString && op.color == kLit && op.rect.x == x && op.rect.y == y) return &op;
  }
  return nullptr;
}
std::string LitTextAt(const std::vector<RecordedOp>& ops, float x, float y) {
  const RecordedOp* op = LitAt(ops, x, y);
  return op != nullptr ? op->text : "";
}

// Draws from face snapshots filled by hand: a test changes them through SetBoth or directly, draws
// a face into a recorder and inspects the recorded operations. No test here steps the radio in
// between, so derived values have to be set as well.
class DmeDisplayTest : public RadioTest {
 protected:
  // Runs once, before the first test's fixture is built, so the fonts are chosen before a face is
  // drawn.
  static void SetUpTestSuite() { ASSERT_EQ(fontsetup::UseBundledFonts(), ""); }

  DmeDisplayTest() {
    panel.surfaceWidth = 480;
    panel.surfaceHeight = 340;
    panel.LoadFaceImages();  // as post-install does
    // Switched on in RMT, a station 24.6 nm ahead at 118 kt.
    FaceState on{};
    on.radio.powered = true;
    on.controls.switchOn = true;
    on.nav.activeFrequency = 113.9f;
    on.nav.hasNav = true;
    on.nav.hasDme = true;
    on.nav.dme = 24.6f;
    on.nav.dmeSpeed = 118.0f;
    // Given, not worked out from the fields above: 24.6 nm at 118 kt would be about 12.5 minutes.
    // The tests expect 12.6 to be drawn as 13.
    on.radio.timeToStation = 12.6f;
    vc.face = on;
    panel.face = on;
  }
  // Calls the change twice, once per face, so it must assign values and not toggle them. Fields it
  // leaves alone keep what earlier calls set, so a test that needs RMT again has to put the mode
  // back to 0.
  template <class Change>
  void SetBoth(Change change) {
    change(vc.face);
    change(panel.face);
  }
  std::vector<RecordedOp> DrawnVc() {
    // A new recorder for each drawing keeps earlier operations out of the indexes and joined
    // texts.
    draw::RecordingGraphics graphics;
    DrawVC(vc, graphics);
    return graphics.Ops();
  }
  std::vector<RecordedOp> Drawn2D() {
    draw::RecordingGraphics graphics;
    Draw2D(panel, graphics);
    return graphics.Ops();
  }

  // Members are built after the base fixture and destroyed before it, so the faces do not outlive
  // the base part of the test.
  ZD70A vc{*state};
  ZD70A2D panel{*state};
};

TEST_F(DmeDisplayTest, WithoutPowerOrSwitchedOffOnlyTheUnlitLayerIsDrawn) {
  for (int which = 0; which < 2; ++which) {
    // Pass 0 has the switch on without power, pass 1 has power with the switch off, so either
    // condition alone must darken the face.
    SetBoth([&](FaceState& f) {
      f.radio.powered = which == 1;
      f.controls.switchOn = which == 0;
    });
    for (const std::vector<RecordedOp>& ops : {DrawnVc(), Drawn2D()}) {
      EXPECT_TRUE(Strings(ops, kLit).empty());
      EXPECT_EQ(draw::JoinedText(Strings(ops, kUnlit)), "88.8888.88NMRMTKTMHZMIN");
    }
  }
  // The faces still hold pass 1 here: powered but switched off. The order matters: first a clear
  // to transparent, then an opaque black fill, then the segments.
  const std::vector<RecordedOp> vcOps = DrawnVc();
  EXPECT_EQ(vcOps[0].kind, OpKind::Clear);
  EXPECT_EQ(vcOps[0].color, 0x00000000u);
  EXPECT_EQ(vcOps[1].kind, OpKind::FillRectangle);
  EXPECT_EQ(vcOps[1].color, 0xFF000000u);
  const RecordedOp* unlit = draw::FindText(vcOps, "888.88");
  ASSERT_NE(unlit, nullptr);
  // The same x and alignment as the lit frequency in mode 1, so the lit digits fall on their unlit
  // segments.
  EXPECT_EQ(unlit->rect.x, 254);
  EXPECT_EQ(unlit->alignment, StringAlignment::Near);
  EXPECT_EQ(unlit->fontSize, 58);
}

TEST_F(DmeDisplayTest, EachModeShowsItsFiguresAndLegendsOnBothFaces) {
  struct Case {
    float mode;
    const char* vcLit;
    const char* panelLit;
  };
  // The joined text is distance, then speed and time or the frequency, then the legends. Mode 0
  // reads 24.6, 118, 13, NM, RMT, KT, MIN; mode 2 drops RMT, and mode 1 has 113.90 with MHZ
  // instead of speed and time.
  for (const Case c :
       {Case{0, "24.611813NMRMTKTMIN", "24.611813NMRMTKTMIN"}, Case{1, "24.6113.90NMMHZ", "24.6113.90NMMHZ"},
        Case{2, "24.611813NMKTMIN", "24.611813NMKTMIN"}}) {
    SetBoth([&](FaceState& f) { f.controls.mode = c.mode; });
    EXPECT_EQ(draw::JoinedText(Strings(DrawnVc(), kLit)), c.vcLit) << c.mode;
    EXPECT_EQ(draw::JoinedText(Strings(Drawn2D(), kLit)), c.panelLit) << c.mode;
  }
  SetBoth([](FaceState& f) { f.controls.mode = 0; });
  const std::vector<RecordedOp> ops = DrawnVc();
  EXPECT_EQ(LitAt(ops, 67, 25)->alignment, StringAlignment::Center);  // the distance, wide
  EXPECT_EQ(LitTextAt(ops, 206, 25), "118");
  EXPECT_EQ(LitAt(ops, 206, 25)->alignment, StringAlignment::Far);
  EXPECT_EQ(LitTextAt(ops, 279, 25), "13");
  EXPECT_EQ(LitAt(ops, 84, 72)->fontSize, 19);
  const std::vector<RecordedOp> panelOps = Drawn2D();
  EXPECT_EQ(LitTextAt(panelOps, 69, 18), "118");
  EXPECT_EQ(LitAt(panelOps, 42, 43)->alignment, StringAlignment::Center);  // the 2D legends are centred
  SetBoth([](FaceState& f) { f.controls.mode = 1; });
  EXPECT_EQ(LitAt(DrawnVc(), 254, 25)->alignment, StringAlignment::Near);
  EXPECT_EQ(LitTextAt(Drawn2D(), 125, 18), "113.90");
}

TEST_F(DmeDisplayTest, WithoutADmeSignalEveryModeShowsDashesNotADistanceOfZero) {
  struct Case {
    bool hasNav;
    bool hasDme;
    bool figures;
  };
  // A VOR without DME reads 0 nm: dashes, not 0.0. A DME alone gives figures.
  for (const Case c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, true}}) {
    // The middle case has hasNav without hasDme and the last the reverse, which shows that the
    // figures follow hasDme alone.
    SetBoth([&](FaceState& f) {
      f.nav.hasNav = c.hasNav;
      f.nav.hasDme = c.hasDme;
      f.nav.dme = c.hasDme ? 24.6f : 0.0f;
    });
    for (float mode : {0.0f, 2.0f}) {
      SetBoth([&](FaceState& f) { f.controls.mode = mode; });
      const std::vector<RecordedOp> vcOps = DrawnVc();
      const std::vector<RecordedOp> panelOps = Drawn2D();
      // Dashes and figures start at different x positions, so each case checks that one place is
      // lit and the other is not.
      EXPECT_EQ(LitTextAt(vcOps, 95, 25), c.figures ? "" : "---") << mode << c.hasNav << c.hasDme;
      EXPECT_EQ(LitTextAt(vcOps, 257, 25), c.figures ? "" : "-----");
      EXPECT_EQ(LitTextAt(vcOps, 67, 25), c.figures ? "24.6" : "");
      EXPECT_EQ(LitTextAt(panelOps, 46, 18), c.figures ? "" : "---");
      EXPECT_EQ(LitTextAt(panelOps, 126, 18), c.figures ? "" : "-----");
    }
    SetBoth([](FaceState& f) { f.controls.mode = 1; });
    const std::vector<RecordedOp> ops = DrawnVc();
    EXPECT_EQ(LitTextAt(ops, 95, 25), c.figures ? "" : "---");
    EXPECT_EQ(LitTextAt(ops, 254, 25), "113.90");  // the frequency always
  }
}

TEST_F(DmeDisplayTest, TheDistanceMovesToItsWideFieldFromNinePointNineNine) {
  struct Case {
    float distance;
    float x;
    const char* text;
  };
  // 9.99 as a single-precision value is 9.9899998, below the double 9.99.
  for (const Case c : {Case{9.98f, 87, "10.0"}, Case{9.99f, 87, "10.0"}, Case{5.0f, 87, "5.0"},
                       Case{10.0f, 67, "10.0"}, Case{999.9f, 67, "999.9"}}) {
    // The field is chosen from the unrounded distance: 9.98 rounds to 10.0 yet stays in the narrow
    // field at 87, while a true 10.0 goes to the wide one at 67. The 2D face does the same at 36
    // and 26.
    SetBoth([&](FaceState& f) { f.nav.dme = c.distance; });
    EXPECT_EQ(LitTextAt(DrawnVc(), c.x, 25), c.text) << c.distance;
    EXPECT_EQ(LitTextAt(Drawn2D(), c.x == 87 ? 36 : 26, 18), c.text) << c.distance;
  }
}

TEST_F(DmeDisplayTest, AValueThatDoesNotFitItsFieldShowsDashesNotACutNumber) {
  struct Case {
    float distance;
    float speed;
    float minutes;
    const char* distanceText;
    const char* speedText;
    const char* timeText;
  };
  // The time has two cells: its field ends two cells right of the speed's.
  for (const Case c :
       {Case{250, 10, 1500, "250.0", " 10", "--"}, Case{1000, 9999, 99.4f, "-----", "9999", "99"},
        Case{12, 10000, 99.6f, "12.0", "----", "--"}, Case{12, 120, NAN, "12.0", "120", "--"},
        Case{NAN, 120, 6, "----", "120", " 6"}, Case{10, 2, 300, "10.0", "  2", "--"}}) {
    // Rounding comes before the fit check: 99.4 minutes shows 99, but 99.6 becomes 100, too long
    // for two cells. Likewise a speed of 9999 fits its four cells and 10000 gives four dashes.
    SetBoth([&](FaceState& f) {
      f.nav.dme = c.distance;
      f.nav.dmeSpeed = c.speed;
      f.radio.timeToStation = c.minutes;
    });
    const std::vector<RecordedOp> ops = DrawnVc();
    // NaN needs its own test because comparing it with 9.99 is false; its dashes appear in the
    // narrow field.
    const float distanceX = std::isnan(c.distance) || c.distance < 9.99f ? 87 : 67;
    EXPECT_EQ(LitTextAt(ops, distanceX, 25), c.distanceText) << c.distance;
    EXPECT_EQ(LitTextAt(ops, 206, 25), c.speedText) << c.speed;
    EXPECT_EQ(LitTextAt(ops, 279, 25), c.timeText) << c.minutes;
  }
}

TEST_F(DmeDisplayTest, The2DFaceDrawsTheLeversFirstThenTheFaceAndKnobsScaledFromItsDesignSize) {
  const std::vector<RecordedOp> ops = Drawn2D();
  const std::vector<RecordedOp> scales = draw::OpsOfKind(ops, OpKind::ScaleTransform);
  ASSERT_FALSE(scales.empty());
  // Width and height scale separately: 480/512 is 0.9375 across, 340/105 about 3.24 down. The
  // image places below are in the unscaled 512 by 105 design size.
  EXPECT_FLOAT_EQ(scales[0].args[0], 480.0f / 512.0f);
  EXPECT_FLOAT_EQ(scales[0].args[1], 340.0f / 105.0f);
  std::vector<RecordedOp> images = draw::OpsOfKind(ops, OpKind::DrawImage);
  if (images.empty()) GTEST_SKIP() << "built without the face images";
  ASSERT_EQ(images.size(), 5u);
  struct Place {
    int tag;
    draw::RectF rect;
  };
  // In drawing order: the face image comes after the levers and so covers them where it is opaque,
  // and the knobs go on top of it.
  const Place expected[] = {{243, {288, 28, 100, 18}},  // the mode lever at RMT
                            {243, {308, 63, 100, 18}},  // the on/off lever at on
                            {240, {0, 0, 512, 105}},
                            {241, {425, 18, 65, 65}},
                            {242, {435, 28, 45, 45}}};
  for (size_t i = 0; i < images.size(); ++i) {
    EXPECT_EQ(images[i].imageTag, expected[i].tag) << i;
    EXPECT_EQ(images[i].rect.x, expected[i].rect.x) << i;
    EXPECT_EQ(images[i].rect.y, expected[i].rect.y) << i;
    EXPECT_EQ(images[i].rect.width, expected[i].rect.width) << i;
  }
  // The unlit layer goes over the face image.
  size_t faceAt = 0, firstText = 0;
  // Walking backwards leaves the lowest matching index in each variable. The test before the
  // decrement lets the unsigned index reach 0 without wrapping inside the loop.
  for (size_t i = ops.size(); i-- > 0;) {
    if (ops[i].kind == OpKind::DrawImage && ops[i].imageTag == 240) faceAt = i;
    if (ops[i].kind == OpKind::DrawString) firstText = i;
  }
  EXPECT_LT(faceAt, firstText);
  // Only the 2D snapshot changes, as only that face is drawn again.
  panel.face.controls.mode = 2;
  panel.face.controls.switchOn = false;
  panel.face.controls.knobPulled = true;
  images = draw::OpsOfKind(Drawn2D(), OpKind::DrawImage);
  EXPECT_EQ(images[0].rect.x, 318);
  EXPECT_EQ(images[1].rect.x, 290);
  // The pulled knob grows about its centre: 435 + 45/2 and 432 + 51/2 are both 457.5.
  EXPECT_EQ(images[4].rect.x, 432);
  EXPECT_EQ(images[4].rect.width, 51);
}

}  // namespace
}  // namespace zd70a::test
