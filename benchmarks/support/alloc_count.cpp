/*
 * Counts heap allocations by defining malloc and its relatives, each of which adds one to a shared
 * atomic counter and passes the request to glibc. Callers read the counter before and after a
 * stretch of work and take the difference. When a sanitizer macro is set the definitions are left
 * out, so the counter stays 0 and callers must ask CountsAllocations() first.
 */
#include "benchmarks/support/alloc_count.h"

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VL_BENCH_COUNTS_ALLOCATIONS 0
#else
#define VL_BENCH_COUNTS_ALLOCATIONS 1
#endif

namespace benchsupport {
namespace {
// Constant-initialized, so it is ready for allocations made by other files' static initializers.
// Relaxed order suffices because the count guards no other data.
std::atomic<uint64_t> allocations{0};
}  // namespace

bool CountsAllocations() { return VL_BENCH_COUNTS_ALLOCATIONS != 0; }
uint64_t Allocations() { return allocations.load(std::memory_order_relaxed); }

}  // namespace benchsupport

#if VL_BENCH_COUNTS_ALLOCATIONS
// glibc's own entry points: the program's definitions below take the place
// of malloc and friends for every library in the process.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);

void* malloc(size_t size) {
  benchsupport::allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  benchsupport::allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
// One call counts once, even if the block is resized in place.
void* realloc(void* block, size_t size) {
  benchsupport::allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(block, size);
}
void* memalign(size_t alignment, size_t size) {
  benchsupport::allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(alignment, size);
}
// Counted inside memalign; adding one here would count it twice.
void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }
int posix_memalign(void** out, size_t alignment, size_t size) {
  void* block = memalign(alignment, size);
  if (block == nullptr) return 12;  // ENOMEM
  *out = block;
  return 0;
}
void free(void* block) { __libc_free(block); }
}
#endif
