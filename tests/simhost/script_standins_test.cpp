// The simulator-client and scheduler stand-ins, driven as a gauge module and
// the stand-in simulator drive them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/os.h"
#include "platform/simclient.h"
#include "simhost/client/simclient_host.h"
#include "simhost/scheduler/simscheduler_host.h"

namespace {

// A flat copy of one message, since the tests look at it after the dispatch routine has returned.
// Fields that a message kind does not fill stay 0; for client data, event holds the request's id.
struct Received {
  uint32_t kind;
  uint32_t group = 0;
  uint32_t event = 0;
  uint32_t data = 0;
  std::vector<uint8_t> bytes;  // client data
};

// A client as a module opens it; its dispatch routine records every message
// and can react like the key entry of a gauge does.
struct TestClient {
  // Open hands this object's address to the client library as context, so a TestClient must stay
  // where it is for as long as messages can arrive.
  simclient::Handle handle = nullptr;
  std::vector<Received> received;
  bool switchesGroupOneWithTab = false;

  // Static because the library takes a plain function; the object comes back through context.
  static void SIMCLIENT_CALL Dispatch(simclient::Recv* data, uint32_t size, void* context) {
    auto& self = *static_cast<TestClient*>(context);
    Received r{data->id};
    if (data->id == simclient::kRecvEvent) {
      const auto* event = static_cast<simclient::RecvEvent*>(data);
      r.group = event->groupId;
      r.event = event->eventId;
      r.data = event->data;
      // Notification group 0 holds the Tab key in the test that sets this flag: 1001 is its press,
      // and the other event of the group, 1101, its release. The switch is made while the message
      // is handled, so the next key already meets the new state.
      if (self.switchesGroupOneWithTab && event->groupId == 0) {
        SimConnect_SetInputGroupState(self.handle, 1,
                                      event->eventId == 1001 ? simclient::kStateOn : simclient::kStateOff);
      }
    } else if (data->id == simclient::kRecvClientData) {
      const auto* cd = static_cast<simclient::RecvClientData*>(data);
      r.event = cd->requestId;
      // The struct's size includes its declared data array, so that is taken off to get the header
      // alone. The rest of size is payload: a message of head + 1 bytes yields one byte.
      const size_t head = sizeof(simclient::RecvClientData) - sizeof cd->data;
      r.bytes.assign(cd->data, cd->data + (size - head));
    }
    self.received.push_back(r);
  }

  // Delivers the open message and then throws it away, so that received starts empty and a test
  // can count and index from its own first message.
  void Open(const char* name) {
    ASSERT_EQ(SimConnect_Open(&handle, name, nullptr, 0, nullptr, 0), simclient::kOk);
    ASSERT_EQ(SimConnect_CallDispatch(handle, &Dispatch, this), simclient::kOk);
    simclient_DeliverPending();
    received.clear();
  }
  // Maps an input in `group` to `event` (down) and event + 100 (up), with
  // the client events in notification group `group`.
  void MapKey(uint32_t group, const char* input, uint32_t event, bool maskable, uint32_t priority) {
    // The press and release events are joined to the notification group before the key is mapped
    // to them, and the group is switched on last. The release number follows from the press: 1014
    // goes with 1114. A test that needs the group off must switch it off after this call.
    SimConnect_MapClientEventToSimEvent(handle, event, "");
    SimConnect_MapClientEventToSimEvent(handle, event + 100, "");
    SimConnect_AddClientEventToNotificationGroup(handle, group, event, maskable);
    SimConnect_AddClientEventToNotificationGroup(handle, group, event + 100, maskable);
    SimConnect_MapInputEventToClientEvent(handle, group, input, event, 0, event + 100, 0, maskable);
    SimConnect_SetInputGroupPriority(handle, group, priority);
    SimConnect_SetInputGroupState(handle, group, simclient::kStateOn);
  }
  // Keeps the order of arrival, so one comparison checks both which messages came and their
  // sequence.
  std::vector<uint32_t> Events() const {
    std::vector<uint32_t> events;
    for (const Received& r : received) events.push_back(r.event);
    return events;
  }
};

class SimClientStandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    simclient_Reset();
    // The lambda captures nothing, as it must to pass as a plain function pointer; log_ reaches it
    // through the context argument.
    simclient_SetLogSink(
        [](const char* line, void* context) {
          static_cast<std::vector<std::string>*>(context)->push_back(line);
        },
        &log_);
  }
  void TearDown() override {
    // The sink is removed before the reset, so nothing is written to log_ any more once the
    // fixture is taken down.
    simclient_SetLogSink(nullptr, nullptr);
    simclient_Reset();
  }
  // Looks for the text inside any line gathered since log_ was last cleared.
  bool Logged(const std::string& text) const {
    for (const std::string& line : log_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::string> log_;
};

TEST_F(SimClientStandIn, OpenMessageWaitsForTheDispatchRoutineAndComesOnce) {
  TestClient client;
  // Opened by hand, as TestClient::Open would consume the very message this test is about.
  ASSERT_EQ(SimConnect_Open(&client.handle, "ZC310A", nullptr, 0, nullptr, 0), simclient::kOk);
  EXPECT_EQ(simclient_DeliverPending(), 0);  // no routine yet
  ASSERT_EQ(SimConnect_CallDispatch(client.handle, &TestClient::Dispatch, &client), simclient::kOk);
  EXPECT_TRUE(client.received.empty());  // registering does not deliver
  // The return value counts delivered messages: the one that was waiting, then none.
  EXPECT_EQ(simclient_DeliverPending(), 1);
  EXPECT_EQ(simclient_DeliverPending(), 0);
  ASSERT_EQ(client.received.size(), 1u);
  EXPECT_EQ(client.received[0].kind, simclient::kRecvOpen);
  EXPECT_EQ(simclient_ClientCount(), 1);
  EXPECT_STREQ(simclient_ClientName(0), "ZC310A");

  EXPECT_EQ(SimConnect_Close(client.handle), simclient::kOk);
  EXPECT_EQ(simclient_ClientCount(), 0);
  // The handle stops being valid with the first close, and closing it again is reported as a
  // failure.
  EXPECT_EQ(SimConnect_Close(client.handle), simclient::kFail);
  EXPECT_EQ(SimConnect_Open(&client.handle, "", nullptr, 0, nullptr, 0), simclient::kFail);
}

TEST_F(SimClientStandIn, SystemEventsReachTheirSubscribers) {
  TestClient a;
  TestClient b;
  a.Open("A");
  b.Open("B");
  SimConnect_SubscribeToSystemEvent(a.handle, 0, "SimStart");
  SimConnect_SubscribeToSystemEvent(a.handle, 1, "Pause");
  SimConnect_SubscribeToSystemEvent(b.handle, 7, "Pause");
  // The result is the number of subscriptions reached, one in each client, and the event name
  // matches in any case. Nobody subscribed to View, so the next line gets 0.
  EXPECT_EQ(simclient_SystemEvent("pause", 1), 2);
  EXPECT_EQ(simclient_SystemEvent("View", 1), 0);
  // Each subscription to "Pause" was answered with the state at once: running.
  ASSERT_EQ(a.received.size(), 2u);
  EXPECT_EQ(a.received[0].event, 1u);
  EXPECT_EQ(a.received[0].data, 0u);
  // System events belong to no notification group, which the message states with this special
  // value.
  EXPECT_EQ(a.received[1].group, simclient::kUnknownGroup);
  EXPECT_EQ(a.received[1].event, 1u);
  EXPECT_EQ(a.received[1].data, 1u);
  ASSERT_EQ(b.received.size(), 2u);
  EXPECT_EQ(b.received[1].event, 7u);
}

TEST_F(SimClientStandIn, ASubscriptionToPauseOrSoundGetsTheCurrentStateAtOnce) {
  TestClient a;
  a.Open("A");
  // Client a subscribes before the changes and gets the starting state, 1, and then the change to
  // 0. It never asked for Pause, so it has two messages in all.
  SimConnect_SubscribeToSystemEvent(a.handle, 2, "Sound");
  simclient_SystemEvent("Sound", 0);
  simclient_SystemEvent("Pause", 1);
  TestClient b;
  b.Open("B");
  // Client b comes after both changes, so its answers must show the present state, sound 0 and
  // pause 1, and not the starting values.
  SimConnect_SubscribeToSystemEvent(b.handle, 2, "Sound");
  SimConnect_SubscribeToSystemEvent(b.handle, 1, "Pause");
  SimConnect_SubscribeToSystemEvent(b.handle, 3, "View");  // no state of its own
  simclient_DeliverPending();
  ASSERT_EQ(a.received.size(), 2u);
  EXPECT_EQ(a.received[0].data, 1u);  // the simulator's sound starts on
  // Three subscriptions but two messages, because View has no state to answer with.
  ASSERT_EQ(b.received.size(), 2u);
  EXPECT_EQ(b.received[0].event, 2u);
  EXPECT_EQ(b.received[0].data, 0u);
  EXPECT_EQ(b.received[1].event, 1u);
  EXPECT_EQ(b.received[1].data, 1u);
}

TEST_F(SimClientStandIn, KeysGoByPriorityAndStopAtAMaskingMapping) {
  // A smaller number comes first. B always sits at kMaskable + 1, so A is ahead of it at kMaskable
  // and behind it at kMaskable + 2.
  constexpr uint32_t kMaskable = simclient::kGroupPriorityHighestMaskable;
  struct Case {
    const char* what;
    uint32_t priorityA;
    bool maskableA;
    bool groupAOn;
    std::vector<uint32_t> eventsA;
    std::vector<uint32_t> eventsB;
    bool simulatorGetsIt;
  };
  // Masking stops only what comes later. In the second row B has already had the key when A masks
  // it, so just the simulator goes without. In the last row A is first in line, but at priority 5
  // its masking has no effect.
  const Case cases[] = {
      {"A masks B and the simulator", kMaskable, true, true, {1014}, {}, false},
      {"B comes first by priority", kMaskable + 2, true, true, {1014}, {2014}, false},
      {"A without masking lets it on", kMaskable, false, true, {1014}, {2014}, true},
      {"A's group is off", kMaskable, true, false, {}, {2014}, true},
      {"a priority above the maskable range cannot mask", 5, true, true, {1014}, {2014}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    simclient_Reset();
    log_.clear();
    TestClient a;
    TestClient b;
    a.Open("A");
    b.Open("B");
    a.MapKey(1, "A", 1014, c.maskableA, c.priorityA);
    // B asks for "a" where A asks for "A", and both get the same key. B does not mask, so a key
    // that fails to reach the simulator was stopped by A.
    b.MapKey(1, "a", 2014, /*maskable=*/false, kMaskable + 1);
    if (!c.groupAOn) SimConnect_SetInputGroupState(a.handle, 1, simclient::kStateOff);
    simclient_KeyDown("A");
    EXPECT_EQ(a.Events(), c.eventsA);
    EXPECT_EQ(b.Events(), c.eventsB);
    EXPECT_EQ(Logged("key \"A\" down: to the simulator"), c.simulatorGetsIt);
  }
  // -1 sets an unknown key apart from 0, a known key that no client received.
  EXPECT_EQ(simclient_KeyDown("NoSuchKey"), -1);
  EXPECT_STREQ(simclient_LastError(), "key \"NoSuchKey\" is not on the stand-in's keyboard");
}

TEST_F(SimClientStandIn, HoldingTabSwitchesTheLetterGroupOn) {
  TestClient client;
  client.Open("ZC310A");
  client.switchesGroupOneWithTab = true;
  client.MapKey(0, "Tab", 1001, true, simclient::kGroupPriorityHighestMaskable);
  client.MapKey(1, "A", 1014, true, simclient::kGroupPriorityHighestMaskable);
  // MapKey left group 1 on, but the scenario has to begin with the letters off.
  SimConnect_SetInputGroupState(client.handle, 1, simclient::kStateOff);

  EXPECT_EQ(simclient_KeyDown("A"), 0);  // group 1 off: the simulator's key
  EXPECT_EQ(simclient_KeyDown("Tab"), 1);
  EXPECT_EQ(simclient_KeyDown("A"), 1);
  EXPECT_EQ(simclient_KeyUp("Tab"), 1);
  EXPECT_EQ(simclient_KeyUp("A"), 0);  // group 1 went off with Tab's release
  // Press and release of Tab enclose the one A that got through. The A pressed before Tab is
  // missing, and so is 1114, the release of A, since group 1 was off again by then.
  ASSERT_EQ(client.Events(), (std::vector<uint32_t>{1001, 1014, 1101}));
  EXPECT_EQ(client.received[0].group, 0u);
  EXPECT_EQ(client.received[1].group, 1u);
  EXPECT_TRUE(Logged("client \"ZC310A\" input group 1 on"));
  EXPECT_TRUE(Logged("key \"A\" up: to the simulator"));
}

TEST_F(SimClientStandIn, ClientDataRequestsAnswerOnSetAndOnlyWhenChanged) {
  TestClient client;
  client.Open("ZT20");
  const char* area = "SquawkBox Data";
  ASSERT_EQ(SimConnect_MapClientDataNameToID(client.handle, area, 0), simclient::kOk);
  // Three definitions of one byte each, at offsets 0, 1 and 17, so a write to one byte can change
  // the answer of one request and leave the others alone.
  SimConnect_AddToClientDataDefinition(client.handle, 0, 0, 1, 0.0f, 0);
  SimConnect_AddToClientDataDefinition(client.handle, 1, 1, 1, 0.0f, 0);
  SimConnect_AddToClientDataDefinition(client.handle, 2, 17, 1, 0.0f, 0);
  // Requested before the pilot client created the area: nothing comes yet.
  EXPECT_EQ(SimConnect_RequestClientData(client.handle, 0, 1, 0, 3, 1, 0, 0, 0), simclient::kOk);
  EXPECT_EQ(SimConnect_RequestClientData(client.handle, 0, 2, 1, 3, 1, 0, 0, 0), simclient::kOk);
  // Refused because definition 9 was never added; the next line is refused for its period, 4 where
  // the accepted requests pass 3.
  EXPECT_EQ(SimConnect_RequestClientData(client.handle, 0, 3, 9, 3, 1, 0, 0, 0), simclient::kFail);
  EXPECT_EQ(SimConnect_RequestClientData(client.handle, 0, 3, 0, 4, 1, 0, 0, 0), simclient::kFail);
  simclient_DeliverPending();
  EXPECT_TRUE(client.received.empty());

  ASSERT_EQ(simclient_CreateClientData(area, 64), 0);
  const uint8_t ready = 1;
  ASSERT_EQ(simclient_WriteClientData(area, 1, &ready, 1), 0);
  // The first answer of each request, then only request 2 whose byte changed.
  ASSERT_EQ(client.Events(), (std::vector<uint32_t>{1, 2}));
  // Request 2's first answer already holds the written 1, so the first answers came with the write
  // and not with the creation of the area.
  EXPECT_EQ(client.received[0].bytes[0], 0);
  EXPECT_EQ(client.received[1].bytes[0], 1);
  const uint8_t two = 2;
  ASSERT_EQ(simclient_WriteClientData(area, 1, &two, 1), 0);
  // The same value again changes nothing, so the two writes add a single 2 to the list.
  ASSERT_EQ(simclient_WriteClientData(area, 1, &two, 1), 0);
  EXPECT_EQ(client.Events(), (std::vector<uint32_t>{1, 2, 2}));

  // The client's own write lands in the area and is logged.
  uint8_t standby = 1;
  EXPECT_EQ(SimConnect_SetClientData(client.handle, 0, 2, 0, 0, 1, &standby), simclient::kOk);
  // The size must agree with the definition, which covers one byte.
  EXPECT_EQ(SimConnect_SetClientData(client.handle, 0, 2, 0, 0, 2, &standby), simclient::kFail);
  uint8_t read = 0;
  ASSERT_EQ(simclient_ReadClientData(area, 17, &read, 1), 0);
  EXPECT_EQ(read, 1);
  EXPECT_TRUE(Logged("client data \"SquawkBox Data\" +17: 01 written by client \"ZT20\""));
  // The area has bytes 0 to 63, so offset 64 is the first one outside. Creating an area that
  // exists already fails as well.
  EXPECT_EQ(simclient_WriteClientData(area, 64, &two, 1), -1);
  EXPECT_EQ(simclient_CreateClientData(area, 64), -1);
}

TEST(SchedulerStandIn, ServesTheClockUnderEveryNameAModuleLooksFor) {
  // 42.25 is exact in binary, so the comparisons below can ask for equality.
  simscheduler_SetElapsedSimTime(42.25);
  os::LoadedModule scheduler{};
  // The clock is reached as a module would reach it, by looking up the loaded library and then its
  // export.
  ASSERT_TRUE(os::FindLoadedModule("simscheduler.dll", &scheduler));
  using Clock = double (*)();
  for (const char* name : {"?GetElapsedSimTimeSec@@YANXZ", "?GetElapsedSimTimeSec@@YGNXZ"}) {
    SCOPED_TRACE(name);
    auto clock = reinterpret_cast<Clock>(os::ModuleExportByName(scheduler, name));
    // Fatal, because the next line calls through the pointer.
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock(), 42.25);
  }
  for (uint16_t ordinal : {4, 6}) {
    auto clock = reinterpret_cast<Clock>(os::ModuleExportByOrdinal(scheduler, ordinal));
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock(), 42.25);
  }
  // An ordinal between two exported ones gives null and not a neighbour's function.
  EXPECT_EQ(os::ModuleExportByOrdinal(scheduler, 5), nullptr);
}

}  // namespace
