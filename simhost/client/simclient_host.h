// The host side of the simulator-client stand-in: what the stand-in
// simulator does to the clients that modules open through the calls of
// platform/simclient.h. Messages reach a client synchronously, on the
// calling thread, through the dispatch routine it registered; a message
// caused by a client's own call while it handles a message waits until
// that handling returns.
//
// Every function runs on the panel thread, the one that also runs the
// modules' calls; nothing here is locked.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#if defined(SIMCLIENT_BUILDING)
#define SIMCLIENT_HOST_API extern "C" __declspec(dllexport)
#else
#define SIMCLIENT_HOST_API extern "C" __declspec(dllimport)
#endif
#else
#define SIMCLIENT_HOST_API extern "C" __attribute__((visibility("default")))
#endif

// One line for each thing the stand-in did or refused: clients opened and
// closed, messages delivered, keys routed (or left to the simulator),
// client data written, calls it could not honour. `context` is the pointer
// given with the sink.
typedef void (*simclient_LogSink)(const char* line, void* context);

// Replaces the log sink; null drops the lines. [panel thread]
SIMCLIENT_HOST_API void simclient_SetLogSink(simclient_LogSink sink, void* context);

// Forgets every client, client-data area and queued message, as at process
// start. Handles given out before are no longer valid. [panel thread]
SIMCLIENT_HOST_API void simclient_Reset(void);

// The text of the last host call here that failed (returned -1), "" before
// any failure. Valid until the next host call. [panel thread]
SIMCLIENT_HOST_API const char* simclient_LastError(void);

// The open clients, in opening order. A name stays valid until the client
// closes. [panel thread]
SIMCLIENT_HOST_API int32_t simclient_ClientCount(void);
SIMCLIENT_HOST_API const char* simclient_ClientName(int32_t index);

// Delivers the messages waiting for clients that have registered a dispatch
// routine: the open message of each newly opened client, client data of
// "once" requests and of areas the clients wrote themselves. Messages for a
// client without a routine wait for it. Returns the number delivered.
// [panel thread]
SIMCLIENT_HOST_API int32_t simclient_DeliverPending(void);

// A system event ("SimStart", "Pause", "Sound", "View", ...) with its data,
// to every client subscribed to that name. Returns the number of clients
// it reached. [panel thread]
SIMCLIENT_HOST_API int32_t simclient_SystemEvent(const char* name, uint32_t data);

// The quit message, to every client. [panel thread]
SIMCLIENT_HOST_API void simclient_Quit(void);

// True for the input names the stand-in's keyboard has (the names of the
// keys gauges map, compared without regard to case). [panel thread]
SIMCLIENT_HOST_API int32_t simclient_IsKnownInput(const char* inputName);

// A key of the keyboard pressed or released. Mappings of that input in
// input groups that are on take it in priority order (lower number first;
// ties by opening order, then group id); each taking client receives the
// mapped client event through the notification group that holds it. A
// maskable mapping at a maskable priority (10000000 or above) stops the key
// there; otherwise it also goes on to the simulator, which is logged.
// Returns the number of clients that took it, -1 for an unknown input name.
// [panel thread]
SIMCLIENT_HOST_API int32_t simclient_KeyDown(const char* inputName);
SIMCLIENT_HOST_API int32_t simclient_KeyUp(const char* inputName);

// Creates a client-data area, as its owning program does; its bytes start
// at zero. -1 when the name is empty, already taken or the size is 0.
// [panel thread]
SIMCLIENT_HOST_API int32_t simclient_CreateClientData(const char* name, uint32_t size);
// The areas that exist, in name order; a name stays valid until the next
// reset. Null for an index out of range. [panel thread]
SIMCLIENT_HOST_API int32_t simclient_ClientDataCount(void);
SIMCLIENT_HOST_API const char* simclient_ClientDataName(int32_t index);
// The size of an area, 0 when it does not exist. [panel thread]
SIMCLIENT_HOST_API uint32_t simclient_ClientDataSize(const char* name);
// Writes bytes into an area as its owner does; requests of period "on set"
// answer at once. -1 for an unknown area or bytes beyond its end.
// [panel thread]
SIMCLIENT_HOST_API int32_t simclient_WriteClientData(const char* name, uint32_t offset, const void* bytes,
                                                     uint32_t count);
// The datums clients have written into areas since the last reset, in
// order: the area, the client, the offset and the bytes of write `index`
// (valid until the next host call). 0, or -1 for an index out of range.
// [panel thread]
SIMCLIENT_HOST_API int32_t simclient_ClientWriteCount(void);
SIMCLIENT_HOST_API int32_t simclient_ClientWriteAt(int32_t index, const char** area, const char** client,
                                                   uint32_t* offset, const uint8_t** bytes, uint32_t* count);
// Reads bytes of an area. -1 for an unknown area or bytes beyond its end.
// [panel thread]
SIMCLIENT_HOST_API int32_t simclient_ReadClientData(const char* name, uint32_t offset, void* bytes,
                                                    uint32_t count);
