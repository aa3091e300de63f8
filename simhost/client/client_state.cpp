/*
 * Keeps the one state that the client calls and the host functions share, and moves messages from
 * its queue to the clients. Records are queued under a client's id and wait there until Pump hands
 * them to the dispatch routine that client registered. Because the queue holds ids rather than
 * pointers, a message whose client has gone is passed over. Refusals meet in Fail, which keeps the
 * text for the host to read, logs it and returns -1.
 */
#include "simhost/client/client_state.h"

#include <cstdio>

namespace simclient_standin {

namespace {
State state;
}  // namespace

State& TheState() { return state; }

// Folds only A to Z, so the result does not depend on the locale.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

void Log(const std::string& line) {
  if (state.logSink != nullptr) state.logSink(line.c_str(), state.logContext);
}

int32_t Fail(const std::string& what) {
  TheState().lastError = what;
  Log(what);
  return -1;
}

Client* FindClientById(uint32_t id) {
  for (auto& client : TheState().clients) {
    if (client->id == id) return client.get();
  }
  return nullptr;
}

// Handles are ids in pointer form. Values beyond 32 bits are turned away before the cast, which
// could otherwise cut them down to another client's id.
Client* FindClient(simclient::Handle handle) {
  const auto id = reinterpret_cast<uintptr_t>(handle);
  if (id == 0 || id > UINT32_MAX) return nullptr;
  return FindClientById(static_cast<uint32_t>(id));
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string HexBytes(const uint8_t* bytes, size_t count) {
  std::string text;
  char digits[4];
  for (size_t i = 0; i < count; ++i) {
    std::snprintf(digits, sizeof digits, i == 0 ? "%02X" : " %02X", bytes[i]);
    text += digits;
  }
  return text;
}

void PostBytes(const Client& client, std::vector<uint8_t> bytes) {
  TheState().queue.push_back({client.id, std::move(bytes)});
}

void PostEvent(const Client& client, uint32_t groupId, uint32_t eventId, uint32_t data) {
  simclient::RecvEvent event{};
  event.size = sizeof event;
  event.version = kRecordVersion;
  event.id = simclient::kRecvEvent;
  event.groupId = groupId;
  event.eventId = eventId;
  event.data = data;
  Post(client, event);
}

int32_t Pump() {
  // A client routine may call something that pumps again. That inner call returns 0, and the loop
  // already running picks up whatever was queued.
  if (state.delivering) return 0;
  state.delivering = true;
  int32_t delivered = 0;
  for (;;) {
    // The first message whose client can take it; messages of clients that
    // have not registered a routine yet keep their place.
    auto it = state.queue.begin();
    Client* client = nullptr;
    for (; it != state.queue.end(); ++it) {
      client = FindClientById(it->client);
      if (client != nullptr && client->dispatch != nullptr) break;
    }
    if (it == state.queue.end()) break;
    // Taken out before the routine is called, because the routine may add or erase messages and so
    // invalidate the iterator. For the same reason each round searches from the front again.
    Message message = std::move(*it);
    state.queue.erase(it);
    // Records are read in place by the client; keep them aligned.
    std::vector<uint32_t> aligned((message.bytes.size() + 3) / 4);
    std::copy(message.bytes.begin(), message.bytes.end(), reinterpret_cast<uint8_t*>(aligned.data()));
    auto* record = reinterpret_cast<simclient::Recv*>(aligned.data());
    if (record->id == simclient::kRecvOpen) Log("open message to client " + Quoted(client->name));
    client->dispatch(record, static_cast<uint32_t>(message.bytes.size()), client->context);
    ++delivered;
  }
  state.delivering = false;
  return delivered;
}

}  // namespace simclient_standin
