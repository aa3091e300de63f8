// The simulator-client calls of module init and de-init, recorded; the open
// result is the test's to choose. [panel thread]
#pragma once

#include <cstdint>
#include <string>

#include "platform/simclient.h"

namespace fakeclient {

struct Record {
  simclient::Result openResult = simclient::kOk;  // what the next open returns
  int opens = 0;
  std::string openName;
  void* openWindow = nullptr;
  uint32_t openUserEvent = 0;
  void* openEventHandle = nullptr;
  uint32_t openConfigIndex = 0;
  int dispatches = 0;
  simclient::DispatchProc dispatchProc = nullptr;
  void* dispatchContext = nullptr;
  int closes = 0;
  simclient::Handle closedHandle = nullptr;
};

// Reset by each test.
extern Record record;
// The handle an open hands out.
simclient::Handle TheHandle();

}  // namespace fakeclient
