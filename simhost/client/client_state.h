// The stand-in's record of its clients and the simulator's client-data
// areas, shared by the client calls and the host functions.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/simclient.h"

namespace simclient_standin {

constexpr uint32_t kUnused = 0xFFFFFFFFu;
constexpr uint32_t kDefaultPriority = 2000000000u;
constexpr uint32_t kRecordVersion = 4;

struct InputMapping {
  std::string input;
  uint32_t downEvent;
  uint32_t downValue;
  uint32_t upEvent;
  uint32_t upValue;
  bool maskable;
};

struct InputGroup {
  bool on = false;  // input groups start switched off
  uint32_t priority = kDefaultPriority;
  std::vector<InputMapping> mappings;
};

struct NotificationGroup {
  uint32_t priority = kDefaultPriority;
  std::map<uint32_t, bool> events;  // client event id -> maskable
};

struct Datum {
  uint32_t offset;
  uint32_t size;
  bool isFloat;  // compared with `epsilon` rather than byte for byte
  float epsilon;
  uint32_t datumId;
};

struct Request {
  uint32_t clientDataId;
  uint32_t defineId;
  uint32_t period;
  uint32_t flags;
  uint32_t origin;    // occurrences to let pass before the first answer
  uint32_t interval;  // occurrences to let pass between answers
  uint32_t limit;     // answers to give, 0 without end
  uint32_t occurrences = 0;
  uint32_t answers = 0;
  std::optional<std::vector<uint8_t>> lastSent;
};

struct Client {
  uint32_t id;  // also its handle
  std::string name;
  simclient::DispatchProc dispatch = nullptr;
  void* context = nullptr;
  std::map<uint32_t, std::string> systemEvents;  // client event id -> system event name
  std::map<uint32_t, std::string> clientEvents;  // client event id -> simulator event name ("" private)
  std::map<uint32_t, NotificationGroup> notificationGroups;
  std::map<uint32_t, InputGroup> inputGroups;
  std::map<uint32_t, std::string> clientDataNames;  // client data id -> area name
  std::map<uint32_t, std::vector<Datum>> definitions;
  std::map<uint32_t, Request> requests;
};

struct Area {
  std::vector<uint8_t> bytes;
};

// One datum a client wrote into an area through SimConnect_SetClientData.
struct DataWrite {
  std::string area;
  std::string client;
  uint32_t offset;
  std::vector<uint8_t> bytes;
};

struct Message {
  uint32_t client;
  std::vector<uint8_t> bytes;  // a simclient::Recv record and what follows it
};

struct State {
  uint32_t nextClientId = 1;
  std::vector<std::unique_ptr<Client>> clients;  // in opening order
  std::map<std::string, Area> areas;             // by name as created
  std::deque<Message> queue;
  std::vector<DataWrite> writes;  // by clients, in order
  bool delivering = false;
  std::string lastError;
  // The simulator's states that a subscription to their event is told at
  // once: running (Pause 0) with its sound on (Sound 1) until an event says
  // otherwise.
  uint32_t paused = 0;
  uint32_t soundOn = 1;
  void (*logSink)(const char*, void*) = nullptr;
  void* logContext = nullptr;
};

State& TheState();

// Case-insensitive ASCII comparison, as the simulator compares names.
bool SameName(std::string_view a, std::string_view b);

void Log(const std::string& line);
// Logs the failure and keeps it for simclient_LastError; returns -1.
int32_t Fail(const std::string& what);

Client* FindClient(simclient::Handle handle);
Client* FindClientById(uint32_t id);
std::string Quoted(std::string_view s);
std::string HexBytes(const uint8_t* bytes, size_t count);

// Queues a record for a client; delivered by Pump.
template <typename Record>
void Post(const Client& client, const Record& record) {
  const auto* p = reinterpret_cast<const uint8_t*>(&record);
  TheState().queue.push_back({client.id, std::vector<uint8_t>(p, p + sizeof(Record))});
}
void PostBytes(const Client& client, std::vector<uint8_t> bytes);
void PostEvent(const Client& client, uint32_t groupId, uint32_t eventId, uint32_t data);

// Delivers queued messages to clients that have a dispatch routine, unless a
// delivery is already under way further up the stack (that one goes on with
// them). Returns the number delivered.
int32_t Pump();

// Client data. A request's answer is queued for its client: the area's
// bytes of its definition, unless its origin, interval or limit let this
// occasion pass or it asked for changes only and nothing changed.
void AnswerRequest(const Client& client, uint32_t requestId, Request& request);
// Writes a definition's datums from `data` (`size` bytes, the definition's
// whole size) into the named area, logs it as done by `writer` and answers
// the area's "on set" requests.
bool WriteDefinition(const std::string& areaName, const std::vector<Datum>& datums, const uint8_t* data,
                     uint32_t size, const std::string& writer, std::string* error);
// Writes raw bytes, logs them and answers the area's "on set" requests.
bool WriteArea(const std::string& areaName, uint32_t offset, const uint8_t* data, uint32_t count,
               const std::string& writer, std::string* error);
Area* FindArea(const std::string& name);

}  // namespace simclient_standin
