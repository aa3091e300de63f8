/*
 * Resamples an image in two passes, first across and then down. ScaleImage lets AxisTaps work out,
 * for each destination column and row, which source pixels it blends and with what weights. The
 * first pass fills a buffer of the new width and the old height, the second blends that buffer's
 * rows into the result. Pixels stay floats between the passes and are rounded once, in Pack, so
 * errors do not add up.
 */
#include "simhost/script/face_image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace simhost::script {
namespace {

// The source pixels one destination pixel of an axis takes, with weights
// that sum to 1.
struct Taps {
  int32_t first = 0;
  std::vector<float> weights;
};

// The tent's half width is the reduction, but at least 1, so enlarging blends neighbouring pixels.
// From 4 to 2 pixels, scale and radius are 2 and the first centre is 1: pixels 0 to 3 weigh 0.75,
// 0.75, 0.25 and 0, and dividing by 1.75 gives about 0.43, 0.43, 0.14 and 0.
std::vector<Taps> AxisTaps(int32_t source, int32_t destination) {
  const double scale = static_cast<double>(source) / destination;
  const double radius = std::max(1.0, scale);
  std::vector<Taps> axis(static_cast<size_t>(destination));
  for (int32_t d = 0; d < destination; ++d) {
    const double centre = (d + 0.5) * scale;
    const int32_t first = std::max(0, static_cast<int32_t>(std::floor(centre - radius)));
    const int32_t last = std::min(source - 1, static_cast<int32_t>(std::ceil(centre + radius)));
    Taps& taps = axis[static_cast<size_t>(d)];
    taps.first = first;
    double sum = 0;
    for (int32_t s = first; s <= last; ++s) {
      const double w = std::max(0.0, 1.0 - std::fabs(s + 0.5 - centre) / radius);
      taps.weights.push_back(static_cast<float>(w));
      sum += w;
    }
    // A destination pixel between two source pixels' centres always has
    // weight; this only guards the arithmetic.
    if (sum <= 0) {
      taps.weights.assign(1, 1.0f);
      taps.first = std::clamp(static_cast<int32_t>(centre), 0, source - 1);
      continue;
    }
    // At the image's border part of the tent falls outside and is cut off. Without this division
    // the edges would come out darker and more transparent.
    for (float& w : taps.weights) w = static_cast<float>(w / sum);
  }
  return axis;
}

using Pixel = std::array<float, 4>;  // blue, green, red, alpha: the bytes of 0xAARRGGBB, low first

Pixel Unpack(uint32_t p) {
  return {static_cast<float>(p & 0xFF), static_cast<float>((p >> 8) & 0xFF),
          static_cast<float>((p >> 16) & 0xFF), static_cast<float>(p >> 24)};
}

uint32_t Byte(float v) { return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)); }

// Premultiplied: no colour may exceed alpha, which rounding could break.
uint32_t Pack(const Pixel& p) {
  const uint32_t a = Byte(p[3]);
  return std::min(Byte(p[0]), a) | std::min(Byte(p[1]), a) << 8 | std::min(Byte(p[2]), a) << 16 | a << 24;
}

}  // namespace

Image ScaleImage(const Image& image, int32_t width, int32_t height) {
  // Tested before the sizes are checked, so an empty image asked for at its own size comes back as
  // it is.
  if (image.width == width && image.height == height) return image;
  if (image.width <= 0 || image.height <= 0 || width <= 0 || height <= 0) return {};
  const std::vector<Taps> columns = AxisTaps(image.width, width);
  const std::vector<Taps> rows = AxisTaps(image.height, height);

  // Across first, into a source-high, destination-wide buffer.
  std::vector<Pixel> across(static_cast<size_t>(width) * static_cast<size_t>(image.height));
  for (int32_t y = 0; y < image.height; ++y) {
    const uint32_t* row = &image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width)];
    for (int32_t x = 0; x < width; ++x) {
      const Taps& taps = columns[static_cast<size_t>(x)];
      Pixel sum{};
      for (size_t i = 0; i < taps.weights.size(); ++i) {
        const Pixel p = Unpack(row[static_cast<size_t>(taps.first) + i]);
        // One weight serves all four channels because the colours are premultiplied: a fully
        // transparent pixel adds no colour to its neighbours.
        for (size_t c = 0; c < 4; ++c) sum[c] += p[c] * taps.weights[i];
      }
      across[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = sum;
    }
  }

  Image scaled{width, height,
               std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height))};
  for (int32_t y = 0; y < height; ++y) {
    const Taps& taps = rows[static_cast<size_t>(y)];
    for (int32_t x = 0; x < width; ++x) {
      Pixel sum{};
      for (size_t i = 0; i < taps.weights.size(); ++i) {
        const Pixel& p = across[(static_cast<size_t>(taps.first) + i) * static_cast<size_t>(width) +
                                static_cast<size_t>(x)];
        for (size_t c = 0; c < 4; ++c) sum[c] += p[c] * taps.weights[i];
      }
      scaled.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = Pack(sum);
    }
  }
  return scaled;
}

}  // namespace simhost::script
