// The table of resources a module carries (POSIX). vl_embed_resources in
// CMake generates its definition from the module's files at build time. The
// symbols are hidden, so each loaded module sees its own table.
#pragma once

#include <cstddef>

namespace vl {

struct EmbeddedResource {
  const char* type;  // "PNG" or "BITMAP"
  int id;
  const unsigned char* data;
  size_t size;
};

}  // namespace vl

extern "C" {
extern __attribute__((visibility("hidden"))) const vl::EmbeddedResource vlEmbeddedResources[];
extern __attribute__((visibility("hidden"))) const size_t vlEmbeddedResourceCount;
}
