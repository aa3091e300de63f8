// Code entry, the VFR code, IDENT, the knob and the power rule.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "tests/radios/transponder/radio_fixture.h"

namespace zt20::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using vltest::KeyEvent;

// Feeds key actions, simulator variables and passing time to the radio and checks the shown text,
// the cursor, the knob, the timers and the events sent. A typed digit goes from press and release
// into the entry text, and the fourth release sends the code as a BCD event. TakeEvents hands out
// the events since its last call, so each expectation covers only the steps before it. The two
// conversions between text, number and BCD are tested first, without a radio.
class EntryTest : public RadioTest {};

TEST(CodeToBcd, OnlyWholeCodesOfOctalDigitsHaveAValue) {
  struct Case {
    float code;
    std::optional<uint32_t> bcd;
  };
  // Each decimal digit becomes one hex digit, so 7000 is 0x7000 and 17 is 0x17. An 8 in any place,
  // a sign, a fraction, a value too large or NaN gives no value at all, which differs from code 0.
  const Case cases[] = {
      {7000, 0x7000}, {1200, 0x1200}, {17, 0x17},  {0, 0},
      {7777, 0x7777}, {1280, {}},     {8000, {}},  {7778, {}},
      {-1, {}},       {1200.5f, {}},  {1e30f, {}}, {std::numeric_limits<float>::quiet_NaN(), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(CodeToBcd(c.code), c.bcd) << c.code;
}

// Reading stops at the length or at the first character that does not belong to the number:
// "12.5x" gives 12.5, and text that starts with a letter gives 0.
TEST(TextValue, TheLeadingNumberWithinTheGivenLength) {
  EXPECT_EQ(TextValue("7000", 4), 7000.0f);
  EXPECT_EQ(TextValue("70001234", 4), 7000.0f);  // no terminator needed
  EXPECT_EQ(TextValue("0017", 4), 17.0f);
  EXPECT_EQ(TextValue("", 4), 0.0f);
  EXPECT_EQ(TextValue("AB12", 4), 0.0f);
  EXPECT_EQ(TextValue("INF", 3), 0.0f);  // letters of a flight ID are no number
  EXPECT_EQ(TextValue("12.5x", 5), 12.5f);
}

TEST_F(EntryTest, FourDigitsSendTheCodeAtTheFourthReleaseAndEachPressClicks) {
  PowerUp();
  TypeDigits("700");
  EXPECT_THAT(TakeEvents(), IsEmpty());
  EXPECT_EQ(state->radio.cursor, 3);
  // Only "700" was typed; the last 0 is left over from 1200, so the text looks complete before the
  // fourth digit is in.
  EXPECT_EQ(EntryText(), "7000");  // typed over the shown 1200 from the left
  TypeDigits("0");
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kCodeSetEvent, 0x7000}));
  EXPECT_EQ(state->radio.cursor, 0);
  EXPECT_EQ(Clicks(), 4);
}

TEST_F(EntryTest, AFourthKeyPressedAndReleasedWithinOneFrameSendsItsOwnDigit) {
  PowerUp();
  TypeDigits("123");
  // Press and release are dispatched with no Frame between them. If the digit reached the text
  // only in a frame, the old last digit would go out as 0x1230.
  DispatchAction(*state, kKey0 + 4);
  DispatchAction(*state, kKey0 + 4 + kRelease);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kCodeSetEvent, 0x1234}));
}

TEST_F(EntryTest, APartialEntryIsDroppedSevenSecondsAfterTheLastReleaseUnlessEntOrFuncCameBetween) {
  PowerUp(2, 4321);
  TypeDigits("56");
  // 6.5 s is within the timeout and the further 1.0 s makes 7.5, past it. The text "5621" is 56
  // typed over 4321.
  Advance(6.5);
  EXPECT_EQ(EntryText(), "5621");
  EXPECT_EQ(state->radio.cursor, 2);
  Advance(1.0);
  EXPECT_EQ(EntryText(), "4321");
  EXPECT_EQ(state->radio.cursor, 0);

  TypeDigits("56");
  // ENT stops the timeout but keeps the digits and the cursor, so the partial entry outlives the
  // 10 s.
  Tap(kEnt);
  Advance(10);
  EXPECT_EQ(EntryText(), "5621");
  TypeDigits("7");  // the next release starts the timeout again
  Advance(7.5);
  EXPECT_EQ(EntryText(), "4321");
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(EntryTest, VfrTwiceSendsTheVfrCodeThenTheOldOneAndAKeyBetweenForgetsTheOldOne) {
  PowerUp(2, 4321);
  std::memcpy(state->radio.vfrCodeText, "0017", 5);
  Frame();
  Tap(kVfr);
  SetAvar("TRANSPONDER CODE", "number", 1, 17);  // the simulator took it
  Tap(kVfr);
  // The first VFR press stores 4321 before it sends 0x17, and the second sends the stored code
  // back.
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kCodeSetEvent, 0x17}, KeyEvent{kCodeSetEvent, 0x4321}));
  EXPECT_EQ(EntryText(), "4321");

  SetAvar("TRANSPONDER CODE", "number", 1, 4321);
  Tap(kVfr);
  // The digit drops the stored 4321, so the next VFR press counts as a first one and sends 0x17
  // again.
  Tap(kKey0 + 5);
  Tap(kVfr);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kCodeSetEvent, 0x17}, KeyEvent{kCodeSetEvent, 0x17}));
}

// An empty VFR text has the value 0, which is a valid code and is therefore sent.
TEST_F(EntryTest, WithoutAStoredVfrCodeTheVfrKeySendsCode0000) {
  PowerUp();
  Tap(kVfr);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kCodeSetEvent, 0}));
  EXPECT_EQ(EntryText(), "0000");
}

TEST_F(EntryTest, ASimulatorCodeOutOfRangeShowsDashesAndIsNeverSentBack) {
  for (double code : {1e30, -5.0, 12000.0, std::numeric_limits<double>::quiet_NaN()}) {
    PowerUp(2, code);
    EXPECT_EQ(EntryText(), "----") << code;
    Tap(kVfr);  // saves the bad code ...
    Tap(kVfr);  // ... and would send it back
    // The single event is the 0000 of the first press; the second sends nothing, since the stored
    // value has no BCD form.
    EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kCodeSetEvent, 0})) << code;
  }
}

TEST_F(EntryTest, OffRestoresTheCodeSoTheNextDigitsInStandbyMakeARealCode) {
  PowerUp(2, 1200);
  Tap(kFunc);
  Tap(kFunc);
  Tap(kFunc);  // page 3
  Tap(kEnt);   // the editor opens
  Tap(kKey0 + 3);
  EXPECT_EQ(EntryText(), "M");
  Act(kKnobLeft);
  Act(kKnobLeft);
  // The frame with the knob at OFF closes the editor, puts 1200 back in place of the letter and
  // sets the cursor to 0, so that the four digits typed later fill one whole code.
  Frame();
  EXPECT_EQ(state->radio.knob, 0.0f);
  EXPECT_EQ(EntryText(), "1200");
  EXPECT_EQ(state->radio.cursor, 0);
  EXPECT_FALSE(state->radio.editingFlightId);
  Act(kKnobRight);
  Frame();
  TypeDigits("4567");
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kCodeSetEvent, 0x4567}));
}

TEST_F(EntryTest, KeysNeedPowerAndAKnobPastOffButTheirVariablesAndClicksDoNot) {
  // The knob is at OFF here: the key's variable still follows press and release and the click
  // still plays, but the digit does not reach the entry.
  PowerUp(0);
  Act(kKey0 + 1);
  EXPECT_EQ(Lvar("ZEPHZT20003"), 1.0);
  Act(kKey0 + 1 + kRelease);
  EXPECT_EQ(Lvar("ZEPHZT20003"), 0.0);
  EXPECT_EQ(state->radio.cursor, 0);
  EXPECT_EQ(Clicks(), 1);

  host.SetNamed("ZEPHZT20012", 2);
  // The limit itself does not count as power, so even with the knob at ON the four digits send
  // nothing.
  SetAvar("ELECTRICAL MAIN BUS VOLTAGE", "volts", 0, 17);  // not above 17 V
  Frame();
  EXPECT_FALSE(state->radio.powered);
  TypeDigits("1234");
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(EntryTest, TheKnobStopsAtOffAndAltTurnsWithoutPowerAndStepsFromBetweenStopsOntoThem) {
  Initialize();
  for (int i = 0; i < 5; ++i) Act(kKnobRight);
  EXPECT_EQ(Lvar("ZEPHZT20012"), 3.0);
  for (int i = 0; i < 5; ++i) Act(kKnobLeft);
  EXPECT_EQ(Lvar("ZEPHZT20012"), 0.0);

  // From 2.5 a step goes to the neighbouring stop, 3 or 2, and not by a whole unit to 3.5 or 1.5.
  host.SetNamed("ZEPHZT20012", 2.5);
  Frame();
  Act(kKnobRight);
  EXPECT_EQ(Lvar("ZEPHZT20012"), 3.0);
  host.SetNamed("ZEPHZT20012", 2.5);
  Frame();
  Act(kKnobLeft);
  EXPECT_EQ(Lvar("ZEPHZT20012"), 2.0);

  struct Case {
    double written;
    float knob;
    Mode mode;
  };
  // A value written from outside is held to 0..3, and NaN becomes 0. 2.5 is kept as it is and
  // counts as ON.
  for (const Case& c : {Case{7, 3, kAlt}, Case{-2, 0, kOff}, Case{2.5, 2.5f, kOn},
                        Case{std::numeric_limits<double>::quiet_NaN(), 0, kOff}}) {
    host.SetNamed("ZEPHZT20012", c.written);
    Frame();
    EXPECT_EQ(state->radio.knob, c.knob) << c.written;
    EXPECT_EQ(ModeOf(state->radio.knob), c.mode) << c.written;
  }
}

TEST_F(EntryTest, IdentLastsEighteenSecondsInOnAndAltAndASecondPressEndsIt) {
  PowerUp(1);
  // In standby the key starts no IDENT; the same key works once the knob is at ALT.
  Tap(kIdent);
  EXPECT_FALSE(state->radio.identActive);
  host.SetNamed("ZEPHZT20012", 3);
  Frame();
  Tap(kIdent);
  EXPECT_TRUE(state->radio.identActive);
  // 17.5 s and then 18.5 s in total bracket the 18 seconds.
  Advance(17.5);
  EXPECT_TRUE(state->radio.identActive);
  Advance(1.0);
  EXPECT_FALSE(state->radio.identActive);
  Tap(kIdent);
  Advance(3);
  Tap(kIdent);
  EXPECT_FALSE(state->radio.identActive);
}

TEST_F(EntryTest, TimersCountByTheKnobAndOffResetsThemWithThePage) {
  PowerUp(1);
  Advance(10);
  EXPECT_EQ(state->radio.flightSeconds, 0.0);  // held in SBY
  host.SetNamed("ZEPHZT20012", 2);
  Frame();
  Advance(60);
  // The time is the sum of frame steps, hence the tolerance. The stopped stopwatch below must
  // match exactly, because nothing may be added to it any more.
  EXPECT_NEAR(state->radio.flightSeconds, 60.0, 0.1);
  Tap(kFunc);
  Tap(kFunc);  // page 2, the stopwatch
  Tap(kEnt);
  Advance(30);
  Tap(kEnt);
  const double stopped = state->radio.timerSeconds;
  EXPECT_NEAR(stopped, 30.0, 0.2);
  Advance(5);
  EXPECT_EQ(state->radio.timerSeconds, stopped);
  host.SetNamed("ZEPHZT20012", 0);
  Frame();
  EXPECT_EQ(state->radio.flightSeconds, 0.0);
  EXPECT_EQ(state->radio.timerSeconds, 0.0);
  EXPECT_EQ(state->radio.page, kAltitudePage);
}

TEST_F(EntryTest, TheMonitorArmsAtTheAltitudeOnPage4AndItsOffsetStopsAt20) {
  PowerUp();
  SetAvar("INDICATED ALTITUDE", "feet", 0, 4500);
  for (int i = 0; i < 4; ++i) Tap(kFunc);
  Tap(kEnt);
  EXPECT_TRUE(state->radio.monitorArmed);
  EXPECT_EQ(state->radio.monitorReference, 4500.0f);
  EXPECT_EQ(state->radio.page, kAltitudePage);
  // The offset is a tenth of the difference from 4500 ft: 50 ft gives 5, while -500 ft would give
  // -50 and 4500 ft would give 450, both held at 20 either way.
  for (auto [altitude, offset] : {std::pair{4550.0, 5.0f}, {4000.0, -20.0f}, {9000.0, 20.0f}}) {
    SetAvar("INDICATED ALTITUDE", "feet", 0, altitude);
    Frame();
    EXPECT_FLOAT_EQ(state->radio.monitorOffset, offset) << altitude;
  }
}

TEST_F(EntryTest, PositionIsKeptToWholeMinutesWithTheHemispheres) {
  struct Case {
    double latitude, longitude;
    float latDegrees, latMinutes, lonDegrees, lonMinutes;
    bool south, west;
  };
  // Minutes are cut down, with a little allowance for values just under a whole one: 0.4833333 *
  // 60 = 28.999998 counts as 29, but 0.999 * 60 = 59.94 stays 59, where rounding would show 60.
  // Degrees and minutes carry no sign, and exactly 0 is neither south nor west.
  const Case cases[] = {
      {51.4833333, -0.4500, 51, 29, 0, 27, false, true},
      {-33.999, 151.2, 33, 59, 151, 12, true, false},
      // 12.95 as a float is 12.9499998: 56.99999 minutes cut down would show 56.
      {12.95, -12.95, 12, 57, 12, 57, false, true},
      {0.0, 0.0, 0, 0, 0, 0, false, false},
  };
  PowerUp();
  for (const Case& c : cases) {
    SetAvar("PLANE LATITUDE", "degrees", 0, c.latitude);
    SetAvar("PLANE LONGITUDE", "degrees", 0, c.longitude);
    Frame();
    const TransponderState& r = state->radio;
    EXPECT_EQ(r.latitudeDegrees, c.latDegrees) << c.latitude;
    EXPECT_EQ(r.latitudeMinutes, c.latMinutes) << c.latitude;
    EXPECT_EQ(r.longitudeDegrees, c.lonDegrees) << c.longitude;
    EXPECT_EQ(r.longitudeMinutes, c.lonMinutes) << c.longitude;
    EXPECT_EQ(r.southFlag, c.south);
    EXPECT_EQ(r.westFlag, c.west);
  }
}

}  // namespace
}  // namespace zt20::test
