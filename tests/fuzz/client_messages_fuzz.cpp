// Any bytes as a message of the simulator client to the transponder, whose
// client-data records come from the pilot client, another program: with the
// size the client gives, whatever the record's own size field says, the
// message routine reads nothing past the message.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "radios/transponder/zt20.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The client passes at least the common header; the rest is the record as
  // it came, in a buffer of exactly its size so reading past it is caught.
  const size_t length = std::max(size, sizeof(simclient::Recv));
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[length]());
  std::memcpy(bytes.get(), data, size);
  static zt20::ModuleState state;
  state = zt20::ModuleState{};
  zt20::HandleSimMessage(state, reinterpret_cast<const simclient::Recv*>(bytes.get()),
                         static_cast<uint32_t>(length));
  return 0;
}
