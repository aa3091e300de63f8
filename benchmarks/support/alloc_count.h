// Heap allocations made by the program so far: the benchmark program's own
// malloc counts every call (C++, GLib, Cairo and Pango all allocate through
// it). Not under a sanitizer, which brings its own allocator.
#pragma once

#include <cstdint>

namespace benchsupport {

// False when the program cannot count (a sanitizer build). [any thread]
bool CountsAllocations();
// Calls of malloc, calloc, realloc and the aligned allocators. [any thread]
uint64_t Allocations();

}  // namespace benchsupport
