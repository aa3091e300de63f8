// The pilot client's area "SquawkBox Data" through the stand-in simulator
// client: the status bytes the client sets, the standby flag and the IDENT
// request the transponder writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "simhost/client/simclient_host.h"
#include "tests/radios/transponder/radio_fixture.h"

namespace zt20::test {
namespace {

constexpr char kArea[] = "SquawkBox Data";

void SIMCLIENT_CALL Dispatch(simclient::Recv* message, uint32_t size, void* context) {
  HandleSimMessage(*static_cast<ModuleState*>(context), message, size);
}

class LinkTest : public RadioTest {
 protected:
  LinkTest() {
    simclient_Reset();
    simclient_SetLogSink(
        [](const char* line, void* self) { static_cast<LinkTest*>(self)->log.emplace_back(line); }, this);
    EXPECT_EQ(SimConnect_Open(&state->core.client, "ZT20", nullptr, 0, nullptr, 0), simclient::kOk);
    SimConnect_CallDispatch(state->core.client, &Dispatch, state);
    simclient_DeliverPending();  // the open message
  }
  ~LinkTest() override {
    SimConnect_Close(state->core.client);
    simclient_SetLogSink(nullptr, nullptr);
    simclient_Reset();
  }

  // A flight with the transponder in `knob`, started by the simulator.
  void Start(float knob) {
    PowerUp(knob);
    simclient_SystemEvent("SimStart", 0);
    simclient_DeliverPending();
  }
  // The pilot client writes its status bytes.
  void Client(uint32_t offset, uint8_t byte) {
    if (simclient_ClientDataSize(kArea) == 0) simclient_CreateClientData(kArea, 256);
    ASSERT_EQ(simclient_WriteClientData(kArea, offset, &byte, 1), 0);
    simclient_DeliverPending();
  }
  int Byte(uint32_t offset) const {
    uint8_t byte = 0xEE;
    if (simclient_ReadClientData(kArea, offset, &byte, 1) != 0) return -1;
    return byte;
  }
  // The transponder's writes logged since the last call.
  int Writes() {
    int writes = 0;
    for (const std::string& line : log)
      writes += line.find("written by client \"ZT20\"") != std::string::npos;
    log.clear();
    return writes;
  }

  std::vector<std::string> log;
};

TEST_F(LinkTest, ReadyClientGetsTheStandbyFlagAtOnceAndAtEveryKnobStep) {
  Start(1);
  Client(1, 1);
  EXPECT_TRUE(state->radio.peerReady);
  EXPECT_FALSE(state->radio.peerPresent);
  EXPECT_EQ(Byte(17), 1);  // SBY
  Act(kKnobRight);
  EXPECT_EQ(Byte(17), 1);  // ON
  Act(kKnobRight);
  EXPECT_EQ(Byte(17), 0);  // ALT
  Act(kKnobRight);         // at the stop: reported again
  EXPECT_EQ(Byte(17), 0);
  Act(kKnobLeft);
  EXPECT_EQ(Byte(17), 1);
  EXPECT_EQ(Writes(), 5);
  EXPECT_EQ(Byte(19), 0);
}

TEST_F(LinkTest, IdentIsRequestedOnlyWhileTheClientIsPresentAndReady) {
  Start(2);
  Client(1, 1);
  Writes();
  Tap(kIdent);
  EXPECT_TRUE(state->radio.identActive);
  EXPECT_EQ(Byte(19), 0);
  Client(0, 1);
  EXPECT_TRUE(state->radio.peerPresent);
  Tap(kIdent);  // ends the running IDENT, and still asks for one
  EXPECT_FALSE(state->radio.identActive);
  EXPECT_EQ(Byte(19), 1);
  EXPECT_EQ(Writes(), 1);
  Client(0, 0);
  EXPECT_FALSE(state->radio.peerPresent);
}

TEST_F(LinkTest, WithoutTheClientNothingArrivesAndNothingIsWritten) {
  Start(2);
  Tap(kIdent);
  Act(kKnobRight);
  EXPECT_FALSE(state->radio.peerPresent || state->radio.peerReady);
  EXPECT_EQ(simclient_ClientDataSize(kArea), 0u);
  EXPECT_EQ(Writes(), 0);
}

TEST_F(LinkTest, ARecordTooShortForItsByteIsIgnored) {
  Start(2);
  simclient::RecvClientData record{};
  record.id = simclient::kRecvClientData;
  record.requestId = 1;
  record.data[0] = 1;
  const uint32_t header = sizeof record - sizeof record.data;
  record.size = header;
  HandleSimMessage(*state, &record, header);
  EXPECT_FALSE(state->radio.peerPresent);
  record.size = header + 1;
  HandleSimMessage(*state, &record, header + 1);
  EXPECT_TRUE(state->radio.peerPresent);
}

}  // namespace
}  // namespace zt20::test
