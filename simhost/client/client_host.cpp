// The simulator's side of the client library: messages it sends to clients.
#include "simhost/client/client_state.h"
#include "simhost/client/simclient_host.h"

using namespace simclient_standin;

// A null sink turns logging off, since Log tests for it before each line.
SIMCLIENT_HOST_API void simclient_SetLogSink(simclient_LogSink sink, void* context) {
  TheState().logSink = sink;
  TheState().logContext = context;
}

SIMCLIENT_HOST_API void simclient_Reset(void) {
  // The log sink and the id counter are left alone, so logging goes on and handles from before the
  // reset match no later client.
  State& state = TheState();
  state.clients.clear();
  state.areas.clear();
  state.queue.clear();
  state.writes.clear();
  state.lastError.clear();
  state.paused = 0;
  state.soundOn = 1;
}

SIMCLIENT_HOST_API const char* simclient_LastError(void) { return TheState().lastError.c_str(); }

SIMCLIENT_HOST_API int32_t simclient_ClientCount(void) {
  return static_cast<int32_t>(TheState().clients.size());
}

SIMCLIENT_HOST_API const char* simclient_ClientName(int32_t index) {
  auto& clients = TheState().clients;
  if (index < 0 || static_cast<size_t>(index) >= clients.size()) return nullptr;
  return clients[static_cast<size_t>(index)]->name.c_str();
}

// Sends what calls such as SimConnect_Open have only queued. Returns the number of messages
// delivered, which is 0 when called from inside a client routine.
SIMCLIENT_HOST_API int32_t simclient_DeliverPending(void) { return Pump(); }

SIMCLIENT_HOST_API int32_t simclient_SystemEvent(const char* name, uint32_t data) {
  if (name == nullptr || *name == '\0') return Fail("system event without a name");
  // Stored even if nobody is subscribed, so that a later subscriber is told the present value.
  if (SameName(name, "Pause")) TheState().paused = data;
  if (SameName(name, "Sound")) TheState().soundOn = data;
  int32_t reached = 0;
  for (auto& client : TheState().clients) {
    bool subscribed = false;
    for (const auto& [eventId, eventName] : client->systemEvents) {
      if (!SameName(eventName, name)) continue;
      PostEvent(*client, simclient::kUnknownGroup, eventId, data);
      subscribed = true;
    }
    // Counts clients, not events: a client with two ids for this name gets two events and adds
    // one.
    reached += subscribed ? 1 : 0;
  }
  Log("system event " + Quoted(name) + " " + std::to_string(data) + " to " + std::to_string(reached) +
      (reached == 1 ? " client" : " clients"));
  Pump();
  return reached;
}

// Clients stay registered afterwards, and one without a dispatch routine keeps its quit record
// queued.
SIMCLIENT_HOST_API void simclient_Quit(void) {
  for (auto& client : TheState().clients) {
    simclient::Recv quit{sizeof(simclient::Recv), kRecordVersion, simclient::kRecvQuit};
    Post(*client, quit);
  }
  Pump();
}
