/*
 * Measures how far two equally sized pictures agree, tolerating small shifts and blended edges.
 * Mismatches tests every pixel in both directions and yields a byte map; Excuse may then turn
 * mismatches inside a listed box into excused ones, and Figures reduces the map to an overall
 * share and a worst-tile share. Excuse has to run before Figures to count, while Compare chains
 * the first and last step without excuses. PNG reading and writing go through Cairo, and failures
 * come back as strings or nullopt.
 */
#include "simhost/facecompare/face_compare.h"

#include <cairo.h>
#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace simhost::facecompare {
namespace {

// Whether `picture`'s pixel at x, y lies, channel by channel, within the
// range the pixels of `other` near x, y span, widened by the tolerance: an
// edge one painter blends half way is then found between the lit and the
// dark pixels of the other's edge.
bool Found(const Picture& picture, const Picture& other, int32_t x, int32_t y, Tolerance t) {
  // Both pictures must have the same size, which Mismatches checks first; the window then holds at
  // least the pixel at x, y itself, so low never stays above high.
  const uint32_t p = picture.pixels[static_cast<size_t>(y) * picture.width + x];
  int low[4] = {255, 255, 255, 255}, high[4] = {0, 0, 0, 0};
  for (int32_t v = std::max(0, y - t.radius); v <= std::min(other.height - 1, y + t.radius); ++v) {
    for (int32_t u = std::max(0, x - t.radius); u <= std::min(other.width - 1, x + t.radius); ++u) {
      const uint32_t q = other.pixels[static_cast<size_t>(v) * other.width + u];
      for (int c = 0; c < 4; ++c) {
        const int value = static_cast<int>((q >> (8 * c)) & 0xFF);
        low[c] = std::min(low[c], value);
        high[c] = std::max(high[c], value);
      }
    }
  }
  for (int c = 0; c < 4; ++c) {
    const int value = static_cast<int>((p >> (8 * c)) & 0xFF);
    // With a tolerance of 64, neighbours that all hold 100 accept 36 to 164, while neighbours of 0
    // and 255 accept any value.
    if (value < low[c] - t.tolerance || value > high[c] + t.tolerance) return false;
  }
  return true;
}

// Also checks that the pixel vectors fit the dimensions, as Found indexes them without a bounds
// check.
bool Comparable(const Picture& a, const Picture& b) {
  return a.width > 0 && a.height > 0 && a.width == b.width && a.height == b.height &&
         a.pixels.size() == static_cast<size_t>(a.width) * static_cast<size_t>(a.height) &&
         b.pixels.size() == a.pixels.size();
}

// Tile edges spread evenly, so no sliver of a tile is left at the border.
std::vector<int32_t> Edges(int32_t length, int32_t tile) {
  // Rounds to the nearest number of tiles, at least one: length 35 with tile 10 gives 4 tiles and
  // edges 0, 8, 17, 26, 35. The count does not exceed a positive length, so each tile is at least
  // one pixel wide.
  const int32_t count = std::max(1, (length + tile / 2) / std::max(1, tile));
  std::vector<int32_t> edges;
  for (int32_t i = 0; i <= count; ++i) edges.push_back(static_cast<int32_t>(int64_t{length} * i / count));
  return edges;
}

}  // namespace

std::vector<uint8_t> Mismatches(const Picture& a, const Picture& b, Tolerance tolerance) {
  if (!Comparable(a, b)) return {};
  std::vector<uint8_t> misses(a.pixels.size());
  for (int32_t y = 0; y < a.height; ++y) {
    for (int32_t x = 0; x < a.width; ++x) {
      // One direction is not enough: a lit dot that only a has fails against b, but b's dark pixel
      // there passes, because a's dark neighbours widen the range.
      misses[static_cast<size_t>(y) * a.width + x] =
          !Found(a, b, x, y, tolerance) || !Found(b, a, x, y, tolerance) ? kMismatch : kMatch;
    }
  }
  return misses;
}

Similarity Figures(const std::vector<uint8_t>& misses, int32_t width, int32_t height, int32_t tile) {
  Similarity result;
  if (width <= 0 || height <= 0 ||
      misses.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    return result;
  }
  const auto missed_in = [&](int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
    size_t missed = 0;
    for (int32_t y = y0; y < y1; ++y) {
      for (int32_t x = x0; x < x1; ++x) missed += misses[static_cast<size_t>(y) * width + x] == kMismatch;
    }
    // The box must not be empty; Figures rejects empty sizes and Edges yields no empty tile.
    return static_cast<double>(missed) / (static_cast<double>(x1 - x0) * (y1 - y0));
  };
  result.whole = 1.0 - missed_in(0, width, 0, height);
  result.worst_tile = 1;
  const std::vector<int32_t> xs = Edges(width, tile), ys = Edges(height, tile);
  for (size_t j = 0; j + 1 < ys.size(); ++j) {
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      const double share = 1.0 - missed_in(xs[i], xs[i + 1], ys[j], ys[j + 1]);
      // Strictly less keeps the first of equal tiles, row by row; a full match leaves 1 at 0,0. On
      // a 100 x 100 face, 30 misses in one 10 x 10 tile give 0.997 whole but 0.70 here.
      if (share < result.worst_tile) {
        result.worst_tile = share;
        result.worst_x = xs[i];
        result.worst_y = ys[j];
      }
    }
  }
  return result;
}

std::optional<Similarity> Compare(const Picture& a, const Picture& b, Tolerance tolerance) {
  const std::vector<uint8_t> misses = Mismatches(a, b, tolerance);
  if (misses.empty()) return std::nullopt;
  return Figures(misses, a.width, a.height, tolerance.tile);
}

std::optional<std::vector<KnownDifference>> ReadKnownDifferences(const std::string& path,
                                                                 std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  std::vector<KnownDifference> differences;
  std::string line;
  // Skipped lines count too, so the number in an error matches the file.
  for (int number = 1; std::getline(file, line); ++number) {
    const size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    std::istringstream words(line);
    KnownDifference difference;
    // The pattern ends at the first whitespace, so it cannot contain a space.
    const bool box = static_cast<bool>(words >> difference.faces >> difference.x >> difference.y >>
                                       difference.width >> difference.height);
    if (box) std::getline(words >> std::ws, difference.reason);
    // Also drops the carriage return that a CRLF file leaves at the line's end.
    while (!difference.reason.empty() && std::isspace(static_cast<unsigned char>(difference.reason.back()))) {
      difference.reason.pop_back();
    }
    if (!box || difference.reason.empty() || difference.width <= 0 || difference.height <= 0) {
      error = path + ":" + std::to_string(number) +
              ": expected \"PATTERN X Y WIDTH HEIGHT REASON\" with a box of at least one pixel and a reason";
      return std::nullopt;
    }
    differences.push_back(std::move(difference));
  }
  return differences;
}

// With flags 0 a '*' in the pattern also matches '/', so one can cover subfolders. A map of the
// wrong size excuses nothing.
size_t Excuse(std::vector<uint8_t>& misses, int32_t width, int32_t height, const std::string& face,
              const KnownDifference& difference) {
  if (misses.size() != static_cast<size_t>(width) * static_cast<size_t>(height) ||
      fnmatch(difference.faces.c_str(), face.c_str(), 0) != 0) {
    return 0;
  }
  size_t excused = 0;
  for (int32_t y = std::max(0, difference.y); y < std::min(height, difference.y + difference.height); ++y) {
    // The box is clipped to the picture: x -3 with width 10 covers columns 0 to 6.
    for (int32_t x = std::max(0, difference.x); x < std::min(width, difference.x + difference.width); ++x) {
      uint8_t& miss = misses[static_cast<size_t>(y) * width + x];
      // Pixels already excused are not counted again, so overlapping boxes credit the earlier one.
      if (miss == kMismatch) {
        miss = kExcused;
        ++excused;
      }
    }
  }
  return excused;
}

std::optional<Picture> ReadPng(const std::string& path, std::string& error) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    error = "cannot read " + path + ": " + cairo_status_to_string(cairo_surface_status(surface));
    // Cairo returns an error surface instead of null, and it needs destroying too.
    cairo_surface_destroy(surface);
    return std::nullopt;
  }
  // Every format Cairo loads a PNG into is drawn onto ARGB32, premultiplied.
  Picture picture{cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface), {}};
  cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
  cairo_t* cr = cairo_create(argb);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(argb);
  const unsigned char* rows = cairo_image_surface_get_data(argb);
  const int stride = cairo_image_surface_get_stride(argb);
  picture.pixels.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
  // Copied by row, since Cairo's stride may exceed width * 4.
  for (int32_t y = 0; y < picture.height; ++y) {
    std::memcpy(&picture.pixels[static_cast<size_t>(y) * picture.width],
                rows + static_cast<ptrdiff_t>(y) * stride, static_cast<size_t>(picture.width) * 4);
  }
  cairo_surface_destroy(argb);
  cairo_surface_destroy(surface);
  return picture;
}

std::string WritePng(const Picture& picture, const std::string& path) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height)) {
    return "the picture to write to " + path + " is empty";
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
  cairo_surface_flush(surface);
  unsigned char* rows = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int32_t y = 0; y < picture.height; ++y) {
    std::memcpy(rows + static_cast<ptrdiff_t>(y) * stride,
                &picture.pixels[static_cast<size_t>(y) * picture.width],
                static_cast<size_t>(picture.width) * 4);
  }
  // Cairo must be told of pixels written directly into its memory before it uses the surface.
  cairo_surface_mark_dirty(surface);
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) return "cannot write " + path + ": " + cairo_status_to_string(status);
  return "";
}

}  // namespace simhost::facecompare
