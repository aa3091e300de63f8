// Finding the simulator's elapsed-simulation-time function among the
// scheduler module's exports. Builds differ in how they export it, so the
// choice runs over a small lookup that tests can fake.
#pragma once

#include <cstdint>

#include "framework/module_core.h"

namespace framework {

// The exports of one loaded module.
class ExportLookup {
 public:
  virtual ~ExportLookup() = default;
  virtual void* ByOrdinal(uint16_t ordinal) const = 0;  // null when absent
  virtual void* ByName(const char* name) const = 0;     // null when absent
  virtual uintptr_t Base() const = 0;                   // the module's load address
};

constexpr const char* kSchedulerModule = "simscheduler.dll";
constexpr const char* kElapsedTimeStdcallName = "?GetElapsedSimTimeSec@@YGNXZ";
constexpr const char* kElapsedTimeCdeclName = "?GetElapsedSimTimeSec@@YANXZ";
constexpr uint16_t kElapsedTimeOrdinal = 6;
constexpr uint16_t kElapsedTimeOldOrdinal = 4;
constexpr uintptr_t kElapsedTimeOffset = 0x1530;
constexpr uintptr_t kElapsedTimeOldOffset = 0x14D0;

// Picks the elapsed-time export; null when none of the candidates exists.
// [any thread]
ElapsedSimTimeFn ResolveElapsedSimTime(const ExportLookup& exports);

// The elapsed-time function of the scheduler module already loaded in the
// process (no reference is added); null when it is not loaded. [panel thread]
ElapsedSimTimeFn FindElapsedSimTime();

}  // namespace framework
