// Initialisation by gauge, the receiver assignment with its key events and
// cache rows, and the flight starts that re-initialise the radio.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/radios/navcom_cdi/radio_fixture.h"

namespace zc310a::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using vltest::KeyEvent;

using ModuleTest = RadioTest;

// The five starts offer COM 120 to 124 MHz. Tuning stops at 123.0, the fourth start's value, while
// simStartCount still reaches 5. The click volume leaves its initial 0 for -100 along the way.
TEST_F(ModuleTest, OnlyTheFirstFourFlightStartsSeedTheTunedFrequencies) {
  Initialize();
  EXPECT_EQ(state->radio.clickVolume, 0.0f);
  for (int start = 0; start < 5; ++start) {
    SetAvar("COM STANDBY FREQUENCY", "megahertz", 1, 120.0 + start);
    SetAvar("NAV STANDBY FREQUENCY", "megahertz", 1, 110.0 + start);
    SimStart();
  }
  EXPECT_EQ(state->radio.comTuned, 123.0f);
  EXPECT_EQ(state->radio.navTuned, 113.0f);
  EXPECT_EQ(state->radio.clickVolume, -100.0f);
  EXPECT_EQ(state->core.simClient.simStartCount, 5);
}

TEST_F(ModuleTest, BeforeTheFirstFlightStartClicksPlayAtFullVolume) {
  Initialize();
  Act(4);
  EXPECT_THAT(Plays(buttonBuffer), ElementsAre(0));
}

TEST_F(ModuleTest, ARadioAssignedAsSecondComAndNavUsesTheSecondReceiversEventsAndValues) {
  // The gauge's parameters string selects the section. N2 carries both keys, so COM and NAV both
  // move to index 2. The file has to exist before Initialize("N2") runs.
  WriteAssignment("[N2]\r\nZC310A_COM2=1\r\nZC310A_NAV2=1\r\n[C2]\r\nZC310A_COM2=1\r\n");
  PowerUp();
  Initialize("N2");
  SetAvar("COM STANDBY FREQUENCY", "megahertz", 2, 127.0);
  SetAvar("NAV STANDBY FREQUENCY", "megahertz", 2, 115.0);
  SimStart();  // the knobs start from the second receivers' standby frequencies
  EXPECT_EQ(state->radio.comTuned, 127.0f);
  EXPECT_EQ(state->radio.navTuned, 115.0f);
  SetAvar("COM ACTIVE FREQUENCY", "megahertz", 2, 119.5);
  Frame();
  EXPECT_EQ(state->aircraft.com.activeFrequency, 119.5f);
  // Action 8 steps COM from 127.0 to 127.05, sent as the BCD digits 0x12705. Actions 2 and 3 then
  // swap, which leaves the old active 119.5 as the tuned value.
  Act(8);
  Act(20);
  Act(2);
  Act(3);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{66443, 0x12705}, KeyEvent{65645, 0}, KeyEvent{66444, 0}));
  EXPECT_EQ(state->radio.comTuned, 119.5f);
}

TEST_F(ModuleTest, AssignedAsSecondComOnlyTheNavEventsStayWithTheFirstReceiver) {
  WriteAssignment("[C2]\r\nZC310A_COM2=1\r\n");
  PowerUp();
  Initialize("C2");
  // PowerUp left 121.5 tuned and the second Initialize keeps it, so one step up sends 121.55 as
  // 0x12155.
  Act(8);
  Act(20);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{66443, 0x12155}, KeyEvent{65641, 0}));
}

TEST_F(ModuleTest, OnlyGaugesOfTheModelInitialise) {
  Initialize(nullptr, "ZT20");
  EXPECT_THAT(host.NamedNames(), IsEmpty());
  // The name need not equal "ZC310A": this longer one registers the variables too, the action code
  // first.
  Initialize(nullptr, "ZC310A2D");
  EXPECT_EQ(host.NamedNames().size(), kControlVars.size());
  EXPECT_EQ(host.NamedNames().front(), "VLZC310A_EVID");
}

}  // namespace
}  // namespace zc310a::test
