// Pixels of a painted surface for the tests of the display fonts where the
// faces place them: the ink of a drawing and whether a mark (a decimal point,
// a colon) sits in a gap between digits.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/draw.h"
#include "platform/panel.h"

namespace segmentpixels {

struct Canvas {
  Canvas(int w, int h) : pixels(static_cast<size_t>(w * h)), surface{pixels.data(), w, h, w * 4, 0} {}
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * surface.width + x)]; }
  int Alpha(int x, int y) const { return static_cast<int>(At(x, y) >> 24); }
  int Red(int x, int y) const { return static_cast<int>((At(x, y) >> 16) & 0xFF); }
  // Columns with any ink in rows y0..y1.
  std::vector<bool> InkColumns(int y0, int y1) const {
    std::vector<bool> ink(static_cast<size_t>(surface.width), false);
    for (int y = y0; y <= y1; ++y) {
      for (int x = 0; x < surface.width; ++x) {
        if (Alpha(x, y) > 0) ink[static_cast<size_t>(x)] = true;
      }
    }
    return ink;
  }
  void Draw(const std::function<void(draw::Graphics&)>& paint) {
    std::unique_ptr<draw::Graphics> graphics = draw::CreateGraphicsOnDeviceContext(&surface);
    ASSERT_NE(graphics, nullptr);
    paint(*graphics);
    graphics->Flush();
  }
  std::vector<uint32_t> pixels;
  panel::DrawingSurface surface;
};

// Bounds of the pixels with any ink; right < 0 when there are none.
struct InkBox {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

inline InkBox InkOf(const Canvas& canvas) {
  InkBox box;
  for (int y = 0; y < canvas.surface.height; ++y) {
    for (int x = 0; x < canvas.surface.width; ++x) {
      if (canvas.Alpha(x, y) == 0) continue;
      box.left = std::min(box.left, x), box.right = std::max(box.right, x);
      box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

// The ink of `mark` lies in a gap of `digits`' ink, with `clear` columns
// free of ink on either side (one: it touches no segment).
inline testing::AssertionResult InAGapBetweenDigits(const Canvas& digits, const Canvas& mark, int clear = 1) {
  const int last = digits.surface.height - 1;
  const std::vector<bool> digitInk = digits.InkColumns(0, last);
  const std::vector<bool> markInk = mark.InkColumns(0, last);
  const auto first = std::find(markInk.begin(), markInk.end(), true);
  if (first == markInk.end()) return testing::AssertionFailure() << "no ink";
  const int left = static_cast<int>(first - markInk.begin());
  const int right = static_cast<int>(markInk.rend() - std::find(markInk.rbegin(), markInk.rend(), true)) - 1;
  for (int x = std::max(0, left - clear); x <= std::min(right + clear, digits.surface.width - 1); ++x) {
    if (digitInk[static_cast<size_t>(x)]) {
      return testing::AssertionFailure()
             << "ink at columns " << left << ".." << right << " meets a digit's ink at column " << x;
    }
  }
  const bool digitLeft =
      std::find(digitInk.begin(), digitInk.begin() + left, true) != digitInk.begin() + left;
  const bool digitRight = std::find(digitInk.begin() + right, digitInk.end(), true) != digitInk.end();
  if (!digitLeft || !digitRight) return testing::AssertionFailure() << "not between two digits";
  return testing::AssertionSuccess();
}

}  // namespace segmentpixels
