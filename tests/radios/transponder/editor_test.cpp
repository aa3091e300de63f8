// Page 3: the flight-ID editor with its multi-tap letters, VFR programming,
// and the state file they save and the flight start reads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/radios/transponder/radio_fixture.h"

namespace zt20::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using vltest::KeyEvent;

class EditorTest : public RadioTest {
 protected:
  void ToPage3() {
    for (int i = 0; i < 3; ++i) Tap(kFunc);
    ASSERT_EQ(state->radio.page, kFlightIdPage);
  }
  // The character under the editor's cursor while a key is held.
  char HeldCharacter(int32_t key) {
    Act(kKey0 + key);
    const char shown = state->radio.entryText[state->radio.cursor];
    Act(kKey0 + key + kRelease);
    return shown;
  }
};

TEST_F(EditorTest, MultiTapStepsThroughAKeysCharactersAtOnePosition) {
  PowerUp();
  ToPage3();
  Tap(kEnt);
  ASSERT_TRUE(state->radio.editingFlightId);
  // Right after loading the first press gives the first letter.
  EXPECT_EQ(HeldCharacter(3), 'M');
  EXPECT_EQ(HeldCharacter(3), 'N');
  EXPECT_EQ(HeldCharacter(7), '7');  // after another key: the digit
  EXPECT_EQ(HeldCharacter(7), '8');
  EXPECT_EQ(HeldCharacter(7), '9');
  EXPECT_EQ(HeldCharacter(7), ' ');  // past its letters
  EXPECT_EQ(HeldCharacter(7), '7');  // and round again
  EXPECT_EQ(HeldCharacter(0), '0');
  EXPECT_EQ(HeldCharacter(0), 'A');
  EXPECT_EQ(HeldCharacter(0), 'B');
  EXPECT_EQ(state->radio.cursor, 0);
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(EditorTest, TheEighthEntCommitsSavesTheNulPaddedIdAndReturnsToPage0) {
  SetAvar("TURN COORDINATOR BALL", "percent", 0, 0.5);
  SetAvar("VERTICAL SPEED", "feet per second", 0, -2.0);
  PowerUp(2, 4321);
  std::memcpy(state->radio.vfrCodeText, "0017", 5);
  ToPage3();
  Tap(kEnt);
  HeldCharacter(0);  // A
  HeldCharacter(0);  // B
  Tap(kEnt);
  EXPECT_EQ(HeldCharacter(1), '1');  // after key 0: its digit first
  EXPECT_EQ(HeldCharacter(1), 'E');
  for (int i = 0; i < 6; ++i) Tap(kEnt);
  EXPECT_TRUE(state->radio.editingFlightId);
  Tap(kEnt);
  EXPECT_FALSE(state->radio.editingFlightId);
  EXPECT_EQ(FlightId(), "BE");
  EXPECT_EQ(state->radio.page, kAltitudePage);
  EXPECT_EQ(EntryText(), "4321");
  // "BE" padded, the code 4321.0, the ball 0.5, -2.0 ft/s, 0, then "0017".
  EXPECT_THAT(StateBytes(),
              ElementsAreArray<uint8_t>({'B',  'E',  0,    0,    0,    0,    0,    0,    0x00, 0x08,
                                         0x87, 0x45, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0xC0,
                                         0,    0,    0,    0,    '0',  '0',  '1',  '7'}));
}

// Something other than a file where the state file belongs (here a FIFO, which
// a save's rename would replace) was not read, so a commit leaves it.
TEST_F(EditorTest, ACommitNeverReplacesAStateFileThatCouldNotBeRead) {
  ASSERT_EQ(mkfifo(StateFile().c_str(), 0600), 0);
  PowerUp(2, 1200);
  ToPage3();
  Tap(kEnt);
  HeldCharacter(0);  // A
  for (int i = 0; i < 8; ++i) Tap(kEnt);
  EXPECT_FALSE(state->radio.editingFlightId);
  EXPECT_EQ(FlightId(), "A");
  EXPECT_TRUE(std::filesystem::is_fifo(StateFile()));
}

TEST_F(EditorTest, TheEditorStartsFromTheStoredIdAloneWithoutTheCodesDigits) {
  PowerUp(2, 1200);
  std::memcpy(state->radio.flightId, "AB", 2);
  ToPage3();
  Tap(kEnt);
  EXPECT_EQ(EntryText(), "AB");
  for (int i = 0; i < 8; ++i) Tap(kEnt);
  EXPECT_EQ(FlightId(), "AB");
}

TEST_F(EditorTest, FuncLeavesPage3OnlyWithTheEditorClosedAndLeavingItRestoresTheCode) {
  PowerUp(2, 1200);
  ToPage3();
  Tap(kEnt);
  Tap(kFunc);
  EXPECT_EQ(state->radio.page, kFlightIdPage);
  HeldCharacter(4);
  state->radio.page = kMonitorPage;  // as the 3D model cannot, but a page change would
  Frame();
  EXPECT_FALSE(state->radio.editingFlightId);
  EXPECT_EQ(EntryText(), "1200");
  EXPECT_EQ(state->radio.cursor, 0);
  EXPECT_THAT(StateBytes(), IsEmpty());  // nothing saved
}

TEST_F(EditorTest, VfrProgrammingTakesFourDigitsOnPage3AndSavesThem) {
  PowerUp(2, 1200);
  ToPage3();
  Tap(kVfr);
  EXPECT_TRUE(state->radio.programmingVfr);
  EXPECT_EQ(EntryText(), "0000");
  TypeDigits("7000");
  EXPECT_FALSE(state->radio.programmingVfr);
  EXPECT_STREQ(state->radio.vfrCodeText, "7000");
  EXPECT_EQ(state->radio.page, kAltitudePage);
  EXPECT_EQ(EntryText(), "1200");
  EXPECT_THAT(TakeEvents(), IsEmpty());  // programming sends no code
  const std::vector<uint8_t> bytes = StateBytes();
  ASSERT_EQ(bytes.size(), 28u);
  EXPECT_EQ(std::string(bytes.begin() + 24, bytes.end()), "7000");
}

TEST_F(EditorTest, TheFlightStartReadsTheFileAndKeepsWhatIsNotAnIdOrAVfrCode) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::string flightId;
    std::string vfr;
  };
  std::vector<uint8_t> good = {'N', '1', '2', '3', 'A', 'B', 'C', 'D', 0, 0, 0,   0,   0,   0,
                               0,   0,   0,   0,   0,   0,   0,   0,   0, 0, '0', '0', '1', '7'};
  std::vector<uint8_t> badVfr = good;
  badVfr[25] = '9';
  std::vector<uint8_t> emptyVfr = good;
  std::fill(emptyVfr.begin() + 24, emptyVfr.end(), 0);
  std::vector<uint8_t> badId = good;
  badId[2] = 0x07;
  std::vector<uint8_t> gapId = good;
  gapId[2] = 0;  // a NUL and characters after it
  const Case cases[] = {
      {"whole", good, "N123ABCD", "0017"},
      {"a VFR digit 9", badVfr, "N123ABCD", "1234"},
      {"an empty VFR code", emptyVfr, "N123ABCD", "1234"},
      {"a control character", badId, "OLD", "0017"},
      {"characters after the NUL", gapId, "OLD", "0017"},
      {"short: the ID only", std::vector<uint8_t>(good.begin(), good.begin() + 8), "N123ABCD", "1234"},
      {"extra bytes",
       [&] {
         auto b = good;
         b.push_back('X');
         return b;
       }(),
       "N123ABCD", "0017"},
  };
  for (const Case& c : cases) {
    PowerUp();
    std::memcpy(state->radio.flightId, "OLD\0\0\0\0\0", kFlightIdSize);
    std::memcpy(state->radio.vfrCodeText, "1234", 5);
    WriteStateBytes(c.bytes);
    RestartRadio(*state);
    EXPECT_EQ(FlightId(), c.flightId) << c.what;
    EXPECT_STREQ(state->radio.vfrCodeText, c.vfr.c_str()) << c.what;
  }
}

TEST_F(EditorTest, AFullEightCharacterIdIsReadAndDrawnWithItsLength) {
  PowerUp();
  WriteStateBytes({'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 0, 0, 0,   0,   0,   0,
                   0,   0,   0,   0,   0,   0,   0,   0,   0, 0, '1', '2', '0', '0'});
  RestartRadio(*state);
  EXPECT_EQ(FlightId(), "ABCDEFGH");
  EXPECT_EQ(std::memcmp(state->radio.vfrCodeText, "1200", 5), 0);
}

}  // namespace
}  // namespace zt20::test
