// The keyboard: input names, and the routing of a key through the clients'
// input groups and notification groups.
#include <algorithm>
#include <array>
#include <string_view>

#include "simhost/client/client_state.h"
#include "simhost/client/simclient_host.h"

using namespace simclient_standin;

namespace {

// The keys of the stand-in's keyboard, by the input names the simulator's
// input mappings use.
constexpr std::array<std::string_view, 58> kInputNames = {
    "Backspace",  "Tab",        "Space",       "Num_Del",    "0",          "1",          "2",
    "3",          "4",          "5",           "6",          "7",          "8",          "9",
    "A",          "B",          "C",           "D",          "E",          "F",          "G",
    "H",          "I",          "J",           "K",          "L",          "M",          "N",
    "O",          "P",          "Q",           "R",          "S",          "T",          "U",
    "V",          "W",          "X",           "Y",          "Z",          "VK_NUMPAD0", "VK_NUMPAD1",
    "VK_NUMPAD2", "VK_NUMPAD3", "VK_NUMPAD4",  "VK_NUMPAD5", "VK_NUMPAD6", "VK_NUMPAD7", "VK_NUMPAD8",
    "VK_NUMPAD9", "VK_ADD",     "VK_SUBTRACT", "VK_DECIMAL", "VK_DIVIDE",  "VK_PLUS",    "VK_MINUS",
    "VK_PERIOD",  "VK_SLASH"};

constexpr uint32_t kHighestMaskable = simclient::kGroupPriorityHighestMaskable;

// One mapping that answers the key being routed. Takers are gathered first so that they can be put
// in order across all clients.
struct Taker {
  uint32_t priority;
  size_t clientOrder;
  uint32_t groupId;
  Client* client;
  uint32_t event;
  uint32_t value;
  bool masks;
};

// Collects the matching mappings of groups that are on, sorts them and queues their events until
// one masks the key. Returns the number of takers reached, or -1 for a key that is not on the
// keyboard.
int32_t RouteKey(const char* inputName, bool down) {
  if (inputName == nullptr || !simclient_IsKnownInput(inputName)) {
    return Fail("key " + Quoted(inputName != nullptr ? inputName : "") +
                " is not on the stand-in's keyboard");
  }
  const std::string key = "key " + Quoted(inputName) + (down ? " down" : " up");
  std::vector<Taker> takers;
  auto& clients = TheState().clients;
  for (size_t order = 0; order < clients.size(); ++order) {
    Client& client = *clients[order];
    for (const auto& [groupId, group] : client.inputGroups) {
      if (!group.on) continue;
      for (const InputMapping& mapping : group.mappings) {
        const uint32_t event = down ? mapping.downEvent : mapping.upEvent;
        // A mapping without an event for this direction is no taker, so it can neither be counted
        // nor mask the key.
        if (event == kUnused || !SameName(mapping.input, inputName)) continue;
        // A group whose priority number is below the limit does not mask, even through a maskable
        // mapping.
        takers.push_back({group.priority, order, groupId, &client, event,
                          down ? mapping.downValue : mapping.upValue,
                          mapping.maskable && group.priority >= kHighestMaskable});
      }
    }
  }
  // Lower numbers go first, then clients in the order they opened, then group ids; the stable sort
  // leaves mappings of one group as they were added. Priorities 5, 3 and 5 from clients 0, 1 and 2
  // are served in the order 1, 0, 2.
  std::stable_sort(takers.begin(), takers.end(), [](const Taker& a, const Taker& b) {
    return a.priority != b.priority
               ? a.priority < b.priority
               : (a.clientOrder != b.clientOrder ? a.clientOrder < b.clientOrder : a.groupId < b.groupId);
  });

  int32_t taken = 0;
  bool masked = false;
  for (const Taker& taker : takers) {
    const Client& client = *taker.client;
    std::optional<uint32_t> notificationGroup;
    // The search needs no early exit: adding an event to a group takes it out of the others, so at
    // most one matches.
    for (const auto& [groupId, group] : client.notificationGroups) {
      if (group.events.contains(taker.event)) notificationGroup = groupId;
    }
    // Counted before delivery is decided: a taker whose event is in no notification group still
    // counts and can still mask the key.
    ++taken;
    if (notificationGroup) {
      Log(key + ": client " + Quoted(client.name) + " event " + std::to_string(taker.event) +
          " (input group " + std::to_string(taker.groupId) + ", notification group " +
          std::to_string(*notificationGroup) + ")");
      PostEvent(client, *notificationGroup, taker.event, taker.value);
    } else {
      Log(key + ": client " + Quoted(client.name) + " event " + std::to_string(taker.event) +
          " is in no notification group, not delivered");
    }
    if (taker.masks) {
      masked = true;
      break;
    }
  }
  if (!masked) Log(key + ": to the simulator");
  // Comes last because client routines run in here and may close clients that the takers point to.
  Pump();
  return taken;
}

}  // namespace

// The one test for both mapping and routing, so the two agree on what a key is. Case is ignored.
SIMCLIENT_HOST_API int32_t simclient_IsKnownInput(const char* inputName) {
  if (inputName == nullptr) return 0;
  return std::any_of(kInputNames.begin(), kInputNames.end(),
                     [&](std::string_view name) { return SameName(name, inputName); })
             ? 1
             : 0;
}

SIMCLIENT_HOST_API int32_t simclient_KeyDown(const char* inputName) { return RouteKey(inputName, true); }
SIMCLIENT_HOST_API int32_t simclient_KeyUp(const char* inputName) { return RouteKey(inputName, false); }
