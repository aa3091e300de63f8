#include "platform/posix/draw_library_pin.h"

#include <dlfcn.h>

#include <atomic>

namespace draw {
namespace {

constexpr const char* kDrawingLibraries[] = {
    "libpangocairo-1.0.so.0", "libpangoft2-1.0.so.0", "libpango-1.0.so.0", "libharfbuzz.so.0",
    "libfontconfig.so.1",     "libfreetype.so.6",     "libcairo.so.2",     "libgobject-2.0.so.0",
    "libglib-2.0.so.0",       "libpng16.so.16",       "libpixman-1.so.0",
};

constinit std::atomic<bool> pinned{false};

}  // namespace

void PinDrawingLibraries() {
  if (pinned.exchange(true, std::memory_order_acq_rel)) return;
  // RTLD_NOLOAD: pin only what is already mapped; RTLD_NODELETE keeps it
  // mapped past every dlclose. The handles are deliberately never closed.
  for (const char* library : kDrawingLibraries) dlopen(library, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace draw
