// How alike two renders of one face are: the Linux runner's (Cairo) and the
// Windows runner's under Wine (GDI+). The two painters differ in
// anti-aliasing and place glyph edges a pixel apart; a field drawn elsewhere,
// a layer left out or a wrong colour are the differences that matter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace simhost::facecompare {

// Premultiplied ARGB, one 32-bit word a pixel, rows top to bottom.
struct Picture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;
};

// A pixel of one picture matches when each of its channels lies within
// `tolerance` of the range that channel spans in the other picture's pixels
// within `radius` pixels (in x and y): the radius absorbs edges that the
// painters place a pixel apart, the range the shades of their anti-aliasing.
// Tiles of `tile` pixels a side: a moved or missing field concentrates its
// mismatch in a few of them, where over the whole face it would be diluted.
struct Tolerance {
  int32_t tolerance = 64;
  int32_t radius = 1;
  int32_t tile = 10;
};

struct Similarity {
  double whole = 0;                  // share of pixels that match both ways, 0 to 1
  double worst_tile = 0;             // the same share in the tile that matches least
  int32_t worst_x = 0, worst_y = 0;  // that tile's top left corner
};

// Below this worst-tile share the two backends are taken to draw the face
// differently. Every demo state stays at 0.85 or above once the listed known
// differences are excused; a frequency field moved by 2 pixels, lit digits
// left out or drawn orange instead of red fall to 0.76 and below.
inline constexpr double kFloor = 0.80;

// The figures of two pictures of one size; nullopt for different sizes or an
// empty picture. [any thread]
std::optional<Similarity> Compare(const Picture& a, const Picture& b, Tolerance tolerance = {});

// Per pixel: kMatch, kMismatch (in either direction) or, once Excuse has
// marked it, kExcused; empty when Compare would give nullopt. [any thread]
inline constexpr uint8_t kMatch = 0, kMismatch = 1, kExcused = 2;
std::vector<uint8_t> Mismatches(const Picture& a, const Picture& b, Tolerance tolerance = {});

// The figures of a mismatch map of width x height (excused pixels count as
// matching). [any thread]
Similarity Figures(const std::vector<uint8_t>& misses, int32_t width, int32_t height, int32_t tile);

// A difference between the backends that is known and listed: in faces whose
// path below the run's folder matches the `faces` pattern (shell wildcards),
// the box's mismatches are excused.
struct KnownDifference {
  std::string faces;
  int32_t x = 0, y = 0, width = 0, height = 0;
  std::string reason;
};

// The list's lines: "PATTERN X Y WIDTH HEIGHT REASON..."; blank lines and
// lines starting with '#' are skipped. nullopt and an error naming the file
// and line for a line that is not of that form. [any thread]
std::optional<std::vector<KnownDifference>> ReadKnownDifferences(const std::string& path, std::string& error);

// Marks the mismatches in the difference's box excused when `face` matches
// its pattern; the number of pixels excused. [any thread]
size_t Excuse(std::vector<uint8_t>& misses, int32_t width, int32_t height, const std::string& face,
              const KnownDifference& difference);

// A PNG file as a picture, or an error that names the file. [any thread]
std::optional<Picture> ReadPng(const std::string& path, std::string& error);

// Writes the picture as a PNG file; an error that names the file, or "". [any thread]
std::string WritePng(const Picture& picture, const std::string& path);

}  // namespace simhost::facecompare
