// The client calls gauges make. Results follow the real library's habit:
// success, or failure for a call it cannot make sense of; every refusal is
// logged with the client's name.
#include <cstring>

#include "platform/simclient.h"
#include "simhost/client/client_state.h"
#include "simhost/client/simclient_host.h"

using namespace simclient_standin;
using simclient::Handle;
using simclient::Result;

namespace {

// All refusals in these calls go through here. Fail stores the text as the last error and logs it;
// its own -1 is dropped in favour of kFail, the result clients expect.
Result Refuse(const Client* client, const std::string& what) {
  Fail((client != nullptr ? "client " + Quoted(client->name) + ": " : std::string("client call: ")) + what);
  return simclient::kFail;
}

std::string OrEmpty(const char* s) { return s != nullptr ? s : ""; }

// Sizes of the typed client-data datums (negative sizes in the call).
std::optional<std::pair<uint32_t, bool>> DatumSize(uint32_t sizeOrType) {
  // The type arrives as an unsigned number, so -3 comes in as 4294967293 and the cast restores it.
  // The flag in the pair marks floating-point datums: -3 and -5 are both 4 bytes, but only -5 is
  // later compared with an epsilon.
  switch (static_cast<int32_t>(sizeOrType)) {
    case -1:
      return std::pair{1u, false};
    case -2:
      return std::pair{2u, false};
    case -3:
      return std::pair{4u, false};
    case -4:
      return std::pair{8u, false};
    case -5:
      return std::pair{4u, true};
    case -6:
      return std::pair{8u, true};
    default:
      break;
  }
  // Other values are plain byte counts: 12 gives a raw 12-byte datum, while 0, -7 and 8193 give
  // nothing.
  if (static_cast<int32_t>(sizeOrType) <= 0 || sizeOrType > 8192) return std::nullopt;
  return std::pair{sizeOrType, false};
}

constexpr uint32_t kAutoOffset = 0xFFFFFFFFu;
constexpr uint32_t kPeriodNever = 0;
constexpr uint32_t kPeriodOnce = 1;
constexpr uint32_t kPeriodOnSet = 3;

}  // namespace

// Registers a client and queues its open record, which waits until the client has given a dispatch
// routine and Pump runs. The handle is cleared before the name is checked, so a call refused for
// its name leaves null there.
SIMCLIENT_API Result SIMCLIENT_CALL SimConnect_Open(Handle* handle, const char* name, void*, uint32_t, void*,
                                                    uint32_t) {
  if (handle == nullptr) return Refuse(nullptr, "open without a place for the handle");
  *handle = nullptr;
  if (name == nullptr || *name == '\0') return Refuse(nullptr, "open without a client name");
  State& state = TheState();
  auto client = std::make_unique<Client>();
  // The handle given out is this number cast to a pointer, not an address, so nothing may read
  // through it. The counter goes on across simclient_Reset, which keeps an old handle from finding
  // a new client.
  client->id = state.nextClientId++;
  client->name = name;
  *handle = reinterpret_cast<Handle>(static_cast<uintptr_t>(client->id));
  Log("client " + Quoted(name) + " opened");

  simclient::RecvOpen open{};
  open.size = sizeof open;
  open.version = kRecordVersion;
  open.id = simclient::kRecvOpen;
  // The record starts out zeroed, so copying at most one byte less than the field holds leaves a
  // terminator.
  std::strncpy(open.applicationName, "simhost", sizeof open.applicationName - 1);
  open.applicationVersionMajor = 1;
  // Has to come before the move below, which leaves this pointer empty.
  Post(*client, open);
  state.clients.push_back(std::move(client));
  return simclient::kOk;
}

SIMCLIENT_API Result SIMCLIENT_CALL SimConnect_Close(Handle handle) {
  Client* client = FindClient(handle);
  if (client == nullptr) return Refuse(nullptr, "close of an unknown handle");
  Log("client " + Quoted(client->name) + " closed");
  State& state = TheState();
  // The queue is cleaned while the client still exists, because its id is read through the pointer
  // that the next erase makes invalid.
  std::erase_if(state.queue, [&](const Message& m) { return m.client == client->id; });
  std::erase_if(state.clients, [&](const auto& c) { return c.get() == client; });
  return simclient::kOk;
}

SIMCLIENT_API Result SIMCLIENT_CALL SimConnect_CallDispatch(Handle handle, simclient::DispatchProc proc,
                                                            void* context) {
  Client* client = FindClient(handle);
  if (client == nullptr) return Refuse(nullptr, "dispatch on an unknown handle");
  if (proc == nullptr) return Refuse(client, "dispatch without a routine");
  // The routine is kept and called for every later message; messages go out
  // when the simulator delivers them, not from inside this call.
  client->dispatch = proc;
  client->context = context;
  return simclient::kOk;
}

// Subscribing again under the same id replaces the name, whereas two ids may carry one name and
// both then get the event. Names are not checked against a list: an unknown one succeeds and waits
// for simclient_SystemEvent to be called with it.
SIMCLIENT_API Result SIMCLIENT_CALL SimConnect_SubscribeToSystemEvent(Handle handle, uint32_t eventId,
                                                                      const char* systemEventName) {
  Client* client = FindClient(handle);
  if (client == nullptr) return Refuse(nullptr, "subscription on an unknown handle");
  if (systemEventName == nullptr || *systemEventName == '\0')
    return Refuse(client, "subscription without a name");
  client->systemEvents[eventId] = systemEventName;
  Log("client " + Quoted(client->name) + " subscribed event " + std::to_string(eventId) +
      " to system event " + Quoted(systemEventName));
  // The simulator answers a subscription to a state's event with the state
  // as it is, so a client does not wait for a switch that may never move.
  const State& state = TheState();
  const bool pause = SameName(systemEventName, "Pause");
  if (pause || SameName(systemEventName, "Sound")) {
    const uint32_t data = pause ? state.paused : state.soundOn;
    // Only queued here, so the client hears the state at a later delivery, after this call has
    // returned.
    PostEvent(*client, simclient::kUnknownGroup, eventId, data);
    Log("system event " + Quoted(systemEventName) + " " + std::to_string(data) + " to client " +
        Quoted(client->name) + " on its subscription");
  }
  return simclient::kOk;
}

SIMCLIENT_API Result SIMCLIENT_CALL SimConnect_MapClientEventToSimEvent(Handle handle, uint32_t eventId,
                                                                        const char* eventName) {
  Client* client = FindClient(handle);
  if (client == nullptr) return Refuse(nullptr, "event mapping on an unknown handle");
  client->clientEvents[eventId] = OrEmpty(eventName);
  return simclient::kOk;
}

SIMCLIENT_API Result SIMCLIENT_CALL SimConnect_AddClientEventToNotificationGroup(Handle handle,
                                                                                 uint32_t groupId,
                                                                                 uint32_t eventId,
                                                                                 int32_t maskable) {
  Client* client = FindClient(handle);
  if (client == nullptr) return Refuse(nullptr, "notification group on an unknown handle");
  // An event belongs to one group; adding it elsewhere moves it.
  for (auto& [id, group] : client->notificationGroups) group.events.erase(eventId);
  // Creates the group on first use; adding the event again just updates its flag. An event that is
  // in no group is logged by RouteKey but not delivered.
  client->notificationGroups[groupId].events[eventId] = maskable != 0;
  // Makes the event known without touching a name mapped earlier, which a plain assignment would
  // wipe.
  client->clientEvents.try_emplace(eventId, "");
  return simclient::kOk;
}

SIMCLIENT_API Result SIMCLIENT_CALL SimConnect_SetNotificationGroupPriority(Handle handle, uint32_t groupId,
                                                                            uint32_t priority) {
  Client* client = FindClient(handle);
  if (client == nullptr) return Refuse(nullptr, "notification group priority on an unknown handle");
  client->notificationGroups[groupId].priority = priority;
  return simclient::kOk;
}

// Ties a key to one event for the press and another for the release, each with its own value.
// Mappings pile up: the same key mapped twice in a group makes two takers in RouteKey.
SIMCLIENT_API Result SIMCLIENT_CALL SimConnect_MapInputEventToClientEvent(
    Handle handle, uint32_t inputGroupId, const char* inputDefinition, uint32_t downEventId,
    uint32_t downValue, uint32_t upEventId, uint32_t upValue, int32_t maskable) {
  Client* client = FindClient(handle);
  if (client == nullptr) return Refuse(nullptr, "input mapping on an unknown handle");
  if (inputDefinition == nullptr || *inputDefinition == '\0')
    return Refuse(client, "input mapping without an input");
  // An unknown input is logged yet still stored, and the call succeeds. The mapping stays idle,
  // because RouteKey refuses keys outside the same list.
  if (!simclient_IsKnownInput(inputDefinition)) {
    Log("client " + Quoted(client->name) + " mapped input " + Quoted(inputDefinition) +
        ", which the stand-in's keyboard does not have");
  }
  client->inputGroups[inputGroupId].mappings.push_back(
      {inputDefinition, downEventId, downValue, upEventId, upValue, maskable != 0});
  // kUnused marks a side without an event, such as the release of a key that acts on the press
  // alone.
  for (uint32_t event : {downEventId, upEventId}) {
    if (event != kUnused) client->clientEvents.try_emplace(event, "");
  }
  return simclient::kOk;
}

// Switches a group's mappings on or off without removing them. Unlike the priority call it creates
// no group, so an earlier mapping or priority call must have done that.
SIMCLIENT_API Result SIMCLIENT_CALL SimConnect_SetInputGroupState(Handle handle, uint32_t groupId,
                                                                  uint32_t state) {
  Client* client = FindClient(handle);
  if (client == nullptr) return Refuse(nullptr, "input group state on an unknown handle");
  auto group = client->inputGroups.find(groupId);
  if (group == client->inputGroups.end()) {
    return Refuse(client, "state of input group " + std::to_string(groupId) + ", which maps no input");
  }
  if (state != simclient::kStateOff && state != simclient::kStateOn) {
    return Refuse(client, "input group state " + std::to_string(state) + " (neither on nor off)");
  }
  const bool on = state == simclient::kStateOn;
  if (group->second.on != on) {
    Log("client " + Quoted(client->name) + " input group " + std::to_string(groupId) + (on ? " on" : " off"));
  }
  group->second.on = on;
  return simclient::kOk;
}

SIMCLIENT_API Result SIMCLIENT_CALL SimConnect_SetInputGroupPriority(Handle handle, uint32_t groupId,
                                                                     uint32_t priority) {
  Client* client = FindClient(handle);
  if (client == nullptr) return Refuse(nullptr, "input group priority on an unknown handle");
  // RouteKey serves lower numbers first, and a group can mask a key only with a number at or above
  // kHighestMaskable. The group is created if it has no mappings yet.
  client->inputGroups[groupId].priority = priority;
  return simclient::kOk;
}

// Gives an area a number private to this client. The area need not exist yet; that is checked when
// it is read or written.
SIMCLIENT_API Result SIMCLIENT_CALL SimConnect_MapClientDataNameToID(Handle handle,
                                                                     const char* clientDataName,
                                                                     uint32_t clientDataId) {
  Client* client = FindClient(handle);
  if (client == nullptr) return Refuse(nullptr, "client data mapping on an unknown handle");
  if (clientDataName == nullptr || *clientDataName == '\0')
    return Refuse(client, "client data mapping without a name");
  client->clientDataNames[clientDataId] = clientDataName;
  Log("client " + Quoted(client->name) + " mapped client data " + Quoted(clientDataName) + " to id " +
      std::to_string(clientDataId));
  return simclient::kOk;
}

// Appends one datum, creating the definition on the first call. The order of calls matters:
// requests and writes pack their data in that order, whatever the offsets are.
SIMCLIENT_API Result SIMCLIENT_CALL SimConnect_AddToClientDataDefinition(Handle handle, uint32_t defineId,
                                                                         uint32_t offset, uint32_t sizeOrType,
                                                                         float epsilon, uint32_t datumId) {
  Client* client = FindClient(handle);
  if (client == nullptr) return Refuse(nullptr, "client data definition on an unknown handle");
  const auto size = DatumSize(sizeOrType);
  if (!size)
    return Refuse(client, "client data definition " + std::to_string(defineId) + " with size " +
                              std::to_string(static_cast<int32_t>(sizeOrType)));
  auto& datums = client->definitions[defineId];
  // Automatic placement follows the datum added last, not the highest offset. Two automatic datums
  // of 8 and 4 bytes land at 0 and 8; after one put at 100 with 4 bytes, the next lands at 104.
  if (offset == kAutoOffset) offset = datums.empty() ? 0 : datums.back().offset + datums.back().size;
  datums.push_back({offset, size->first, size->second, epsilon, datumId});
  return simclient::kOk;
}

// Stores, replaces or cancels a request. The name and the definition must be set up first, even
// for a cancel, as both are checked before the period.
SIMCLIENT_API Result SIMCLIENT_CALL SimConnect_RequestClientData(Handle handle, uint32_t clientDataId,
                                                                 uint32_t requestId, uint32_t defineId,
                                                                 uint32_t period, uint32_t flags,
                                                                 uint32_t origin, uint32_t interval,
                                                                 uint32_t limit) {
  Client* client = FindClient(handle);
  if (client == nullptr) return Refuse(nullptr, "client data request on an unknown handle");
  const std::string what = "client data request " + std::to_string(requestId);
  if (!client->clientDataNames.contains(clientDataId)) {
    return Refuse(client, what + " on unmapped client data id " + std::to_string(clientDataId));
  }
  if (!client->definitions.contains(defineId)) {
    return Refuse(client, what + " with unknown definition " + std::to_string(defineId));
  }
  if (period == kPeriodNever) {
    client->requests.erase(requestId);
    return simclient::kOk;
  }
  if (period != kPeriodOnce && period != kPeriodOnSet) {
    return Refuse(client, what + " with period " + std::to_string(period) +
                              ": the stand-in answers only once (1) and on set (3)");
  }
  // Reusing a request id replaces the old request as a whole, so its counts and last sent bytes
  // start over. The reference leads to the stored entry, which AnswerRequest updates.
  Request& request =
      client->requests[requestId] = {clientDataId, defineId, period, flags, origin, interval, limit};
  Log("client " + Quoted(client->name) + " " + what + " on " + Quoted(client->clientDataNames[clientDataId]) +
      (period == kPeriodOnce ? ", once" : ", on set") + ((flags & 1u) != 0 ? ", when changed" : ""));
  // A single answer is tried right here; if the area does not exist, nothing is queued and the
  // call still succeeds. An on-set request gets no value now and waits for the next write to the
  // area.
  if (period == kPeriodOnce) AnswerRequest(*client, requestId, request);
  return simclient::kOk;
}

SIMCLIENT_API Result SIMCLIENT_CALL SimConnect_SetClientData(Handle handle, uint32_t clientDataId,
                                                             uint32_t defineId, uint32_t, uint32_t,
                                                             uint32_t unitSize, void* data) {
  Client* client = FindClient(handle);
  if (client == nullptr) return Refuse(nullptr, "client data write on an unknown handle");
  const auto name = client->clientDataNames.find(clientDataId);
  if (name == client->clientDataNames.end()) {
    return Refuse(client, "client data write on unmapped client data id " + std::to_string(clientDataId));
  }
  const auto definition = client->definitions.find(defineId);
  if (definition == client->definitions.end()) {
    return Refuse(client, "client data write with unknown definition " + std::to_string(defineId));
  }
  std::string error;
  // Pointer, size and ranges are checked before a byte is copied, so a refused write leaves the
  // area as it was and adds no record below.
  if (!WriteDefinition(name->second, definition->second, static_cast<const uint8_t*>(data), unitSize,
                       "client " + Quoted(client->name), &error)) {
    return Refuse(client, error);
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  // Splits the block into one record per datum for the host to inspect. With datums of 4 and 8
  // bytes, the first takes bytes 0 to 3 and the second bytes 4 to 11. The bytes are copied, so the
  // caller may reuse its buffer.
  for (const Datum& datum : definition->second) {
    TheState().writes.push_back(
        {name->second, client->name, datum.offset, std::vector<uint8_t>(bytes, bytes + datum.size)});
    bytes += datum.size;
  }
  return simclient::kOk;
}
