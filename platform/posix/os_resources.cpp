// Module resources from the table vl_embed_resources links into the module.
#include <cstring>

#include "platform/embedded_resources.h"
#include "platform/os.h"

// Weak, so a program or test that embeds nothing links and finds nothing.
extern "C" {
extern const vl::EmbeddedResource vlEmbeddedResources[] __attribute__((weak));
extern const size_t vlEmbeddedResourceCount __attribute__((weak));
}

namespace os {

// Each module carries its own hidden table, so the instance is not needed
// to tell modules apart.
bool FindModuleResource(void* /*moduleInstance*/, const char* type, int id, Resource* out) {
  if (type == nullptr || out == nullptr || &vlEmbeddedResourceCount == nullptr) return false;
  for (size_t i = 0; i < vlEmbeddedResourceCount; ++i) {
    const vl::EmbeddedResource& r = vlEmbeddedResources[i];
    if (r.id == id && strcasecmp(r.type, type) == 0) {
      *out = {r.data, r.size};
      return true;
    }
  }
  return false;
}

}  // namespace os
