// The scheduler stand-in: a shared library named like the simulator's
// scheduler module, exporting its elapsed-simulation-time function under the
// decorated names and ordinals gauge modules look it up by.
#include <atomic>

#include "simhost/scheduler/simscheduler_host.h"

namespace {

// Written by the panel thread once per frame, read by modules on any thread.
constinit std::atomic<double> elapsedSimTime{0.0};

}  // namespace

SIMSCHEDULER_API void simscheduler_SetElapsedSimTime(double seconds) {
  elapsedSimTime.store(seconds, std::memory_order_release);
}

SIMSCHEDULER_API double simscheduler_ElapsedSimTime() {
  return elapsedSimTime.load(std::memory_order_acquire);
}

#if defined(_WIN32)

// The decorated and ordinal exports come from simscheduler.def.
extern "C" double __cdecl ElapsedSimTimeCdecl() { return simscheduler_ElapsedSimTime(); }
extern "C" double __stdcall ElapsedSimTimeStdcall() { return simscheduler_ElapsedSimTime(); }

#else

#include "platform/posix/exports.h"

// [any thread]
VL_EXPORTED double ElapsedSimTimeCdecl() { return simscheduler_ElapsedSimTime(); }
// The stdcall spelling; one calling convention on this platform.
VL_EXPORTED double ElapsedSimTimeStdcall() { return simscheduler_ElapsedSimTime(); }

VL_EXPORT_AS(ElapsedSimTimeCdecl, "?GetElapsedSimTimeSec@@YANXZ");
VL_EXPORT_AS(ElapsedSimTimeStdcall, "?GetElapsedSimTimeSec@YGNXZ");

// Modules that look the clock up by ordinal find it at 4 and 6 as well.
VL_ORDINAL_EXPORTS = {{4, reinterpret_cast<void*>(&ElapsedSimTimeCdecl)},
                      {6, reinterpret_cast<void*>(&ElapsedSimTimeStdcall)},
                      {0, nullptr}};

#endif
