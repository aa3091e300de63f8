// A module that answers what its own resource table holds.
#include "platform/os.h"
#include "platform/posix/exports.h"

VL_EXPORTED bool ModuleResource(const char* type, int id, os::Resource* out) {
  return os::FindModuleResource(nullptr, type, id, out);
}
