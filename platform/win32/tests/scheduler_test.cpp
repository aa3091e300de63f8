#include <gtest/gtest.h>

#include "framework/elapsed_time.h"
#include "simhost/scheduler/simscheduler_host.h"

namespace {

// The stand-in scheduler, loaded with this program, as a module finds it.
TEST(Win32Scheduler, ClockIsFoundAmongTheLoadedModules) {
  framework::ElapsedSimTimeFn clock = framework::FindElapsedSimTime();
  ASSERT_NE(clock, nullptr);
  simscheduler_SetElapsedSimTime(12.5);
  EXPECT_EQ(clock(), 12.5);
}

}  // namespace
