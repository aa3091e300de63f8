// The COM side: knob steps and what they send, transfer and direct tune,
// channel recall, program mode and the channel file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tests/radios/navcom_cdi/radio_fixture.h"

namespace zc310a::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using vltest::KeyEvent;

constexpr uint32_t kComActiveSet = 65707;
constexpr uint32_t kComStandbySet = 66371;
constexpr uint32_t kComSwap = 66372;

// Action numbers.
constexpr int32_t kXferPress = 2, kXferRelease = 3, kChanPress = 4, kChanRelease = 5;
constexpr int32_t kOuterUp = 6, kOuterDown = 7, kInnerUp = 8;

class ComTest : public RadioTest {
 protected:
  // The next knob step clicks again.
  void Knob(int32_t action) {
    Act(action);
    sound.FinishPlaying(knobBuffer);
  }
  std::vector<float> FileChannels(const std::string& parameters) const {
    std::ifstream in(ChannelFile(parameters), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<float> channels(bytes.size() / 4);
    std::memcpy(channels.data(), bytes.data(), channels.size() * 4);
    return channels;
  }
};

TEST_F(ComTest, KnobStepsSendTheTunedFrequencyToTheStandby) {
  PowerUp(136.975f);
  Act(10);  // inner knob pulled: 25 kHz
  sound.FinishPlaying(buttonBuffer);
  Frame();
  Knob(kInnerUp);
  Knob(kOuterDown);
  Knob(kOuterUp);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kComStandbySet, 0x11795}, KeyEvent{kComStandbySet, 0x13600},
                                        KeyEvent{kComStandbySet, 0x11795}));
  EXPECT_EQ(state->radio.comTuned, 117.95f);
}

TEST_F(ComTest, TwoStepsBetweenTwoRefreshesMakeOneStep) {
  PowerUp(121.5f);
  DispatchAction(*state, kInnerUp);  // two wheel clicks on the 2D face within one frame
  DispatchAction(*state, kInnerUp);
  EXPECT_THAT(TakeEvents(),
              ElementsAre(KeyEvent{kComStandbySet, 0x12155}, KeyEvent{kComStandbySet, 0x12155}));
  Frame();
  DispatchAction(*state, kInnerUp);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kComStandbySet, 0x12160}));
}

TEST_F(ComTest, AShortTransferSwapsAndTheKnobsGoOnFromTheOldActive) {
  PowerUp(121.5f);
  Hold(kXferPress, 0.3, kXferRelease);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kComSwap, 0}));
  EXPECT_EQ(state->radio.comTuned, 118.0f);
  EXPECT_EQ(Lvar("ZEPH310A01"), 0.0);
}

TEST_F(ComTest, HeldTwoAndAHalfSecondsTurnsDirectTuneOnAndTheNextShortPressOnlyOff) {
  PowerUp(121.5f);
  Hold(kXferPress, 2.5, kXferRelease);
  EXPECT_THAT(TakeEvents(), IsEmpty());
  EXPECT_TRUE(state->radio.comDirectTune);
  Knob(kInnerUp);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kComActiveSet, 0x12155}));

  Hold(kXferPress, 0.3, kXferRelease);
  EXPECT_THAT(TakeEvents(), IsEmpty());
  EXPECT_FALSE(state->radio.comDirectTune);
  Hold(kXferPress, 0.3, kXferRelease);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kComSwap, 0}));
}

TEST_F(ComTest, RecallStepsTheChannelFromZeroDownToThirtyOneAndLeavesOnTransferOrAfterFiveSeconds) {
  PowerUp();
  state->radio.channelTable[31] = 124.3f;
  Hold(kChanPress, 0.3, kChanRelease);
  EXPECT_EQ(Lvar("ZEPH310A18"), 1.0);
  Knob(kOuterDown);
  EXPECT_EQ(Lvar("ZEPH310A16"), 31.0);
  Frame();
  EXPECT_EQ(state->radio.comTuned, 124.3f);  // loaded from the channel

  TakeEvents();
  Act(kXferPress);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{kComStandbySet, 0x12430}));
  Act(kXferRelease);
  Frame();
  EXPECT_EQ(Lvar("ZEPH310A18"), 0.0);

  Hold(kChanPress, 0.3, kChanRelease);
  Knob(kOuterUp);
  EXPECT_EQ(Lvar("ZEPH310A16"), 0.0);
  Advance(4.9);
  EXPECT_EQ(Lvar("ZEPH310A18"), 1.0);
  Advance(0.3);
  EXPECT_EQ(Lvar("ZEPH310A18"), 0.0);
}

TEST_F(ComTest, HoldingChanOneAndAHalfSecondsOnlyLeavesChannelEntrySet) {
  PowerUp();
  Hold(kChanPress, 1.5, kChanRelease);
  Frame();
  EXPECT_EQ(Lvar("ZEPH310A18"), 0.0);
  EXPECT_EQ(Lvar("ZEPH310A15"), 0.0);
  EXPECT_EQ(Lvar("ZEPH310A17"), 1.0);
}

TEST_F(ComTest, AFrequencyEnteredAndThenAShortChanIsLostUnlessChannelEntryCameFirst) {
  PowerUp(121.5f);
  Initialize("N2");
  Hold(kChanPress, 2.5, kChanRelease);
  Frame();
  ASSERT_EQ(Lvar("ZEPH310A15"), 1.0);
  ASSERT_EQ(Lvar("ZEPH310A17"), 1.0);
  Knob(kOuterUp);  // channel-number entry: index 0 to 1, the frequency stays
  Frame();
  EXPECT_EQ(Lvar("ZEPH310A16"), 1.0);
  EXPECT_EQ(FileChannels("N2").size(), 33u);

  Hold(kXferPress, 0.2, kXferRelease);  // to frequency entry
  Frame();
  ASSERT_EQ(Lvar("ZEPH310A17"), 0.0);
  Knob(kOuterUp);
  Frame();
  EXPECT_EQ(state->radio.channelTable[1], 122.5f);
  Hold(kChanPress, 0.3, kChanRelease);  // reloads the file and leaves program mode
  Frame();
  EXPECT_EQ(Lvar("ZEPH310A15"), 0.0);
  EXPECT_EQ(state->radio.channelTable[1], 0.0f);

  // Again, but back to channel-number entry before leaving: the table is saved.
  Hold(kChanPress, 2.5, kChanRelease);
  Frame();
  Hold(kXferPress, 0.2, kXferRelease);
  Frame();
  Knob(kOuterUp);
  Frame();
  Hold(kXferPress, 0.2, kXferRelease);
  Frame(2);
  Hold(kChanPress, 0.3, kChanRelease);
  Frame();
  EXPECT_EQ(Lvar("ZEPH310A15"), 0.0);
  EXPECT_EQ(state->radio.channelTable[1], 123.5f);
  EXPECT_EQ(FileChannels("N2")[1], 123.5f);
}

TEST_F(ComTest, ProgramModeLeavesAfterTwentyIdleSecondsWithoutSaving) {
  PowerUp(121.5f);
  Hold(kChanPress, 2.5, kChanRelease);
  Hold(kXferPress, 0.2, kXferRelease);
  Knob(kOuterUp);
  Advance(19.8);
  EXPECT_EQ(Lvar("ZEPH310A15"), 1.0);
  Advance(0.4);
  EXPECT_EQ(Lvar("ZEPH310A15"), 0.0);
  EXPECT_EQ(FileChannels("")[0], 0.0f);  // saved only while in channel-number entry, before
  EXPECT_EQ(state->radio.channelTable[0], 122.5f);
}

TEST_F(ComTest, TheChannelTableSurvivesAReloadOfTheModuleBitForBit) {
  PowerUp();
  Initialize("N2");
  for (size_t i = 0; i < kChannelCount; ++i) state->radio.channelTable[i] = 118.0f + 0.025f * i;
  Hold(kChanPress, 2.5, kChanRelease);
  Frame();
  ASSERT_EQ(FileChannels("N2").size(), 33u);

  moduleState = ModuleState{};  // unloaded and loaded again
  state->core.host = &host.Table();
  EXPECT_EQ(state->radio.channelTable[5], 0.0f);
  Initialize("N2");
  for (size_t i = 0; i < kChannelCount; ++i) {
    EXPECT_EQ(state->radio.channelTable[i], 118.0f + 0.025f * i) << i;
  }
  // Another aircraft's parameters name another file.
  moduleState = ModuleState{};
  state->core.host = &host.Table();
  Initialize("OTHER");
  EXPECT_EQ(state->radio.channelTable[5], 0.0f);
}

// The channel file stays as it was when the table did not come from it:
// a setup that never reached the load, or a file that could not be read.
TEST_F(ComTest, ATableThatDidNotComeFromItsFileIsNeverSavedOverIt) {
  std::ofstream(ChannelFile("N2"), std::ios::binary) << std::string(132, '\x42');
  const auto enterProgramModeAndStepTheChannel = [&] {
    Hold(kChanPress, 2.5, kChanRelease);
    Frame();
    Knob(kOuterUp);
    Frame(2);
  };
  PowerUp();
  // A setup that threw after taking the parameters and before the load.
  moduleState = ModuleState{};
  state->core.host = &host.Table();
  std::strcpy(state->gaugeParameters.text, "N2");
  LookUpSimIds(*state);
  RestartRadio(*state);
  Advance(6.0);
  enterProgramModeAndStepTheChannel();
  ASSERT_EQ(Lvar("ZEPH310A15"), 1.0);
  EXPECT_EQ(FileChannels("N2").size(), 33u);
  EXPECT_EQ(FileChannels("N2")[0], std::bit_cast<float>(0x42424242u));

  // Something other than a file in its place reads as a failure, not as "no file".
  std::filesystem::remove(ChannelFile("N2"));
  std::filesystem::create_directory(ChannelFile("N2"));
  moduleState = ModuleState{};
  state->core.host = &host.Table();
  Initialize("N2");
  enterProgramModeAndStepTheChannel();
  EXPECT_TRUE(std::filesystem::is_directory(ChannelFile("N2")));
}

}  // namespace
}  // namespace zc310a::test
