// The simulator-client calls of the simulator interface, recorded as text
// lines ("SetInputGroupState 1 1") in the order they are made.
#pragma once

#include <string>
#include <vector>

#include "platform/simclient.h"

namespace vltest {

struct SimClientLog {
  std::vector<std::string> calls;
  simclient::Result result = simclient::kOk;  // what every call returns
};

// The log the calls go to; reset for every test by the fixture.
SimClientLog& SimClientCalls();

// The recorded calls whose text starts with `prefix`.
std::vector<std::string> CallsStartingWith(const std::string& prefix);

}  // namespace vltest
