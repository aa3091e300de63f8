// Files of a run: below its folders, found the way the gauges find them
// (separators and case do not matter for parts that exist).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "simhost/core/host.h"

namespace simhost::script {

// The native path of `relative` below `folder`. [any thread]
std::string PathBelow(const std::string& folder, const std::string& relative);

// Writes the bytes, creating folders on the way; "" or what went wrong.
// [panel thread]
std::string WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);

// The file's bytes, or null when it does not exist or cannot be read.
// [panel thread]
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path);

// Writes an image as PNG; "" or what went wrong. [panel thread]
std::string WritePng(const Image& image, const std::string& path);

// "01 A0 FF", at most `limit` bytes and then "..." [any thread]
std::string Hex(const std::vector<uint8_t>& bytes, size_t limit = 32);

}  // namespace simhost::script
