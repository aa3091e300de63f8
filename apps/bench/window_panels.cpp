// The bench window's panels, drawn with Cairo and Pango at the window's own
// pixels: header and buttons, the radios (or one face zoomed), what lies
// under the cursor, the event and log pane, the variables, the scenario line.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "apps/bench/paint.h"
#include "apps/bench/window_ui.h"

namespace bench {
namespace {

using paint::Align;
using paint::Colour;

// Colours are red, green, blue and an optional alpha, each from 0 to 1. Where a fill goes straight
// to cairo_set_source_rgba the alpha is written out by hand, so an alpha added to one of those
// constants would have no effect there.
constexpr Colour kBackground{0.10, 0.11, 0.12};
constexpr Colour kPanelShade{0.14, 0.15, 0.17};
constexpr Colour kSideShade{0.12, 0.13, 0.15};
constexpr Colour kText{0.92, 0.93, 0.95};
constexpr Colour kDim{0.58, 0.61, 0.66};
constexpr Colour kAccent{0.98, 0.55, 0.20};
constexpr Colour kWorld{0.45, 0.78, 0.85};
constexpr Colour kGood{0.55, 0.85, 0.45};
constexpr Colour kBad{1.00, 0.42, 0.38};
// White at 8 percent, laid over what is already painted: it has to come after the fill it lightens
// and before the text that should stay crisp.
constexpr Colour kHover{1.0, 1.0, 1.0, 0.08};
constexpr Colour kControl{0.24, 0.26, 0.29};
constexpr Colour kControlLit{0.42, 0.30, 0.18};
constexpr Colour kChip{0.20, 0.22, 0.25};
constexpr Colour kChipLit{0.50, 0.30, 0.12};
constexpr Colour kRecording{0.85, 0.15, 0.15};
// DrawLog indexes this with KindOf(line), so the order must follow LogKind, and a new kind needs
// an entry here or the lookup runs past the end.
constexpr Colour kKindColours[] = {
    {0.98, 0.80, 0.40},  // key events
    {0.62, 0.80, 0.98},  // variables
    {0.70, 0.92, 0.60},  // sounds
    {0.85, 0.70, 0.95},  // client
    {0.80, 0.82, 0.86},  // other
};
constexpr size_t kLogLinesKept = 4000;  // the pane looks back this far

// Header buttons, by their command number (as window_input.cpp reads them).
enum HeaderCommand : int32_t { kFlight = 1, kReset, kRecord, kPause, kStep, kSlower, kFaster, kKeys, kZoom };

// A box without width marks a chip that gets no place in the row: nothing is drawn for it, and the
// header code likewise leaves such boxes out of its sums.
void DrawChip(cairo_t* cr, const Chip& chip, bool hover) {
  if (chip.box.w <= 0) return;
  paint::RoundedRect(cr, chip.box.x, chip.box.y, chip.box.w, chip.box.h, 5);
  const Colour fill = chip.lit ? kChipLit : kChip;
  cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, 1);
  cairo_fill(cr);
  if (hover) paint::Fill(cr, chip.box.x, chip.box.y, chip.box.w, chip.box.h, kHover);
  // The x given is the middle of the box because the text is centred. The height is reckoned as
  // 14, so in a 24 high header chip the label starts 5 below the top.
  paint::Text(cr, chip.label, chip.box.x + chip.box.w / 2.0, chip.box.y + (chip.box.h - 14) / 2.0, 11.5,
              chip.lit ? kText : kDim, chip.lit, Align::Centre);
}

// Lists the set bits from the lowest up, parted by spaces; a bit without a name is written in hex,
// so 0x40 would show as itself. Flags of 0 give an empty string.
std::string MouseFlagNames(uint32_t flags) {
  std::string names;
  // The test for 0 matters when the top bit is set: shifting 0x80000000 left gives 0, which is
  // still <= flags, and the loop would never end.
  for (uint32_t bit = 1; bit != 0 && bit <= flags; bit <<= 1) {
    if ((flags & bit) == 0) continue;
    const char* name = simhost::MouseEventName(bit);
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%X", bit);
    names += (names.empty() ? "" : " ") + std::string(*name ? name : hex);
  }
  return names;
}

// Any value besides the hand and grab cursors reads as "arrow".
const char* CursorName(int32_t cursor) {
  return cursor == panel::kCursorHand ? "hand" : cursor == panel::kCursorGrab ? "turn" : "arrow";
}

// A mouse area's box (surface pixels) outlined where the face shows it.
void OutlineArea(cairo_t* cr, const Rect& face, panel::PixPoint surface, const panel::PixBox& b, double alpha,
                 double width) {
  // Face units per surface pixel: a surface 400 wide on a face 200 wide gives 0.5, so an area at x
  // = 100 starts 50 into the face. The surface must not be 0 in either direction.
  const double kx = double(face.w) / surface.x, ky = double(face.h) / surface.y;
  cairo_set_source_rgba(cr, 1, 1, 1, alpha);
  cairo_set_line_width(cr, width);
  // Cairo centres a stroke on its path, so the half unit inwards and the size less 1 keep a line
  // of width 1 inside the area's edge instead of straddling it.
  cairo_rectangle(cr, face.x + b.x * kx + 0.5, face.y + b.y * ky + 0.5, b.width * kx - 1, b.height * ky - 1);
  cairo_stroke(cr);
}

}  // namespace

// Builds the row afresh from the present state at each call, so labels, lit states and boxes
// always belong together. The boxes start empty and are filled in once all the labels are known,
// as a label's length decides where the next chip goes.
std::vector<Chip> BenchWindow::HeaderChips() const {
  char speed[24];
  // %g drops trailing zeros, so a speed of 0.5 reads "speed 0.5x ]" and 2 reads "speed 2x ]". The
  // chip lights at any speed index but 2.
  std::snprintf(speed, sizeof speed, "speed %gx ]", kSpeeds[speedIndex_]);
  std::vector<Chip> chips = {
      {"F5 default flight", {}, player_.Playing(), kFlight},
      {"F6 reset", {}, false, kReset},
      {bench_.Recording() ? "F7 stop recording" : "F7 record", {}, bench_.Recording(), kRecord},
      {paused_ ? "F9 run" : "F9 pause", {}, paused_, kPause},
      {"F10 step", {}, false, kStep},
      {"[ slower", {}, false, kSlower},
      {speed, {}, speedIndex_ != 2, kFaster},
      {"F8 keys to gauges", {}, keysToGauges_, kKeys},
      {zoom_ ? "Z zoom " + std::to_string(zoom_->factor) + "x" : "Z zoom", {}, zoom_.has_value(), kZoom},
  };
  std::vector<std::string> labels;
  for (const Chip& chip : chips) labels.push_back(chip.label);
  // Starts 250 in, which leaves room for the title and status, and ends 10 short of the header's
  // right edge (250 + w - 260).
  const Rect bar{layout_.header.x + 250, 9, layout_.header.w - 260, 24};
  const std::vector<Rect> boxes = LayoutChips(bar, labels);
  // Right-aligned: shift the row by what is left over.
  int32_t right = bar.x;
  // Starting from bar.x keeps the sum sound when no chip got a box. With a bar from 250 to 950 and
  // the last chip ending at 900, each placed chip moves right by 50.
  for (const Rect& box : boxes) right = std::max(right, box.x + box.w);
  for (size_t i = 0; i < chips.size(); ++i) {
    chips[i].box = boxes[i];
    if (chips[i].box.w > 0) chips[i].box.x += bar.x + bar.w - right;
  }
  return chips;
}

std::vector<Chip> BenchWindow::FilterChips() const {
  // The kinds first; then one chip that goes through the modules (a row of
  // six modules' chips would not fit a small window).
  std::vector<Chip> chips;
  // Kinds get negative commands and the module chip a positive one, so the sign tells them apart.
  // The 1 is added so that kind 0 becomes -1 and not 0, which would have no sign.
  for (int k = 0; k < static_cast<int>(LogKind::Count); ++k)
    chips.push_back({LogKindLabel(static_cast<LogKind>(k)), {}, filter_.kinds[k], -(k + 1)});
  chips.push_back({"module: " + (filter_.module.empty() ? std::string("all") : filter_.module) + " \u25B8",
                   {},
                   !filter_.module.empty(),
                   1});
  std::vector<std::string> labels;
  for (const Chip& chip : chips) labels.push_back(chip.label);
  // The first 120 of the row stay free for the "Events and log" title that DrawLog puts there.
  const Rect bar{layout_.filter.x + 120, layout_.filter.y + 1, layout_.filter.w - 120, layout_.filter.h - 2};
  const std::vector<Rect> boxes = LayoutChips(bar, labels);
  for (size_t i = 0; i < chips.size(); ++i) chips[i].box = boxes[i];
  return chips;
}

// Paints the whole window from scratch, back to front: later parts cover earlier ones, so the
// order of the calls counts. Without a canvas it does nothing, not even refresh the variable rows.
void BenchWindow::Draw() {
  if (canvas_ == nullptr) return;
  // Both lists are read anew for each drawing and kept in members, before anything is painted from
  // them.
  aircraftRows_ = AircraftRows(bench_.Host(), bench_.GetWorld());
  cockpitRows_ = CockpitRows(bench_.Host());
  cairo_t* cr = cairo_create(canvas_);
  // From here on all coordinates are layout units; at a scale of 2, a box 12 wide covers 24 canvas
  // pixels. The mouse position is compared with layout boxes directly, so it has to be in these
  // units too.
  cairo_scale(cr, options_.scale, options_.scale);
  paint::Fill(cr, 0, 0, layout_.width, layout_.height, kBackground);
  DrawHeader(cr);
  // The clip keeps scrolled radios and a panned zoom face inside the view. It must be undone by
  // the restore below, or the side panels, log and console would be cut away with it.
  cairo_save(cr);
  const Rect& view = layout_.radioView;
  cairo_rectangle(cr, view.x, view.y, view.w, view.h);
  cairo_clip(cr);
  if (zoom_) {
    DrawZoom(cr);
  } else {
    for (size_t i = 0; i < layout_.radios.size(); ++i) DrawRadio(cr, i);
    if (layout_.radioContent > view.h) {
      // Where the view stands in the radios.
      const double share = double(view.h) / layout_.radioContent;
      paint::Fill(cr, view.x + view.w - 6,
                  view.y + view.h * double(layout_.radioScroll) / layout_.radioContent, 4, view.h * share,
                  {1, 1, 1, 0.25});
    }
  }
  cairo_restore(cr);
  // Painted after the radio view and before the rows, from 5 left of the variables to the window's
  // right edge.
  paint::Fill(cr, layout_.aircraft.x - 5, layout_.header.h, layout_.width - layout_.aircraft.x + 5,
              layout_.height - layout_.header.h, kSideShade);
  DrawRows(cr, Section::Aircraft, aircraftRows_, "Aircraft variables");
  DrawRows(cr, Section::Cockpit, cockpitRows_, "Cockpit variables");
  DrawProbe(cr);
  DrawLog(cr);
  DrawConsole(cr);
  cairo_destroy(cr);
  // Cairo asks for a flush before a surface's pixels are read by anything but Cairo. Destroying
  // the context ends the drawing but leaves canvas_ alive.
  cairo_surface_flush(canvas_);
  // One deadline serves all the flashes. They are dropped after the drawing, so a flash that has
  // run out is still seen in this frame and gone in the next.
  if (SDL_GetTicks64() > flashUntil_) flashes_.clear();
}

void BenchWindow::DrawHeader(cairo_t* cr) {
  paint::Fill(cr, 0, 0, layout_.width, layout_.header.h, kPanelShade);
  paint::Text(cr, "Velorin radio bench", 12, 5, 17, kText, true);
  char status[160];
  std::snprintf(status, sizeof status, "t = %.2f s  frame %llu  %s%gx", bench_.Host().Time(),
                static_cast<unsigned long long>(bench_.Host().FrameCount()), paused_ ? "paused, " : "",
                kSpeeds[speedIndex_]);
  std::string line = std::string(status) + "  " + soundState_;
  if (player_.Playing()) line += "  playing " + player_.Position();
  // The dot is centred at 18 with radius 5, so it reaches 23; the status text then starts at 28
  // instead of 12 to clear it.
  if (bench_.Recording()) {
    cairo_set_source_rgba(cr, kRecording.r, kRecording.g, kRecording.b, 1);
    cairo_arc(cr, 18, 33, 5, 0, 2 * M_PI);
    cairo_fill(cr);
    line = "REC " + std::to_string(bench_.GetRecorder().Actions()) + " actions  " + line;
  }
  const std::vector<Chip> chips = HeaderChips();
  // The leftmost placed chip bounds the status line. With no chip placed, the line may run to the
  // window's edge.
  int32_t chipsLeft = layout_.width;
  for (const Chip& chip : chips) {
    if (chip.box.w > 0) chipsLeft = std::min(chipsLeft, chip.box.x);
  }
  const double left = bench_.Recording() ? 28 : 12;
  // With chips from 400 on and the text at 12, the line gets 376. It never gets less than 120; in
  // a narrow window the chips, drawn afterwards, lie on top of its end.
  paint::Text(cr, line, left, 26, 11, bench_.Recording() ? kText : kDim, false, Align::Left,
              std::max(120.0, chipsLeft - left - 12));
  for (const Chip& chip : chips) DrawChip(cr, chip, chip.box.Contains(mouseX_, mouseY_));
}

// Draws one radio from the boxes in layout_.radios, which run in the same order as
// bench_.Radios(): one index serves both.
void BenchWindow::DrawRadio(cairo_t* cr, size_t index) {
  const RadioBoxes& r = layout_.radios[index];
  const BenchRadio& radio = bench_.Radios()[index];
  const simhost::catalog::RadioModel& model = *radio.entry->radio;
  simhost::Host& host = bench_.Host();
  paint::Text(cr, model.model, r.title.x, r.title.y + 2, 15, kAccent, true);
  paint::Text(cr, std::string(model.radio) + ", module " + model.module, r.title.x + 80, r.title.y + 4, 12,
              kDim);

  // The shade is filled one unit larger on each side and so makes a frame. When the host has no
  // image for the gauge, the shade alone stands in its place.
  auto face = [&](const Rect& box, const char* gauge, const std::string& caption) {
    paint::Fill(cr, box.x - 1, box.y - 1, box.w + 2, box.h + 2, kPanelShade);
    if (std::optional<simhost::Image> image = host.PresentedImage(gauge)) {
      paint::Face(cr, *image, box.x, box.y, box.w, box.h);
    }
    paint::Text(cr, caption, box.x, box.y + box.h + 2, 11, kDim, false, Align::Left, box.w);
  };
  face(r.face2D, model.panelGauge, std::string(model.panelGauge) + ": 2D face; Z over it zooms");
  face(r.faceVC, model.vcGauge, std::string(model.vcGauge) + ": virtual-cockpit texture");

  // The area under the mouse, framed.
  if (std::optional<FacePoint> at = FaceAt(mouseX_, mouseY_); at && !at->vc && at->radio == index) {
    const panel::PixPoint surface = host.SurfaceSize(at->gauge).value_or(simhost::kPanel2DSurface);
    for (const simhost::MouseArea& area : host.MouseAreas(at->gauge)) {
      const panel::PixBox& b = area.box;
      // The right and bottom edges lie outside: x = 10 with width 20 covers 10 to 29. The first
      // area that matches wins, as in DrawProbe, so the frame and the probe text speak of the same
      // area.
      if (at->x < b.x || at->y < b.y || at->x >= b.x + b.width || at->y >= b.y + b.height) continue;
      OutlineArea(cr, r.face2D, surface, b, 0.6, 1);
      break;
    }
  }

  char strip[200];
  std::snprintf(strip, sizeof strip,
                "Hotspots, as the 3D model's: %s = %d + action (wheel turns, click presses, right click, "
                "\u2039 \u203A step)",
                radio.entry->actionVariable, radio.entry->actionBase);
  paint::Text(cr, strip, r.stripTitle.x, r.stripTitle.y + 2, 11, kDim, false, Align::Left, r.stripTitle.w);
  const std::optional<Hit> hover = HitTest(r.hotspots, mouseX_, mouseY_);
  for (size_t h = 0; h < r.hotspots.hotspots.size(); ++h) {
    const Hotspot& spot = r.hotspots.hotspots[h];
    const Control& control = radio.controls[static_cast<size_t>(spot.control)];
    const std::string state = ControlState(host, *radio.entry, control.name);
    // Reads the words that ControlState writes, comma included, so a change of its wording also
    // changes which controls light up.
    const bool held = state.find("held") != std::string::npos || state.find("pulled,") != std::string::npos;
    // Lit for one of three reasons: the control is held, it is among the flashes (pairs of radio
    // and hotspot index), or the mouse is pressing it now.
    const bool lit =
        held ||
        std::find(flashes_.begin(), flashes_.end(), std::pair{index, static_cast<int32_t>(h)}) !=
            flashes_.end() ||
        (hotspotPress_ && hotspotPress_->radio == index && hotspotPress_->hotspot == static_cast<int32_t>(h));
    const Colour fill = lit ? kControlLit : kControl;
    cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, 1);
    const double cx = spot.body.x + spot.body.w / 2.0, cy = spot.body.y + spot.body.h / 2.0;
    if (control.IsKnob()) {
      cairo_arc(cr, cx, cy, spot.body.w / 2.0, 0, 2 * M_PI);
      cairo_fill(cr);
      // The pointer shows the knob's angle or position when the radio has one.
      double turn = 0;
      for (const radiokit::VariableMeaning& m : radio.entry->variables) {
        if (control.name != m.control) continue;
        const double value = host.NamedValue(m.name).value_or(0.0);
        if (m.role == radiokit::VarRole::kAngle) turn = value / 100.0;
        if (m.role == radiokit::VarRole::kPosition) turn = value / 100.0 * 0.8 - 0.4;
      }
      // Cairo's angle 0 points right and grows clockwise on screen, so a quarter turn is taken off
      // to put 0 at the top: turn = 0.25 gives a = 0, pointing right.
      const double a = turn * 2 * M_PI - M_PI / 2;
      cairo_set_source_rgba(cr, kText.r, kText.g, kText.b, 0.8);
      cairo_set_line_width(cr, 2);
      cairo_move_to(cr, cx + 5 * std::cos(a), cy + 5 * std::sin(a));
      cairo_line_to(cr, cx + (spot.body.w / 2.0 - 3) * std::cos(a),
                    cy + (spot.body.w / 2.0 - 3) * std::sin(a));
      cairo_stroke(cr);
      // A negative action number means the control has no such gesture. Knobs that can be pressed
      // get a ring of radius 5, just where the pointer line begins.
      if (control.Action(Gesture::Press) >= 0) {
        cairo_arc(cr, cx, cy, 5, 0, 2 * M_PI);
        cairo_stroke(cr);
      }
      // Walking over the addresses of the two boxes lets the comparison with stepDown choose both
      // the glyph and the part to check for hover.
      for (const Rect* arrow : {&spot.stepDown, &spot.stepUp}) {
        const bool over = hover && hover->hotspot == static_cast<int32_t>(h) &&
                          hover->part == (arrow == &spot.stepDown ? Part::StepDown : Part::StepUp);
        paint::Text(cr, arrow == &spot.stepDown ? "\u2039" : "\u203A", arrow->x + arrow->w / 2.0,
                    arrow->y + 6, 22, over ? kAccent : kDim, true, Align::Centre);
      }
    } else {
      paint::RoundedRect(cr, spot.body.x, spot.body.y, spot.body.w, spot.body.h, 5);
      cairo_fill(cr);
    }
    if (hover && hover->hotspot == static_cast<int32_t>(h) && hover->part == Part::Body) {
      paint::Fill(cr, spot.box.x + 2, spot.box.y, spot.box.w - 4, spot.box.h - 2, kHover);
    }
    double y = spot.body.y + spot.body.h + 2;
    // Text returns the height it used, so the state or codes beneath move down when the name needs
    // more room.
    y += paint::Text(cr, control.name, spot.box.x + spot.box.w / 2.0, y, 10.5, kText, false, Align::Centre,
                     spot.box.w - 6, false, 2);
    // The action numbers the control does have, in gesture order: 3, -1, 5 gives "3 5". They show
    // only while the control has no state to report.
    std::string codes;
    for (int g = 0; g < static_cast<int>(Gesture::Count); ++g) {
      if (control.actions[g] < 0) continue;
      codes += (codes.empty() ? "" : " ") + std::to_string(control.actions[g]);
    }
    paint::Text(cr, state.empty() ? codes : state, spot.box.x + spot.box.w / 2.0, y, 10,
                state.empty() ? kDim : kAccent, !state.empty(), Align::Centre, spot.box.w - 4);
  }
}

// Needs zoom_ to be set, which Draw checks before calling. It also corrects the pan in zoom_, so
// drawing changes the window's state here.
void BenchWindow::DrawZoom(cairo_t* cr) {
  const BenchRadio& radio = bench_.Radios()[zoom_->radio];
  const char* gauge = zoom_->vc ? radio.entry->radio->vcGauge : radio.entry->radio->panelGauge;
  simhost::Host& host = bench_.Host();
  const Rect& view = layout_.radioView;
  // The 1 by 1 fallback keeps OutlineArea from dividing by zero when the gauge has no surface
  // size.
  const panel::PixPoint surface = host.SurfaceSize(gauge).value_or(panel::PixPoint{1, 1});
  // Pan within the surface; a view larger than it shows it whole.
  const double viewW = double(view.w - 16) / zoom_->factor, viewH = double(view.h - 16) / zoom_->factor;
  // The case of a surface smaller than the view is split off because std::clamp must not get an
  // upper bound below its lower one.
  zoom_->panX = surface.x <= viewW ? 0 : std::clamp(zoom_->panX, 0.0, surface.x - viewW);
  zoom_->panY = surface.y <= viewH ? 0 : std::clamp(zoom_->panY, 0.0, surface.y - viewH);
  const Rect box = ZoomFaceBox();
  paint::Fill(cr, box.x - 1, box.y - 1, box.w + 2, box.h + 2, kPanelShade);
  if (std::optional<simhost::Image> image = host.PresentedImage(gauge)) {
    paint::Face(cr, *image, box.x, box.y, box.w, box.h, zoom_->factor > 1);
  }
  // Every mouse area faintly, the one under the cursor plainly.
  const std::optional<FacePoint> at = FaceAt(mouseX_, mouseY_);
  for (const simhost::MouseArea& area : host.MouseAreas(gauge)) {
    const panel::PixBox& b = area.box;
    // Here every area that holds the cursor is drawn strongly, overlapping ones included, unlike
    // the first-match search in DrawRadio.
    const bool under = at && at->x >= b.x && at->y >= b.y && at->x < b.x + b.width && at->y < b.y + b.height;
    OutlineArea(cr, box, surface, b, under ? 0.95 : 0.4, under ? 2 : 1);
  }
}

// Shows the hint until the cursor is on a face, then replaces it with the gauge, the pixel and,
// for a 2D face, the first mouse area there.
void BenchWindow::DrawProbe(cairo_t* cr) {
  const Rect& p = layout_.probe;
  paint::Fill(cr, p.x, p.y, p.w, p.h, kPanelShade);
  std::string text =
      "Point at a face: its surface pixel and the mouse area there show here (for click lines).";
  Colour colour = kDim;
  if (std::optional<FacePoint> at = FaceAt(mouseX_, mouseY_)) {
    colour = kText;
    char head[96];
    std::snprintf(head, sizeof head, "%s  surface %d,%d", at->gauge.c_str(), at->x, at->y);
    text = head;
    if (at->vc) {
      text += "  (the texture takes no mouse: use the hotspots)";
    } else {
      bool found = false;
      for (const simhost::MouseArea& area : bench_.Host().MouseAreas(at->gauge)) {
        const panel::PixBox& b = area.box;
        if (at->x < b.x || at->y < b.y || at->x >= b.x + b.width || at->y >= b.y + b.height) continue;
        char row[160];
        std::snprintf(row, sizeof row, "  area row %d at %d,%d %dx%d  cursor %s  events ", area.row, b.x, b.y,
                      b.width, b.height, CursorName(area.cursor));
        // The row ends in "events " so that the names can follow; they are added as a string
        // because their number varies.
        text += row + MouseFlagNames(area.mouseFlags);
        found = true;
        break;
      }
      if (!found) text += "  no mouse area here";
      // Written as a line to copy, whether or not an area was found, such as "click NAME 120 45
      // left" with the gauge's name and the surface pixel.
      text += "   click " + at->gauge + " " + std::to_string(at->x) + " " + std::to_string(at->y) + " left";
    }
  }
  paint::Text(cr, text, p.x + 8, p.y + 3, 12, colour, false, Align::Left, p.w - 16, true);
}

void BenchWindow::DrawLog(cairo_t* cr) {
  const Rect& f = layout_.filter;
  paint::Text(cr, "Events and log", f.x, f.y + 4, 13, kText, true);
  for (const Chip& chip : FilterChips()) DrawChip(cr, chip, chip.box.Contains(mouseX_, mouseY_));
  const Rect& area = layout_.log;
  paint::Fill(cr, area.x, area.y, area.w, area.h, kSideShade);
  constexpr int kLine = 16;
  // Whole lines only: a pane 166 high holds 10. At least 1 is kept however low the pane gets.
  const int visible = std::max(1, (area.h - 6) / kLine);
  const simhost::Host& host = bench_.Host();
  const uint64_t mark = host.LogMark();
  // The comparison guards an unsigned subtraction: a mark of 5000 reads from 1000, while one of
  // 300 reads from 0 instead of wrapping round to a huge number.
  std::vector<simhost::LogLine> lines =
      host.LogSince(mark > kLogLinesKept ? mark - kLogLinesKept : 0, simhost::LogLevel::Info);
  // The stations' own updates stay out, as in the log file.
  if (const World* world = bench_.GetWorld()) {
    // Taken out before FilterLog counts lines, or they would use up places in the pane. Without a
    // world there is nothing to take out.
    std::erase_if(lines, [world](const simhost::LogLine& line) {
      return world->OwnLogLines().contains(line.sequence);
    });
  }
  // A reference, so the clamped value below stays for the next drawing. It counts lines back from
  // the newest; 0 keeps the pane at the end of the log.
  int& scroll = scroll_[static_cast<int>(Section::Log)];
  // Asks for just enough lines to fill the pane at this scroll. The result points at log lines
  // rather than holding them, so the list must stay unchanged until the loop below is done.
  std::vector<const simhost::LogLine*> shown =
      FilterLog(lines, filter_, static_cast<size_t>(visible + std::max(0, scroll)));
  scroll = std::clamp(scroll, 0, std::max(0, static_cast<int>(shown.size()) - visible));
  const size_t end =
      shown.size() - static_cast<size_t>(std::min<int>(scroll, static_cast<int>(shown.size())));
  const size_t begin = end > static_cast<size_t>(visible) ? end - static_cast<size_t>(visible) : 0;
  for (size_t i = begin; i < end; ++i) {
    const simhost::LogLine& line = *shown[i];
    const int y = area.y + 3 + static_cast<int>(i - begin) * kLine;
    char head[40];
    std::snprintf(head, sizeof head, "%9.3f", line.time);
    paint::Text(cr, head, area.x + 4, y, 11, kDim, false, Align::Left, 0, true);
    paint::Text(cr, line.module, area.x + 76, y, 11, kDim, false, Align::Left, 82);
    // From Warning up the level outranks the kind: such lines are red and bold whatever they come
    // from.
    const Colour colour =
        line.level >= simhost::LogLevel::Warning ? kBad : kKindColours[static_cast<int>(KindOf(line))];
    paint::Text(cr, line.text, area.x + 162, y, 11.5, colour, line.level >= simhost::LogLevel::Warning,
                Align::Left, area.w - 168);
  }
  if (shown.empty()) {
    paint::Text(cr, "nothing of the chosen kinds yet", area.x + 8, area.y + 6, 12, kDim);
  } else if (scroll > 0) {
    paint::Text(cr, std::to_string(scroll) + " newer lines below (wheel down)", area.x + area.w - 8,
                area.y + area.h - 16, 11, kAccent, false, Align::Right);
  }
}

// Serves both variable sections; the section picks the area, the row height and the scroll
// position.
void BenchWindow::DrawRows(cairo_t* cr, Section section, const std::vector<VariableRow>& rows,
                           const char* title) {
  const int s = static_cast<int>(section);
  const Rect& area = section == Section::Aircraft ? layout_.aircraft : layout_.cockpit;
  const int rowHeight = RowHeight(section);
  paint::Text(cr, title, area.x, area.y + 4, 14, kText, true);
  // Rows that would fit only in part are not drawn. The scroll is then held to what the list
  // allows, as rows may have gone since the last drawing.
  const int visible = (area.h - kSectionTitle) / rowHeight;
  scroll_[s] = std::clamp(scroll_[s], 0, std::max(0, static_cast<int>(rows.size()) - visible));
  char count[64];
  std::snprintf(count, sizeof count, "%zu  (click to edit, wheel steps)", rows.size());
  paint::Text(cr, count, area.x + area.w, area.y + 6, 10.5, kDim, false, Align::Right);
  const int nameWidth = area.w * 58 / 100;
  for (int i = 0; i < visible && i + scroll_[s] < static_cast<int>(rows.size()); ++i) {
    const VariableRow& row = rows[static_cast<size_t>(i + scroll_[s])];
    const int y = area.y + kSectionTitle + i * rowHeight;
    if (Rect{area.x, y, area.w, rowHeight}.Contains(mouseX_, mouseY_))
      paint::Fill(cr, area.x - 4, y, area.w + 8, rowHeight, kHover);
    // The row being edited is known by its name and its aircraft flag, not by its position, so the
    // field stays with its variable when the list scrolls or changes.
    const bool edited = editing_ && editing_->aircraft == row.aircraft && editing_->name == row.name;
    // Only an aircraft variable that has not been set is dimmed; cockpit variables always show in
    // full.
    paint::Text(cr, row.name, area.x, y + 2, 12, row.set || !row.aircraft ? kText : kDim, false, Align::Left,
                nameWidth);
    if (!row.meaning.empty()) {
      paint::Text(cr, row.meaning, area.x + 8, y + 16, 10, kDim, false, Align::Left, area.w - 8);
    }
    if (edited) {
      paint::Fill(cr, area.x + nameWidth + 2, y + 1, area.w - nameWidth - 2, 16, {0.25, 0.20, 0.12});
      std::string shown = value_.text;
      // Puts the cursor bar into a copy, leaving the edited text alone. The cursor is a byte
      // offset and must not exceed the length, or insert throws.
      shown.insert(value_.cursor, "\u2502");
      paint::Text(cr, shown, area.x + area.w - 4, y + 2, 12, value_.selected ? kAccent : kText, true,
                  Align::Right, area.w - nameWidth - 8, true);
      // The field takes the value's place, so the stored value must not be drawn over it.
      continue;
    }
    std::string value = FormatRowValue(row);
    // The degree sign joins its number, as in 90°, while other units follow a space. Text values
    // take no units.
    if (const std::string units = ShortUnits(row.units); !units.empty() && !row.text) {
      value += units == "\u00B0" ? units : " " + units;
    }
    paint::Text(cr, value, area.x + area.w - 4, y + 2, 12, row.fromWorld ? kWorld : kText, false,
                Align::Right, area.w - nameWidth - 6, true);
  }
}

void BenchWindow::DrawConsole(cairo_t* cr) {
  const Rect& c = layout_.console;
  paint::Text(cr,
              "Scenario line: Enter runs it (set \"NAV HAS NAV:1\" 0, lvar ..., advance 2, expect ...); "
              "\u2191\u2193 history",
              c.x, c.y, 11, kDim, false, Align::Left, c.w);
  paint::Fill(cr, c.x, c.y + 16, c.w, 22,
              consoleFocus_ ? Colour{0.20, 0.18, 0.14} : Colour{0.17, 0.18, 0.20});
  constexpr double kSize = 12.5;
  // Text left in the line stays visible, dimmed, when the focus goes elsewhere; the hint below
  // appears only for an empty line without focus.
  if (consoleFocus_ || !line_.text.empty()) {
    // Selection covers the whole line or nothing, so the mark is as wide as all the text. It is
    // painted first to lie behind it.
    if (line_.selected) {
      paint::Fill(cr, c.x + 5, c.y + 18, paint::TextWidth(cr, line_.text, kSize, false, true) + 2, 18,
                  {0.45, 0.30, 0.15});
    }
    paint::Text(cr, line_.text, c.x + 6, c.y + 19, kSize, consoleFocus_ ? kText : kDim, false, Align::Left,
                c.w - 12, true);
    if (consoleFocus_) {
      // The width of the text before the cursor places the caret, so size and style here must
      // match those of the drawn line or the caret would drift from its letter.
      const double before = paint::TextWidth(cr, line_.text.substr(0, line_.cursor), kSize, false, true);
      paint::Fill(cr, c.x + 6 + before, c.y + 19, 1.5, 16, kAccent);
    }
  } else {
    paint::Text(cr, "click here or press Enter to type", c.x + 6, c.y + 19, kSize, kDim, false, Align::Left,
                c.w - 12, true);
  }
  paint::Text(cr, message_, c.x, c.y + 42, 11.5, messageBad_ ? kBad : kGood, false, Align::Left, c.w);
}

}  // namespace bench
