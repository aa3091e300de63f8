/*
 * Groups rendered faces into moments and draws them as rows of one PNG. The sheet is built in two
 * passes over the same moments: the first measures each row and the widest run of faces to size
 * the surface, the second draws with the same face sizes and gaps. The moments hold pointers into
 * the caller's shots, so that vector has to stay alive and unchanged while they are in use.
 */
#include "apps/bench/contact_sheet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "apps/bench/paint.h"

namespace bench {
namespace {

constexpr double kMargin = 24;
constexpr double kLabelWidth = 230;
constexpr double kGap = 18;
constexpr double kRowPadding = 14;
constexpr double kTitleHeight = 64;
constexpr double kCaption = 16;
constexpr paint::Colour kBackground{0.11, 0.12, 0.13};
constexpr paint::Colour kRowShade{0.15, 0.16, 0.18};
constexpr paint::Colour kText{0.92, 0.93, 0.95};
constexpr paint::Colour kDim{0.60, 0.63, 0.68};

// Strips the folder, the extension and a trailing "-gauge", so the faces of one moment get the
// same label: "faces/07-tuned-ABC.png" of gauge "ABC" gives "07-tuned". A stem that is nothing but
// the suffix stays whole, so the label does not become empty.
std::string LabelOf(const Shot& shot) {
  std::string stem = std::filesystem::path(shot.file).stem().string();
  const std::string suffix = "-" + shot.gauge;
  if (stem.size() > suffix.size() && stem.ends_with(suffix)) stem.erase(stem.size() - suffix.size());
  return stem;
}

}  // namespace

std::vector<Moment> GroupMoments(const std::vector<Shot>& shots) {
  std::vector<Moment> moments;
  for (const Shot& shot : shots) {
    const std::string label = LabelOf(shot);
    // Looks at the last moment only, so a label and time that come back after another moment start
    // a new row. Times must be exactly equal.
    if (moments.empty() || moments.back().time != shot.time || moments.back().label != label) {
      moments.push_back({label, shot.time, {}});
    }
    moments.back().shots.push_back(&shot);
  }
  return moments;
}

std::string WriteContactSheet(const std::vector<Shot>& shots, const FaceSize& faceSize,
                              const FaceOrder& order, const std::string& title, const std::string& path) {
  std::vector<Moment> moments = GroupMoments(shots);
  for (Moment& moment : moments) {
    // Stable, so faces with the same rank keep the order in which they were rendered.
    std::stable_sort(moment.shots.begin(), moment.shots.end(),
                     [&](const Shot* a, const Shot* b) { return order(a->gauge) < order(b->gauge); });
  }
  if (moments.empty()) return "the flight rendered no faces";
  double contentWidth = 0;
  std::vector<double> rowHeights;
  for (const Moment& moment : moments) {
    double width = 0, height = 0;
    for (const Shot* shot : moment.shots) {
      const auto [w, h] = faceSize(shot->gauge);
      width += w + kGap;
      height = std::max(height, h);
    }
    contentWidth = std::max(contentWidth, width);
    // A row whose tallest face is 100 high takes 100 + 16 + 28 = 144, the caption and both
    // paddings included.
    rowHeights.push_back(height + kCaption + 2 * kRowPadding);
  }
  const double width = kMargin * 2 + kLabelWidth + contentWidth;
  double height = kMargin * 2 + kTitleHeight;
  // The 6 is the space between rows and has to match the step of y in the drawing loop, or the
  // last rows run off the surface.
  for (double h : rowHeights) height += h + 6;

  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
  cairo_t* cr = cairo_create(surface);
  paint::Fill(cr, 0, 0, width, height, kBackground);
  paint::Text(cr, title, kMargin, kMargin, 24, kText, true);
  char sub[96];
  std::snprintf(sub, sizeof sub, "%zu moments, %zu faces", moments.size(), shots.size());
  paint::Text(cr, sub, kMargin, kMargin + 32, 14, kDim);

  double y = kMargin + kTitleHeight;
  for (size_t i = 0; i < moments.size(); ++i) {
    const Moment& moment = moments[i];
    cairo_save(cr);
    paint::RoundedRect(cr, kMargin - 8, y, width - 2 * kMargin + 16, rowHeights[i], 8);
    cairo_set_source_rgb(cr, kRowShade.r, kRowShade.g, kRowShade.b);
    cairo_fill(cr);
    cairo_restore(cr);
    paint::Text(cr, moment.label, kMargin + 4, y + kRowPadding, 15, kText, true, paint::Align::Left,
                kLabelWidth - 12);
    char time[32];
    std::snprintf(time, sizeof time, "t = %.2f s", moment.time);
    paint::Text(cr, time, kMargin + 4, y + kRowPadding + 22, 13, kDim);
    // What the pilot client and the transponder had in their client-data area then.
    if (const std::string& data = moment.shots.front()->clientData; !data.empty()) {
      paint::Text(cr, data, kMargin + 4, y + kRowPadding + 42, 11, kDim, false, paint::Align::Left,
                  kLabelWidth - 12, false, 4);
    }
    // Faces start at the same x in each row, whatever the length of the label beside them.
    double x = kMargin + kLabelWidth;
    for (const Shot* shot : moment.shots) {
      const auto [w, h] = faceSize(shot->gauge);
      paint::Face(cr, shot->image, x, y + kRowPadding, w, h);
      paint::Text(cr, shot->gauge, x, y + kRowPadding + h + 2, 12, kDim);
      x += w + kGap;
    }
    y += rowHeights[i] + 6;
  }
  cairo_destroy(cr);
  std::error_code code;
  // The error code keeps this call from throwing; if the folder is missing afterwards, writing the
  // PNG reports it.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), code);
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) return "cannot write " + path + ": " + cairo_status_to_string(status);
  return "";
}

}  // namespace bench
