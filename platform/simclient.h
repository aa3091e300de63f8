// The simulator client library calls the gauges make, and the message records
// the library hands to a client's dispatch routine. Declared from what the
// gauges use; the stand-in library in simhost/ implements them.
#pragma once

#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
// On 32-bit Windows the called function removes its arguments from the stack, so library, callers
// and dispatch routines must agree on the convention. 64-bit Windows has one convention for these
// calls and needs no mark.
#define SIMCLIENT_CALL __stdcall
#else
#define SIMCLIENT_CALL
#endif

#if defined(SIMCLIENT_BUILDING)
#if defined(_WIN32)
#define SIMCLIENT_API extern "C" __declspec(dllexport)
#else
// Keeps the functions exported when the library is built with hidden symbols by default.
#define SIMCLIENT_API extern "C" __attribute__((visibility("default")))
#endif
#else
#if defined(_WIN32)
#define SIMCLIENT_API extern "C" __declspec(dllimport)
#else
#define SIMCLIENT_API extern "C"
#endif
#endif

namespace simclient {

using Handle = void*;
using Result = int32_t;  // 0 success, negative failure
constexpr Result kOk = 0;
// As a signed number this is -2147467259. Test a result for being negative rather than equal to
// kFail, as other failure codes may come back.
constexpr Result kFail = static_cast<Result>(0x80004005u);

// Values of Recv::id, which tell a dispatch routine what record it was given. They jump from 4 to
// 16, so a switch over them needs a path for other values.
enum RecvId : uint32_t {
  kRecvNull = 0,
  kRecvException = 1,
  kRecvOpen = 2,
  kRecvQuit = 3,
  kRecvEvent = 4,
  kRecvClientData = 16,
};

// The common head of the records. Check id first, then cast the Recv pointer to the matching
// derived type; the three fields take 12 bytes and the derived fields follow directly.
struct Recv {
  uint32_t size;
  uint32_t version;
  uint32_t id;  // RecvId
};

struct RecvException : Recv {
  uint32_t exception;
  uint32_t sendId;
  uint32_t index;
};

// The name is stored inline, which makes the record 12 + 256 + 8 = 276 bytes long.
struct RecvOpen : Recv {
  char applicationName[256];
  uint32_t applicationVersionMajor;
  uint32_t applicationVersionMinor;
};

// All bits set, so a client must not use this value for a group of its own.
constexpr uint32_t kUnknownGroup = 0xFFFFFFFFu;

struct RecvEvent : Recv {
  uint32_t groupId;  // kUnknownGroup for system events
  uint32_t eventId;
  uint32_t data;
};

// The requested data starts at byte 40, after the 12-byte head and seven 4-byte fields. A record
// whose size is 56 thus carries 16 data bytes, while sizeof gives 44: copying the struct by value
// would cut off the rest.
struct RecvClientData : Recv {
  uint32_t requestId;
  uint32_t objectId;
  uint32_t defineId;
  uint32_t flags;
  uint32_t entryNumber;
  uint32_t outOf;
  uint32_t defineCount;
  uint8_t data[4];  // the first bytes of the requested data; the record is `size` long
};

using DispatchProc = void(SIMCLIENT_CALL*)(Recv* data, uint32_t size, void* context);

constexpr uint32_t kGroupPriorityHighestMaskable = 10000000;
// Values for the state argument of SimConnect_SetInputGroupState.
constexpr uint32_t kStateOff = 0;
constexpr uint32_t kStateOn = 1;

}  // namespace simclient

// Writes the connection's handle through the first argument; the other calls need that handle, and
// SimConnect_Close ends its use.
SIMCLIENT_API simclient::Result SIMCLIENT_CALL SimConnect_Open(simclient::Handle* handle, const char* name,
                                                              void* window, uint32_t userEvent,
                                                              void* eventHandle, uint32_t configIndex);
SIMCLIENT_API simclient::Result SIMCLIENT_CALL SimConnect_Close(simclient::Handle handle);
// Records are handed to proc from inside this call, with context passed along unchanged, so a
// client has to keep calling it to receive events and data.
SIMCLIENT_API simclient::Result SIMCLIENT_CALL SimConnect_CallDispatch(simclient::Handle handle,
                                                                      simclient::DispatchProc proc,
                                                                      void* context);
// The client picks eventId and gets it back in RecvEvent::eventId, with kUnknownGroup as the
// group.
SIMCLIENT_API simclient::Result SIMCLIENT_CALL SimConnect_SubscribeToSystemEvent(simclient::Handle handle,
                                                                                uint32_t eventId,
                                                                                const char* systemEventName);
// Gives a client event id its meaning, so this comes before adding that id to a notification
// group.
SIMCLIENT_API simclient::Result SIMCLIENT_CALL SimConnect_MapClientEventToSimEvent(simclient::Handle handle,
                                                                                  uint32_t eventId,
                                                                                  const char* eventName);
SIMCLIENT_API simclient::Result SIMCLIENT_CALL SimConnect_AddClientEventToNotificationGroup(
    simclient::Handle handle, uint32_t groupId, uint32_t eventId, int32_t maskable);
SIMCLIENT_API simclient::Result SIMCLIENT_CALL SimConnect_SetNotificationGroupPriority(simclient::Handle handle,
                                                                                      uint32_t groupId,
                                                                                      uint32_t priority);
// The down and up ids are client event ids, sent when the input is pressed and released.
SIMCLIENT_API simclient::Result SIMCLIENT_CALL SimConnect_MapInputEventToClientEvent(
    simclient::Handle handle, uint32_t inputGroupId, const char* inputDefinition, uint32_t downEventId,
    uint32_t downValue, uint32_t upEventId, uint32_t upValue, int32_t maskable);
SIMCLIENT_API simclient::Result SIMCLIENT_CALL SimConnect_SetInputGroupState(simclient::Handle handle,
                                                                            uint32_t groupId, uint32_t state);
SIMCLIENT_API simclient::Result SIMCLIENT_CALL SimConnect_SetInputGroupPriority(simclient::Handle handle,
                                                                               uint32_t groupId,
                                                                               uint32_t priority);
// First step for client data: bind the name to an id, then describe the layout under a defineId,
// then request or set the data with both ids.
SIMCLIENT_API simclient::Result SIMCLIENT_CALL SimConnect_MapClientDataNameToID(simclient::Handle handle,
                                                                               const char* clientDataName,
                                                                               uint32_t clientDataId);
SIMCLIENT_API simclient::Result SIMCLIENT_CALL SimConnect_AddToClientDataDefinition(
    simclient::Handle handle, uint32_t defineId, uint32_t offset, uint32_t sizeOrType, float epsilon,
    uint32_t datumId);
// The return value tells just whether the request was taken. The data arrives later through the
// dispatch routine as a RecvClientData with the same requestId.
SIMCLIENT_API simclient::Result SIMCLIENT_CALL SimConnect_RequestClientData(
    simclient::Handle handle, uint32_t clientDataId, uint32_t requestId, uint32_t defineId, uint32_t period,
    uint32_t flags, uint32_t origin, uint32_t interval, uint32_t limit);
SIMCLIENT_API simclient::Result SIMCLIENT_CALL SimConnect_SetClientData(simclient::Handle handle,
                                                                       uint32_t clientDataId, uint32_t defineId,
                                                                       uint32_t flags, uint32_t reserved,
                                                                       uint32_t unitSize, void* data);
