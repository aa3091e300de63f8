// The mouse and the keyboard in the bench's window.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "apps/bench/window_ui.h"

namespace bench {
namespace {

// Header buttons, by their command number.
enum HeaderCommand : int32_t { kFlight = 1, kReset, kRecord, kPause, kStep, kSlower, kFaster, kKeys, kZoom };

// The simulator's names of the keys its input mappings know.
std::optional<std::string> SimulatorKeyName(SDL_Keycode code) {
  // SDL's letter codes are the lower-case characters, so SDLK_c gives "C".
  if (code >= SDLK_a && code <= SDLK_z) return std::string(1, static_cast<char>('A' + (code - SDLK_a)));
  if (code >= SDLK_0 && code <= SDLK_9) return std::string(1, static_cast<char>('0' + (code - SDLK_0)));
  // In SDL the keypad codes run from 1 to 9 with 0 after them, so keypad 0 cannot join this range
  // and stands in the table.
  if (code >= SDLK_KP_1 && code <= SDLK_KP_9) return "VK_NUMPAD" + std::to_string(code - SDLK_KP_1 + 1);
  struct Row {
    SDL_Keycode code;
    const char* name;
  };
  // The equals key and the plus key share a name, so plus works without Shift on layouts that have
  // both on one key.
  static constexpr Row kKeys[] = {
      {SDLK_BACKSPACE, "Backspace"},  {SDLK_TAB, "Tab"},
      {SDLK_SPACE, "Space"},          {SDLK_DELETE, "Num_Del"},
      {SDLK_KP_0, "VK_NUMPAD0"},      {SDLK_KP_PLUS, "VK_ADD"},
      {SDLK_KP_MINUS, "VK_SUBTRACT"}, {SDLK_KP_PERIOD, "VK_DECIMAL"},
      {SDLK_KP_DIVIDE, "VK_DIVIDE"},  {SDLK_PLUS, "VK_PLUS"},
      {SDLK_EQUALS, "VK_PLUS"},       {SDLK_MINUS, "VK_MINUS"},
      {SDLK_PERIOD, "VK_PERIOD"},     {SDLK_SLASH, "VK_SLASH"},
  };
  for (const Row& row : kKeys) {
    if (row.code == code) return row.name;
  }
  // Key ignores a key without a name here.
  return std::nullopt;
}

// In layout units: the gap left around a zoomed face.
constexpr int32_t kZoomMargin = 8;

}  // namespace

void BenchWindow::HandleEvent(const SDL_Event& event) {
  // Turns window points into layout units; it serves both axes, as pointScale_ is a single factor
  // taken from the width.
  auto x = [this](int px) { return static_cast<int>(px * pointScale_); };
  switch (event.type) {
    case SDL_QUIT:
      running_ = false;
      break;
    case SDL_MOUSEBUTTONDOWN:
      MouseDown(x(event.button.x), x(event.button.y), event.button.button);
      break;
    case SDL_MOUSEBUTTONUP:
      MouseUp(x(event.button.x), x(event.button.y), event.button.button);
      break;
    case SDL_MOUSEMOTION:
      MouseMove(x(event.motion.x), x(event.motion.y));
      break;
    case SDL_MOUSEWHEEL: {
      int notches = event.wheel.y;
      // SDL reports reversed signs for a flipped wheel; turning them back keeps a positive count
      // meaning up.
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      // The position comes from the last motion or button event. Purely horizontal scrolling has
      // no y part and is dropped.
      if (notches != 0) Wheel(mouseX_, mouseY_, notches);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(event.key, event.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT:
      Text(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)
        Relayout();
      dirty_ = true;
      break;
    default:
      break;
  }
}

// Needs zoom_ to be set. The box may reach beyond the view when the face is larger, so callers
// must test the view as well.
Rect BenchWindow::ZoomFaceBox() const {
  const Rect& view = layout_.radioView;
  const BenchRadio& radio = bench_.Radios()[zoom_->radio];
  const panel::PixPoint surface =
      bench_.Host()
          .SurfaceSize(zoom_->vc ? radio.entry->radio->vcGauge : radio.entry->radio->panelGauge)
          .value_or(panel::PixPoint{1, 1});
  // A face smaller than the view stands in its middle; a larger one is panned.
  const int32_t w = surface.x * zoom_->factor, h = surface.y * zoom_->factor;
  // Each axis decides for itself. A surface 300 wide at 2x takes 600, which fits a view of 800
  // with its margins and starts 100 in, whatever the pan. At 4x it takes 1200 and starts at the
  // margin less panX times 4.
  const int32_t x =
      w + 2 * kZoomMargin <= view.w
          ? view.x + (view.w - w) / 2
          : view.x + kZoomMargin - static_cast<int32_t>(std::lround(zoom_->panX * zoom_->factor));
  const int32_t y =
      h + 2 * kZoomMargin <= view.h
          ? view.y + (view.h - h) / 2
          : view.y + kZoomMargin - static_cast<int32_t>(std::lround(zoom_->panY * zoom_->factor));
  return {x, y, w, h};
}

std::optional<FacePoint> BenchWindow::FaceAt(int x, int y) const {
  // Faces that are scrolled or panned can extend past the view, where a click belongs to other
  // parts of the window.
  if (!layout_.radioView.Contains(x, y)) return std::nullopt;
  auto point = [&](size_t radio, bool vc, const Rect& box) -> std::optional<FacePoint> {
    if (!box.Contains(x, y)) return std::nullopt;
    const char* gauge =
        vc ? bench_.Radios()[radio].entry->radio->vcGauge : bench_.Radios()[radio].entry->radio->panelGauge;
    // An unknown surface counts as one pixel, which keeps the clamp's upper limit at 0 rather than
    // below its lower one.
    const panel::PixPoint surface = bench_.Host().SurfaceSize(gauge).value_or(panel::PixPoint{1, 1});
    // Scales from the box on screen to the gauge's surface: 151 units into a box 600 wide for a
    // surface 300 wide gives 75.5, so pixel 75.
    const int32_t sx = static_cast<int32_t>(std::floor((x - box.x) * double(surface.x) / box.w));
    const int32_t sy = static_cast<int32_t>(std::floor((y - box.y) * double(surface.y) / box.h));
    return FacePoint{radio, vc, gauge, std::clamp(sx, 0, surface.x - 1), std::clamp(sy, 0, surface.y - 1)};
  };
  if (zoom_) return point(zoom_->radio, zoom_->vc, ZoomFaceBox());
  for (size_t i = 0; i < layout_.radios.size(); ++i) {
    if (auto p = point(i, false, layout_.radios[i].face2D)) return p;
    if (auto p = point(i, true, layout_.radios[i].faceVC)) return p;
  }
  return std::nullopt;
}

// Queues one action for the radio, flashes the hotspot for 180 ms and reports the value: with an
// actionBase of 100, action 7 shows as 107. A negative action means the control has none for this
// gesture, so callers pass the result of Action without testing it.
void BenchWindow::Request(size_t radio, int32_t action, int32_t hotspot) {
  if (action < 0) return;
  BenchRadio& r = bench_.Radios()[radio];
  r.queue->Push(action);
  flashes_.push_back({radio, hotspot});
  flashUntil_ = SDL_GetTicks64() + 180;
  const Control& control =
      r.controls[static_cast<size_t>(layout_.radios[radio].hotspots.hotspots[hotspot].control)];
  Say(control.name + ": action " + std::to_string(action) + " -> " + r.queue->Variable() + " = " +
      std::to_string(r.entry->actionBase + action));
}

// Areas are tried in a fixed order, and the first that takes the click ends the search: header,
// filters, faces, hotspots, console, variable rows. A click that reaches the end closes an open
// edit without applying it.
void BenchWindow::MouseDown(int x, int y, uint8_t button) {
  mouseX_ = x;
  mouseY_ = y;
  dirty_ = true;
  if (button == SDL_BUTTON_MIDDLE) {
    // Panning makes sense only for a zoomed face; MouseMove advances this point as it goes.
    if (zoom_) panFrom_ = std::pair{x, y};
    return;
  }
  const uint32_t press = button == SDL_BUTTON_LEFT    ? uint32_t{panel::kMouseLeftSingle}
                         : button == SDL_BUTTON_RIGHT ? uint32_t{panel::kMouseRightSingle}
                                                      : 0u;
  if (press == 0) return;
  for (const Chip& chip : HeaderChips()) {
    if (!chip.box.Contains(x, y) || button != SDL_BUTTON_LEFT) continue;
    switch (chip.command) {
      case kFlight:
        PlayDefaultFlight();
        break;
      case kReset:
        ResetBench();
        break;
      case kRecord:
        ToggleRecording();
        break;
      case kPause:
        TogglePause();
        break;
      case kStep:
        // The button first pauses a running clock and steps from the next click on, unlike F10,
        // which does both at once.
        if (paused_)
          StepFrame();
        else
          TogglePause();
        break;
      case kSlower:
        ChangeSpeed(-1);
        break;
      case kFaster:
        ChangeSpeed(1);
        break;
      case kKeys:
        keysToGauges_ = !keysToGauges_;
        Say(keysToGauges_ ? "Keys go to the gauges' key entry (hold Tab for digits); F8 gives them back."
                          : "Keys are the bench's again.");
        break;
      case kZoom:
        CycleZoom(std::nullopt);
        break;
      default:
        break;
    }
    return;
  }
  for (const Chip& chip : FilterChips()) {
    if (!chip.box.Contains(x, y)) continue;
    if (chip.command < 0) {
      // Commands -1, -2, -3 stand for kinds 0, 1, 2, since the values from 0 up mean the module
      // chip.
      if (button == SDL_BUTTON_LEFT) filter_.kinds[-chip.command - 1] = !filter_.kinds[-chip.command - 1];
    } else {
      // All modules, then each loaded one in turn (the right button goes back).
      const std::vector<std::string> modules = bench_.Host().LoadedModules();
      const auto at = std::find(modules.begin(), modules.end(), filter_.module);
      const int count = static_cast<int>(modules.size()) + 1;
      // Position 0 is "all modules". A filter on a module that is no longer loaded is not found
      // and counts as 0 too.
      const int current = at == modules.end() ? 0 : static_cast<int>(at - modules.begin()) + 1;
      // Adding count - 1 is one step back without going negative. With three modules count is 4:
      // the right button goes from 0 to 3, the last module, and the left button from 3 back to 0.
      const int next = (current + (button == SDL_BUTTON_RIGHT ? count - 1 : 1)) % count;
      filter_.module = next == 0 ? "" : modules[static_cast<size_t>(next - 1)];
    }
    // The filter changes which lines are listed, so an old offset would point at different ones.
    scroll_[static_cast<int>(Section::Log)] = 0;
    return;
  }
  // A click beyond the header and filters takes the focus from the console; the console's own
  // branch below gives it back.
  consoleFocus_ = false;
  if (std::optional<FacePoint> at = FaceAt(x, y)) {
    // Virtual-cockpit faces take no mouse events here, but the click still stops at them.
    if (!at->vc) {
      bench_.Mouse(at->gauge, at->x, at->y, press);
      // Remembers the gauge and the button, so that drags and the release reach the gauge that had
      // the press.
      capture_ = Capture{at->gauge, false, at->radio, button, at->x, at->y};
    }
    return;
  }
  if (!zoom_ && layout_.radioView.Contains(x, y)) {
    for (size_t i = 0; i < layout_.radios.size(); ++i) {
      const RadioBoxes& r = layout_.radios[i];
      std::optional<Hit> hit = HitTest(r.hotspots, x, y);
      if (!hit) continue;
      const Control& control =
          bench_.Radios()[i].controls[static_cast<size_t>(r.hotspots.hotspots[hit->hotspot].control)];
      if (hit->part == Part::StepDown) {
        Request(i, control.Action(Gesture::Down), hit->hotspot);
      } else if (hit->part == Part::StepUp) {
        Request(i, control.Action(Gesture::Up), hit->hotspot);
      } else if (button == SDL_BUTTON_RIGHT) {
        Request(i, control.Action(Gesture::RightPress), hit->hotspot);
      } else {
        Request(i, control.Action(Gesture::Press), hit->hotspot);
        // Kept so that MouseUp can send the control's release action, wherever the pointer is by
        // then. The step parts and the right button have no such second half.
        hotspotPress_ = HotspotPress{i, hit->hotspot};
      }
      return;
    }
  }
  if (layout_.console.Contains(x, y)) {
    consoleFocus_ = true;
    editing_.reset();
    SDL_StartTextInput();
    return;
  }
  Section section{};
  if (const VariableRow* row = RowAt(x, y, &section); row != nullptr && button == SDL_BUTTON_LEFT) {
    if (row->units == "bool") {
      const std::string error = bench_.StepVariable(*row, 1);
      // The row still holds the value from before the switch, so a nonzero one is reported as
      // "off".
      Say(error.empty() ? row->name + " switched " + (row->value != 0.0 ? "off" : "on") : error,
          !error.empty());
    } else {
      // A copy, so the edit keeps its variable even when the list behind the pointer changes.
      editing_ = *row;
      // Text goes in without the quotes FormatRowValue would add; selecting it lets the first
      // typed character replace it.
      value_.Set(row->text ? *row->text : FormatRowValue(*row));
      value_.selected = true;
      SDL_StartTextInput();
    }
    return;
  }
  if (editing_) {
    editing_.reset();
    SDL_StopTextInput();
  }
}

void BenchWindow::MouseUp(int x, int y, uint8_t button) {
  mouseX_ = x;
  mouseY_ = y;
  if (button == SDL_BUTTON_MIDDLE) panFrom_.reset();
  // Only the button that began the press ends it; releasing another leaves the capture in place.
  if (capture_ && capture_->button == button) {
    // A release off the face goes where the press was, so no button stays held.
    std::optional<FacePoint> at = FaceAt(x, y);
    const bool same = at && at->gauge == capture_->gauge;
    const uint32_t release = button == SDL_BUTTON_LEFT ? panel::kMouseLeftRelease : panel::kMouseRightRelease;
    bench_.Mouse(capture_->gauge, same ? at->x : capture_->sx, same ? at->y : capture_->sy, release);
    capture_.reset();
    dirty_ = true;
  }
  if (hotspotPress_ && button == SDL_BUTTON_LEFT) {
    const HotspotPress press = *hotspotPress_;
    // Cleared before the request, so one press yields at most one release. The index is checked
    // because the layout may have been made again in between.
    hotspotPress_.reset();
    if (press.radio < layout_.radios.size()) {
      const Control& control = bench_.Radios()[press.radio].controls[static_cast<size_t>(
          layout_.radios[press.radio].hotspots.hotspots[press.hotspot].control)];
      Request(press.radio, control.Action(Gesture::Release), press.hotspot);
    }
  }
}

void BenchWindow::MouseMove(int x, int y) {
  if (panFrom_ && zoom_) {
    // Subtracted so that the face follows the pointer, and divided because pan counts surface
    // pixels: 8 units of travel at 4x move it by 2.
    zoom_->panX -= double(x - panFrom_->first) / zoom_->factor;
    zoom_->panY -= double(y - panFrom_->second) / zoom_->factor;
    panFrom_ = std::pair{x, y};
  }
  mouseX_ = x;
  mouseY_ = y;
  if (capture_) {
    // Off the captured gauge no drag is sent, so a gauge never gets coordinates from another face.
    if (std::optional<FacePoint> at = FaceAt(x, y); at && at->gauge == capture_->gauge) {
      const uint32_t drag =
          capture_->button == SDL_BUTTON_LEFT ? panel::kMouseLeftDrag : panel::kMouseRightDrag;
      bench_.Mouse(capture_->gauge, at->x, at->y, drag);
    }
  }
  SetCursorFor(x, y);
  dirty_ = true;
}

// Later tests override earlier ones, so chips win over whatever lies beneath them. On a 2D face
// the gauge chooses the cursor, and the arrow stands in if the turning one could not be made.
void BenchWindow::SetCursorFor(int x, int y) {
  SDL_Cursor* cursor = arrow_;
  if (std::optional<FacePoint> at = FaceAt(x, y); at && !at->vc) {
    const int32_t wanted = bench_.Host().CursorAt(at->gauge, at->x, at->y);
    cursor = wanted == panel::kCursorHand                       ? hand_
             : wanted == panel::kCursorGrab && turn_ != nullptr ? turn_
                                                                : arrow_;
  } else if (!zoom_ && layout_.radioView.Contains(x, y)) {
    for (const RadioBoxes& r : layout_.radios) {
      if (HitTest(r.hotspots, x, y)) cursor = hand_;
    }
  }
  Section section{};
  if (layout_.console.Contains(x, y)) cursor = ibeam_;
  if (RowAt(x, y, &section) != nullptr) cursor = hand_;
  for (const Chip& chip : HeaderChips()) {
    if (chip.box.Contains(x, y)) cursor = hand_;
  }
  for (const Chip& chip : FilterChips()) {
    if (chip.box.Contains(x, y)) cursor = hand_;
  }
  // Sets the cursor only on a change, as this runs on each mouse motion.
  if (cursor != nullptr && SDL_GetCursor() != cursor) SDL_SetCursor(cursor);
}

void BenchWindow::Wheel(int x, int y, int notches) {
  dirty_ = true;
  if (std::optional<FacePoint> at = FaceAt(x, y)) {
    if (!at->vc) {
      const uint32_t event = notches > 0 ? panel::kMouseWheelUp : panel::kMouseWheelDown;
      // One event for each notch, so a fast turn that SDL reports as 3 moves the knob by three.
      for (int n = 0; n < std::abs(notches); ++n) bench_.Mouse(at->gauge, at->x, at->y, event);
    }
    return;
  }
  if (!zoom_ && layout_.radioView.Contains(x, y)) {
    for (size_t i = 0; i < layout_.radios.size(); ++i) {
      const RadioBoxes& r = layout_.radios[i];
      if (std::optional<Hit> hit = HitTest(r.hotspots, x, y)) {
        const Control& control =
            bench_.Radios()[i].controls[static_cast<size_t>(r.hotspots.hotspots[hit->hotspot].control)];
        for (int n = 0; n < std::abs(notches); ++n)
          Request(i, control.Action(notches > 0 ? Gesture::Up : Gesture::Down), hit->hotspot);
        return;
      }
    }
    // One notch scrolls 60 layout units, and scrolling up stops at 0. Relayout then stores the
    // offset the layout really uses.
    radioScroll_ = std::max(0, radioScroll_ - notches * 60);
    Relayout();
    return;
  }
  Section section{};
  if (const VariableRow* row = RowAt(x, y, &section); row != nullptr) {
    const std::string error = bench_.StepVariable(*row, notches);
    if (!error.empty()) Say(error, true);
    return;
  }
  // The order must match the values of Section, because the same index picks the area and its
  // entry in scroll_.
  const Rect* areas[] = {&layout_.aircraft, &layout_.cockpit, &layout_.log};
  for (int s = 0; s < static_cast<int>(Section::Count); ++s) {
    if (!areas[s]->Contains(x, y)) continue;
    // The log's newest line is at the bottom: the wheel up goes back in time.
    scroll_[s] = std::max(0, scroll_[s] + (s == static_cast<int>(Section::Log) ? notches : -notches) * 3);
  }
}

// A key passes through up to four stages: the gauges' key entry, the function keys, the line being
// edited, and last the single-key commands. Only the first needs releases, so they are dropped
// after it.
void BenchWindow::Key(const SDL_KeyboardEvent& key, bool down) {
  dirty_ = true;
  const SDL_Keycode code = key.keysym.sym;
  const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
  // The gauges' key entry gets every key but the bench's own function keys.
  const bool functionKey = code >= SDLK_F1 && code <= SDLK_F12;
  if (keysToGauges_ && !functionKey && !ctrl && !editing_ && !consoleFocus_) {
    // Automatic repeats are dropped, so a held key reaches the gauges as one press and one
    // release.
    if (key.repeat != 0) return;
    if (std::optional<std::string> name = SimulatorKeyName(code)) {
      const std::string error = bench_.Key(*name, down);
      Say(error.empty() ? std::string(down ? "key down " : "key up ") + *name : error, !error.empty());
    }
    return;
  }
  if (!down) return;
  if (ctrl && code == SDLK_q) {
    running_ = false;
    return;
  }
  switch (code) {
    case SDLK_F5:
      PlayDefaultFlight();
      return;
    case SDLK_F6:
      ResetBench();
      return;
    case SDLK_F7:
      ToggleRecording();
      return;
    case SDLK_F8:
      keysToGauges_ = !keysToGauges_;
      Say(keysToGauges_ ? "Keys go to the gauges' key entry (hold Tab for digits); F8 gives them back."
                        : "Keys are the bench's again.");
      return;
    case SDLK_F9:
      TogglePause();
      return;
    case SDLK_F10:
      if (!paused_) TogglePause();
      StepFrame();
      return;
    case SDLK_F12: {
      const std::string path = bench_.Settings().out + "/window.png";
      if (SaveScreenshot(path)) Say("Saved the window as " + path);
      return;
    }
    default:
      break;
  }
  if (editing_ || consoleFocus_) {
    // An open variable edit wins over the console, here as in Text.
    LineEdit& edit = editing_ ? value_ : line_;
    switch (code) {
      case SDLK_BACKSPACE:
        edit.Erase(false);
        break;
      case SDLK_DELETE:
        edit.Erase(true);
        break;
      case SDLK_LEFT:
        edit.Move(-1);
        break;
      case SDLK_RIGHT:
        edit.Move(1);
        break;
      case SDLK_HOME:
        edit.Home();
        break;
      case SDLK_END:
        edit.End();
        break;
      case SDLK_UP:
      case SDLK_DOWN:
        if (consoleFocus_ && !history_.empty()) {
          // An index equal to the history's size stands for the empty new line. With three
          // entries, Up goes from 3 to 2, the newest, and stops at 0; Down stops at 3 and clears
          // the line.
          historyAt_ = code == SDLK_UP ? (historyAt_ == 0 ? 0 : historyAt_ - 1)
                                       : std::min(historyAt_ + 1, history_.size());
          line_.Set(historyAt_ < history_.size() ? history_[historyAt_] : "");
        }
        break;
      case SDLK_ESCAPE:
        if (editing_) {
          editing_.reset();
        } else {
          consoleFocus_ = false;
        }
        SDL_StopTextInput();
        break;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        if (editing_) {
          const std::string error = bench_.EditVariable(*editing_, value_.text);
          Say(error.empty() ? editing_->name + " set to " + value_.text : error, !error.empty());
          if (error.empty()) {
            editing_.reset();
            SDL_StopTextInput();
          } else {
            // A refused value keeps the edit open with its text selected, ready to be corrected or
            // typed over.
            value_.selected = true;
          }
        } else if (!line_.text.empty()) {
          // Taken before the line runs, so the search below sees only what was logged from here
          // on.
          const uint64_t mark = bench_.Host().LogMark();
          const std::string error = bench_.RunTypedLine(line_.text);
          // A warning it caused (an lvar no gauge registered, ...) is worth the line.
          std::string warning;
          for (const simhost::LogLine& logged : bench_.Host().LogSince(mark, simhost::LogLevel::Warning)) {
            // The last warning wins, as the message has room for one.
            if (logged.level == simhost::LogLevel::Warning) warning = logged.text;
          }
          Say(!error.empty()     ? error
              : !warning.empty() ? "ran, but: " + warning
                                 : "ran: " + line_.text,
              !error.empty() || !warning.empty());
          // Running the same line twice in a row stores it once.
          if (history_.empty() || history_.back() != line_.text) history_.push_back(line_.text);
          historyAt_ = history_.size();
          // After a mistake the line stays to be mended; typing replaces it.
          if (error.empty()) {
            line_.Set("");
          } else {
            line_.selected = true;
          }
        }
        break;
      default:
        break;
    }
    // Returns for unhandled keys too, or typing a space or a "z" in a line would also pause the
    // clock or zoom.
    return;
  }
  switch (code) {
    case SDLK_ESCAPE:
      // Escape undoes one thing at a time: the first press stops a flight, the next leaves the
      // zoom.
      if (player_.Playing()) {
        player_.Stop();
        Say("Stopped the flight.");
      } else if (zoom_) {
        zoom_.reset();
        Relayout();
      }
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      consoleFocus_ = true;
      // SDL sends typed characters only while text input is on; Escape in the line turns it off
      // again.
      SDL_StartTextInput();
      break;
    case SDLK_z:
      CycleZoom(FaceAt(mouseX_, mouseY_));
      break;
    case SDLK_SPACE:
      TogglePause();
      break;
    case SDLK_PERIOD:
      if (!paused_) TogglePause();
      StepFrame();
      break;
    case SDLK_LEFTBRACKET:
    case SDLK_MINUS:
      ChangeSpeed(-1);
      break;
    case SDLK_RIGHTBRACKET:
    case SDLK_EQUALS:
    case SDLK_PLUS:
      ChangeSpeed(1);
      break;
    case SDLK_LEFT:
    case SDLK_RIGHT:
    case SDLK_UP:
    case SDLK_DOWN:
      if (zoom_) {
        // The same distance on screen at any zoom: 40 surface pixels at 1x, 10 at 4x.
        const double step = 40.0 / zoom_->factor;
        zoom_->panX += code == SDLK_LEFT ? -step : code == SDLK_RIGHT ? step : 0;
        zoom_->panY += code == SDLK_UP ? -step : code == SDLK_DOWN ? step : 0;
      }
      break;
    default:
      break;
  }
}

void BenchWindow::Text(const char* text) {
  if (editing_) {
    value_.Insert(text);
  } else if (consoleFocus_) {
    line_.Insert(text);
  }
  dirty_ = true;
}

// Returns a pointer into the window's own row lists, good only until they change, or null off the
// rows. The section is written only on a hit.
const VariableRow* BenchWindow::RowAt(int x, int y, Section* section) const {
  const std::vector<VariableRow>* lists[] = {&aircraftRows_, &cockpitRows_};
  const Rect* areas[] = {&layout_.aircraft, &layout_.cockpit};
  for (int s = 0; s < 2; ++s) {
    const Rect& area = *areas[s];
    const int top = area.y + kSectionTitle;
    // The title strip belongs to the area but is no row; without this test a click on it would
    // divide a negative offset and could pick a row.
    if (!area.Contains(x, y) || y < top) continue;
    // With rows 20 high and a scroll of 3, a click 45 below the title is the third visible row,
    // index 5.
    const int index = (y - top) / RowHeight(static_cast<Section>(s)) + scroll_[s];
    if (index >= 0 && index < static_cast<int>(lists[s]->size())) {
      *section = static_cast<Section>(s);
      return &(*lists[s])[static_cast<size_t>(index)];
    }
  }
  return nullptr;
}

}  // namespace bench
