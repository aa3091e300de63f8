/*
 * Opens the SDL window and runs the bench inside it. RunWindow sets up SDL, the dialogs, the Bench
 * and the renderer, then BenchWindow::Run loops over input, the simulated frames that are due, a
 * check for changed modules and a redraw. Drawing goes to a cairo canvas, which Present copies to
 * the screen through a texture. Canvas, texture and layout_ are made in Relayout, so it must run
 * before the first draw and after a change of window size, radios or zoom. Handlers set dirty_ to
 * have the next turn of the loop redraw.
 */
#include "apps/bench/window.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "apps/bench/window_ui.h"
#include "platform/posix/sound/vlsound_host.h"

namespace bench {
namespace {

// The longest wait between redraws when nothing is dirty, about 30 a second.
constexpr uint64_t kUiRefreshMs = 33;
// Above this many frames due in one turn, Run drops the backlog instead of working it off.
constexpr int kMaxCatchUpFrames = 4;
constexpr uint64_t kModuleCheckMs = 1000;
// The window at start: as large as this, or the screen less a border.
constexpr int kPreferredWidth = 1680, kPreferredHeight = 1050;
constexpr int kScreenBorder = 60;

// Compares without regard to case. The sizes must be tested first, because std::equal reads as
// many characters from b as a has.
bool SameGauge(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

}  // namespace

BenchWindow::BenchWindow(Bench& bench, const Options& options, SDL_Window* window, SDL_Renderer* renderer,
                         Dialogs& dialogs)
    : bench_(bench), options_(options), window_(window), renderer_(renderer), dialogs_(dialogs) {
  arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  ibeam_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
  turn_ = MakeTurnCursor();
}

// Frees what the object made itself. The window and renderer are borrowed from RunWindow, which
// destroys them after this object is gone; the texture has to go before its renderer.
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

// The shapes follow the order of bench_.Radios(), so an index into layout_.radios also picks the
// radio there. They hold pointers to the radios' controls and must not outlive them.
std::vector<RadioShape> BenchWindow::Shapes() const {
  std::vector<RadioShape> shapes;
  for (const BenchRadio& radio : bench_.Radios())
    shapes.push_back({radio.entry->radio->panelFace, radio.entry->radio->vcTexture, &radio.controls});
  return shapes;
}

// The canvas has the renderer's own pixels, so text is drawn at its size and
// never stretched; the layout works in units of 1/scale of them.
void BenchWindow::Relayout() {
  int w = 0, h = 0, points = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_GetWindowSize(window_, &points, nullptr);
  // A window without area keeps its old canvas and layout.
  if (w <= 0 || h <= 0) return;
  // Converts SDL's mouse points to layout units. A window 840 points and 1680 pixels wide at scale
  // 1 gives 2, so a click at point 100 lands at layout x 200; at scale 2 the factor is 1.
  pointScale_ = (points > 0 ? double(w) / points : 1.0) / options_.scale;
  // Scrolling and zooming also come through here, so the surfaces are made again only when the
  // pixel size changed.
  if (w != pixelWidth_ || h != pixelHeight_ || canvas_ == nullptr) {
    pixelWidth_ = w;
    pixelHeight_ = h;
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (canvas_ != nullptr) cairo_surface_destroy(canvas_);
    // Both formats are 32-bit ARGB in the machine's byte order, so Present can hand over cairo's
    // pixels without converting them.
    canvas_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  }
  layout_ = MakeLayout(static_cast<int32_t>(w / options_.scale), static_cast<int32_t>(h / options_.scale),
                       Shapes(), radioScroll_, zoom_.has_value());
  // The offset is read back from the layout, so the next wheel notch starts from the one in use.
  radioScroll_ = layout_.radioScroll;
  dirty_ = true;
}

// Returns 1 if the requested screenshot cannot be saved, else 0.
int BenchWindow::Run() {
  Relayout();
  const int liveMode = vlsound_Mode() == VLSOUND_LIVE;
  if (!liveMode) {
    soundState_ = "sound off (--silent)";
  } else if (vlsound_LiveAvailable()) {
    soundState_ = "sound live (OpenAL Soft)";
    std::cout << "bench: sound plays live through OpenAL Soft\n";
  } else {
    soundState_ = "no sound device: sounds play silently";
    Say("No sound output device: the radios' sounds play silently (the log names each).", true);
    std::cout << "bench: no sound output device was found: the radios' sounds play silently\n";
  }
  std::cout << "bench: the log goes to " << bench_.LogPath() << "\n";
  if (options_.flight) {
    std::ifstream file(*options_.flight, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const std::string error =
        file ? player_.Begin(text.str(), *options_.flight) : "cannot read " + *options_.flight;
    Say(error.empty() ? "Playing " + *options_.flight : error, !error.empty());
  }
  if (options_.zoom) {
    const std::vector<BenchRadio>& radios = bench_.Radios();
    for (size_t i = 0; i < radios.size(); ++i) {
      const simhost::catalog::RadioModel& model = *radios[i].entry->radio;
      for (const bool vc : {false, true}) {
        if (!SameGauge(vc ? model.vcGauge : model.panelGauge, options_.zoom->first)) continue;
        zoom_ = Zoom{i, vc, options_.zoom->second, 0, 0};
        Relayout();
      }
    }
    if (!zoom_) Say("--zoom: no radio here has the gauge " + options_.zoom->first, true);
  }
  // Set just before the loop, so the time spent on setup does not count as frames due.
  lastTicks_ = SDL_GetTicks64();
  uint64_t lastDraw = 0;
  while (running_) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    dialogs_.ShowWaiting();
    const uint64_t now = SDL_GetTicks64();
    // Run frames at the clock's pace and speed (or as fast as they go when
    // counted for a screenshot).
    int due = 0;
    if (options_.frames) {
      due = 1;
    } else if (!paused_) {
      // The debt is in simulated seconds. At a speed of 2, 25 ms of real time add 0.05 s; with a
      // frame step of 0.02 s, two frames are due and 0.01 s is carried over to the next turn.
      frameDebt_ += static_cast<double>(now - lastTicks_) / 1000.0 * kSpeeds[speedIndex_];
      const double step = bench_.Host().FrameStep();
      due = static_cast<int>(frameDebt_ / step);
      if (due > kMaxCatchUpFrames) {
        due = kMaxCatchUpFrames;
        // After a long stall the clock falls behind; keeping the debt would make the following
        // turns run at the limit too.
        frameDebt_ = 0;
      } else {
        frameDebt_ -= due * step;
      }
    }
    // Updated while paused as well, or the whole pause would fall due on resuming.
    lastTicks_ = now;
    for (int i = 0; i < due; ++i) StepFrame();
    if (now - lastModuleCheck_ >= kModuleCheckMs) {
      lastModuleCheck_ = now;
      for (const std::string& said : bench_.ReloadChangedModules()) {
        std::cout << "bench: " << said << "\n";
        // The word "failed" in the report decides whether it is shown as an error, so the wording
        // matters here.
        Say(said, said.find("failed") != std::string::npos);
      }
    }
    if (dirty_ || now - lastDraw >= kUiRefreshMs) {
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
    // Gives the processor a rest between turns. A run with a frame count skips it to finish as
    // fast as it can.
    if (!options_.frames) SDL_Delay(4);
  }
  // Closing the window during a recording still ends it and has the script written.
  if (bench_.Recording()) ToggleRecording();
  return 0;
}

void BenchWindow::StepFrame() {
  if (player_.Playing()) {
    // While Tick returns true no frame is run here; when it returns false the flight has ended or
    // failed, and this step runs a plain frame instead.
    if (!player_.Tick(bench_)) {
      Say(player_.Error().empty() ? "The flight has ended; the radios are yours." : player_.Error(),
          !player_.Error().empty());
      bench_.Frame();
    }
  } else {
    bench_.Frame();
  }
  ++framesRun_;
  dirty_ = true;
}

void BenchWindow::ResetBench() {
  const bool wasRecording = bench_.Recording();
  // The recording is ended before the reset, so the script is finished from the state it was
  // recorded in.
  if (wasRecording) ToggleRecording();
  player_.Stop();
  // A held press or an open edit belongs to the state before the reset and must not reach the
  // radios after it.
  capture_.reset();
  hotspotPress_.reset();
  editing_.reset();
  if (std::string error = bench_.Reset(); !error.empty()) {
    Say("The reset failed: " + error, true);
    std::cerr << "bench: the reset failed: " << error << "\n";
    // Without a working bench the loop has nothing to run, so the window closes. PlayDefaultFlight
    // tests running_ for this case.
    running_ = false;
    return;
  }
  Relayout();
  // After a recording, the message naming its script stays visible instead.
  if (!wasRecording)
    Say("Reset: the modules were loaded again and the aircraft is back at the flight's start.");
}

void BenchWindow::PlayDefaultFlight() {
  ResetBench();
  if (!running_) return;
  const std::string error = player_.Begin(bench_.DefaultFlightText(), "default flight");
  Say(error.empty() ? "Playing the default flight from the start (Esc stops it)" : error, !error.empty());
}

void BenchWindow::ToggleRecording() {
  if (bench_.Recording()) {
    std::string error;
    // Read before StopRecording ends the recording they count.
    const int64_t actions = bench_.GetRecorder().Actions(), checks = bench_.GetRecorder().Checks();
    const std::string path = bench_.StopRecording(&error);
    if (path.empty()) {
      Say("The recording could not be written: " + error, true);
    } else {
      Say("Recorded " + std::to_string(actions) + " actions and " + std::to_string(checks) +
          " checks: tools/simhost run " + path);
      std::cout << "bench: recorded " << path << "\n";
    }
    return;
  }
  player_.Stop();
  capture_.reset();
  hotspotPress_.reset();
  if (std::string error = bench_.StartRecording(); !error.empty()) {
    Say("Cannot record: " + error, true);
    running_ = false;
    return;
  }
  Relayout();
  Say("Recording from the flight's start (the bench was reset); F7 again writes the script.");
}

void BenchWindow::TogglePause() {
  paused_ = !paused_;
  // Drops the leftover fraction of a frame, so the clock starts afresh on resuming.
  frameDebt_ = 0;
  Say(paused_ ? "Paused: the simulated clock stands; F10 runs one frame." : "Running.");
}

void BenchWindow::ChangeSpeed(int direction) {
  speedIndex_ = std::clamp(speedIndex_ + direction, 0, static_cast<int>(std::size(kSpeeds)) - 1);
  char text[48];
  std::snprintf(text, sizeof text, "The clock runs at %gx.", kSpeeds[speedIndex_]);
  Say(text);
}

// The same face goes from 1x to 2x to 4x and then off; another face starts at 1x. Without a point,
// as from the header button, only an existing zoom can be stepped.
void BenchWindow::CycleZoom(const std::optional<FacePoint>& at) {
  if (zoom_ && (!at || (at->radio == zoom_->radio && at->vc == zoom_->vc))) {
    zoom_->factor *= 2;
    if (zoom_->factor > 4) zoom_.reset();
  } else if (at) {
    zoom_ = Zoom{at->radio, at->vc, 1, 0, 0};
  } else {
    Say("Point at a face and press Z to zoom into it.");
    return;
  }
  Relayout();
  // Done after Relayout, since the view may have a new size. Pan is the surface pixel at the
  // view's edge: for x 300 in a view 800 wide at 2x, panX is 300 - 200 = 100.
  if (zoom_ && at) {
    // The point under the cursor stays in the middle of the view.
    const Rect& view = layout_.radioView;
    zoom_->panX = at->x - view.w / (2.0 * zoom_->factor);
    zoom_->panY = at->y - view.h / (2.0 * zoom_->factor);
  }
  if (zoom_) {
    Say("Zoom " + std::to_string(zoom_->factor) + "x on " + (at ? at->gauge : std::string("the face")) +
        ": one square per surface pixel; Z zooms further, Esc leaves, the middle button or the arrow keys "
        "pan.");
  } else {
    Say("Zoom off.");
  }
}

void BenchWindow::Present() {
  SDL_UpdateTexture(texture_, nullptr, cairo_image_surface_get_data(canvas_),
                    cairo_image_surface_get_stride(canvas_));
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

// Writes the canvas itself, so nothing has to be read back from the renderer; drawing first brings
// it up to date.
bool BenchWindow::SaveScreenshot(const std::string& path) {
  // The canvas is the window pixel for pixel.
  Draw();
  const bool ok = cairo_surface_write_to_png(canvas_, path.c_str()) == CAIRO_STATUS_SUCCESS;
  if (!ok) {
    std::cerr << "bench: cannot save the window as " << path << ": cannot write the file\n";
    Say("cannot save the window as " + path, true);
  }
  return ok;
}

int RunWindow(const Options& options, BenchSettings settings) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "bench: cannot open a window (" << SDL_GetError() << "); run it with --headless\n";
    return 1;
  }
  Dialogs dialogs(std::this_thread::get_id());
  // The callback holds a reference to dialogs, which is declared before the Bench and so outlives
  // it.
  settings.messageBox = [&dialogs](const std::string& text, const std::string& title) {
    dialogs.Show(text, title);
  };
  settings.soundMode = options.silent ? VLSOUND_SILENT : VLSOUND_LIVE;
  int status = 1;
  {
    // The block ends the Bench's life before SDL_Quit.
    Bench bench(std::move(settings));
    // The window exists before the radios load, so a box they show has a parent.
    int width = kPreferredWidth, height = kPreferredHeight;
    if (options.size) {
      std::tie(width, height) = *options.size;
    } else if (SDL_Rect screen; SDL_GetDisplayUsableBounds(0, &screen) == 0) {
      // The lower limit gives way on a screen smaller than the minimum size. A usable width of
      // 1920 gives 1860, cut to 1680; one of 1366 gives 1306, if the minimum is no larger.
      width = std::clamp(screen.w - kScreenBorder, std::min(kMinWidth, screen.w), kPreferredWidth);
      height = std::clamp(screen.h - kScreenBorder, std::min(kMinHeight, screen.h), kPreferredHeight);
    }
    SDL_Window* window =
        SDL_CreateWindow("Velorin radio bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    // A failed window also leaves the renderer null, so one test covers both.
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (renderer == nullptr) {
      std::cerr << "bench: cannot open a window (" << SDL_GetError() << "); run it with --headless\n";
    } else {
      SDL_SetWindowMinimumSize(window, std::min(kMinWidth, width), std::min(kMinHeight, height));
      dialogs.SetWindow(window);
      // The window is still hidden while the radios load; it is shown once Start has succeeded.
      if (std::string error = bench.Start(); !error.empty()) {
        std::cerr << "bench: " << error << "\n";
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Velorin radio bench", error.c_str(), window);
      } else {
        // This object must be gone before the renderer is destroyed below, as its destructor frees
        // a texture; the else block sees to that.
        BenchWindow ui(bench, options, window, renderer, dialogs);
        SDL_ShowWindow(window);
        status = ui.Run();
        // A log that cannot be written fails the run even when the window closed normally.
        if (std::string error = bench.FlushLog(); !error.empty()) {
          std::cerr << "bench: " << error << "\n";
          status = 1;
        }
      }
    }
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
  }
  SDL_Quit();
  return status;
}

}  // namespace bench
