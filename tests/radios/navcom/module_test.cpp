// Initialisation by gauge, the receiver assignment with its key events and
// cache rows, the flight starts, and the module's sounds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/radios/navcom/radio_fixture.h"

namespace zc310::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using vltest::KeyEvent;

// Builds on RadioTest with one scripted walk over the controls. ReceiverTest inherits it, so each
// receiver assignment is checked against a complete, ordered list of key events.
class ModuleTest : public RadioTest {
 protected:
  // Every COM and NAV control that sends an event, in a fixed order.
  std::vector<KeyEvent> EveryEvent() {
    // Actions 7 and 8 come twice because 9, which sends nothing itself, pulls the inner knob out
    // and later pushes it back. Pushed in, they send a frequency; pulled, the simulator's fine
    // steps. The standby stays at 121.50 throughout, so up gives 0x12155 and down 0x12145.
    for (int32_t action : {3, 5, 6, 7, 8, 9, 7, 8, 9, 13, 15, 16, 17, 18}) {
      Act(action);
      sound.FinishPlaying(buttonBuffer);
      sound.FinishPlaying(knobBuffer);
    }
    Act(19);  // radial mode: the transfer and the sync
    // In radial mode one press yields two events: the old active frequency goes to the standby
    // (0x11050), then the sync sends the new active one (0x11390). With the 12 events before, that
    // makes 14.
    Act(13);
    return TakeEvents();
  }
};

TEST_F(ModuleTest, EveryFlightStartRestartsTheRadioFromTheStandbyOfItsNavReceiver) {
  Initialize();
  // Initialising alone leaves the volume at 0; the -100 checked at the end arrives with the flight
  // starts.
  EXPECT_EQ(state->radio.clickVolume, 0.0f);
  // The standby differs on each pass, so a radio seeded only at its first start would fail on the
  // second.
  for (int start = 0; start < 6; ++start) {
    SetAvar("NAV STANDBY FREQUENCY", "megahertz", 1, 110.0 + start);
    // Receiver 2 holds a different value, so reading it instead of receiver 1 fails on the first
    // pass.
    SetAvar("NAV STANDBY FREQUENCY", "megahertz", 2, 115.0);
    SimStart();
    EXPECT_EQ(state->radio.navTuned, 110.0f + static_cast<float>(start));
  }
  EXPECT_EQ(state->radio.clickVolume, -100.0f);
  EXPECT_EQ(state->radio.soundPan, 0);
}

// The assignment is the file's whole text, its section [P] matching the parameters string given to
// PowerUp. The events stand in the order EveryEvent causes them.
struct ReceiverCase {
  const char* assignment;
  std::vector<KeyEvent> events;
};

class ReceiverTest : public ModuleTest, public ::testing::WithParamInterface<ReceiverCase> {};

TEST_P(ReceiverTest, TheAssignmentFileChoosesTheKeyEventsOfEachSide) {
  const ReceiverCase& c = GetParam();
  // Must come before PowerUp, whose flight start already reads the assigned receiver.
  WriteAssignment(c.assignment);
  // The search text has no A after ZC310, so a line such as ZC310A_COM2=1 leaves both flags false.
  const bool nav2 = std::string(c.assignment).find("ZC310_NAV2=1") != std::string::npos;
  const bool com2 = std::string(c.assignment).find("ZC310_COM2=1") != std::string::npos;
  // PowerUp is given only the NAV receiver's index. With COM on 1 and NAV on 2, the COM standby
  // therefore has to be set here.
  SetAvar("COM STANDBY FREQUENCY", "megahertz", com2 ? 2 : 1, 121.5);
  PowerUp("P", nav2 ? 2 : 1);
  EXPECT_EQ(state->radio.navTuned, 113.9f);  // seeded from the assigned receiver
  EXPECT_EQ(EveryEvent(), c.events);
}

// Actions: COM transfer, outer up/down, inner up/down pushed in, pulled
// fine up/down, NAV transfer, outer, inner; then radial mode's transfer
// and sync.
INSTANTIATE_TEST_SUITE_P(
    Receivers, ReceiverTest,
    ::testing::Values(ReceiverCase{"[P]\r\nZC310A_COM2=1\r\n",  // the ZC310A's keys do not count
                                   {{66372, 0},
                                    {65637, 0},
                                    {65636, 0},
                                    {66371, 0x12155},
                                    {66371, 0x12145},
                                    {66440, 0},
                                    {66438, 0},
                                    {66448, 0},
                                    {65641, 0},
                                    {65640, 0},
                                    {66446, 0},
                                    {66445, 0},
                                    {66447, 0x11050},
                                    {65708, 0x11390}}},
                      ReceiverCase{"[P]\r\nZC310_COM2=1\r\nZC310_NAV2=1\r\n",
                                   {{66444, 0},
                                    {66437, 0},
                                    {66436, 0},
                                    {66443, 0x12155},
                                    {66443, 0x12145},
                                    {66441, 0},
                                    {66439, 0},
                                    {66452, 0},
                                    {65645, 0},
                                    {65644, 0},
                                    {66450, 0},
                                    {66449, 0},
                                    {66451, 0x11050},
                                    {65709, 0x11390}}},
                      ReceiverCase{"[P]\r\nZC310_NAV2=1\r\n",
                                   {{66372, 0},
                                    {65637, 0},
                                    {65636, 0},
                                    {66371, 0x12155},
                                    {66371, 0x12145},
                                    {66440, 0},
                                    {66438, 0},
                                    {66452, 0},
                                    {65645, 0},
                                    {65644, 0},
                                    {66450, 0},
                                    {66449, 0},
                                    {66451, 0x11050},
                                    {65709, 0x11390}}}));

TEST_F(ModuleTest, OnlyGaugesOfTheModelInitialise) {
  Initialize(nullptr, "ZT20");
  EXPECT_THAT(host.NamedNames(), IsEmpty());
  Initialize(nullptr, "ZC3102D");
  // An exact count also shows that the refused ZT20 gauge added no names and that none is
  // registered twice.
  EXPECT_EQ(host.NamedNames().size(), kControlVars.size());
  EXPECT_EQ(host.NamedNames().front(), "VL_ZC310_EVID");
  EXPECT_EQ(host.NamedNames().back(), "ZEPH310VOL");
}

TEST_F(ModuleTest, TheMorseIdentIsLoadedButNeverPlayed) {
  PowerUp();
  // Without this check, an ident that failed to load would also leave the list of plays empty, and
  // the test would prove nothing.
  ASSERT_TRUE(cGaugeSoundClass::IsKnownSound(state->core.sounds[kMorseIdent]));
  for (int32_t action = 0; action <= 19; ++action) {
    Act(action);
    sound.FinishPlaying(buttonBuffer);
    sound.FinishPlaying(knobBuffer);
  }
  // Lets 18 more frames pass, so an ident started late by the time step would show too.
  Frame(18);
  EXPECT_THAT(Plays(morseBuffer), IsEmpty());
  EXPECT_EQ(messageBoxes, 0);
}

TEST_F(ModuleTest, TheNavVolumeIsPublishedForTheAudioPanel) {
  PowerUp();
  EXPECT_EQ(Lvar("ZEPH310VOL"), 50.0);
  // One step down from PowerUp's 50 gives 45. The second reading shows that the published value
  // follows the knob and is not written just once.
  Act(11);
  Frame();
  EXPECT_EQ(Lvar("ZEPH310VOL"), 45.0);
}

}  // namespace
}  // namespace zc310::test
