// The panel model: power and panel on, selections with the COM transmit and
// receive key events, lamps written only on change, the MKR hold with its
// lamp test, the intercom modes, the marker tones, and the action codes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/radios/audio_panel/panel_fixture.h"

namespace za50::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using vltest::KeyEvent;

// Counts the writes of one variable through the host table.
class WriteCounter {
 public:
  explicit WriteCounter(vltest::FakeHost& host) : host_(host), original_(host.Table().setNamedVariableValue) {
    current = this;
    host.Table().setNamedVariableValue = &Count;
  }
  ~WriteCounter() {
    host_.Table().setNamedVariableValue = original_;
    current = nullptr;
  }
  std::vector<std::pair<int32_t, double>> writes;

 private:
  static void PANEL_API Count(int32_t id, double value) {
    current->writes.emplace_back(id, value);
    current->original_(id, value);
  }
  static inline WriteCounter* current = nullptr;
  vltest::FakeHost& host_;
  decltype(panel::HostFunctionTable::setNamedVariableValue) original_;
};

TEST_F(PanelTest, ComTransmitSelectsItsReceiverAndSendsItsEventOnEveryPress) {
  PowerUp();
  Press(kCom1Xmt);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{66463, 0}));
  EXPECT_TRUE(state->panel.selected[kCom1Xmt]);
  EXPECT_TRUE(state->panel.selected[kCom1Rcv]);  // from the same step on
  Frame();
  EXPECT_EQ(Lvar("ZEPHZA5015"), 1.0);
  EXPECT_EQ(Lvar("ZEPHZA5017"), 1.0);
  Press(kCom2Xmt);
  EXPECT_FALSE(state->panel.selected[kCom1Xmt]);
  EXPECT_TRUE(state->panel.selected[kCom2Xmt]);
  SetAvar("COM RECIEVE ALL", "bool", 0, 1);  // the simulator's answer
  Press(kCom2Xmt);                           // deselects, and still sends
  EXPECT_FALSE(state->panel.selected[kCom2Xmt]);
  // COM2 RCV came on with COM2 XMT: both receivers, so "receive all" once.
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{66464, 0}, KeyEvent{66466, 1}, KeyEvent{66464, 0}));
}

TEST_F(PanelTest, AReceiverDeselectedUnderItsTransmitterDoesNotFlickerReceiveAll) {
  PowerUp();
  Press(kCom1Rcv);
  Press(kCom2Xmt);
  SetAvar("COM RECIEVE ALL", "bool", 0, 1);
  TakeEvents();
  Press(kCom2Rcv);  // selected again at once by COM2 XMT
  Frame(2);
  EXPECT_THAT(TakeEvents(), IsEmpty());
  EXPECT_TRUE(state->panel.selected[kCom2Rcv]);
}

TEST_F(PanelTest, ReceiveAllIsAskedForOncePerRefreshNotEveryPreDraw) {
  PowerUp();
  Press(kCom1Rcv);
  Press(kCom2Rcv);
  // Both gauges open: the time step runs twice per refresh, the simulator
  // has not answered yet.
  AdvanceRadio(*state, testClock);
  AdvanceRadio(*state, testClock);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{66466, 1}));
  SetAvar("COM RECIEVE ALL", "bool", 0, 1);  // the simulator's answer
  Frame(3);
  EXPECT_THAT(TakeEvents(), IsEmpty());
  Press(kCom2Rcv);
  EXPECT_THAT(TakeEvents(), ElementsAre(KeyEvent{66466, 0}));
  // A simulator that never answers is asked again at the next refresh only.
  Frame(2);
  EXPECT_EQ(TakeEvents().size(), 2u);
}

TEST_F(PanelTest, OffOrUnpoweredThePanelDarkensItsLampsAndIgnoresButtonsButTurnsAndClicks) {
  PowerUp();
  for (Source s : {kNav1, kAdf, kSpr}) Press(s);
  Frame();
  EXPECT_EQ(Lvar("ZEPHZA5023"), 1.0);
  EXPECT_EQ(Lvar("ZEPHZA5007"), 1.0);  // HIGH
  EXPECT_EQ(Lvar("ZEPHZA5011"), 1.0);  // ISO
  SetAvar("ELECTRICAL MAIN BUS VOLTAGE", "volts", 0, 17);
  Frame(2);
  for (const char* lamp : {"ZEPHZA5023", "ZEPHZA5035", "ZEPHZA5037", "ZEPHZA5007", "ZEPHZA5011"})
    EXPECT_EQ(Lvar(lamp), 0.0) << lamp;
  Press(kTel);
  Act(6);
  EXPECT_FALSE(state->panel.selected[kTel]);
  EXPECT_EQ(state->panel.intercomMode, 0);
  EXPECT_EQ(Lvar("ZEPHZA5010"), 1.0);  // the pressed state still moves
  sound.ClearCalls();
  Act(0);
  EXPECT_EQ(Lvar("ZEPHZA5000"), 5.0);
  EXPECT_THAT(Plays(buffers[kKnobClick]), ElementsAre(-100));
}

TEST_F(PanelTest, LampsAreWrittenOnlyWhenTheyDiffer) {
  PowerUp();
  Press(kMkr);
  Frame();
  WriteCounter counter(host);
  Frame(5);
  EXPECT_THAT(counter.writes, IsEmpty());
  host.SetNamed("ZEPHZA5031", 0);  // the cockpit model put the lamp out
  Frame(2);
  ASSERT_EQ(counter.writes.size(), 1u);
  EXPECT_EQ(counter.writes[0].second, 1.0);
}

TEST_F(PanelTest, HoldingMkrStartsTheLampTestAndAShortPressEndsIt) {
  PowerUp();
  Act(5);  // MKR button pressed: LOW
  EXPECT_EQ(state->panel.markerSensitivity, 1.0f);
  Advance(2.0);
  Act(22);  // released after 2 s
  host.SetNamed("ZEPHZA5006", 0);
  EXPECT_TRUE(state->panel.testMute);
  // The phases of the 1.5 s cycle: HIGH, LOW, T/M.
  const double start = state->panel.lampTestStart;
  struct Phase {
    double at;
    const char* lit;
  } phases[] = {{0.25, "ZEPHZA5007"}, {0.75, "ZEPHZA5008"}, {1.25, "ZEPHZA5009"}, {1.75, "ZEPHZA5007"}};
  for (const Phase& p : phases) {
    while (testClock < start + p.at) Frame();
    Frame();  // the lamp shows one step later
    for (const char* lamp : {"ZEPHZA5007", "ZEPHZA5008", "ZEPHZA5009"})
      EXPECT_EQ(Lvar(lamp), lamp == std::string(p.lit) ? 1.0 : 0.0) << p.at << " " << lamp;
  }
  Act(5);
  Frame(2);
  Act(22);
  EXPECT_FALSE(state->panel.testMute);
}

TEST_F(PanelTest, TheLampTestCycleRestartsAtOneAndAHalfSecondsAndWhenTheClockGoesBack) {
  PowerUp();
  state->panel.testMute = true;
  state->panel.lampTestStart = testClock;
  state->controls.mkrButtonDown = false;
  AdvanceRadio(*state, testClock + 1.49);
  EXPECT_EQ(state->panel.markerSensitivity, 2.0f);
  AdvanceRadio(*state, testClock + 1.5);
  EXPECT_EQ(state->panel.lampTestStart, testClock + 1.5);
  AdvanceRadio(*state, testClock);  // back in time
  EXPECT_EQ(state->panel.lampTestStart, testClock);
}

TEST_F(PanelTest, IcsCyclesThroughItsThreeModes) {
  PowerUp();
  for (int16_t mode : {1, 2, 0}) {
    Act(6);
    host.SetNamed("ZEPHZA5010", 0);
    Frame();
    EXPECT_EQ(state->panel.intercomMode, mode);
    EXPECT_EQ(Lvar("ZEPHZA5011"), mode == 0 ? 1.0 : 0.0);
    EXPECT_EQ(Lvar("ZEPHZA5012"), mode == 1 ? 1.0 : 0.0);
    EXPECT_EQ(Lvar("ZEPHZA5013"), mode == 2 ? 1.0 : 0.0);
  }
}

TEST_F(PanelTest, TheFirstFlightStartSwitchesThePanelOffAndLaterOnesOnlyLookUp) {
  SetAvar("AVIONICS MASTER SWITCH", "bool", 0, 1);
  SetAvar("ELECTRICAL MAIN BUS VOLTAGE", "volts", 0, 28);
  Act(4);
  EXPECT_TRUE(state->panel.panelOn);
  simclient::RecvEvent event{};
  event.size = sizeof event;
  event.id = simclient::kRecvEvent;
  event.groupId = simclient::kUnknownGroup;
  event.eventId = 0;  // "SimStart"
  HandleSimMessage(*state, &event, sizeof event);
  EXPECT_FALSE(state->panel.panelOn);
  EXPECT_EQ(state->panel.clickVolume, -100.0f);
  Act(4);
  HandleSimMessage(*state, &event, sizeof event);
  EXPECT_TRUE(state->panel.panelOn);
}

TEST_F(PanelTest, OnlyTheModulesCodesAreDispatchedAndEveryCodeIsCleared) {
  PowerUp();
  for (int32_t code : {69741, 5, 69745, 69721}) {
    host.SetNamed("VLZA50_EVID", code);
    Frame();
    EXPECT_EQ(Lvar("VLZA50_EVID"), 0.0) << code;
  }
  EXPECT_THAT(TakeEvents(), IsEmpty());
  EXPECT_THAT(sound.CallsOf(fakesound::Call::kPlay), IsEmpty());
  host.SetNamed("ZEPHZA5000", 100);
  Frame();
  Act(0);  // at the end: unchanged, still a click
  EXPECT_EQ(Lvar("ZEPHZA5000"), 100.0);
  EXPECT_THAT(Plays(buffers[kKnobClick]), ElementsAre(-100));
  host.SetNamed("ZEPHZA5000", 97);  // between steps, from a cockpit model
  Frame();
  Act(0);
  EXPECT_EQ(Lvar("ZEPHZA5000"), 100.0);
}

TEST_F(PanelTest, MarkerTonesFollowTheOuterKnobAndFallSilentWithTestMuteOrThePanelOff) {
  PowerUp();
  Press(kMkr);
  host.SetNamed("ZEPHZA5000", 60);
  SetAvar("OUTER MARKER", "bool", 0, 1);
  Frame();
  sound.ClearCalls();
  Frame();
  const int outer = buffers[kOuterMarkerTone];
  EXPECT_EQ(state->panel.markerLevel, -2000.0f);
  EXPECT_EQ(sound.buffer(outer).volume, -2000);
  // The sensitivity changes no sound.
  Act(5);
  EXPECT_EQ(sound.buffer(outer).volume, -2000);
  state->panel.testMute = true;
  Frame();
  EXPECT_EQ(sound.buffer(outer).volume, -10000);
  state->panel.testMute = false;
  Frame();
  EXPECT_EQ(sound.buffer(outer).volume, -2000);
  Act(4);  // the panel off: the tone is silenced as the idents are
  Frame();
  EXPECT_EQ(state->panel.markerLevel, -20000.0f);
  EXPECT_EQ(sound.buffer(outer).volume, -10000);
  // A tone that ended starts again while its marker is received.
  sound.FinishPlaying(outer);
  sound.ClearCalls();
  Frame();
  EXPECT_THAT(Plays(outer), ElementsAre(-10000));
  EXPECT_THAT(Plays(buffers[kInnerMarkerTone]), IsEmpty());
}

}  // namespace
}  // namespace za50::test
