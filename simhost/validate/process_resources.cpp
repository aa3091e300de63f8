/*
 * Counts the process's threads and open descriptors as entries of Linux's /proc folders and reads
 * its resident memory there, so that a caller can compare two measurements.
 */
#include "simhost/validate/process_resources.h"

#include <filesystem>
#include <fstream>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace simhost::validate {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer holds freed memory back for a while, so resident size would grow without a
// leak.
constexpr bool kMemoryMeaningful = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMemoryMeaningful = false;
#else
constexpr bool kMemoryMeaningful = true;
#endif
#else
constexpr bool kMemoryMeaningful = true;
#endif

[[maybe_unused]] int64_t CountEntries(const char* folder) {
  std::error_code error;
  int64_t count = 0;
  for (auto it = std::filesystem::directory_iterator(folder, error); !error && it != std::filesystem::end(it);
       it.increment(error)) {
    ++count;
  }
  // A count cut short by an error would mislead, so -1 replaces it and turns `measured` off in
  // MeasureProcess.
  return error ? -1 : count;
}

}  // namespace

ProcessResources MeasureProcess() {
  ProcessResources resources;
#if !defined(_WIN32)
  resources.threads = CountEntries("/proc/self/task");
  // Listing the folder opens a descriptor of its own, which is counted in each measurement and
  // cancels out in the difference.
  resources.descriptors = CountEntries("/proc/self/fd");
  resources.measured = resources.threads > 0 && resources.descriptors > 0;
  if (kMemoryMeaningful) {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0;
    int64_t resident = 0;
    // The second number in statm is resident pages: 2500 pages of 4096 bytes give 10240000.
    if (statm >> size >> resident) resources.residentBytes = resident * sysconf(_SC_PAGESIZE);
  }
#endif
  return resources;
}

}  // namespace simhost::validate
