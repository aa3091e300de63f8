// Helpers for the drawing tests: PNG bytes made in memory and rectangle
// comparisons that print what differed.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/draw.h"

namespace testdraw {

// A width x height PNG of one non-premultiplied ARGB colour.
std::vector<unsigned char> MakePng(int width, int height, uint32_t argb);

testing::AssertionResult SameRect(std::optional<draw::RectF> actual, draw::RectF expected);

}  // namespace testdraw
