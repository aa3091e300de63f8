/*
 * Computes the window's rectangles from its size, the radios' shapes and the scroll position, and
 * draws nothing. Fixed panes come first, stacked from the bottom edge upwards, and the radios'
 * viewport gets the height that is left. The radios are then laid out in coordinates of their own,
 * because the scroll position can be clamped only once their total height is known, and are
 * finally shifted into the window.
 */
#include "apps/bench/layout.h"

#include <algorithm>

namespace bench {
namespace {

constexpr int32_t kMargin = 10;
constexpr int32_t kHeaderHeight = 44;
constexpr int32_t kConsoleHeight = 60;
constexpr int32_t kProbeHeight = 22;
constexpr int32_t kFilterHeight = 26;
constexpr int32_t kRadioTitle = 24;
constexpr int32_t kStripTitle = 18;
constexpr int32_t kCaption = 18;
constexpr double kLargestFace = 1.25;  // the 2D face beyond its design size
constexpr double kVcShare = 0.6;       // the texture beside it, reduced
constexpr int32_t kChipPadding = 14;
constexpr double kChipCharWidth = 6.6;  // the small font's average advance

}  // namespace

// Rectangles that merely share an edge do not overlap, and an empty one overlaps nothing.
bool Overlap(const Rect& a, const Rect& b) {
  return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
         b.y < a.y + a.h;
}

Layout MakeLayout(int32_t width, int32_t height, const std::vector<RadioShape>& radios, int32_t radioScroll,
                  bool zoomed) {
  Layout l;
  l.width = std::max(width, kMinWidth);
  l.height = std::max(height, kMinHeight);
  l.header = {0, 0, l.width, kHeaderHeight};
  // 30 percent of the width within limits: 1600 gives 480, while 1024 would give 307 and is raised
  // to 330, leaving 694 for the main column.
  const int32_t side = std::clamp(l.width * 30 / 100, 330, 520);
  const int32_t main = l.width - side;

  // The side panel: aircraft variables above, cockpit variables below.
  const int32_t sideX = main + kMargin / 2, sideW = side - kMargin - kMargin / 2;
  const int32_t sideTop = kHeaderHeight, sideH = l.height - sideTop - kMargin / 2;
  const int32_t aircraftH = sideH * 52 / 100;
  l.aircraft = {sideX, sideTop, sideW, aircraftH - kMargin / 2};
  l.cockpit = {sideX, sideTop + aircraftH, sideW, sideH - aircraftH};

  // The main column from the bottom up: scenario line, log, filter, probe.
  const int32_t x = kMargin, w = main - 2 * kMargin;
  l.console = {x, l.height - kConsoleHeight - kMargin / 2, w, kConsoleHeight};
  // At a height of 700 the log and its filter take 238. The filter then starts at 393 and the
  // probe at 367, which leaves the radios a viewport 319 high.
  const int32_t logH = std::clamp(l.height * 34 / 100, 200, 460);
  const int32_t logTop = l.console.y - logH - 4;
  l.filter = {x, logTop, w, kFilterHeight - 2};
  l.log = {x, logTop + kFilterHeight, w, logH - kFilterHeight};
  l.probe = {x, l.filter.y - kProbeHeight - 4, w, kProbeHeight};
  l.radioView = {0, kHeaderHeight, main, l.probe.y - 4 - kHeaderHeight};
  // A zoomed layout has no radio boxes, and its scroll position and content height stay 0.
  if (zoomed) return l;

  // The radios, one below the other, each its 2D face and its texture side
  // by side and its hotspots below them.
  const int32_t row = w;
  int32_t y = 4;
  std::vector<RadioBoxes> boxes;
  for (const RadioShape& radio : radios) {
    RadioBoxes b;
    b.title = {x, y, row, kRadioTitle};
    const double available = row - kMargin;
    // Fits the face, the reduced texture and the gap between them into the row. With 664 available
    // and both 400 wide, 664 / (400 + 240) gives 1.0375, so they take 415 and 249. Small faces
    // stop at the largest scale instead of filling the row.
    const double scale =
        std::min(kLargestFace, available / (radio.panelFace.width + kVcShare * radio.vcTexture.width));
    const int32_t faceTop = y + kRadioTitle;
    b.face2D = {x, faceTop, static_cast<int32_t>(radio.panelFace.width * scale),
                static_cast<int32_t>(radio.panelFace.height * scale)};
    b.faceVC = {b.face2D.x + b.face2D.w + kMargin, faceTop,
                static_cast<int32_t>(radio.vcTexture.width * kVcShare * scale),
                static_cast<int32_t>(radio.vcTexture.height * kVcShare * scale)};
    // The taller of the two pictures decides where the strip begins.
    const int32_t stripTop = faceTop + std::max(b.face2D.h, b.faceVC.h) + kCaption;
    b.stripTitle = {x, stripTop, row, kStripTitle};
    b.hotspots = LayoutHotspots(*radio.controls, x, stripTop + kStripTitle, row);
    y = stripTop + kStripTitle + b.hotspots.height + 2 * kMargin;
    boxes.push_back(std::move(b));
  }
  l.radioContent = y;
  // The inner max covers content shorter than the viewport, where the limit would turn negative.
  // Content of 900 in a viewport of 319 scrolls by at most 581.
  l.radioScroll = std::clamp(radioScroll, 0, std::max(0, l.radioContent - l.radioView.h));
  const int32_t dy = l.radioView.y - l.radioScroll;
  for (RadioBoxes& b : boxes) {
    for (Rect* r : {&b.title, &b.face2D, &b.faceVC, &b.stripTitle}) r->y += dy;
    for (Hotspot& h : b.hotspots.hotspots) {
      // Each rectangle of a hotspot has to move along, or clicks would land beside what is drawn.
      // A button's empty arrows move too but stay empty.
      for (Rect* r : {&h.box, &h.body, &h.stepDown, &h.stepUp}) r->y += dy;
    }
  }
  l.radios = std::move(boxes);
  return l;
}

std::vector<std::pair<std::string, Rect>> Panes(const Layout& l) {
  return {{"header", l.header}, {"radios", l.radioView}, {"probe", l.probe},       {"filter", l.filter},
          {"log", l.log},       {"console", l.console},  {"aircraft", l.aircraft}, {"cockpit", l.cockpit}};
}

std::vector<Rect> LayoutChips(const Rect& bar, const std::vector<std::string>& labels) {
  std::vector<Rect> chips;
  int32_t x = bar.x;
  for (const std::string& label : labels) {
    // Characters, not bytes: a UTF-8 label is not wider for its encoding.
    const auto chars = std::count_if(label.begin(), label.end(), [](char c) { return (c & 0xC0) != 0x80; });
    // A label of 10 characters gets 66 + 14 = 80.
    const int32_t w = static_cast<int32_t>(chars * kChipCharWidth) + kChipPadding;
    if (x + w > bar.x + bar.w) {
      // The empty chip keeps chip and label indices equal. Since x does not advance, a shorter
      // label further on may still fit.
      chips.push_back({x, bar.y, 0, 0});
      continue;
    }
    chips.push_back({x, bar.y, w, bar.h});
    x += w + 4;
  }
  return chips;
}

}  // namespace bench
