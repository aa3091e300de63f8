// Client-data areas: created by the programs that own them (here the host),
// read and written by clients through their definitions.
#include <cmath>
#include <cstring>
#include <iterator>

#include "simhost/client/client_state.h"
#include "simhost/client/simclient_host.h"

namespace simclient_standin {
namespace {

// Has to stay equal to the constant of the same name beside the client calls, where the period
// compared here is accepted and stored.
constexpr uint32_t kPeriodOnSet = 3;
constexpr uint32_t kFlagChanged = 1;

// Subtracting instead of adding keeps large numbers from wrapping: offset 4294967292 plus count 8
// would come to 4 in 32 bits and seem to fit. The first test keeps the subtraction from going
// below zero. In a 16-byte area, offset 12 leaves room for 4 bytes.
bool InArea(const Area& area, uint32_t offset, uint32_t count) {
  return offset <= area.bytes.size() && count <= area.bytes.size() - offset;
}

std::string Beyond(const std::string& areaName, uint32_t offset, uint32_t count, size_t areaSize) {
  return "offset " + std::to_string(offset) + " + " + std::to_string(count) + " is beyond the " +
         std::to_string(areaSize) + " bytes of client data " + Quoted(areaName);
}

// Compares two packed blocks datum by datum; both must have been built from these datums. Raw
// datums differ on any unequal byte, floating-point ones only beyond their epsilon.
bool Changed(const std::vector<Datum>& datums, const std::vector<uint8_t>& before,
             const std::vector<uint8_t>& now) {
  size_t at = 0;
  for (const Datum& datum : datums) {
    const uint8_t* a = before.data() + at;
    const uint8_t* b = now.data() + at;
    at += datum.size;
    if (datum.isFloat) {
      double x = 0;
      double y = 0;
      if (datum.size == 4) {
        float f = 0;
        float g = 0;
        std::memcpy(&f, a, 4);
        std::memcpy(&g, b, 4);
        x = f;
        y = g;
      } else {
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
      }
      // Written as a negation so that NaN counts as a change. With epsilon 0.5, going from 10 to
      // 10.5 is no change, while 10 to 10.75 is one.
      if (!(std::fabs(x - y) <= datum.epsilon)) return true;
    } else if (std::memcmp(a, b, datum.size) != 0) {
      return true;
    }
  }
  return false;
}

// Reaches the writer too, if it has a request on the area. Answers are only queued, so no client
// routine runs while the clients and their requests are being walked.
void AnswerOnSet(const std::string& areaName) {
  for (auto& client : TheState().clients) {
    for (auto& [id, request] : client->requests) {
      const auto name = client->clientDataNames.find(request.clientDataId);
      if (request.period == kPeriodOnSet && name != client->clientDataNames.end() &&
          name->second == areaName) {
        AnswerRequest(*client, id, request);
      }
    }
  }
}

}  // namespace

Area* FindArea(const std::string& name) {
  auto it = TheState().areas.find(name);
  return it == TheState().areas.end() ? nullptr : &it->second;
}

// Decides whether a request is due and, if so, queues a record with its datums packed in
// definition order. Callers get no result: each reason for sending nothing ends in a plain return.
void AnswerRequest(const Client& client, uint32_t requestId, Request& request) {
  const auto definition = client.definitions.find(request.defineId);
  const auto name = client.clientDataNames.find(request.clientDataId);
  if (definition == client.definitions.end() || name == client.clientDataNames.end()) return;
  const Area* area = FindArea(name->second);
  if (area == nullptr) return;  // nobody has created it: nothing to send

  // Occurrences go up on each call that gets this far, sent or not, while answers counts what was
  // sent. With origin 2 and interval 1, occurrences 0 and 1 are skipped, 2 is due, 3 is not and 4
  // is due again. A limit of 0 means no limit.
  const uint32_t occurrence = request.occurrences++;
  if (occurrence < request.origin) return;
  if ((occurrence - request.origin) % (request.interval + 1) != 0) return;
  if (request.limit != 0 && request.answers >= request.limit) return;

  std::vector<uint8_t> bytes;
  for (const Datum& datum : definition->second) {
    // One datum outside the area cancels the whole record, although the occurrence has been
    // counted.
    if (!InArea(*area, datum.offset, datum.size)) {
      Log("client " + Quoted(client.name) + " request " + std::to_string(requestId) + ": " +
          Beyond(name->second, datum.offset, datum.size, area->bytes.size()) + ", nothing sent");
      return;
    }
    bytes.insert(bytes.end(), area->bytes.begin() + datum.offset,
                 area->bytes.begin() + datum.offset + datum.size);
  }
  // Compares with the bytes last sent, not last written, so slow drift adds up: with epsilon 1,
  // the values 10, 10.5 and 11.25 send the first and the third. Without an earlier answer there is
  // nothing to compare, and the record goes out.
  if ((request.flags & kFlagChanged) != 0 && request.lastSent &&
      !Changed(definition->second, *request.lastSent, bytes)) {
    return;
  }
  request.lastSent = bytes;
  ++request.answers;

  simclient::RecvClientData head{};
  // The data bytes close the record.
  constexpr size_t dataOffset = sizeof(simclient::RecvClientData) - sizeof(simclient::RecvClientData::data);
  // The record is never shorter than the struct, so a client may read it as one; a block smaller
  // than the data member is followed by zeros.
  const size_t size = std::max(sizeof head, dataOffset + bytes.size());
  head.size = static_cast<uint32_t>(size);
  head.version = kRecordVersion;
  head.id = simclient::kRecvClientData;
  head.requestId = requestId;
  head.defineId = request.defineId;
  head.flags = request.flags;
  head.entryNumber = 1;
  head.outOf = 1;
  head.defineCount = static_cast<uint32_t>(definition->second.size());
  std::vector<uint8_t> record(size, 0);
  std::memcpy(record.data(), &head, dataOffset);
  std::memcpy(record.data() + dataOffset, bytes.data(), bytes.size());
  Log("client data " + Quoted(name->second) + " request " + std::to_string(requestId) + " to " +
      Quoted(client.name) + ": " + HexBytes(bytes.data(), bytes.size()));
  PostBytes(client, std::move(record));
}

bool WriteArea(const std::string& areaName, uint32_t offset, const uint8_t* data, uint32_t count,
               const std::string& writer, std::string* error) {
  Area* area = FindArea(areaName);
  if (area == nullptr) {
    *error = "client data " + Quoted(areaName) + " does not exist";
    return false;
  }
  if (!InArea(*area, offset, count)) {
    *error = Beyond(areaName, offset, count, area->bytes.size());
    return false;
  }
  // A zero count may come with a null pointer, which memcpy must not be given. Such a write still
  // sets off the on-set requests below.
  if (count != 0) std::memcpy(area->bytes.data() + offset, data, count);
  Log("client data " + Quoted(areaName) + " +" + std::to_string(offset) + ": " + HexBytes(data, count) +
      " written by " + writer);
  AnswerOnSet(areaName);
  return true;
}

// Copies a packed block into the area, all or nothing. The size must be the exact sum of the
// datums, so 4 and 8 bytes need 12, and each range is checked before the first copy.
bool WriteDefinition(const std::string& areaName, const std::vector<Datum>& datums, const uint8_t* data,
                     uint32_t size, const std::string& writer, std::string* error) {
  uint32_t total = 0;
  for (const Datum& datum : datums) total += datum.size;
  if (data == nullptr || size != total) {
    *error = "client data write of " + std::to_string(size) + " bytes through a definition of " +
             std::to_string(total);
    return false;
  }
  Area* area = FindArea(areaName);
  if (area == nullptr) {
    *error = "client data " + Quoted(areaName) + " does not exist";
    return false;
  }
  for (const Datum& datum : datums) {
    if (!InArea(*area, datum.offset, datum.size)) {
      *error = Beyond(areaName, datum.offset, datum.size, area->bytes.size());
      return false;
    }
  }
  for (const Datum& datum : datums) {
    std::memcpy(area->bytes.data() + datum.offset, data, datum.size);
    Log("client data " + Quoted(areaName) + " +" + std::to_string(datum.offset) + ": " +
        HexBytes(data, datum.size) + " written by " + writer);
    data += datum.size;
  }
  // Called once after the last datum, so that requests see the finished write and count it as one
  // occurrence.
  AnswerOnSet(areaName);
  return true;
}

}  // namespace simclient_standin

using namespace simclient_standin;

SIMCLIENT_HOST_API int32_t simclient_CreateClientData(const char* name, uint32_t size) {
  if (name == nullptr || *name == '\0') return Fail("client data without a name");
  if (size == 0 || size > 8192) {
    return Fail("client data " + Quoted(name) + " of " + std::to_string(size) + " bytes (1 to 8192 allowed)");
  }
  if (FindArea(name) != nullptr) return Fail("client data " + Quoted(name) + " exists already");
  TheState().areas[name].bytes.assign(size, 0);
  Log("client data " + Quoted(name) + " created with " + std::to_string(size) + " bytes");
  return 0;
}

// 0 stands for a null or unknown name. It cannot be a real size, because creation refuses empty
// areas.
SIMCLIENT_HOST_API uint32_t simclient_ClientDataSize(const char* name) {
  const Area* area = name != nullptr ? FindArea(name) : nullptr;
  return area != nullptr ? static_cast<uint32_t>(area->bytes.size()) : 0;
}

SIMCLIENT_HOST_API int32_t simclient_WriteClientData(const char* name, uint32_t offset, const void* bytes,
                                                     uint32_t count) {
  if (name == nullptr || (bytes == nullptr && count != 0))
    return Fail("client data write without a name or bytes");
  std::string error;
  if (!WriteArea(name, offset, static_cast<const uint8_t*>(bytes), count, "the host", &error))
    return Fail(error);
  // Delivers before returning, so client routines run inside this call unless a delivery is
  // already under way.
  Pump();
  return 0;
}

SIMCLIENT_HOST_API int32_t simclient_ReadClientData(const char* name, uint32_t offset, void* bytes,
                                                    uint32_t count) {
  if (name == nullptr || (bytes == nullptr && count != 0))
    return Fail("client data read without a name or bytes");
  const Area* area = FindArea(name);
  if (area == nullptr) return Fail("client data " + Quoted(name) + " does not exist");
  if (!InArea(*area, offset, count)) {
    return Fail(Beyond(name, offset, count, area->bytes.size()));
  }
  if (count != 0) std::memcpy(bytes, area->bytes.data() + offset, count);
  return 0;
}

SIMCLIENT_HOST_API int32_t simclient_ClientWriteCount(void) {
  return static_cast<int32_t>(TheState().writes.size());
}

// Each out parameter may be null if it is not wanted. The pointers lead into the stored record, so
// copy what must outlast the next client write or simclient_Reset.
SIMCLIENT_HOST_API int32_t simclient_ClientWriteAt(int32_t index, const char** area, const char** client,
                                                   uint32_t* offset, const uint8_t** bytes, uint32_t* count) {
  const std::vector<DataWrite>& writes = TheState().writes;
  if (index < 0 || static_cast<size_t>(index) >= writes.size())
    return Fail("no client write " + std::to_string(index));
  const DataWrite& write = writes[static_cast<size_t>(index)];
  if (area != nullptr) *area = write.area.c_str();
  if (client != nullptr) *client = write.client.c_str();
  if (offset != nullptr) *offset = write.offset;
  if (bytes != nullptr) *bytes = write.bytes.data();
  if (count != nullptr) *count = static_cast<uint32_t>(write.bytes.size());
  return 0;
}

SIMCLIENT_HOST_API int32_t simclient_ClientDataCount(void) {
  return static_cast<int32_t>(TheState().areas.size());
}

SIMCLIENT_HOST_API const char* simclient_ClientDataName(int32_t index) {
  // Bound by reference because the returned pointer leads into the map's key; with a copy it would
  // dangle on return.
  const auto& areas = TheState().areas;
  if (index < 0 || static_cast<size_t>(index) >= areas.size()) return nullptr;
  return std::next(areas.begin(), index)->first.c_str();
}
