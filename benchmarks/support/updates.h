// One gauge update against the host calls it makes: the update runs on the
// unit tests' fake host with each call recorded, then the same calls are
// made bare, in the same order, through the same table. The ratio is what
// the radio's own logic adds to the host's work. A radio registers its
// update with one AddUpdateBenchmarks call.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/panel.h"

namespace benchsupport {

class UpdateUnderTest {
 public:
  virtual ~UpdateUnderTest() = default;
  // One update as the pre-draw service runs it. [panel thread]
  virtual void Update() = 0;
};

struct UpdateBench {
  std::string name;  // "ZC310A"
  // A radio on fresh module-wide state whose host is `host`, initialised
  // as at pre-initialise and in a telling flight state.
  std::function<std::unique_ptr<UpdateUnderTest>(panel::HostFunctionTable& host)> make;
  double goal = 2;
};

// [main thread, before the run]
void AddUpdateBenchmarks(const UpdateBench& update);

}  // namespace benchsupport
