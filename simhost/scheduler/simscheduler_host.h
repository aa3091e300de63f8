// The host side of the scheduler stand-in: the stand-in simulator sets the
// elapsed simulation time that gauge modules read through the scheduler's
// exported clock function.
#pragma once

#if defined(_WIN32)
#if defined(SIMSCHEDULER_BUILDING)
#define SIMSCHEDULER_API extern "C" __declspec(dllexport)
#else
#define SIMSCHEDULER_API extern "C" __declspec(dllimport)
#endif
#else
#define SIMSCHEDULER_API extern "C" __attribute__((visibility("default")))
#endif

// Sets the elapsed simulation time in seconds that the clock export returns
// from now on. [panel thread]
SIMSCHEDULER_API void simscheduler_SetElapsedSimTime(double seconds);

// The elapsed simulation time as last set (0 before the first set). [any thread]
SIMSCHEDULER_API double simscheduler_ElapsedSimTime();
