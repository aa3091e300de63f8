// The artwork of every module the generator knows.
#pragma once

#include <string>
#include <string_view>

#include "artwork.h"

namespace art {

extern const ModuleArt kZc310aArt;
extern const ModuleArt kZt20Art;
extern const ModuleArt kZa50Art;
extern const ModuleArt kZc310Art;
extern const ModuleArt kZr40Art;
extern const ModuleArt kZd70aArt;

// The module of that model name (case-insensitive), or null.
const ModuleArt* FindModuleArt(std::string_view name);

// The known model names, separated by spaces, for messages.
std::string KnownModuleNames();

}  // namespace art
