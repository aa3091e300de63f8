// simhost-facecompare: the faces one scenario run wrote on Linux beside those
// the Windows runner wrote for the same scripts, a similarity figure for each
// and, optionally, contact sheets of both side by side.
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "simhost/facecompare/face_compare.h"

namespace fs = std::filesystem;
using namespace simhost::facecompare;

namespace {

// A printf format: its placeholders take the floor, tolerance, radius and tile defaults in that
// order, and a literal percent sign would need doubling.
constexpr char kUsage[] =
    "usage: simhost-facecompare LINUX_DIR WINDOWS_DIR [--floor SHARE] [--known FILE] [--sheets DIR]\n"
    "  Compares every PNG below LINUX_DIR with the one at the same path below WINDOWS_DIR.\n"
    "  --floor   the worst tile's share of matching pixels a face needs (default %.2f)\n"
    "  --known   a list of known differences (PATTERN X Y WIDTH HEIGHT REASON), excused\n"
    "  --sheets  writes DIR/<folder>.png per top folder: Linux, Windows and their mismatch\n"
    "  --tolerance N, --radius N, --tile N  what counts as a match (default %d per channel, %d pixel)\n"
    "            and the tiles' size (default %d pixels)\n";

// One compared pair with its mismatch map, kept after the loop so sheets can be drawn from it. The
// two faces have the same size.
struct Row {
  std::string name;
  Picture linux_face, windows_face;
  std::vector<uint8_t> misses;
  Similarity figure;
};

// Both folders' lists must be sorted, because main looks names up in them with binary_search.
// Names are relative with '/' separators, so the same face has the same name below either folder
// and its top folder can be cut off later.
std::vector<std::string> PngsBelow(const fs::path& root) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && entry.path().extension() == ".png") {
      names.push_back(entry.path().lexically_relative(root).generic_string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The surface borrows the picture's pixels without copying, so the picture must outlive it and its
// vector must not be resized meanwhile.
cairo_surface_t* SurfaceOf(Picture& picture) {
  return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(picture.pixels.data()),
                                             CAIRO_FORMAT_ARGB32, picture.width, picture.height,
                                             picture.width * 4);
}

// One sheet: a row a face, Linux on the left, Windows in the middle and the
// mismatching pixels in red on the right (yellow where listed as known), the figures above each row.
std::string WriteSheet(std::vector<Row*>& rows, const std::string& path) {
  // A first pass sizes the sheet: three columns of the widest face with four gaps, and per face a
  // label, its height and a gap. The drawing loop must advance y by the same amounts or rows would
  // run off the bottom.
  constexpr int kGap = 8, kLabel = 18;
  int width = 0, height = kLabel + kGap;
  for (const Row* row : rows) {
    width = std::max(width, 3 * row->linux_face.width + 4 * kGap);
    height += kLabel + row->linux_face.height + kGap;
  }
  Picture sheet{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
  cairo_surface_t* target = SurfaceOf(sheet);
  cairo_t* cr = cairo_create(target);
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12);
  const auto text = [&](double x, double y, const std::string& s) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
  };
  // For a widest face of 200, width is 3 * 200 + 4 * 8 = 632 and column (632 - 8) / 3 = 208.
  const int column = (width - kGap) / 3;  // the widest face's, with its gap
  text(kGap, 13, "Linux (Cairo)");
  text(kGap + column, 13, "Windows under Wine (GDI+)");
  text(kGap + 2 * column, 13, "mismatches (red; known differences yellow)");
  int y = kLabel + kGap;
  for (Row* row : rows) {
    char label[256];
    // snprintf cuts a label longer than 255 characters instead of overrunning the buffer.
    std::snprintf(label, sizeof label, "%s   whole %.3f   worst tile %.3f at %d,%d", row->name.c_str(),
                  row->figure.whole, row->figure.worst_tile, row->figure.worst_x, row->figure.worst_y);
    text(kGap, y + 13, label);
    y += kLabel;
    const int w = row->linux_face.width, h = row->linux_face.height;
    Picture diff{w, h, std::vector<uint32_t>(row->misses.size())};
    for (size_t i = 0; i < row->misses.size(); ++i) {
      // The face dimmed, its mismatches in red.
      const uint32_t p = row->linux_face.pixels[i];
      // Dividing the sum of three channels by 12 is a quarter of their average, so white becomes
      // 63 and the coloured marks stand out.
      const uint32_t grey = (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 12;
      diff.pixels[i] = row->misses[i] == kMismatch  ? 0xFFFF2020u
                       : row->misses[i] == kExcused ? 0xFFFFC020u
                                                    : 0xFF000000u | grey << 16 | grey << 8 | grey;
    }
    Picture* pictures[] = {&row->linux_face, &row->windows_face, &diff};
    for (int i = 0; i < 3; ++i) {
      cairo_surface_t* face = SurfaceOf(*pictures[i]);
      // A checkerboard would be truer to transparency; black is what a panel shows.
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_rectangle(cr, kGap + i * column, y, w, h);
      cairo_fill(cr);
      cairo_set_source_surface(cr, face, kGap + i * column, y);
      cairo_paint(cr);
      cairo_surface_destroy(face);
    }
    y += h + kGap;
  }
  cairo_destroy(cr);
  // Makes sure the drawing has reached the sheet's pixels, which WritePng reads directly.
  cairo_surface_flush(target);
  cairo_surface_destroy(target);
  return WritePng(sheet, path);
}

}  // namespace

// Checks the arguments, compares the faces found in both folders, then draws the optional sheets.
// Returns 2 for bad arguments or an unreadable known list, 1 when a face or sheet failed, else 0.
int main(int argc, char** argv) {
  std::vector<std::string> folders;
  double floor = kFloor;
  Tolerance tolerance;
  std::string sheets, known_path;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--floor" && i + 1 < argc) {
      char* end = nullptr;
      floor = std::strtod(argv[++i], &end);
      // Written as a negated range so that NaN, which strtod accepts, is refused as well.
      if (*end != '\0' || !(floor >= 0 && floor <= 1)) {
        std::fprintf(stderr, "simhost-facecompare: --floor takes a share from 0 to 1, not \"%s\"\n", argv[i]);
        return 2;
      }
    } else if ((arg == "--tolerance" || arg == "--radius" || arg == "--tile") && i + 1 < argc) {
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || value < 0 || value > 255) {
        std::fprintf(stderr, "simhost-facecompare: %s takes a whole number from 0 to 255, not \"%s\"\n",
                     arg.c_str(), argv[i]);
        return 2;
      }
      // The reference picks the member to set, so the three options share one parser and range
      // check.
      int32_t& field = arg == "--tolerance" ? tolerance.tolerance
                       : arg == "--radius"  ? tolerance.radius
                                            : tolerance.tile;
      field = static_cast<int32_t>(value);
    } else if (arg == "--known" && i + 1 < argc) {
      known_path = argv[++i];
    } else if (arg == "--sheets" && i + 1 < argc) {
      sheets = argv[++i];
    } else if (arg.starts_with("-")) {
      // An option given last without its value also ends here, since the branches above require a
      // following argument.
      std::fprintf(stderr, kUsage, kFloor, Tolerance{}.tolerance, Tolerance{}.radius, Tolerance{}.tile);
      return 2;
    } else {
      folders.push_back(arg);
    }
  }
  if (folders.size() != 2) {
    std::fprintf(stderr, kUsage, kFloor, Tolerance{}.tolerance, Tolerance{}.radius, Tolerance{}.tile);
    return 2;
  }
  for (const std::string& folder : folders) {
    if (!fs::is_directory(folder)) {
      std::fprintf(stderr, "simhost-facecompare: %s is not a folder\n", folder.c_str());
      return 2;
    }
  }

  std::vector<KnownDifference> known;
  if (!known_path.empty()) {
    std::string error;
    std::optional<std::vector<KnownDifference>> list = ReadKnownDifferences(known_path, error);
    if (!list) {
      std::fprintf(stderr, "simhost-facecompare: %s\n", error.c_str());
      return 2;
    }
    known = std::move(*list);
  }

  int failed = 0;
  std::vector<Row> rows;
  const std::vector<std::string> linux_names = PngsBelow(folders[0]), windows_names = PngsBelow(folders[1]);
  // Faces only Windows has are reported here, as the main loop below walks the Linux names alone.
  for (const std::string& name : windows_names) {
    if (!std::binary_search(linux_names.begin(), linux_names.end(), name)) {
      std::printf("FAIL  %s: only the Windows run drew it\n", name.c_str());
      ++failed;
    }
  }
  std::printf("      whole  worst tile at  face (the worst %d-pixel tile's share must reach %.2f)\n",
              tolerance.tile, floor);
  for (const std::string& name : linux_names) {
    if (!std::binary_search(windows_names.begin(), windows_names.end(), name)) {
      std::printf("FAIL  %s: the Windows run did not draw it\n", name.c_str());
      ++failed;
      continue;
    }
    std::string error;
    std::optional<Picture> a = ReadPng((fs::path(folders[0]) / name).string(), error);
    // b is read only if a was, so the single test below covers both files and error names the one
    // that failed.
    std::optional<Picture> b = a ? ReadPng((fs::path(folders[1]) / name).string(), error) : std::nullopt;
    if (!b) {
      std::printf("FAIL  %s\n", error.c_str());
      ++failed;
      continue;
    }
    std::vector<uint8_t> misses = Mismatches(*a, *b, tolerance);
    if (misses.empty()) {
      std::printf("FAIL  %s: %d x %d on Linux, %d x %d on Windows\n", name.c_str(), a->width, a->height,
                  b->width, b->height);
      ++failed;
      continue;
    }
    std::string excused;
    for (const KnownDifference& difference : known) {
      // Excuse edits the map, so it has to run before Figures. Only entries that excused something
      // are named in the output.
      if (Excuse(misses, a->width, a->height, name, difference) > 0)
        excused += "   known: " + difference.reason;
    }
    const Similarity figure = Figures(misses, a->width, a->height, tolerance.tile);
    const bool low = figure.worst_tile < floor;
    // Adds 1 for a face below the floor; such a face still goes into rows and onto its sheet.
    failed += low;
    const std::string at = std::to_string(figure.worst_x) + "," + std::to_string(figure.worst_y);
    std::printf("%s  %.3f  %.3f  %-8s %s%s\n", low ? "FAIL" : "    ", figure.whole, figure.worst_tile,
                at.c_str(), name.c_str(), excused.c_str());
    // The pictures and map are moved out, so nothing may use them after this.
    rows.push_back({name, std::move(*a), std::move(*b), std::move(misses), figure});
  }

  if (!sheets.empty()) {
    std::map<std::string, std::vector<Row*>> groups;
    // Pointers into rows are taken only now that it has stopped growing; an earlier push_back
    // could have moved the elements.
    for (Row& row : rows) {
      const auto slash = row.name.find('/');
      // "demo/a/1.png" goes to group demo, a name without a folder to faces.
      groups[slash == std::string::npos ? "faces" : row.name.substr(0, slash)].push_back(&row);
    }
    std::error_code error;
    // Takes an error code so that it does not throw; a folder that could not be made shows up as a
    // failed sheet below.
    fs::create_directories(sheets, error);
    for (auto& [group, members] : groups) {
      const std::string path = (fs::path(sheets) / (group + ".png")).string();
      if (const std::string problem = WriteSheet(members, path); !problem.empty()) {
        std::printf("FAIL  %s\n", problem.c_str());
        ++failed;
      } else {
        std::printf("sheet %s\n", path.c_str());
      }
    }
  }
  std::printf("faces: %zu compared, %d failed\n", rows.size(), failed);
  return failed == 0 ? 0 : 1;
}
