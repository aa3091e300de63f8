/*
 * Feeds hand-built simulator messages to OnSimMessage and checks the three things it can affect:
 * the client state, the client calls it makes and the module hooks it runs. The open message
 * subscribes to system events and registers the entry keys; later event messages are sorted by
 * group into system events, the Tab key and entry keys. The fixture holds one state and one list
 * of hook steps, and rules built per test select the events, the start policy and the hooks. Calls
 * go to a shared recording that the fixture clears before each test.
 */
#include "siminterface/sim_client.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "siminterface/key_entry.h"
#include "tests/siminterface/fake_simclient.h"

namespace siminterface {
namespace {

// The recording functions ignore the handle, so a made-up value is enough; it must not be null for
// the close test to mean anything.
simclient::Handle const kHandle = reinterpret_cast<simclient::Handle>(0x5150);

// What a module's hooks saw.
struct Radio {
  // All hooks append to this one list, so the order between different hooks can be checked too.
  std::vector<std::string> steps;
};

void LookUp(void* context) { static_cast<Radio*>(context)->steps.push_back("look up"); }
void Restart(void* context) { static_cast<Radio*>(context)->steps.push_back("restart"); }
void Opened(void* context, simclient::Handle) { static_cast<Radio*>(context)->steps.push_back("opened"); }
void EntryKey(void* context, int32_t key) {
  static_cast<Radio*>(context)->steps.push_back("key " + std::to_string(key));
}
void Other(void* context, simclient::Handle, const simclient::Recv* message, uint32_t) {
  static_cast<Radio*>(context)->steps.push_back("message " + std::to_string(message->id));
}

class SimClientTest : public ::testing::Test {
 protected:
  // The log outlives a single test. Assigning a new one also puts the result back to kOk after a
  // test that made the calls fail.
  SimClientTest() { vltest::SimClientCalls() = {}; }

  SimClientRules Rules(SystemEvents events, SimStartPolicy policy) {
    // The null is the entryKey hook, which leaves entry keys to the built-in key entry. The
    // context is the fixture's radio, the type each hook casts back to.
    return {events, policy, &radio, &LookUp, &Restart, nullptr, &Opened, &Other};
  }

  // The size is passed separately from the message, so a test can claim fewer bytes than the
  // struct really has.
  void Send(const SimClientRules& rules, const simclient::Recv& message, uint32_t size) {
    OnSimMessage(&state, kHandle, rules, &message, size);
  }
  void Open(const SimClientRules& rules) {
    simclient::RecvOpen open{};
    open.id = simclient::kRecvOpen;
    Send(rules, open, sizeof open);
  }
  void Event(const SimClientRules& rules, uint32_t group, uint32_t id, uint32_t data = 0) {
    simclient::RecvEvent event{};
    event.id = simclient::kRecvEvent;
    event.groupId = group;
    event.eventId = id;
    event.data = data;
    Send(rules, event, sizeof event);
  }
  // A key's position in kEntryKeys is added to both the press and the release base, so position 1
  // gives events 1001 and 1101. An unknown name fails the test, so a misspelt key cannot pass as
  // one without effect.
  void Press(const SimClientRules& rules, const char* input) {
    for (size_t k = 0; k < kEntryKeys.size(); ++k) {
      if (std::strcmp(kEntryKeys[k].inputName, input) == 0) {
        Event(rules, kEntryGroup, kKeyPressedEvent + static_cast<uint32_t>(k));
        Event(rules, kEntryGroup, kKeyReleasedEvent + static_cast<uint32_t>(k));
        return;
      }
    }
    ADD_FAILURE() << "no key " << input;
  }
  // The length is capped at 20 because a full buffer holds 20 characters and need not end in a
  // zero.
  std::string Entry() const { return std::string(state.keyEntryBuffer, strnlen(state.keyEntryBuffer, 20)); }

  SimClientState state{};
  Radio radio;
};

TEST_F(SimClientTest, OpenSubscribesThenSetsUpKeyEntry) {
  // Both are given leftover values, to show that opening empties the buffer but does not move the
  // cursor.
  state.keyEntryCursor = 3;
  std::memset(state.keyEntryBuffer, 'x', sizeof state.keyEntryBuffer);
  Open(Rules(SystemEvents::kAll, SimStartPolicy::kEveryStart));
  const std::vector<std::string>& calls = vltest::SimClientCalls().calls;
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4),
            (std::vector<std::string>{"Subscribe 0 \"SimStart\"", "Subscribe 2 \"Sound\"",
                                      "Subscribe 1 \"Pause\"", "Subscribe 3 \"View\""}));
  EXPECT_EQ(calls[4], "MapClientEvent 1000 \"\"");
  EXPECT_EQ(calls[5], "AddToGroup 1 1000 1");
  // After the four subscriptions each key takes four calls: map and add the press event, then map
  // and add the release event. The second key therefore starts at 8, with its two group calls at 9
  // and 11.
  EXPECT_EQ(calls[9], "AddToGroup 0 1001 1");   // Tab press
  EXPECT_EQ(calls[11], "AddToGroup 0 1101 1");  // Tab release
  // 58 keys, each with a press and a release event.
  EXPECT_EQ(vltest::CallsStartingWith("MapClientEvent").size(), 116u);
  EXPECT_EQ(vltest::CallsStartingWith("NotificationPriority"),
            (std::vector<std::string>{"NotificationPriority 0 10000000", "NotificationPriority 1 10000000"}));
  const std::vector<std::string> inputs = vltest::CallsStartingWith("MapInput");
  ASSERT_EQ(inputs.size(), 58u);
  EXPECT_EQ(inputs[0], "MapInput 1 \"Backspace\" 1000 0 1100 0 1");
  EXPECT_EQ(inputs[1], "MapInput 0 \"Tab\" 1001 0 1101 0 1");
  EXPECT_EQ(inputs[57], "MapInput 1 \"VK_SLASH\" 1057 0 1157 0 1");
  const std::vector<std::string> tail(calls.end() - 4, calls.end());
  // Only the Tab group starts enabled. The entry group starts off, so its keys are not taken until
  // Tab switches it on.
  EXPECT_EQ(tail, (std::vector<std::string>{"SetInputGroupState 0 1", "SetInputGroupState 1 0",
                                            "InputPriority 0 10000000", "InputPriority 1 10000000"}));
  EXPECT_EQ(Entry(), "");
  EXPECT_EQ(state.keyEntryCursor, 3);
  EXPECT_EQ(radio.steps, std::vector<std::string>{"opened"});
}

TEST_F(SimClientTest, SimStartOnlyModulesSubscribeOneEventAndKeepTheResult) {
  vltest::SimClientCalls().result = simclient::kFail;
  Open(Rules(SystemEvents::kSimStartOnly, SimStartPolicy::kEveryStart));
  EXPECT_EQ(vltest::CallsStartingWith("Subscribe"), std::vector<std::string>{"Subscribe 0 \"SimStart\""});
  // A failing call does not stop the setup; its result is kept in the state for later inspection.
  EXPECT_EQ(state.lastResult, simclient::kFail);
}

TEST_F(SimClientTest, SimStartPolicies) {
  struct Case {
    SimStartPolicy policy;
    int starts;
    std::vector<std::string> steps;
  };
  const std::vector<std::string> both = {"look up", "restart"};
  std::vector<std::string> fourTimesBoth;
  for (int i = 0; i < 4; ++i) fourTimesBoth.insert(fourTimesBoth.end(), both.begin(), both.end());
  // The number of starts is one more than the policy acts on, or enough to show the second start
  // differing from the first or repeating it.
  const Case cases[] = {
      {SimStartPolicy::kFirstFourStarts, 5, fourTimesBoth},  // the fifth changes nothing
      {SimStartPolicy::kLookUpEveryRestartFirst, 2, {"look up", "restart", "look up"}},
      {SimStartPolicy::kEveryStart, 2, {"look up", "restart", "look up", "restart"}},
  };
  for (const Case& c : cases) {
    // The start count lives in the state and the policies depend on it, so each case has to begin
    // again from zero.
    state = {};
    radio.steps.clear();
    const SimClientRules rules = Rules(SystemEvents::kAll, c.policy);
    for (int i = 0; i < c.starts; ++i) Event(rules, simclient::kUnknownGroup, kSimStartEvent);
    EXPECT_EQ(radio.steps, c.steps) << static_cast<int>(c.policy);
    // The count goes on past the limit: after five starts it is 5, although the hooks ran for only
    // four.
    EXPECT_EQ(state.simStartCount, c.starts);
  }
}

TEST_F(SimClientTest, SystemEventFlagsFollowTheLastData) {
  const SimClientRules rules = Rules(SystemEvents::kAll, SimStartPolicy::kEveryStart);
  Event(rules, simclient::kUnknownGroup, kPauseEvent, 1);
  // A value other than 1 shows that any nonzero data switches the flag on.
  Event(rules, simclient::kUnknownGroup, kSoundEvent, 7);
  Event(rules, simclient::kUnknownGroup, kViewEvent, 1);
  EXPECT_TRUE(state.simPaused && state.simSoundOn && state.simViewActive);
  Event(rules, simclient::kUnknownGroup, kPauseEvent, 0);
  Event(rules, simclient::kUnknownGroup, kViewEvent, 0);
  EXPECT_FALSE(state.simPaused);
  EXPECT_TRUE(state.simSoundOn);
  EXPECT_FALSE(state.simViewActive);
  EXPECT_TRUE(vltest::SimClientCalls().calls.empty());  // system events switch no group
}

TEST_F(SimClientTest, TabSwitchesTheEntryGroupAndEntryKeysReachKeyEntry) {
  const SimClientRules rules = Rules(SystemEvents::kAll, SimStartPolicy::kEveryStart);
  Event(rules, kTabGroup, 1001);
  // Goes to the entry group, so it changes the buffer and adds no call to the list checked below.
  Press(rules, "7");
  Event(rules, kTabGroup, 1101);
  Event(rules, kTabGroup, 1042);  // anything else in the Tab group also switches off
  EXPECT_EQ(vltest::SimClientCalls().calls,
            (std::vector<std::string>{"SetInputGroupState 1 1", "SetInputGroupState 1 0",
                                      "SetInputGroupState 1 0"}));
  EXPECT_EQ(Entry(), "7");
  EXPECT_EQ(state.keyEntryCursor, 1);
}

TEST_F(SimClientTest, EntryHookReplacesKeyEntry) {
  SimClientRules rules = Rules(SystemEvents::kSimStartOnly, SimStartPolicy::kEveryStart);
  rules.entryKey = &EntryKey;
  Press(rules, "A");
  // The hook is given the event id less 1000, so the key at position 14 arrives as 14 when pressed
  // and 114 when released. The built-in entry is bypassed and the buffer stays empty.
  EXPECT_EQ(radio.steps, (std::vector<std::string>{"key 14", "key 114"}));
  EXPECT_EQ(Entry(), "");
}

TEST_F(SimClientTest, KeyEntryCases) {
  struct Case {
    std::vector<const char*> keys;
    std::string entry;
    int32_t cursor;
  };
  const std::vector<const char*> twentyOne = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K",
                                              "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U"};
  // A sign key straight after a sign flips it instead of adding another: 1, 2, plus, minus gives
  // "12-". Deleting from an empty entry does nothing. Of the 21 letters, T fills the last place,
  // index 19, and the cursor stays there, so U overwrites T and the entry ends in "SU".
  const Case cases[] = {
      {{"1", "2", "VK_ADD", "VK_SUBTRACT"}, "12-", 3},
      {{"VK_MINUS", "VK_PLUS", "VK_ADD"}, "+", 1},  // "+", flipped to "-", flipped back
      {{"VK_NUMPAD4", "VK_DECIMAL", "VK_NUMPAD2", "VK_SLASH", "Space", "Z"}, "4.2/ Z", 6},
      {{"1", "2", "Backspace", "Num_Del", "Num_Del"}, "", 0},
      {{"Backspace"}, "", 0},
      {twentyOne, "ABCDEFGHIJKLMNOPQRSU", 19},
  };
  const SimClientRules rules = Rules(SystemEvents::kAll, SimStartPolicy::kEveryStart);
  for (const Case& c : cases) {
    // Without this, text and cursor from the previous case would run into the next one.
    state = {};
    for (const char* key : c.keys) Press(rules, key);
    EXPECT_EQ(Entry(), c.entry) << c.keys.size() << " keys";
    EXPECT_EQ(state.keyEntryCursor, c.cursor) << c.keys.size() << " keys";
  }
}

TEST_F(SimClientTest, OtherMessagesGoToTheHookAndShortOnesAreIgnored) {
  const SimClientRules rules = Rules(SystemEvents::kAll, SimStartPolicy::kEveryStart);
  simclient::RecvClientData data{};
  data.id = simclient::kRecvClientData;
  Send(rules, data, sizeof data);
  simclient::RecvEvent start{};
  start.id = simclient::kRecvEvent;
  start.groupId = simclient::kUnknownGroup;
  // The event id is left at 0, which is the SimStart id, so the start count below would become 1
  // if the message were read despite its short size.
  Send(rules, start, sizeof(simclient::Recv));  // too short for an event
  EXPECT_EQ(radio.steps, std::vector<std::string>{"message 16"});
  EXPECT_EQ(state.simStartCount, 0);

  SimClientRules bare{};
  simclient::Recv quit{};
  quit.id = simclient::kRecvQuit;
  // Every hook in these rules is null, so getting past this line shows that a missing hook is
  // skipped and not called.
  Send(bare, quit, sizeof quit);  // no hooks: ignored
}

TEST_F(SimClientTest, CloseKeepsTheResultAndForgetsTheHandle) {
  simclient::Handle handle = kHandle;
  vltest::SimClientCalls().result = simclient::kFail;
  CloseSimClient(&handle, &state);
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(state.lastResult, simclient::kFail);
  // The first call set the handle to null even though closing failed, so this one has nothing to
  // close and only one "Close" is recorded.
  CloseSimClient(&handle, &state);
  EXPECT_EQ(vltest::SimClientCalls().calls, std::vector<std::string>{"Close"});
}

}  // namespace
}  // namespace siminterface
