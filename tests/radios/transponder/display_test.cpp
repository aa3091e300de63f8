// Both faces on the recording painter: what is drawn where, in which colour,
// font and alignment, for the states a pilot sees.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "fonts/font_setup.h"
#include "platform/recording/recording_graphics.h"
#include "tests/radios/face_pair.h"
#include "tests/radios/transponder/radio_fixture.h"

namespace zt20::test {
namespace {

using draw::OpKind;
using draw::RecordedOp;
using draw::StringAlignment;

constexpr draw::Argb kVcText = 0xFF4696D2;
constexpr draw::Argb k2DText = 0xFF78B4D2;
constexpr draw::Argb kCursor = 0x3287CEEB;

// The string drawn with its layout rectangle at x, y; null when none.
const RecordedOp* StringAt(const std::vector<RecordedOp>& ops, float x, float y) {
  for (const RecordedOp& op : ops) {
    if (op.kind == OpKind::DrawString && std::abs(op.rect.x - x) < 0.01f && std::abs(op.rect.y - y) < 0.01f)
      return &op;
  }
  return nullptr;
}
// A string that was not drawn gives "", so a comparison fails with a readable message instead of
// reading through a null pointer.
std::string TextAt(const std::vector<RecordedOp>& ops, float x, float y) {
  const RecordedOp* op = StringAt(ops, x, y);
  return op != nullptr ? op->text : "";
}
// The whole ARGB value must match, alpha included, which keeps the translucent cursor block apart
// from other fills.
std::vector<RecordedOp> Fills(const std::vector<RecordedOp>& ops, draw::Argb colour) {
  std::vector<RecordedOp> fills;
  for (const RecordedOp& op : draw::OpsOfKind(ops, OpKind::FillRectangle))
    if (op.color == colour) fills.push_back(op);
  return fills;
}

using Faces = vltest::FacePair<ZT20, ZT202D, FaceState, &DrawVC, &Draw2D>;

// RadioTest has to stay the first base: bases are built in the order listed, and the constructor
// passes the state RadioTest holds to Faces.
class DisplayTest : public RadioTest, protected Faces {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(fontsetup::UseBundledFonts(), ""); }

  DisplayTest() : Faces(*state) {
    panel.LoadFaceImages();
    // ON with the code 1200 on page 0, out of the reply's flash.
    FaceState on{};
    // The knob is set in the radio's state and in the controls alike, as no Frame runs here to
    // carry one over to the other.
    on.radio.powered = true;
    on.radio.knob = 2;
    on.controls.knob = 2;
    // Four characters are copied without their terminator; the bytes behind them stay as on{} left
    // them.
    std::memcpy(on.radio.entryText, "1200", 4);
    on.radio.replyPhase = 1.5;
    on.indicatedAltitude = 4500;
    SetBoth(on);
  }
};

TEST_F(DisplayTest, OffOrUnpoweredTheDisplayIsDarkButThe2DFaceShowsItsPanel) {
  for (auto change :
       {+[](FaceState& f) { f.radio.knob = 0; }, +[](FaceState& f) { f.radio.powered = false; }}) {
    // The unary plus above turns both lambdas into plain function pointers of one type, without
    // which the braced list could not be looped over.
    SetBoth(change);
    const std::vector<RecordedOp> vcOps = DrawnVc();
    ASSERT_EQ(vcOps.size(), 2u);
    EXPECT_EQ(vcOps[0].kind, OpKind::Clear);
    EXPECT_EQ(vcOps[1].color, 0xFF000000u);
    const std::vector<RecordedOp> panelOps = Drawn2D();
    EXPECT_TRUE(draw::OpsOfKind(panelOps, OpKind::DrawString).empty());
    EXPECT_EQ(draw::OpsOfKind(panelOps, OpKind::DrawImage).size(), 15u);
  }
}

TEST_F(DisplayTest, TheTopLineShowsIdCodeAndModeInEachFacesFontsAndHidesWhileEditing) {
  SetBoth([](FaceState& f) { std::memcpy(f.radio.flightId, "ABCDEFGH", 8); });
  const std::vector<RecordedOp> vcOps = DrawnVc();
  ASSERT_NE(StringAt(vcOps, 85, 20), nullptr);
  EXPECT_EQ(StringAt(vcOps, 85, 20)->text, "ABCDEFGH");  // a full ID, no terminator
  EXPECT_EQ(StringAt(vcOps, 85, 20)->fontFamily, "zt02");
  // The 3D face draws the code at 80, 45 in size 48, the 2D face at 135, 35 in size 25, so each
  // face needs its own coordinates in the lookups.
  const RecordedOp* code = StringAt(vcOps, 80, 45);
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(code->text, "1200");
  EXPECT_EQ(code->fontFamily, "zt02bigdigit");
  EXPECT_EQ(code->fontSize, 48);
  EXPECT_EQ(code->color, kVcText);
  EXPECT_EQ(TextAt(vcOps, 440, 20), "ON");
  EXPECT_EQ(StringAt(vcOps, 440, 20)->rect.width, 60);
  EXPECT_EQ(TextAt(vcOps, 290, 45), "P Alt");
  // The indicated altitude of 4500 ft is 45 hundreds, filled up to three digits.
  EXPECT_EQ(TextAt(vcOps, 290, 70), "FL045");

  const std::vector<RecordedOp> panelOps = Drawn2D();
  EXPECT_EQ(StringAt(panelOps, 140, 20)->fontFamily, "zt02mono");
  EXPECT_EQ(StringAt(panelOps, 135, 35)->fontSize, 25);
  EXPECT_EQ(StringAt(panelOps, 135, 35)->color, k2DText);
  EXPECT_EQ(TextAt(panelOps, 310, 20), "ON");

  SetBoth([](FaceState& f) {
    f.radio.page = kFlightIdPage;
    f.radio.editingFlightId = true;
  });
  // Both the code and the mode were found at these places above, so null here means the editor
  // hides them.
  EXPECT_EQ(StringAt(DrawnVc(), 80, 45), nullptr);
  EXPECT_EQ(StringAt(DrawnVc(), 440, 20), nullptr);
}

TEST_F(DisplayTest, TheCursorBlockBlinksOverTheNextDigitOnlyAtCursor1To3) {
  // Cursor 0 (no digit typed yet) and 4 (past the last one) have no next digit to mark, so they
  // show no block in the lit phase either.
  for (int32_t cursor = 0; cursor <= 4; ++cursor) {
    vc.face.radio.cursor = cursor;
    // The block is lit at phase 0.7 and dark at 0.3, so each cursor is drawn once in either half
    // of the blink.
    vc.face.radio.blinkPhase = 0.7;
    const std::vector<RecordedOp> blocks = Fills(DrawnVc(), kCursor);
    if (cursor == 0 || cursor == 4) {
      EXPECT_TRUE(blocks.empty()) << cursor;
      continue;
    }
    ASSERT_EQ(blocks.size(), 1u) << cursor;
    // The digits are 44 apart: 134, 134 + 44 = 178 and 178 + 44 = 222.
    EXPECT_EQ(blocks[0].rect.x, (std::array<float, 3>{134, 178, 222}[static_cast<size_t>(cursor - 1)]));
    vc.face.radio.blinkPhase = 0.3;
    EXPECT_TRUE(Fills(DrawnVc(), kCursor).empty());
  }
}

TEST_F(DisplayTest, ClocksShowWholeSecondsAndHoursWrapAtADay) {
  struct Case {
    double seconds;
    const char* shown;
  };
  // Seconds are cut down, not rounded: 59.6 shows 59 and 3599.99 does not reach the full hour.
  // 90000 s is a day of 86400 plus 3600, so it shows one hour.
  for (const Case& c :
       {Case{59.6, "00:00:59"}, Case{3600, "01:00:00"}, Case{90000, "01:00:00"}, Case{3599.99, "00:59:59"}}) {
    vc.face.radio.page = kTimerPage;
    vc.face.radio.timerSeconds = c.seconds;
    const std::vector<RecordedOp> ops = DrawnVc();
    // The clock is drawn as five strings, joined here in reading order. Their x values do not rise
    // from left to right, because they are the left edges of the layout rectangles and not of the
    // glyphs.
    const std::string shown = TextAt(ops, 210, 70) + TextAt(ops, 300, 70) + TextAt(ops, 260, 70) +
                              TextAt(ops, 350, 70) + TextAt(ops, 310, 70);
    EXPECT_EQ(shown, c.shown) << c.seconds;
    EXPECT_EQ(StringAt(ops, 210, 70)->alignment, StringAlignment::Far);
  }
}

TEST_F(DisplayTest, FlightLevelsOfAltitudesBelowSeaLevelAndNearZero) {
  struct Case {
    float feet;
    const char* shown;
  };
  // The altitude is divided by 100 and cut toward zero: -250 gives -2, and the minus takes one of
  // the three places, so "-02". -40 becomes 0 without a sign, 35049 stays at 350, and a huge value
  // stops at 1000.
  for (const Case& c : {Case{-250, "FL-02"}, Case{-40, "FL000"}, Case{-1500, "FL-15"}, Case{35049, "FL350"},
                        Case{1e30f, "FL1000"}}) {
    vc.face.indicatedAltitude = c.feet;
    EXPECT_EQ(TextAt(DrawnVc(), 290, 70), c.shown) << c.feet;
  }
}

TEST_F(DisplayTest, ThePositionPageShowsMagnitudesWithHemispheresFiveSecondsAfterOn) {
  SetBoth([](FaceState& f) {
    f.radio.page = kPositionPage;
    f.radio.activeSeconds = 5.0;
    f.radio.latitudeDegrees = 33;
    f.radio.latitudeMinutes = 59;
    f.radio.southFlag = true;
    f.radio.longitudeDegrees = 151;
    f.radio.longitudeMinutes = 12;
  });
  // South comes from the flag set above, while the west flag was left alone, so the longitude
  // reads E. The minutes carry the letter, and 33 degrees is padded with a space to the width of
  // 151.
  std::vector<RecordedOp> ops = DrawnVc();
  EXPECT_EQ(TextAt(ops, 290, 45), "ADS");
  EXPECT_EQ(TextAt(ops, 290, 70), "Pos");
  EXPECT_EQ(TextAt(ops, 345, 45), " 33\u00B0");
  EXPECT_EQ(TextAt(ops, 427, 45), "59S");
  EXPECT_EQ(TextAt(ops, 345, 70), "151\u00B0");
  EXPECT_EQ(TextAt(ops, 427, 70), "12E");
  EXPECT_EQ(TextAt(Drawn2D(), 292, 33), "59S");

  // Only the knob changes; page, position and the 5 seconds stay as set, so the dashes come from
  // standby alone.
  SetBoth([](FaceState& f) { f.radio.knob = 1; });
  ops = DrawnVc();
  EXPECT_EQ(TextAt(ops, 355, 45), "--- ---");
  EXPECT_EQ(TextAt(ops, 355, 70), "--- ---");
  // Back in ON, 4.9 s is still too early; together with the 5.0 above this pins the limit to
  // within a tenth of a second.
  SetBoth([](FaceState& f) { f.radio.knob = 2, f.radio.activeSeconds = 4.9; });
  EXPECT_EQ(TextAt(DrawnVc(), 355, 45), "--- ---");
}

TEST_F(DisplayTest, TheEditorShowsItsTextCursorGridAndLegend) {
  SetBoth([](FaceState& f) {
    f.radio.page = kFlightIdPage;
    f.radio.editingFlightId = true;
    std::memcpy(f.radio.entryText, "N12\0", 4);
    f.radio.cursor = 3;
    f.radio.blinkPhase = 0.6;
  });
  const std::vector<RecordedOp> ops = DrawnVc();
  const RecordedOp* text = StringAt(ops, 130, 20);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "N12");
  EXPECT_EQ(text->fontFamily, "zt02mono");
  EXPECT_EQ(text->fontSize, 60);
  const std::vector<RecordedOp> blocks = Fills(ops, kCursor);
  ASSERT_EQ(blocks.size(), 1u);
  // Each character cell is 28 wide from 140 on, so cursor 3 puts the block at 224, behind "N12".
  EXPECT_EQ(blocks[0].rect.x, 140 + 28 * 3);
  EXPECT_EQ(draw::OpsOfKind(ops, OpKind::DrawLines).size(), 9u);  // 2 rows, 7 columns
  EXPECT_EQ(TextAt(ops, 470, 58), "7");
  EXPECT_EQ(TextAt(ops, 455, 80), "89_");
  EXPECT_EQ(draw::OpsOfKind(ops, OpKind::DrawLines)[0].penWidth, 2);

  // The 2D face draws the same editor smaller: its block for cursor 3 is at 194 and its grid lines
  // are 1 wide instead of 2.
  const std::vector<RecordedOp> panelOps = Drawn2D();
  EXPECT_EQ(Fills(panelOps, kCursor)[0].rect.x, 194);
  EXPECT_EQ(TextAt(panelOps, 90, 50), "ABCD");
  EXPECT_EQ(draw::OpsOfKind(panelOps, OpKind::DrawLines)[0].penWidth, 1);
}

TEST_F(DisplayTest, IdentBoxAndReplyArcsGrowWithTheReplyPhase) {
  SetBoth([](FaceState& f) {
    f.radio.identActive = true;
    f.radio.identSeconds = 3;
    f.radio.replyPhase = 0.25;
  });
  const std::vector<RecordedOp> ops = DrawnVc();
  // The box is the only fill in the text colour, 75 wide after 3 s, and the word IDENT stands on
  // it in black.
  ASSERT_EQ(Fills(ops, kVcText).size(), 1u);
  EXPECT_EQ(Fills(ops, kVcText)[0].rect.width, 75);
  EXPECT_EQ(StringAt(ops, 8, 20)->text, "IDENT");
  EXPECT_EQ(StringAt(ops, 8, 20)->color, 0xFF000000u);
  // The ends of an arc lie at 30 and 150 degrees, so a square 20 wide (radius 10) puts them 20 *
  // cos 30, about 17.32, apart.
  const std::vector<RecordedOp> arcs = draw::OpsOfKind(ops, OpKind::DrawLines);
  ASSERT_EQ(arcs.size(), 3u);  // arcs 0, 1 and 2 after 0.25 s
  EXPECT_EQ(arcs[0].penWidth, 1);
  // Each arc spans 30 to 150 degrees of its square: the third is 20 wide.
  EXPECT_NEAR(arcs[2].points.front().x - arcs[2].points.back().x, 20 * std::cos(std::numbers::pi / 6), 0.01);

  SetBoth([](FaceState& f) { f.radio.knob = 1; });
  EXPECT_TRUE(draw::OpsOfKind(DrawnVc(), OpKind::DrawLines).empty());  // no reply in SBY
}

TEST_F(DisplayTest, The2DKnobPointerTurns45DegreesPerStopAndKeysShowPressed) {
  for (float knob : {0.0f, 1.0f, 2.0f, 3.0f}) {
    panel.face.radio.knob = knob;
    const std::vector<RecordedOp> rotations = draw::OpsOfKind(Drawn2D(), OpKind::RotateTransform);
    ASSERT_EQ(rotations.size(), 1u);
    // The four stops give 90, 135, 180 and 225 degrees.
    EXPECT_EQ(rotations[0].args[0], 90 + 45 * knob);
  }
  panel.face.controls.buttonDown[0] = true;
  const std::vector<RecordedOp> images = draw::OpsOfKind(Drawn2D(), OpKind::DrawImage);
  // One image with this tag, x and height is enough; the other images drawn do not matter.
  bool pressed = false;
  for (const RecordedOp& op : images)
    pressed |= op.imageTag == 283 && op.rect.x == 18 && op.rect.height == 18;
  EXPECT_TRUE(pressed);
}

TEST_F(DisplayTest, TheMonitorDotRisesWithTheOffset) {
  vc.face.radio.monitorArmed = true;
  vc.face.radio.monitorOffset = 20;
  const std::vector<RecordedOp> ops = DrawnVc();
  const std::vector<RecordedOp> translations = draw::OpsOfKind(ops, OpKind::TranslateTransform);
  ASSERT_EQ(translations.size(), 1u);
  EXPECT_EQ(translations[0].args[0], 450);
  // The offset is subtracted because y grows downward: 20 moves the dot from 65 up to 45.
  EXPECT_EQ(translations[0].args[1], 60 - 20 + 5);
  EXPECT_EQ(draw::OpsOfKind(ops, OpKind::FillPath).size(), 1u);
}

}  // namespace
}  // namespace zt20::test
