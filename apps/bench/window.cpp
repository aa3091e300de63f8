#include "apps/bench/window.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "apps/bench/paint.h"
#include "apps/bench/player.h"
#include "apps/bench/variables.h"
#include "platform/posix/sound/vlsound_host.h"

namespace bench {
namespace {

using paint::Align;
using paint::Colour;

// The canvas, in logical pixels; the window scales it.
constexpr int kMargin = 16;
constexpr int kHeaderHeight = 58;
constexpr double kPanelFaceScale = 1.25;  // the 2D face's panel size, enlarged
constexpr double kVcFaceScale = 0.75;     // the texture, reduced
constexpr int kSideWidth = 470;
constexpr int kRowHeight = 18;
constexpr int kMinCanvasHeight = 900;
constexpr int kSectionTitle = 24;
constexpr double kUiRefreshSeconds = 1.0 / 30.0;
constexpr int kMaxCatchUpFrames = 4;

constexpr Colour kBackground{0.10, 0.11, 0.12};
constexpr Colour kPanelShade{0.14, 0.15, 0.17};
constexpr Colour kSideShade{0.12, 0.13, 0.15};
constexpr Colour kText{0.92, 0.93, 0.95};
constexpr Colour kDim{0.58, 0.61, 0.66};
constexpr Colour kAccent{0.98, 0.55, 0.20};
constexpr Colour kWorld{0.45, 0.78, 0.85};
constexpr Colour kGood{0.55, 0.85, 0.45};
constexpr Colour kBad{1.00, 0.42, 0.38};
constexpr Colour kHover{1.0, 1.0, 1.0, 0.08};
constexpr Colour kControl{0.24, 0.26, 0.29};
constexpr Colour kControlLit{0.42, 0.30, 0.18};

struct RadioLayout {
  SDL_Rect face2D;
  SDL_Rect faceVC;
  int titleY;
  int stripY;
  HotspotLayout hotspots;
};

enum class Section { Aircraft, Cockpit, Events, Count };

struct SideLayout {
  SDL_Rect area;
  SDL_Rect sections[static_cast<int>(Section::Count)];
  SDL_Rect console;
};

struct Layout {
  int width = 0, height = 0;
  SDL_Rect help;
  std::vector<RadioLayout> radios;
  SideLayout side;
};

bool Inside(const SDL_Rect& r, int x, int y) {
  return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
}

Layout MakeLayout(const std::vector<BenchRadio>& radios) {
  Layout layout;
  int y = kHeaderHeight;
  int panelWidth = 0;
  for (const BenchRadio& radio : radios) {
    RadioLayout r;
    r.titleY = y + 6;
    const int faceTop = y + 30;
    // Each face in the rectangle its panel gives it, scaled to the window.
    const simhost::catalog::RadioModel& model = *radio.entry->radio;
    r.face2D = {kMargin, faceTop, static_cast<int>(model.panelFace.width * kPanelFaceScale),
                static_cast<int>(model.panelFace.height * kPanelFaceScale)};
    r.faceVC = {r.face2D.x + r.face2D.w + kMargin, faceTop,
                static_cast<int>(model.vcTexture.width * kVcFaceScale),
                static_cast<int>(model.vcTexture.height * kVcFaceScale)};
    const int rowWidth = r.faceVC.x + r.faceVC.w - kMargin;
    panelWidth = std::max(panelWidth, rowWidth);
    r.stripY = faceTop + std::max(r.face2D.h, r.faceVC.h) + 26;
    r.hotspots = LayoutHotspots(radio.controls, kMargin, r.stripY + 20, rowWidth);
    y = r.stripY + 20 + r.hotspots.height + kMargin;
    layout.radios.push_back(std::move(r));
  }
  constexpr int kHelpHeight = 160;
  layout.help = {kMargin, y, panelWidth, kHelpHeight};
  layout.width = kMargin + panelWidth + kMargin + kSideWidth;
  layout.height = std::max(y + kHelpHeight + kMargin, kMinCanvasHeight);
  SideLayout& side = layout.side;
  side.area = {layout.width - kSideWidth, 0, kSideWidth, layout.height};
  const int x = side.area.x + 12, w = kSideWidth - 24;
  const int consoleHeight = 64;
  const int available = layout.height - kHeaderHeight - consoleHeight - 3 * 8;
  const int aircraft = available * 48 / 100, cockpit = available * 27 / 100;
  side.sections[0] = {x, kHeaderHeight, w, aircraft};
  side.sections[1] = {x, kHeaderHeight + aircraft + 8, w, cockpit};
  side.sections[2] = {x, kHeaderHeight + aircraft + cockpit + 16, w, available - aircraft - cockpit};
  side.console = {x, layout.height - consoleHeight - 8, w, consoleHeight};
  return layout;
}

// A "grab" cursor for knob areas: two curved arrows around a dot.
SDL_Cursor* MakeTurnCursor() {
  constexpr int kSize = 24;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
  cairo_t* cr = cairo_create(surface);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    cairo_set_line_width(cr, pass == 0 ? 4.5 : 2.0);
    pass == 0 ? cairo_set_source_rgb(cr, 0, 0, 0) : cairo_set_source_rgb(cr, 1, 1, 1);
    for (int half = 0; half < 2; ++half) {
      const double a0 = half == 0 ? -2.6 : 0.55, a1 = a0 + 2.0;
      cairo_new_path(cr);
      cairo_arc(cr, 12, 12, 8, a0, a1);
      cairo_stroke(cr);
      const double ex = 12 + 8 * std::cos(a1), ey = 12 + 8 * std::sin(a1);
      const double tx = -std::sin(a1), ty = std::cos(a1);
      cairo_move_to(cr, ex, ey);
      cairo_line_to(cr, ex - 4 * tx + 3 * ty, ey - 4 * ty - 3 * tx);
      cairo_move_to(cr, ex, ey);
      cairo_line_to(cr, ex - 4 * tx - 3 * ty, ey - 4 * ty + 3 * tx);
      cairo_stroke(cr);
    }
    cairo_arc(cr, 12, 12, pass == 0 ? 2.5 : 1.3, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  SDL_Surface* image =
      SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(surface), kSize, kSize, 32,
                                         cairo_image_surface_get_stride(surface), SDL_PIXELFORMAT_ARGB8888);
  SDL_Cursor* cursor = image != nullptr ? SDL_CreateColorCursor(image, 12, 12) : nullptr;
  if (image != nullptr) SDL_FreeSurface(image);
  cairo_surface_destroy(surface);
  return cursor;
}

// Message boxes of the sound library, shown as dialogs on the main thread;
// a box from another thread waits there until it has been dismissed.
class Dialogs {
 public:
  explicit Dialogs(std::thread::id mainThread) : main_(mainThread) {}
  void SetWindow(SDL_Window* window) { window_ = window; }
  void Show(const std::string& text, const std::string& title) {
    if (std::this_thread::get_id() == main_) {
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), window_);
      return;
    }
    std::unique_lock lock(mutex_);
    const uint64_t ticket = ++queued_;
    waiting_.push_back({text, title});
    shown_.wait(lock, [&] { return done_ >= ticket; });
  }
  // [main thread]
  void ShowWaiting() {
    std::unique_lock lock(mutex_);
    while (!waiting_.empty()) {
      auto [text, title] = waiting_.front();
      waiting_.pop_front();
      lock.unlock();
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), window_);
      lock.lock();
      ++done_;
      shown_.notify_all();
    }
  }

 private:
  std::thread::id main_;
  SDL_Window* window_ = nullptr;
  std::mutex mutex_;
  std::condition_variable shown_;
  std::deque<std::pair<std::string, std::string>> waiting_;
  uint64_t queued_ = 0, done_ = 0;
};

class BenchWindow {
 public:
  BenchWindow(Bench& bench, const Options& options, SDL_Window* window, SDL_Renderer* renderer,
              Dialogs& dialogs)
      : bench_(bench), options_(options), window_(window), renderer_(renderer), dialogs_(dialogs) {}
  ~BenchWindow();
  int Run();

 private:
  void Rebuild();
  void HandleEvent(const SDL_Event& event);
  void MouseDown(int x, int y, uint8_t button);
  void MouseUp(int x, int y, uint8_t button);
  void MouseMove(int x, int y);
  void Wheel(int x, int y, int notches);
  void Key(const SDL_KeyboardEvent& key);
  void Text(const char* text);
  void RunFrames();
  void Draw();
  void DrawHeader(cairo_t* cr);
  void DrawRadio(cairo_t* cr, size_t index);
  void DrawSide(cairo_t* cr);
  void DrawHelp(cairo_t* cr);
  void DrawRows(cairo_t* cr, Section section, const std::vector<VariableRow>& rows, const char* title);
  void DrawEvents(cairo_t* cr);
  void DrawConsole(cairo_t* cr);
  void Present();
  bool SaveScreenshot(const std::string& path);
  void Say(const std::string& text, bool bad = false);
  void Request(size_t radio, int32_t action, int32_t hotspot);
  const VariableRow* RowAt(int x, int y, Section* section);
  void SetCursorFor(int x, int y);

  Bench& bench_;
  const Options& options_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  Dialogs& dialogs_;
  Layout layout_;
  SDL_Texture* texture_ = nullptr;
  cairo_surface_t* canvas_ = nullptr;
  SDL_Cursor* arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  SDL_Cursor* hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  SDL_Cursor* ibeam_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
  SDL_Cursor* turn_ = MakeTurnCursor();
  ScriptPlayer player_;
  bool running_ = true;
  bool dirty_ = true;
  uint64_t framesRun_ = 0;
  uint64_t lastTicks_ = 0;
  double frameDebt_ = 0;

  // Mouse state.
  int mouseX_ = -1, mouseY_ = -1;
  struct Capture {
    size_t radio;
    uint8_t button;
    int32_t sx, sy;  // surface point of the press
  };
  std::optional<Capture> capture_;
  struct HotspotPress {
    size_t radio;
    int32_t hotspot;
  };
  std::optional<HotspotPress> hotspotPress_;
  std::vector<std::pair<size_t, int32_t>> flashes_;  // hotspots whose request was just queued
  uint64_t flashUntil_ = 0;

  // Side panel.
  std::vector<VariableRow> aircraftRows_, cockpitRows_;
  int scroll_[static_cast<int>(Section::Count)] = {0, 0, 0};
  std::optional<VariableRow> editing_;
  bool consoleFocus_ = false;
  std::string input_;
  std::string message_;
  bool messageBad_ = false;
  std::string soundState_;
};

BenchWindow::~BenchWindow() {
  for (SDL_Cursor* cursor : {arrow_, hand_, ibeam_, turn_}) {
    if (cursor != nullptr) SDL_FreeCursor(cursor);
  }
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (canvas_ != nullptr) cairo_surface_destroy(canvas_);
}

void BenchWindow::Say(const std::string& text, bool bad) {
  message_ = text;
  messageBad_ = bad;
  dirty_ = true;
}

void BenchWindow::Rebuild() {
  layout_ = MakeLayout(bench_.Radios());
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (canvas_ != nullptr) cairo_surface_destroy(canvas_);
  canvas_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, layout_.width, layout_.height);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               layout_.width, layout_.height);
  SDL_RenderSetLogicalSize(renderer_, layout_.width, layout_.height);
}

int BenchWindow::Run() {
  Rebuild();
  const int liveMode = vlsound_Mode() == VLSOUND_LIVE;
  if (!liveMode) {
    soundState_ = "sound: off (--silent)";
  } else if (vlsound_LiveAvailable()) {
    soundState_ = "sound: live through OpenAL Soft";
    std::cout << "bench: sound plays live through OpenAL Soft\n";
  } else {
    soundState_ = "sound: no output device found, so sounds play silently";
    Say("No sound output device: the radios' sounds play silently (see the log for what they play).", true);
    std::cout << "bench: no sound output device was found: the radios' sounds play silently\n";
  }
  if (options_.flight) {
    std::ifstream file(*options_.flight, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const std::string error =
        file ? player_.Begin(text.str(), *options_.flight) : "cannot read " + *options_.flight;
    Say(error.empty() ? "Playing " + *options_.flight : error, !error.empty());
  }
  lastTicks_ = SDL_GetTicks64();
  uint64_t lastDraw = 0;
  while (running_) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    dialogs_.ShowWaiting();
    RunFrames();
    const uint64_t now = SDL_GetTicks64();
    if (dirty_ || now - lastDraw >= static_cast<uint64_t>(kUiRefreshSeconds * 1000)) {
      Draw();
      Present();
      lastDraw = now;
      dirty_ = false;
    }
    if (options_.frames && framesRun_ >= static_cast<uint64_t>(*options_.frames)) {
      Draw();
      Present();
      if (options_.screenshot && !SaveScreenshot(*options_.screenshot)) return 1;
      break;
    }
    if (!options_.frames) SDL_Delay(4);
  }
  return 0;
}

void BenchWindow::RunFrames() {
  const uint64_t now = SDL_GetTicks64();
  const double step = bench_.Host().FrameStep();
  int due = 0;
  if (options_.frames) {
    due = 1;  // as fast as it goes: the frames are counted, not timed
  } else {
    frameDebt_ += static_cast<double>(now - lastTicks_) / 1000.0;
    due = static_cast<int>(frameDebt_ / step);
    if (due > kMaxCatchUpFrames) {
      due = kMaxCatchUpFrames;
      frameDebt_ = 0;
    } else {
      frameDebt_ -= due * step;
    }
  }
  lastTicks_ = now;
  for (int i = 0; i < due; ++i) {
    if (player_.Playing()) {
      if (!player_.Tick(bench_)) {
        Say(player_.Error().empty() ? "The flight has ended; the radios are yours." : player_.Error(),
            !player_.Error().empty());
        bench_.Frame();
      }
    } else {
      bench_.Frame();
    }
    ++framesRun_;
  }
  if (due > 0) dirty_ = true;
}

void BenchWindow::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      running_ = false;
      break;
    case SDL_MOUSEBUTTONDOWN:
      MouseDown(event.button.x, event.button.y, event.button.button);
      break;
    case SDL_MOUSEBUTTONUP:
      MouseUp(event.button.x, event.button.y, event.button.button);
      break;
    case SDL_MOUSEMOTION:
      MouseMove(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEWHEEL: {
      int notches = event.wheel.y;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches != 0) Wheel(mouseX_, mouseY_, notches);
      break;
    }
    case SDL_KEYDOWN:
      Key(event.key);
      break;
    case SDL_TEXTINPUT:
      Text(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      dirty_ = true;
      break;
    default:
      break;
  }
}

// The surface point of a window point on a 2D face.
std::pair<int32_t, int32_t> SurfacePoint(const SDL_Rect& face, int x, int y) {
  const int32_t sx =
      static_cast<int32_t>(std::floor((x - face.x) * double(simhost::kPanel2DSurface.x) / face.w));
  const int32_t sy =
      static_cast<int32_t>(std::floor((y - face.y) * double(simhost::kPanel2DSurface.y) / face.h));
  return {std::clamp(sx, 0, simhost::kPanel2DSurface.x - 1),
          std::clamp(sy, 0, simhost::kPanel2DSurface.y - 1)};
}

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

void BenchWindow::MouseDown(int x, int y, uint8_t button) {
  mouseX_ = x;
  mouseY_ = y;
  const uint32_t press = button == SDL_BUTTON_LEFT    ? uint32_t{panel::kMouseLeftSingle}
                         : button == SDL_BUTTON_RIGHT ? uint32_t{panel::kMouseRightSingle}
                                                      : 0u;
  if (press == 0) return;
  consoleFocus_ = false;
  for (size_t i = 0; i < layout_.radios.size(); ++i) {
    const RadioLayout& r = layout_.radios[i];
    if (Inside(r.face2D, x, y)) {
      const auto [sx, sy] = SurfacePoint(r.face2D, x, y);
      bench_.Host().Mouse(bench_.Radios()[i].entry->radio->panelGauge, sx, sy, press);
      capture_ = Capture{i, button, sx, sy};
      dirty_ = true;
      return;
    }
    if (std::optional<Hit> hit = HitTest(r.hotspots, x, y)) {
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
        hotspotPress_ = HotspotPress{i, hit->hotspot};
      }
      return;
    }
  }
  if (Inside(layout_.side.console, x, y)) {
    consoleFocus_ = true;
    editing_.reset();
    SDL_StartTextInput();
    dirty_ = true;
    return;
  }
  Section section{};
  if (const VariableRow* row = RowAt(x, y, &section); row != nullptr && button == SDL_BUTTON_LEFT) {
    if (row->units == "bool") {
      const std::string error = StepRow(bench_.Host(), bench_.GetWorld(), *row, 1);
      Say(error.empty() ? row->name + " switched " + (row->value != 0.0 ? "off" : "on") : error,
          !error.empty());
    } else {
      editing_ = *row;
      input_ = FormatRowValue(*row);
      if (row->text) input_ = *row->text;
      SDL_StartTextInput();
    }
    dirty_ = true;
    return;
  }
  if (editing_) {
    editing_.reset();
    SDL_StopTextInput();
    dirty_ = true;
  }
}

void BenchWindow::MouseUp(int x, int y, uint8_t button) {
  mouseX_ = x;
  mouseY_ = y;
  if (capture_ && capture_->button == button) {
    const RadioLayout& r = layout_.radios[capture_->radio];
    // A release off the face goes where the press was, so no button stays held.
    auto [sx, sy] =
        Inside(r.face2D, x, y) ? SurfacePoint(r.face2D, x, y) : std::pair{capture_->sx, capture_->sy};
    const uint32_t release = button == SDL_BUTTON_LEFT ? panel::kMouseLeftRelease : panel::kMouseRightRelease;
    bench_.Host().Mouse(bench_.Radios()[capture_->radio].entry->radio->panelGauge, sx, sy, release);
    capture_.reset();
    dirty_ = true;
  }
  if (hotspotPress_ && button == SDL_BUTTON_LEFT) {
    const HotspotPress press = *hotspotPress_;
    const Control& control = bench_.Radios()[press.radio].controls[static_cast<size_t>(
        layout_.radios[press.radio].hotspots.hotspots[press.hotspot].control)];
    Request(press.radio, control.Action(Gesture::Release), press.hotspot);
    hotspotPress_.reset();
  }
}

void BenchWindow::MouseMove(int x, int y) {
  mouseX_ = x;
  mouseY_ = y;
  if (capture_) {
    const RadioLayout& r = layout_.radios[capture_->radio];
    if (Inside(r.face2D, x, y)) {
      const auto [sx, sy] = SurfacePoint(r.face2D, x, y);
      const uint32_t drag =
          capture_->button == SDL_BUTTON_LEFT ? panel::kMouseLeftDrag : panel::kMouseRightDrag;
      bench_.Host().Mouse(bench_.Radios()[capture_->radio].entry->radio->panelGauge, sx, sy, drag);
    }
  }
  SetCursorFor(x, y);
  dirty_ = true;
}

void BenchWindow::SetCursorFor(int x, int y) {
  SDL_Cursor* cursor = arrow_;
  for (size_t i = 0; i < layout_.radios.size(); ++i) {
    const RadioLayout& r = layout_.radios[i];
    if (Inside(r.face2D, x, y)) {
      const auto [sx, sy] = SurfacePoint(r.face2D, x, y);
      const int32_t wanted = bench_.Host().CursorAt(bench_.Radios()[i].entry->radio->panelGauge, sx, sy);
      cursor = wanted == panel::kCursorHand                       ? hand_
               : wanted == panel::kCursorGrab && turn_ != nullptr ? turn_
                                                                  : arrow_;
    } else if (HitTest(r.hotspots, x, y)) {
      cursor = hand_;
    }
  }
  Section section{};
  if (Inside(layout_.side.console, x, y)) cursor = ibeam_;
  if (RowAt(x, y, &section) != nullptr) cursor = hand_;
  if (cursor != nullptr && SDL_GetCursor() != cursor) SDL_SetCursor(cursor);
}

void BenchWindow::Wheel(int x, int y, int notches) {
  for (size_t i = 0; i < layout_.radios.size(); ++i) {
    const RadioLayout& r = layout_.radios[i];
    if (Inside(r.face2D, x, y)) {
      const auto [sx, sy] = SurfacePoint(r.face2D, x, y);
      const uint32_t event = notches > 0 ? panel::kMouseWheelUp : panel::kMouseWheelDown;
      for (int n = 0; n < std::abs(notches); ++n)
        bench_.Host().Mouse(bench_.Radios()[i].entry->radio->panelGauge, sx, sy, event);
      dirty_ = true;
      return;
    }
    if (std::optional<Hit> hit = HitTest(r.hotspots, x, y)) {
      const Control& control =
          bench_.Radios()[i].controls[static_cast<size_t>(r.hotspots.hotspots[hit->hotspot].control)];
      for (int n = 0; n < std::abs(notches); ++n) {
        Request(i, control.Action(notches > 0 ? Gesture::Up : Gesture::Down), hit->hotspot);
      }
      return;
    }
  }
  Section section{};
  if (const VariableRow* row = RowAt(x, y, &section); row != nullptr) {
    const std::string error = StepRow(bench_.Host(), bench_.GetWorld(), *row, notches);
    if (!error.empty()) Say(error, true);
    dirty_ = true;
    return;
  }
  for (int s = 0; s < static_cast<int>(Section::Count); ++s) {
    if (Inside(layout_.side.sections[s], x, y)) {
      scroll_[s] = std::max(0, scroll_[s] - notches * 3);
      dirty_ = true;
    }
  }
}

void BenchWindow::Key(const SDL_KeyboardEvent& key) {
  const SDL_Keycode code = key.keysym.sym;
  const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
  if (ctrl && code == SDLK_q) {
    running_ = false;
    return;
  }
  if (code == SDLK_F12) {
    const std::string path = bench_.Settings().out + "/window.png";
    if (SaveScreenshot(path)) Say("Saved the window as " + path);
    return;
  }
  if (editing_ || consoleFocus_) {
    if (code == SDLK_BACKSPACE && !input_.empty()) {
      // Drop one UTF-8 character.
      do input_.pop_back();
      while (!input_.empty() && (static_cast<unsigned char>(input_.back()) & 0xC0) == 0x80);
    } else if (code == SDLK_ESCAPE) {
      editing_.reset();
      consoleFocus_ = false;
      input_.clear();
      SDL_StopTextInput();
    } else if (code == SDLK_RETURN || code == SDLK_KP_ENTER) {
      if (editing_) {
        const std::string error = ApplyEdit(bench_.Host(), bench_.GetWorld(), *editing_, input_);
        Say(error.empty() ? editing_->name + " set to " + input_ : error, !error.empty());
        if (error.empty()) {
          editing_.reset();
          input_.clear();
          SDL_StopTextInput();
        }
      } else {
        const std::string error = bench_.RunLine(input_);
        Say(error.empty() ? "ran: " + input_ : error, !error.empty());
        if (error.empty()) input_.clear();
      }
    }
    dirty_ = true;
    return;
  }
  if (code == SDLK_F5) {
    const std::string error = player_.Begin(bench_.DefaultFlightText(), "default flight");
    Say(error.empty() ? "Playing the default flight (F5 again restarts it; Esc stops it)" : error,
        !error.empty());
  } else if (code == SDLK_ESCAPE && player_.Playing()) {
    player_.Stop();
    Say("Stopped the flight.");
  } else if (code == SDLK_RETURN || code == SDLK_KP_ENTER) {
    consoleFocus_ = true;
    SDL_StartTextInput();
  }
  dirty_ = true;
}

void BenchWindow::Text(const char* text) {
  if (!editing_ && !consoleFocus_) return;
  input_ += text;
  dirty_ = true;
}

const VariableRow* BenchWindow::RowAt(int x, int y, Section* section) {
  const std::vector<VariableRow>* lists[] = {&aircraftRows_, &cockpitRows_};
  for (int s = 0; s < 2; ++s) {
    const SDL_Rect& area = layout_.side.sections[s];
    if (!Inside(area, x, y) || y < area.y + kSectionTitle) continue;
    const int index = (y - area.y - kSectionTitle) / kRowHeight + scroll_[s];
    if (index >= 0 && index < static_cast<int>(lists[s]->size())) {
      *section = static_cast<Section>(s);
      return &(*lists[s])[static_cast<size_t>(index)];
    }
  }
  return nullptr;
}

void BenchWindow::Draw() {
  aircraftRows_ = AircraftRows(bench_.Host(), bench_.GetWorld());
  cockpitRows_ = CockpitRows(bench_.Host());
  cairo_t* cr = cairo_create(canvas_);
  paint::Fill(cr, 0, 0, layout_.width, layout_.height, kBackground);
  DrawHeader(cr);
  for (size_t i = 0; i < layout_.radios.size(); ++i) DrawRadio(cr, i);
  DrawHelp(cr);
  DrawSide(cr);
  cairo_destroy(cr);
  cairo_surface_flush(canvas_);
  if (SDL_GetTicks64() > flashUntil_) flashes_.clear();
}

void BenchWindow::DrawHeader(cairo_t* cr) {
  paint::Text(cr, "Velorin radio bench", kMargin, 10, 22, kText, true);
  char status[160];
  std::snprintf(status, sizeof status, "t = %.1f s   frame %llu", bench_.Host().Time(),
                static_cast<unsigned long long>(bench_.Host().FrameCount()));
  std::string line = std::string(status) + "   " + soundState_;
  if (player_.Playing()) line += "   playing the flight, " + player_.Position();
  paint::Text(cr, line, kMargin, 38, 12.5, kDim);
  paint::Text(cr, "F5 play the default flight   F12 save the window   Ctrl+Q quit",
              layout_.side.area.x - kMargin, 14, 12, kDim, false, Align::Right);
}

void BenchWindow::DrawRadio(cairo_t* cr, size_t index) {
  const RadioLayout& r = layout_.radios[index];
  const BenchRadio& radio = bench_.Radios()[index];
  simhost::Host& host = bench_.Host();
  paint::Text(cr, std::string(radio.entry->radio->model), kMargin, r.titleY, 16, kAccent, true);
  paint::Text(cr, std::string("module ") + radio.entry->radio->module, kMargin + 90, r.titleY + 2, 12.5,
              kDim);

  auto face = [&](const SDL_Rect& box, const char* gauge, const std::string& caption) {
    paint::Fill(cr, box.x - 1, box.y - 1, box.w + 2, box.h + 2, kPanelShade);
    if (std::optional<simhost::Image> image = host.PresentedImage(gauge)) {
      paint::Face(cr, *image, box.x, box.y, box.w, box.h);
    }
    paint::Text(cr, caption, box.x, box.y + box.h + 4, 12, kDim, false, Align::Left, box.w);
  };
  face(r.face2D, radio.entry->radio->panelGauge,
       std::string(radio.entry->radio->panelGauge) + ": 2D face, the mouse works on its own areas");
  face(r.faceVC, radio.entry->radio->vcGauge,
       std::string(radio.entry->radio->vcGauge) + ": virtual-cockpit texture");

  // Hover over a 2D area: frame it.
  if (Inside(r.face2D, mouseX_, mouseY_)) {
    const auto [sx, sy] = SurfacePoint(r.face2D, mouseX_, mouseY_);
    for (const simhost::MouseArea& area : host.MouseAreas(radio.entry->radio->panelGauge)) {
      const panel::PixBox& b = area.box;
      if (sx < b.x || sy < b.y || sx >= b.x + b.width || sy >= b.y + b.height) continue;
      const double kx = double(r.face2D.w) / simhost::kPanel2DSurface.x,
                   ky = double(r.face2D.h) / simhost::kPanel2DSurface.y;
      cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
      cairo_set_line_width(cr, 1);
      cairo_rectangle(cr, r.face2D.x + b.x * kx + 0.5, r.face2D.y + b.y * ky + 0.5, b.width * kx - 1,
                      b.height * ky - 1);
      cairo_stroke(cr);
      break;
    }
  }

  char strip[200];
  std::snprintf(
      strip, sizeof strip,
      "Virtual-cockpit hotspots, as the 3D model's: they write %s = %d + action (wheel turns a knob, "
      "click presses, right click, the arrows step)",
      radio.entry->actionVariable, radio.entry->actionBase);
  paint::Text(cr, strip, kMargin, r.stripY, 12, kDim, false, Align::Left, r.faceVC.x + r.faceVC.w - kMargin);
  const std::optional<Hit> hover = HitTest(r.hotspots, mouseX_, mouseY_);
  for (size_t h = 0; h < r.hotspots.hotspots.size(); ++h) {
    const Hotspot& spot = r.hotspots.hotspots[h];
    const Control& control = radio.controls[static_cast<size_t>(spot.control)];
    const bool lit =
        std::find(flashes_.begin(), flashes_.end(), std::pair{index, static_cast<int32_t>(h)}) !=
            flashes_.end() ||
        (hotspotPress_ && hotspotPress_->radio == index && hotspotPress_->hotspot == static_cast<int32_t>(h));
    const Colour fill = lit ? kControlLit : kControl;
    cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, 1);
    if (control.IsKnob()) {
      cairo_arc(cr, spot.body.x + spot.body.w / 2.0, spot.body.y + spot.body.h / 2.0, spot.body.w / 2.0, 0,
                2 * M_PI);
      cairo_fill(cr);
      // A pointer line, so it reads as a knob.
      cairo_set_source_rgba(cr, kText.r, kText.g, kText.b, 0.7);
      cairo_set_line_width(cr, 2);
      cairo_move_to(cr, spot.body.x + spot.body.w / 2.0, spot.body.y + 4);
      cairo_line_to(cr, spot.body.x + spot.body.w / 2.0, spot.body.y + spot.body.h / 2.0 - 4);
      cairo_stroke(cr);
      const bool press = control.Action(Gesture::Press) >= 0;
      if (press) {
        cairo_arc(cr, spot.body.x + spot.body.w / 2.0, spot.body.y + spot.body.h / 2.0, 5, 0, 2 * M_PI);
        cairo_stroke(cr);
      }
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
    const double labelHeight =
        paint::Text(cr, control.name, spot.box.x + spot.box.w / 2.0, spot.body.y + spot.body.h + 3, 11, kText,
                    false, Align::Centre, spot.box.w - 6, false, 2);
    std::string codes;
    for (int g = 0; g < static_cast<int>(Gesture::Count); ++g) {
      if (control.actions[g] < 0) continue;
      codes += (codes.empty() ? "" : " ") + std::to_string(control.actions[g]);
    }
    paint::Text(cr, codes, spot.box.x + spot.box.w / 2.0, spot.body.y + spot.body.h + 4 + labelHeight, 10,
                kDim, false, Align::Centre, spot.box.w - 4);
  }
}

std::string StationsText(const World& world) {
  std::string text;
  for (const Station& s : world.Stations()) {
    char line[96];
    switch (s.kind) {
      case StationKind::Vor:
        std::snprintf(line, sizeof line, "%s VOR%s %.2f", s.ident.c_str(), s.dme ? "/DME" : "", s.frequency);
        break;
      case StationKind::Localizer:
        std::snprintf(line, sizeof line, "%s localizer %.2f (course %03.0f)", s.ident.c_str(), s.frequency,
                      s.course);
        break;
      case StationKind::Ndb:
        std::snprintf(line, sizeof line, "%s beacon %.0f kHz", s.ident.c_str(), s.frequency);
        break;
      default:
        continue;
    }
    text += (text.empty() ? "" : ", ") + std::string(line);
  }
  return text;
}

void BenchWindow::DrawHelp(cairo_t* cr) {
  const SDL_Rect& h = layout_.help;
  paint::RoundedRect(cr, h.x, h.y, h.w, h.h, 8);
  cairo_set_source_rgb(cr, kPanelShade.r, kPanelShade.g, kPanelShade.b);
  cairo_fill(cr);
  struct Line {
    const char* what;
    std::string how;
  };
  std::vector<Line> lines = {
      {"2D faces",
       "the mouse works on the radio's own areas: press and release either button, drag, turn the wheel; "
       "the cursor is the one the area asks for (hand for a button, turning arrows for a knob)"},
      {"Hotspots",
       "stand in for the 3D cockpit model: the wheel turns a knob, a click presses until you let go, a right "
       "click is a right press, ‹ › step a knob"},
      {"Variables",
       "click a value to type a new one (Enter sets it, Esc cancels), click a switch to flip it, turn the "
       "wheel over a value to step it; a value you set stays yours"},
      {"Scenario line",
       "any line of the scenario language (docs/scenarios.md): lvar ZEPH310A00 50, simstart, advance 5; "
       "and ident OLD NEW gives a station a new ident (ident VLN ABC), which the audio panel then sends in "
       "Morse"},
      {"Keys",
       "F5 plays the default flight, Esc stops it, F12 saves the window into the output folder, Ctrl+Q "
       "quits"},
  };
  if (const World* world = bench_.GetWorld()) {
    char flight[96];
    std::snprintf(flight, sizeof flight, "; the aircraft flies %03.0f at %.0f kt", world->Aircraft().track,
                  world->Aircraft().groundSpeed);
    lines.push_back({"Stations", StationsText(*world) + flight});
  } else {
    lines.push_back({"Stations", "none (--no-world): the signals are what you set"});
  }
  double y = h.y + 10;
  for (const Line& line : lines) {
    paint::Text(cr, line.what, h.x + 12, y, 12, kAccent, true);
    y += paint::Text(cr, line.how, h.x + 120, y, 12, kText, false, Align::Left, h.w - 132, false, 2) + 6;
  }
}

void BenchWindow::DrawRows(cairo_t* cr, Section section, const std::vector<VariableRow>& rows,
                           const char* title) {
  const int s = static_cast<int>(section);
  const SDL_Rect& area = layout_.side.sections[s];
  paint::Text(cr, title, area.x, area.y + 2, 14, kText, true);
  const int visible = (area.h - kSectionTitle) / kRowHeight;
  scroll_[s] = std::clamp(scroll_[s], 0, std::max(0, static_cast<int>(rows.size()) - visible));
  char count[48];
  std::snprintf(count, sizeof count, "%zu  (wheel: scroll or step a value)", rows.size());
  paint::Text(cr, count, area.x + area.w, area.y + 4, 11, kDim, false, Align::Right);
  for (int i = 0; i < visible && i + scroll_[s] < static_cast<int>(rows.size()); ++i) {
    const VariableRow& row = rows[static_cast<size_t>(i + scroll_[s])];
    const int y = area.y + kSectionTitle + i * kRowHeight;
    if (Inside({area.x, y, area.w, kRowHeight}, mouseX_, mouseY_))
      paint::Fill(cr, area.x - 4, y, area.w + 8, kRowHeight, kHover);
    const bool edited = editing_ && editing_->aircraft == row.aircraft && editing_->name == row.name;
    paint::Text(cr, row.name, area.x, y + 2, 12, row.set || !row.aircraft ? kText : kDim, false, Align::Left,
                290);
    if (edited) {
      paint::Fill(cr, area.x + 292, y + 1, area.w - 292, kRowHeight - 2, {0.25, 0.20, 0.12});
      paint::Text(cr, input_ + "\u2502", area.x + area.w - 4, y + 2, 12, kAccent, true, Align::Right,
                  area.w - 300);
      continue;
    }
    const Colour colour = row.fromWorld ? kWorld : kText;
    std::string value = FormatRowValue(row);
    if (const std::string units = ShortUnits(row.units); !units.empty() && !row.text) {
      value += units == "\u00B0" ? units : " " + units;
    }
    paint::Text(cr, value, area.x + area.w - 4, y + 2, 12, colour, false, Align::Right, area.w - 296, true);
  }
}

void BenchWindow::DrawEvents(cairo_t* cr) {
  const SDL_Rect& area = layout_.side.sections[static_cast<int>(Section::Events)];
  paint::Text(cr, "Key events", area.x, area.y + 2, 14, kText, true);
  const std::vector<simhost::KeyEventRecord> events = bench_.Host().KeyEventsSince(0);
  char count[32];
  std::snprintf(count, sizeof count, "%zu, newest first", events.size());
  paint::Text(cr, count, area.x + area.w, area.y + 4, 11, kDim, false, Align::Right);
  const int visible = (area.h - kSectionTitle) / (kRowHeight * 2);
  const int s = static_cast<int>(Section::Events);
  scroll_[s] = std::clamp(scroll_[s], 0, std::max(0, static_cast<int>(events.size()) - visible));
  for (int i = 0; i < visible; ++i) {
    const int at = static_cast<int>(events.size()) - 1 - i - scroll_[s];
    if (at < 0) break;
    const simhost::KeyEventRecord& e = events[static_cast<size_t>(at)];
    const int y = area.y + kSectionTitle + i * kRowHeight * 2;
    char head[96];
    std::snprintf(head, sizeof head, "%7.2f s  %u = 0x%X", e.time, e.id, e.value);
    paint::Text(cr, head, area.x, y, 11.5, kDim, false, Align::Left, 0, true);
    paint::Text(cr, e.known ? e.name : "unknown event", area.x + 190, y, 12, e.known ? kText : kBad, true,
                Align::Left, area.w - 190);
    paint::Text(cr, e.effect, area.x + 16, y + kRowHeight - 3, 11, kDim, false, Align::Left, area.w - 16);
  }
}

void BenchWindow::DrawConsole(cairo_t* cr) {
  const SDL_Rect& c = layout_.side.console;
  paint::Text(cr, "Scenario line (Enter runs it: set \"NAV HAS NAV:1\" 0, lvar ..., advance 2, render ...)",
              c.x, c.y, 11, kDim, false, Align::Left, c.w);
  paint::Fill(cr, c.x, c.y + 16, c.w, 22,
              consoleFocus_ ? Colour{0.20, 0.18, 0.14} : Colour{0.17, 0.18, 0.20});
  const std::string shown =
      consoleFocus_ ? input_ + "\u2502" : (input_.empty() ? "click here to type" : input_);
  paint::Text(cr, shown, c.x + 6, c.y + 19, 12.5, consoleFocus_ ? kText : kDim, false, Align::Left, c.w - 12,
              true);
  paint::Text(cr, message_, c.x, c.y + 43, 11.5, messageBad_ ? kBad : kGood, false, Align::Left, c.w);
}

void BenchWindow::DrawSide(cairo_t* cr) {
  const SDL_Rect& a = layout_.side.area;
  paint::Fill(cr, a.x, a.y, a.w, a.h, kSideShade);
  DrawRows(cr, Section::Aircraft, aircraftRows_, "Aircraft variables");
  DrawRows(cr, Section::Cockpit, cockpitRows_, "Cockpit variables");
  DrawEvents(cr);
  DrawConsole(cr);
  paint::Text(cr, "click a value to type it, a switch to flip it; cyan values come from the stations",
              a.x + 12, kHeaderHeight - 18, 11, kDim, false, Align::Left, a.w - 24);
}

void BenchWindow::Present() {
  SDL_UpdateTexture(texture_, nullptr, cairo_image_surface_get_data(canvas_),
                    cairo_image_surface_get_stride(canvas_));
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

bool BenchWindow::SaveScreenshot(const std::string& path) {
  // What the renderer shows, read back from it.
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  Draw();
  SDL_RenderClear(renderer_);
  SDL_UpdateTexture(texture_, nullptr, cairo_image_surface_get_data(canvas_),
                    cairo_image_surface_get_stride(canvas_));
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  cairo_surface_t* shot = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_surface_flush(shot);
  const int read =
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, cairo_image_surface_get_data(shot),
                           cairo_image_surface_get_stride(shot));
  SDL_RenderPresent(renderer_);
  cairo_surface_mark_dirty(shot);
  const bool ok = read == 0 && cairo_surface_write_to_png(shot, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(shot);
  if (!ok) {
    const std::string why =
        read != 0 ? std::string("the renderer cannot be read: ") + SDL_GetError() : "cannot write the file";
    std::cerr << "bench: cannot save the window as " << path << ": " << why << "\n";
    Say("cannot save the window as " + path, true);
  }
  return ok;
}

}  // namespace

int RunWindow(const Options& options, BenchSettings settings) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "bench: cannot open a window (" << SDL_GetError() << "); run it with --headless\n";
    return 1;
  }
  Dialogs dialogs(std::this_thread::get_id());
  settings.messageBox = [&dialogs](const std::string& text, const std::string& title) {
    dialogs.Show(text, title);
  };
  settings.soundMode = options.silent ? VLSOUND_SILENT : VLSOUND_LIVE;
  int status = 1;
  {
    Bench bench(std::move(settings));
    // The window exists before the radios load, so a box they show has a parent.
    SDL_Window* window =
        SDL_CreateWindow("Velorin radio bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 800,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (renderer == nullptr) {
      std::cerr << "bench: cannot open a window (" << SDL_GetError() << "); run it with --headless\n";
    } else {
      dialogs.SetWindow(window);
      if (std::string error = bench.Start(); !error.empty()) {
        std::cerr << "bench: " << error << "\n";
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Velorin radio bench", error.c_str(), window);
      } else {
        BenchWindow ui(bench, options, window, renderer, dialogs);
        const Layout layout = MakeLayout(bench.Radios());
        SDL_SetWindowSize(window, static_cast<int>(layout.width * options.scale),
                          static_cast<int>(layout.height * options.scale));
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        SDL_ShowWindow(window);
        status = ui.Run();
      }
    }
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
  }
  SDL_Quit();
  return status;
}

}  // namespace bench
