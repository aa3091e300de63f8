// Both faces on the recording painter: what is drawn where, in which colour,
// font and alignment, for the states a pilot sees.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "fonts/font_setup.h"
#include "platform/recording/recording_graphics.h"
#include "tests/radios/navcom_cdi/radio_fixture.h"

namespace zc310a::test {
namespace {

using draw::OpKind;
using draw::RecordedOp;
using draw::StringAlignment;

// Lines are drawn in their own lit colour, separate from the kLit of the text, so a check that
// nothing is lit has to rule out both.
constexpr draw::Argb kLitPen = 0xFFFF2800;
constexpr draw::Argb kUnlitPen = 0x32FF5050;
using navcomtest::kLit;
using navcomtest::kUnlit;
using navcomtest::LitAt;
using navcomtest::Strings;

// The first lit string with this text.
std::optional<RecordedOp> FindLit(const std::vector<RecordedOp>& ops, std::string_view text) {
  // The match is returned as a copy, so the result stays valid after the frame it came from is
  // gone, unlike the pointer LitAt gives into the list.
  for (const RecordedOp& op : ops) {
    if (op.kind == OpKind::DrawString && op.color == kLit && op.text == text) return op;
  }
  return std::nullopt;
}

// The text of the lit op at x, y. A dark cell gives empty text, so tests can concatenate
// neighbouring cells and compare the sum; returning a copy makes it usable on a temporary frame.
std::string LitTextAt(const std::vector<RecordedOp>& ops, float x, float y) {
  const RecordedOp* op = LitAt(ops, x, y);
  return op != nullptr ? op->text : "";
}

class DisplayTest : public RadioTest {
 protected:
  // gtest calls this once per suite, so the parameterised classes derived from this one run it
  // again for theirs. Any text it returns appears in the failure message.
  static void SetUpTestSuite() { ASSERT_EQ(fontsetup::UseBundledFonts(), ""); }

  DisplayTest() {
    // Deliberately unlike the 2D face's 512 x 165 units: x scales by about 0.94 and y by about
    // 2.06, so swapped or forgotten factors show up in the results.
    panel.surfaceWidth = 480;
    panel.surfaceHeight = 340;
    // A radio that is on, past its self-test, on page 0.
    FaceState on = navcomtest::TunedFace<FaceState>();
    on.radio.comTuned = 121.5f;
    // Late enough in the blink for both faces to show their blinking text; a test about blinking
    // sets its own phase.
    on.radio.blinkPhase = 0.7;
    // Each face holds its own copy, so a test can change one and leave the other as it was.
    vc.face = on;
    panel.face = on;
  }
  // The parameter is a plain function pointer, so the lambdas passed in cannot capture. Values
  // from a loop or a test parameter are therefore assigned to both faces directly.
  void SetBoth(void (*change)(FaceState&)) {
    change(vc.face);
    change(panel.face);
  }
  // A new recorder for each call keeps the list to one frame, with its ops in drawing order, so
  // tests may index into it.
  std::vector<RecordedOp> DrawnVc() {
    draw::RecordingGraphics graphics;
    DrawVC(vc, graphics);
    return graphics.Ops();
  }
  std::vector<RecordedOp> Drawn2D() {
    draw::RecordingGraphics graphics;
    Draw2D(panel, graphics);
    return graphics.Ops();
  }

  ZC310A vc{*state};
  ZC310A2D panel{*state};
};

TEST_F(DisplayTest, WithTheMasterOffBothFacesShowOnlyTheUnlitLayer) {
  // Two ways to be dark: no power, and power with the COM volume at 10.
  for (float comVolume : {50.0f, 10.0f}) {
    SetBoth([](FaceState& f) { f.radio.radioPowered = false; });
    // Power comes back on in this pass, so the low volume alone has to keep the display dark.
    if (comVolume == 10.0f)
      SetBoth([](FaceState& f) { f.radio.radioPowered = true, f.controls.comVolume = 10; });
    for (const std::vector<RecordedOp>& ops : {DrawnVc(), Drawn2D()}) {
      for (const RecordedOp& op : ops) {
        EXPECT_NE(op.color, kLit) << op.text;
        EXPECT_NE(op.color, kLitPen) << op.text;
      }
      EXPECT_FALSE(Strings(ops, kUnlit).empty());
      EXPECT_EQ(draw::OpsOfKind(ops, OpKind::DrawLines).size(), 4u);  // the four arrows, unlit
    }
  }
  // The virtual cockpit's unlit digits; the 2D face has none.
  const std::vector<RecordedOp> vcOps = DrawnVc();
  // The radio is still as the loop's last pass left it: powered, with the COM volume at 10.
  EXPECT_EQ(draw::JoinedText(Strings(vcOps, kUnlit)), "888.88888.8888.##########TRCHPGOBSTOFRET");
  EXPECT_EQ(draw::JoinedText(Strings(Drawn2D(), kUnlit)), "TRCHPGOBSTOFRET");
  // The order matters: the fill is opaque black, so it has to come before the digits or it would
  // cover them.
  EXPECT_EQ(vcOps[0].kind, OpKind::Clear);
  EXPECT_EQ(vcOps[0].color, 0x00000000u);
  EXPECT_EQ(vcOps[1].kind, OpKind::FillRectangle);
  EXPECT_EQ(vcOps[1].color, 0xFF000000u);
}

TEST_F(DisplayTest, TheSelfTestLightsEverySegmentOfTheVirtualCockpitAndTheAnnunciatorsOfThe2DFace) {
  SetBoth([](FaceState& f) {
    f.radio.selfTestActive = true;
    // The fixture's active frequency shows as 118.97, and its 8 could be counted with those of the
    // test pattern.
    f.com.activeFrequency = 119.975f;  // no 8 of its own
  });
  const std::vector<RecordedOp> vcLit = Strings(DrawnVc(), kLit);
  int eights = 0;
  for (const RecordedOp& op : vcLit) eights += op.text == "8";
  // Each digit is an op of its own and the points are not counted: 4 fields of 5 digits and 2
  // channel digits make 22.
  EXPECT_EQ(eights, 4 * 5 + 2);   // four 888.88 fields and the channel's 88
  bool navStandbyTested = false;  // its last cell, drawn over the frequency
  // LitAt returns a single op for a position, but this cell holds the frequency's digit as well as
  // the 8, so every op there is examined. The fifth digit starts at 260 + 4 * 37 = 408.
  for (const RecordedOp& op : vcLit)
    navStandbyTested |= op.rect.x == 260 + 4 * 37 && op.rect.y == 138 && op.text == "8";
  EXPECT_TRUE(navStandbyTested);
  EXPECT_NE(draw::FindText(vcLit, "T"), nullptr);
  EXPECT_NE(draw::FindText(vcLit, "#####"), nullptr);

  const std::vector<RecordedOp> panelLit = Strings(Drawn2D(), kLit);
  EXPECT_NE(draw::FindText(panelLit, "T"), nullptr);
  EXPECT_NE(draw::FindText(panelLit, "ET"), nullptr);
  EXPECT_NE(draw::FindText(panelLit, "#####"), nullptr);
}

TEST_F(DisplayTest, EachCharacterHasItsCellAndThePointSitsBetweenTheThirdAndFourth) {
  struct Cell {
    const char* text;
    float x;
    StringAlignment alignment;
  };
  const std::vector<RecordedOp> vcOps = DrawnVc();
  // Cells are 60 wide on a pitch of 37, so they overlap, and the point takes no cell of its own:
  // the fourth digit stays at 3 * 37 = 111. The point is centred on 91 + 30 = 121, about where the
  // fourth digit's ink begins, a sixth of the em (58 / 6, about 9.7) into its cell.
  for (const Cell& c : {Cell{"1", 0, StringAlignment::Near}, Cell{"1", 37, StringAlignment::Near},
                        Cell{"8", 74, StringAlignment::Near}, Cell{".", 91, StringAlignment::Center},
                        Cell{"9", 111, StringAlignment::Near}, Cell{"7", 148, StringAlignment::Near}}) {
    const RecordedOp* op = LitAt(vcOps, c.x, 10);
    ASSERT_NE(op, nullptr) << c.x;
    EXPECT_EQ(op->text, c.text);
    EXPECT_EQ(op->alignment, c.alignment);
    EXPECT_EQ(op->rect.width, 60);
    EXPECT_EQ(op->rect.height, 60);
    EXPECT_EQ(op->fontFamily, "LCD714QV155");
    EXPECT_EQ(op->fontSize, 58);
  }
  const std::vector<RecordedOp> panelOps = Drawn2D();
  // The same arrangement on a pitch of 18 from x = 10: the fourth digit is at 10 + 3 * 18 = 64,
  // and the point is centred on 54 + 15 = 69.
  for (const Cell& c : {Cell{"1", 10, StringAlignment::Near}, Cell{"1", 28, StringAlignment::Near},
                        Cell{"8", 46, StringAlignment::Near}, Cell{".", 54, StringAlignment::Center},
                        Cell{"9", 64, StringAlignment::Near}, Cell{"7", 82, StringAlignment::Near}}) {
    // LitAt compares the rectangle as passed to the draw call, in face units, before the scaling
    // to the surface.
    const RecordedOp* op = LitAt(panelOps, c.x, 25);
    ASSERT_NE(op, nullptr) << c.x;
    EXPECT_EQ(op->text, c.text);
    EXPECT_EQ(op->alignment, c.alignment);
    EXPECT_EQ(op->rect.width, 30);
    EXPECT_EQ(op->fontSize, 28);
  }
  // The annunciators are Arial, centred.
  const std::optional<RecordedOp> r = FindLit(vcOps, "R");
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->fontFamily, "Arial");
  EXPECT_EQ(r->fontSize, 19);
  EXPECT_EQ(r->alignment, StringAlignment::Center);
}

TEST_F(DisplayTest, ChannelOneIsIndexZeroAndIsShownOnlyOutsideDirectTune) {
  EXPECT_EQ(LitTextAt(DrawnVc(), 325 + 37, 60), "1");
  // The pointer refers into a temporary frame that is destroyed after this statement, so it may
  // only be compared with null here.
  EXPECT_EQ(LitAt(DrawnVc(), 325, 60), nullptr);  // the leading space draws nothing
  // Index 31 shows as 31 + 1 = 32, so the tens cell that was empty for channel 1 is now lit.
  vc.face.controls.channelIndex = 31;
  EXPECT_EQ(LitTextAt(DrawnVc(), 325, 60), "3");
  EXPECT_EQ(LitTextAt(DrawnVc(), 325 + 37, 60), "2");

  vc.face.radio.comDirectTune = true;
  const std::vector<RecordedOp> lit = Strings(DrawnVc(), kLit);
  EXPECT_EQ(draw::FindText(lit, "R"), nullptr);
  EXPECT_EQ(LitAt(lit, 265, 10), nullptr);
  EXPECT_EQ(LitAt(lit, 325, 60), nullptr);
  // The active frequency must stay, which proves the checks above did not pass merely because the
  // whole display was dark.
  EXPECT_EQ(LitTextAt(lit, 0, 10), "1");
}

// Each case sets one of the three angles and leaves the other two at 0, so a page that reads the
// wrong one shows 000.
struct AngleCase {
  int16_t page;
  float obs;
  float bearing;
  float radial;
  const char* hundreds;
  const char* rest;
};

class AngleTest : public DisplayTest, public ::testing::WithParamInterface<AngleCase> {};

// Rounding has to come before the split: 199.6 becomes 200, shown as "2" and "00", while splitting
// first would leave 99.6 to round up to three digits. 359.6 shows as 360 and does not wrap to 000.
TEST_P(AngleTest, ThreeDigitAnglesAreRoundedThenSplit) {
  const AngleCase& c = GetParam();
  vc.face.radio.navPage = c.page;
  vc.face.nav.obs = c.obs;
  // Without a station the radial page shows dashes instead of digits, as the next test checks.
  vc.face.nav.hasNav = true;
  vc.face.radio.bearingToStation = c.bearing;
  vc.face.radio.radialFromStation = c.radial;
  const std::vector<RecordedOp> ops = DrawnVc();
  const RecordedOp* hundreds = LitAt(ops, 321, 138);
  const RecordedOp* rest = LitAt(ops, 347, 138);
  ASSERT_TRUE(hundreds != nullptr && rest != nullptr);
  EXPECT_EQ(hundreds->text, c.hundreds);
  EXPECT_EQ(rest->text, c.rest);
  EXPECT_EQ(hundreds->alignment, StringAlignment::Far);
  EXPECT_EQ(rest->rect.width, 120);
}

INSTANTIATE_TEST_SUITE_P(Pages, AngleTest,
                         ::testing::Values(AngleCase{kCdiPage, 5, 0, 0, "0", "05"},
                                           AngleCase{kCdiPage, 199.6f, 0, 0, "2", "00"},
                                           AngleCase{kBearingPage, 0, 99.4f, 0, "0", "99"},
                                           AngleCase{kRadialPage, 0, 0, 359.6f, "3", "60"}));

TEST_F(DisplayTest, WithoutAStationTheBearingAndRadialShowDashes) {
  vc.face.radio.navPage = kRadialPage;
  const std::vector<RecordedOp> ops = DrawnVc();
  // Dashes start 3 units to the right of the digits, at 324 and 350 instead of 321 and 347, so
  // looking at the digits' positions would find nothing.
  EXPECT_EQ(LitTextAt(ops, 324, 138), "-");
  EXPECT_EQ(LitTextAt(ops, 350, 138), "--");
  EXPECT_TRUE(FindLit(ops, "FR").has_value());
}

// An empty vcX or panelX means that the face draws no bar at all for this deviation.
struct BarCase {
  float cdi;
  bool hasNav;
  std::optional<float> vcX;
  std::optional<float> panelX;
};

class BarTest : public DisplayTest, public ::testing::WithParamInterface<BarCase> {};

// A deviation exactly on a boundary belongs to neither band and draws no bar: -130 puts it at 17
// and -115 at 30 on the virtual cockpit, but -120 between them gives none. The same holds for 0
// and 10.
TEST_P(BarTest, TheDeviationBarTakesItsBandWithStrictBounds) {
  const BarCase& c = GetParam();
  SetBoth([](FaceState& f) { f.radio.navPage = kCdiPage; });
  vc.face.nav.cdi = panel.face.nav.cdi = c.cdi;
  vc.face.nav.hasNav = panel.face.nav.hasNav = c.hasNav;
  for (const bool virtualCockpit : {true, false}) {
    const std::vector<RecordedOp> lit = Strings(virtualCockpit ? DrawnVc() : Drawn2D(), kLit);
    const RecordedOp* bar = draw::FindText(lit, "|");
    const std::optional<float> expected = virtualCockpit ? c.vcX : c.panelX;
    // Presence must agree before the position is compared, because expected may only be
    // dereferenced when it holds a value; the assertion ends the test otherwise.
    ASSERT_EQ(bar != nullptr, expected.has_value()) << c.cdi << (virtualCockpit ? " vc" : " 2d");
    if (bar != nullptr) {
      EXPECT_EQ(bar->rect.x, *expected) << c.cdi;
    }
    // The flag depends on the signal alone, whether or not a bar is drawn beside it.
    EXPECT_EQ(draw::FindText(lit, "FLAG") != nullptr, !c.hasNav);
  }
}

INSTANTIATE_TEST_SUITE_P(Bands, BarTest,
                         ::testing::Values(BarCase{0, true, std::nullopt, std::nullopt},
                                           BarCase{10, true, std::nullopt, std::nullopt},
                                           BarCase{-120, true, std::nullopt, std::nullopt},
                                           BarCase{-130, true, 17, 262}, BarCase{-115, true, 30, 268},
                                           BarCase{-5, true, 167, 334}, BarCase{5, true, 237, 363},
                                           BarCase{55, true, 300, 393}, BarCase{125, true, 387, 435},
                                           // Without a signal: "FLAG", and the bar only right of centre.
                                           BarCase{55, false, 300, 393},
                                           BarCase{-55, false, std::nullopt, std::nullopt}));

TEST_F(DisplayTest, ThePageOneScaleDropsItsLeftHalfWithoutASignal) {
  SetBoth([](FaceState& f) { f.radio.navPage = kCdiPage; });
  vc.face.nav.hasNav = true;
  // Each half of the scale is one filled path, and each mark is one closed figure in it.
  EXPECT_EQ(draw::OpsOfKind(DrawnVc(), OpKind::FillPath).size(), 2u);
  vc.face.nav.hasNav = false;
  const std::vector<RecordedOp> fills = draw::OpsOfKind(DrawnVc(), OpKind::FillPath);
  ASSERT_EQ(fills.size(), 1u);
  ASSERT_EQ(fills[0].figures.size(), 9u);
  // The count alone would not tell which half is left; the left half's first mark would start at
  // 33.
  EXPECT_EQ(fills[0].figures[0].points[0].x, 265);  // the right half's first mark
  EXPECT_EQ(fills[0].figures[0].points[0].y, 213);
  EXPECT_TRUE(fills[0].figures[0].closed);

  panel.face.nav.hasNav = false;
  const std::vector<RecordedOp> lit = Strings(Drawn2D(), kLit);
  // On this face the halves are text. The left one starts with an en dash, spelled here as UTF-8
  // bytes, and the right one ends with a plain hyphen, so neither search can match the other half.
  EXPECT_EQ(draw::FindText(lit, "\xE2\x80\x93~~~~"), nullptr);
  EXPECT_NE(draw::FindText(lit, "~~~~-"), nullptr);
}

TEST_F(DisplayTest, TheProgramFrequencyShowsDashesOutsideItsRangeOnTheVirtualCockpit) {
  SetBoth([](FaceState& f) {
    f.controls.programMode = true;
    f.controls.channelEntry = true;
    f.radio.comTuned = 136.5f;
  });
  const std::vector<RecordedOp> vcOps = DrawnVc();
  // The first three cells, 37 apart. A dark cell adds nothing to the sum, so a missing dash would
  // fail the comparison.
  EXPECT_EQ(LitTextAt(vcOps, 265, 10) + LitTextAt(vcOps, 302, 10) + LitTextAt(vcOps, 339, 10), "---");
  EXPECT_TRUE(FindLit(vcOps, "PG").has_value());
  // The 2D face keeps two decimals; the area is in surface pixels.
  EXPECT_EQ(draw::JoinedText(Strings(Drawn2D(), kLit), {126, 60, 113, 40}), "136.50");

  // 118.0 itself counts as inside the range, and the virtual cockpit shows it with three decimals.
  vc.face.radio.comTuned = 118.0f;
  EXPECT_EQ(draw::JoinedText(Strings(DrawnVc(), kLit), {265, 10, 240, 60}), "118.000");
}

struct BlinkCase {
  bool virtualCockpit;
  double phase;
  bool shown;
};

class ProgramBlinkTest : public DisplayTest, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(ProgramBlinkTest, TheProgramFrequencyBlinksDuringFrequencyEntry) {
  const BlinkCase& c = GetParam();
  SetBoth([](FaceState& f) {
    f.controls.programMode = true;
    f.radio.comTuned = 121.5f;
  });
  vc.face.radio.blinkPhase = panel.face.radio.blinkPhase = c.phase;
  const std::vector<RecordedOp> ops = c.virtualCockpit ? DrawnVc() : Drawn2D();
  // The first cell stands for the whole field: the frequency is either drawn there or not.
  const float x0 = c.virtualCockpit ? 265 : 135;
  const float y = c.virtualCockpit ? 10 : 25;
  EXPECT_EQ(LitAt(ops, x0, y) != nullptr, c.shown);
}

// The faces switch at different phases: the virtual cockpit between 0.25 and 0.35, the 2D face
// between 0.35 and 0.55. At 0.35 one shows the frequency while the other is dark.
INSTANTIATE_TEST_SUITE_P(Thresholds, ProgramBlinkTest,
                         ::testing::Values(BlinkCase{true, 0.35, true}, BlinkCase{true, 0.25, false},
                                           BlinkCase{false, 0.35, false}, BlinkCase{false, 0.55, true}));

TEST_F(DisplayTest, TheTimerShowsMinutesAndSecondsAndFlashesAfterTheCountDown) {
  struct Case {
    double value;
    bool flash;
    double phase;
    const char* vc;     // minutes, colon, seconds on the virtual cockpit
    const char* panel;  // ... on the 2D face
  };
  // 75.4 seconds drop the fraction and split into 1 minute and 15 seconds; 3600 seconds are 60
  // minutes, which wrap to 00. While flashing, the digits go dark at phase 0.4, and at a value of
  // 16 they are dark even at phase 0.7. The virtual cockpit keeps its colon then, the 2D face does
  // not.
  for (const Case& c :
       {Case{75.4, false, 0.7, "01:15", "01:15"}, Case{3600, false, 0.7, "00:00", "00:00"},
        Case{5, true, 0.7, "00:05", "00:05"}, Case{5, true, 0.4, ":", ""}, Case{16, true, 0.7, ":", ""}}) {
    SetBoth([](FaceState& f) { f.radio.navPage = kTimerPage; });
    vc.face.radio.timerValue = panel.face.radio.timerValue = c.value;
    vc.face.radio.timerFlash = panel.face.radio.timerFlash = c.flash;
    vc.face.radio.blinkPhase = panel.face.radio.blinkPhase = c.phase;
    const std::vector<RecordedOp> vcOps = DrawnVc();
    EXPECT_EQ(LitTextAt(vcOps, 273, 138) + LitTextAt(vcOps, 322, 138) + LitTextAt(vcOps, 347, 138), c.vc)
        << c.value;
    const std::vector<RecordedOp> panelOps = Drawn2D();
    // These are the left edges of rectangles, not of glyphs: the colon's begins at 363, left of
    // the minutes' at 373, so the parts are joined in reading order and not by x.
    EXPECT_EQ(LitTextAt(panelOps, 373, 25) + LitTextAt(panelOps, 363, 25) + LitTextAt(panelOps, 409.5f, 25),
              c.panel)
        << c.value;
  }
}

TEST_F(DisplayTest, OnPageZeroNavDirectTuneBlanksTheStandby) {
  EXPECT_EQ(draw::JoinedText(Strings(DrawnVc(), kLit), {260, 138, 240, 60}), "113.90");
  vc.face.radio.navDirectTune = true;
  EXPECT_EQ(draw::JoinedText(Strings(DrawnVc(), kLit), {260, 138, 240, 60}), "");
  // The active frequency beside it is untouched, so only the standby field was blanked.
  EXPECT_EQ(draw::JoinedText(Strings(DrawnVc(), kLit), {0, 138, 240, 60}), "110.35");
}

TEST_F(DisplayTest, The2DFaceIsScaledToItsSurfaceAndDrawsItsImagesByState) {
  std::vector<RecordedOp> ops = Drawn2D();
  const std::vector<RecordedOp> scales = draw::OpsOfKind(ops, OpKind::ScaleTransform);
  ASSERT_FALSE(scales.empty());
  // The factors are close to 1 / 512 and 1 / 165, the size of the panel image, so that image fills
  // the surface whatever its proportions.
  EXPECT_FLOAT_EQ(scales[0].args[0], 480 * 0.00195f);
  EXPECT_FLOAT_EQ(scales[0].args[1], 340 * 0.00606f);
  std::vector<RecordedOp> images = draw::OpsOfKind(ops, OpKind::DrawImage);
  // Only the image checks are skipped; the scale has been tested by now.
  if (images.empty()) GTEST_SKIP() << "built without the face images";
  ASSERT_EQ(images.size(), 13u);  // panel, 2 outer knobs, 8 controls, 2 pointers
  EXPECT_EQ(images[0].imageTag, 200);
  EXPECT_EQ(images[0].rect.width, 512);
  EXPECT_EQ(images[0].rect.height, 165);
  // The indices below rely on the drawing order: 0 is the panel, 1 and 2 the outer knobs, 3 to 10
  // the controls, 11 and 12 the pointers.
  EXPECT_EQ(images[3].imageTag, 204);  // CHAN released
  EXPECT_EQ(images[3].rect.x, 107);

  panel.face.controls.chanDown = true;
  panel.face.controls.comInnerPulled = true;
  panel.face.controls.comXferDown = true;
  panel.face.controls.squelchTest = true;
  // Halfway along the pointer's travel from 30 to 330 degrees: 30 + 300 * 50 / 100 = 180.
  panel.face.controls.comVolume = 50;
  images = draw::OpsOfKind(Drawn2D(), OpKind::DrawImage);
  // A pressed or pulled control replaces its released image instead of adding one, so the count
  // and the indices stay the same.
  ASSERT_EQ(images.size(), 13u);
  EXPECT_EQ(images[3].imageTag, 206);
  EXPECT_EQ(images[3].rect.x, 108);
  EXPECT_EQ(images[3].rect.width, 12);
  EXPECT_EQ(images[5].imageTag, 208);
  EXPECT_EQ(images[5].rect.width, 47);
  EXPECT_EQ(images[7].imageTag, 214);
  EXPECT_EQ(images[7].rect.height, 34);
  EXPECT_EQ(images[9].imageTag, 216);
  EXPECT_EQ(images[9].rect.width, 29);

  // The COM pointer, pulled, at volume 50: turned 180 degrees about 52, 125.
  const RecordedOp& pointer = images[11];
  EXPECT_EQ(pointer.imageTag, 218);
  EXPECT_EQ(pointer.rect.x, -1.5f);
  EXPECT_EQ(pointer.rect.height, 10);
  const float sx = 480 * 0.00195f, sy = 340 * 0.00606f;
  const draw::PointF origin = pointer.transform.Map({0, 0});
  // The image is drawn around its own pivot at 0, 0, and the recorded transform turns it, moves it
  // to 52, 125 and scales it. Unturned, this point would land at y = 135; the half turn takes it
  // to 115.
  const draw::PointF tip = pointer.transform.Map({0, 10});
  EXPECT_NEAR(origin.x, 52 * sx, 1e-3);
  EXPECT_NEAR(origin.y, 125 * sy, 1e-3);
  EXPECT_NEAR(tip.x, 52 * sx, 1e-3);
  EXPECT_NEAR(tip.y, 115 * sy, 1e-3);
}

TEST_F(DisplayTest, TheVolumePointersTurnFromThirtyToThreeHundredThirtyDegrees) {
  for (const float volume : {0.0f, 100.0f}) {
    panel.face.controls.navVolume = volume;
    const std::vector<RecordedOp> images = draw::OpsOfKind(Drawn2D(), OpKind::DrawImage);
    if (images.empty()) GTEST_SKIP() << "built without the face images";
    // The NAV pointer is the last image drawn.
    const RecordedOp& pointer = images.back();
    const draw::PointF origin = pointer.transform.Map({0, 0});
    const draw::PointF tip = pointer.transform.Map({0, 10});
    // Turned clockwise from straight down: 30 degrees points down and left.
    const double degrees =
        std::atan2(-(tip.x - origin.x) / (480 * 0.00195), (tip.y - origin.y) / (340 * 0.00606)) * 180.0 /
        M_PI;
    // atan2 returns -180 to 180 degrees, so 330 comes out as -30. Each offset is first divided by
    // its own scale, because the unequal x and y factors would otherwise skew the angle.
    EXPECT_NEAR(degrees, volume == 0 ? 30.0 : -30.0, 1e-3);
  }
}

}  // namespace
}  // namespace zc310a::test
