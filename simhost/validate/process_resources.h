// What the process holds, to tell what a module left behind after it was
// unloaded. [panel thread]
#pragma once

#include <cstdint>

namespace simhost::validate {

// Growth of the resident memory over the load cycles that still counts as
// flat: allocators keep some freed memory.
inline constexpr double kMaxGrowthMiB = 4.0;

struct ProcessResources {
  bool measured = false;  // false where the system gives no count
  int64_t threads = 0;
  int64_t descriptors = 0;
  int64_t residentBytes = 0;  // 0 when memory means nothing here (AddressSanitizer keeps freed memory)
};

ProcessResources MeasureProcess();

}  // namespace simhost::validate
