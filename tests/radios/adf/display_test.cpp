// Both faces on the recording painter: what is drawn where, in which colour,
// for the states a pilot sees.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fonts/font_setup.h"
#include "platform/recording/recording_graphics.h"
#include "radios/adf/face_layout.h"
#include "tests/radios/adf/radio_fixture.h"

namespace zr40::test {
namespace {

using draw::OpKind;
using draw::RecordedOp;

// The colours are alpha first. Lit text is opaque, while the ghost segments behind it have alpha
// 0x28, 40 of 255. The tests tell the two apart by exact colour, so these values must match what
// the faces draw with.
constexpr draw::Argb kLit = 0xFFFF1E00;
constexpr draw::Argb kUnlit = 0x28965050;

// Keeps the drawing order, which the joined texts in the tests depend on.
std::vector<RecordedOp> Strings(const std::vector<RecordedOp>& ops, draw::Argb colour) {
  std::vector<RecordedOp> strings;
  for (const RecordedOp& op : ops) {
    if (op.kind == OpKind::DrawString && op.color == colour) strings.push_back(op);
  }
  return strings;
}

// The lit text drawn with its layout rectangle at this box's corner.
std::string LitAt(const std::vector<RecordedOp>& ops, draw::RectF box) {
  for (const RecordedOp& op : ops) {
    // Only the corner is compared, not the size. The colour test skips a ghost drawn at the same
    // corner.
    if (op.kind == OpKind::DrawString && op.color == kLit && op.rect.x == box.x && op.rect.y == box.y)
      return op.text;
  }
  return "";
}

// Holds one cockpit face and one 2D face, both made from the same radio state but each with its
// own FaceState. Tests change those copies directly and draw, without running the radio.
class DisplayTest : public RadioTest {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(fontsetup::UseBundledFonts(), ""); }

  // The starting picture is a powered radio in the frequency view, 1799 over 350. A blink age of
  // 0.7 lies in the part of the blink in which flashing items show; 0.3 lies in the part in which
  // they are hidden.
  DisplayTest() {
    panel.surfaceWidth = 480;
    panel.surfaceHeight = 340;
    FaceState on{};
    on.radio.powered = true;
    on.controls.volume = 50;
    on.activeFrequency = 1799;
    on.radio.standby = 350;
    on.radio.blinkAge = 0.7;
    vc.face = on;
    panel.face = on;
  }
  void SetBoth(void (*change)(FaceState&)) {
    change(vc.face);
    change(panel.face);
  }
  std::vector<RecordedOp> DrawnVc() {
    // A new recorder for each drawing, so position 0 is the first operation of that drawing.
    draw::RecordingGraphics graphics;
    DrawVC(vc, graphics);
    return graphics.Ops();
  }
  std::vector<RecordedOp> Drawn2D() {
    draw::RecordingGraphics graphics;
    Draw2D(panel, graphics);
    return graphics.Ops();
  }
  // The lit texts of both faces at a layout's box.
  std::pair<std::string, std::string> LitAtBoth(draw::RectF FaceLayout::*box) {
    // The pointer to member picks the same named box out of each layout, since the two faces place
    // it differently.
    return {LitAt(DrawnVc(), kVcLayout.*box), LitAt(Drawn2D(), k2DLayout.*box)};
  }

  ZR40 vc{*state};
  ZR402D panel{*state};
};

TEST_F(DisplayTest, ADarkRadioShowsOnlyTheGhostsButThe2DControlsStillMove) {
  for (auto dark :
       {+[](FaceState& f) { f.radio.powered = false; }, +[](FaceState& f) { f.controls.volume = 10; }}) {
    SetBoth(dark);
    SetBoth([](FaceState& f) {
      f.controls.antMode = true;
      f.controls.volume = f.radio.powered ? 10 : 60;
    });
    const std::vector<RecordedOp> vcOps = DrawnVc();
    const std::vector<RecordedOp> panelOps = Drawn2D();
    EXPECT_TRUE(Strings(vcOps, kLit).empty());
    EXPECT_TRUE(Strings(panelOps, kLit).empty());
    // The ghosts are drawn whatever the state. Only the cockpit face has a ghost for the timer's
    // colon.
    EXPECT_EQ(draw::JoinedText(Strings(vcOps, kUnlit)), "88888888:ANTADFBFOFRQFLTET");
    EXPECT_EQ(draw::JoinedText(Strings(panelOps, kUnlit)), "88888888ANTADFBFOFRQFLTET");
    EXPECT_EQ(vcOps[0].kind, OpKind::Clear);
    EXPECT_EQ(vcOps[1].color, 0xFF000000u);
    // The ADF button is drawn pressed in, the volume pointer turned.
    const std::vector<RecordedOp> images = draw::OpsOfKind(panelOps, OpKind::DrawImage);
    // The images are found by position, so a change in the drawing order of the 2D face moves the
    // button away from index 4.
    ASSERT_EQ(images.size(), 10u);
    EXPECT_EQ(images[4].rect.x, 90);
    EXPECT_EQ(images[4].rect.width, 31);
    const std::vector<RecordedOp> turns = draw::OpsOfKind(panelOps, OpKind::RotateTransform);
    ASSERT_EQ(turns.size(), 1u);
    // The pointer starts at 30 degrees and turns 3 degrees per unit of volume: 60 gives 30 + 180 =
    // 210.
    EXPECT_EQ(turns[0].args[0], 30 + 3 * panel.face.controls.volume);
  }
}

TEST_F(DisplayTest, TheFrequencyViewShowsBothFrequenciesFrqAndTheMode) {
  const std::vector<RecordedOp> vcOps = DrawnVc();
  const std::vector<RecordedOp> panelOps = Drawn2D();
  EXPECT_EQ(LitAt(vcOps, kVcLayout.upperWindow), "1799");
  EXPECT_EQ(LitAt(vcOps, kVcLayout.lowerWindow), " 350");
  EXPECT_EQ(LitAt(panelOps, k2DLayout.lowerWindow), " 350");
  // The texts are joined without separators. The blank before 350 is part of the standby text,
  // which is padded to four places.
  EXPECT_EQ(draw::JoinedText(Strings(vcOps, kLit)), "1799 350FRQADF");
  EXPECT_EQ(draw::JoinedText(Strings(panelOps, kLit)), "1799 350FRQADF");
  // ANT takes the place of ADF, and BFO is added before it. The lists taken above are from before
  // this change, so the alignment checks below still see the first picture.
  SetBoth([](FaceState& f) { f.controls.antMode = true, f.controls.bfo = true; });
  EXPECT_EQ(draw::JoinedText(Strings(Drawn2D(), kLit)), "1799 350FRQBFOANT");
  // Digits are far aligned; labels centred on the 2D face, near in the cockpit.
  const std::vector<RecordedOp> vcLit = Strings(vcOps, kLit);
  const RecordedOp* frq = draw::FindText(vcLit, "FRQ");
  ASSERT_NE(frq, nullptr);
  EXPECT_EQ(frq->alignment, draw::StringAlignment::Near);
  EXPECT_EQ(frq->fontSize, 19);
  const std::vector<RecordedOp> panelLit = Strings(panelOps, kLit);
  EXPECT_EQ(draw::FindText(panelLit, "FRQ")->alignment, draw::StringAlignment::Center);
  EXPECT_EQ(draw::FindText(panelLit, "1799")->alignment, draw::StringAlignment::Far);
}

TEST_F(DisplayTest, TimerTextsShowMinutesWrappingAtAnHourAndWholeSecondsNeverBelowZero) {
  struct Case {
    double seconds;
    const char* minutes;
    const char* secs;
  };
  // 3725 s is 62 minutes and 5 seconds, and 62 wraps to 02. Fractions are cut, not rounded, so
  // 3599.99 stays 59:59. Negative times and NaN show zeros.
  for (const Case& c : {Case{3725, "02", "05"}, Case{59.7, "00", "59"}, Case{-0.02, "00", "00"},
                        Case{-4000, "00", "00"}, Case{NAN, "00", "00"}, Case{3599.99, "59", "59"}}) {
    vc.face.radio.timerView = panel.face.radio.timerView = true;
    vc.face.radio.fltSelected = panel.face.radio.fltSelected = true;
    vc.face.radio.flightTime = panel.face.radio.flightTime = c.seconds;
    // The timer's minutes have their own box, but its seconds use the lower window, where the
    // frequency view shows the standby.
    EXPECT_EQ(LitAtBoth(&FaceLayout::timerMinutes),
              std::make_pair(std::string(c.minutes), std::string(c.minutes)))
        << c.seconds;
    EXPECT_EQ(LitAtBoth(&FaceLayout::lowerWindow), std::make_pair(std::string(c.secs), std::string(c.secs)))
        << c.seconds;
    EXPECT_EQ(LitAt(Drawn2D(), k2DLayout.flt), "FLT");
  }
  // The ET a cycle past expiry.
  SetBoth([](FaceState& f) { f.radio.fltSelected = false, f.radio.etValue = -0.05; });
  // With FLT deselected the same boxes show the ET value, which is held at zero in the same way.
  EXPECT_EQ(LitAtBoth(&FaceLayout::timerMinutes), std::make_pair(std::string("00"), std::string("00")));
  EXPECT_EQ(LitAt(Drawn2D(), k2DLayout.et), "ET");
}

TEST_F(DisplayTest, AnExpiredCountdownFlashesItsDigitsAndSetModeFlashesEt) {
  SetBoth([](FaceState& f) { f.radio.timerView = true, f.radio.expiryFlash = true, f.radio.etValue = 3; });
  panel.face.radio.blinkAge = 0.3;
  // After expiry the digits flash and the ET label stays, the reverse of set mode below.
  EXPECT_EQ(draw::JoinedText(Strings(Drawn2D(), kLit)), "1799ETADF");
  panel.face.radio.blinkAge = 0.7;
  EXPECT_EQ(draw::JoinedText(Strings(Drawn2D(), kLit)), "179900:03ETADF");
  panel.face.radio.etValue = 15.5;  // shown steadily from the next cycle on
  EXPECT_EQ(draw::JoinedText(Strings(Drawn2D(), kLit)), "1799ETADF");

  // Only the 2D face was altered since SetBoth, so copying the cockpit's radio back restores an ET
  // value of 3 and a blink age of 0.7.
  panel.face.radio = vc.face.radio;
  panel.face.radio.expiryFlash = false;
  panel.face.radio.countdownSetMode = true;
  panel.face.radio.blinkAge = 0.3;
  EXPECT_EQ(draw::JoinedText(Strings(Drawn2D(), kLit)), "179900:03ADF");
  panel.face.radio.countdownSetMode = false;
  // Holding SET/RST for 2.5 s makes the label flash just as set mode does, even with set mode off.
  panel.face.radio.setRstHeld = 2.5;
  EXPECT_EQ(draw::JoinedText(Strings(Drawn2D(), kLit)), "179900:03ADF");
  panel.face.radio.blinkAge = 0.7;
  EXPECT_EQ(draw::JoinedText(Strings(Drawn2D(), kLit)), "179900:03ETADF");
}

TEST_F(DisplayTest, TheVirtualCockpitFlashesByItsOwnClockAndLeavesTheRadiosAlone) {
  vc.face.radio.timerView = true;
  vc.face.radio.countdownSetMode = true;
  // An arbitrary mark in the shared state: drawing the cockpit face must leave it as it is.
  state->radio.blinkStart = 42.0;
  // A 0.6 s cycle: "ET" shows in its last tenth, whatever the module's blink.
  testClock = 200.0;
  DrawnVc();  // restarts its clock at 200
  std::string shown;
  for (int i = 1; i <= 21; ++i) {
    // Steps of 1/16 s are exact in binary, so the edges do not depend on rounding.
    testClock = 200.0 + 0.0625 * i;
    const std::vector<RecordedOp> lit = Strings(DrawnVc(), kLit);
    shown += draw::FindText(lit, "ET") != nullptr ? "E" : ".";
  }
  // ET shows once more than 0.5 s have passed: step 8 is exactly 0.5 and dark, step 9 is 0.5625
  // and lit. Step 10, at 0.625, is past the 0.6 s cycle; it still shows ET and restarts the clock
  // there, so the next lit steps are 19 and 20.
  EXPECT_EQ(shown, "........EE........EE.");
  EXPECT_EQ(state->radio.blinkStart, 42.0);
}

}  // namespace
}  // namespace zr40::test
