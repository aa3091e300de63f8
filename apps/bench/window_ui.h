// The bench window's state, shared by its three parts: the loop that paces
// the frames and runs the bench's commands (window.cpp), the handling of
// mouse and keyboard (window_input.cpp) and the drawing of the panels
// (window_panels.cpp). Everything runs on the program's main thread, which
// is the panel thread.
#pragma once

#include <SDL.h>
#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/bench/bench_run.h"
#include "apps/bench/dialogs.h"
#include "apps/bench/layout.h"
#include "apps/bench/line_edit.h"
#include "apps/bench/log_view.h"
#include "apps/bench/options.h"
#include "apps/bench/player.h"
#include "apps/bench/variables.h"

namespace bench {

// One face shown at 1, 2 or 4 window pixels per surface pixel, its top-left
// surface pixel at `panX`, `panY`.
struct Zoom {
  size_t radio = 0;
  bool vc = false;  // the virtual-cockpit texture, else the 2D surface
  int factor = 1;
  double panX = 0, panY = 0;
};

// Where a window point falls on a face: which gauge and which surface pixel.
struct FacePoint {
  size_t radio;
  bool vc;
  std::string gauge;
  int32_t x, y;
};

// A button of the header or a chip of the log filter.
struct Chip {
  std::string label;
  Rect box;
  bool lit = false;
  int32_t command = 0;  // what a click does, by the owner's numbering
};

enum class Section { Aircraft, Cockpit, Log, Count };
inline constexpr int kSectionTitle = 24;
// Cockpit variables have their meaning under them.
inline int RowHeight(Section section) { return section == Section::Cockpit ? 30 : 18; }

class BenchWindow {
 public:
  BenchWindow(Bench& bench, const Options& options, SDL_Window* window, SDL_Renderer* renderer,
              Dialogs& dialogs);
  ~BenchWindow();
  BenchWindow(const BenchWindow&) = delete;
  BenchWindow& operator=(const BenchWindow&) = delete;
  int Run();

  // window.cpp: the bench's commands.
  void Say(const std::string& text, bool bad = false);
  void ResetBench();
  void PlayDefaultFlight();
  void ToggleRecording();
  void TogglePause();
  void StepFrame();
  void ChangeSpeed(int direction);
  void CycleZoom(const std::optional<FacePoint>& at);

  // window_input.cpp
  void HandleEvent(const SDL_Event& event);
  void MouseDown(int x, int y, uint8_t button);
  void MouseUp(int x, int y, uint8_t button);
  void MouseMove(int x, int y);
  void Wheel(int x, int y, int notches);
  void Key(const SDL_KeyboardEvent& key, bool down);
  void Text(const char* text);
  std::optional<FacePoint> FaceAt(int x, int y) const;
  const VariableRow* RowAt(int x, int y, Section* section) const;
  void SetCursorFor(int x, int y);
  void Request(size_t radio, int32_t action, int32_t hotspot);

  // window_panels.cpp
  void Draw();
  void DrawHeader(cairo_t* cr);
  void DrawRadio(cairo_t* cr, size_t index);
  void DrawZoom(cairo_t* cr);
  void DrawProbe(cairo_t* cr);
  void DrawLog(cairo_t* cr);
  void DrawRows(cairo_t* cr, Section section, const std::vector<VariableRow>& rows, const char* title);
  void DrawConsole(cairo_t* cr);
  // The header's buttons and the filter's chips as they stand now.
  std::vector<Chip> HeaderChips() const;
  std::vector<Chip> FilterChips() const;

  void Relayout();
  void Present();
  bool SaveScreenshot(const std::string& path);
  std::vector<RadioShape> Shapes() const;
  Rect ZoomFaceBox() const;  // the zoomed face in window pixels, unclipped

  Bench& bench_;
  const Options& options_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  Dialogs& dialogs_;
  Layout layout_;
  int pixelWidth_ = 0, pixelHeight_ = 0;  // the renderer's output
  double pointScale_ = 1.0;               // window points to layout units
  SDL_Texture* texture_ = nullptr;
  cairo_surface_t* canvas_ = nullptr;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  SDL_Cursor* ibeam_ = nullptr;
  SDL_Cursor* turn_ = nullptr;
  ScriptPlayer player_;
  bool running_ = true;
  bool dirty_ = true;
  uint64_t framesRun_ = 0;
  uint64_t lastTicks_ = 0;
  double frameDebt_ = 0;
  bool paused_ = false;
  int speedIndex_ = 2;  // into kSpeeds
  bool keysToGauges_ = false;
  uint64_t lastModuleCheck_ = 0;

  // Mouse state, in layout units.
  int mouseX_ = -1, mouseY_ = -1;
  struct Capture {
    std::string gauge;
    bool vc;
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
  std::optional<Zoom> zoom_;
  std::optional<std::pair<int, int>> panFrom_;  // middle-button pan of the zoomed face

  // Panels.
  std::vector<VariableRow> aircraftRows_, cockpitRows_;
  int radioScroll_ = 0;
  int scroll_[static_cast<int>(Section::Count)] = {0, 0, 0};
  LogFilter filter_;
  std::optional<VariableRow> editing_;
  LineEdit value_;  // the value being typed
  bool consoleFocus_ = false;
  LineEdit line_;  // the scenario line
  std::vector<std::string> history_;
  size_t historyAt_ = 0;
  std::string message_;
  bool messageBad_ = false;
  std::string soundState_;
};

// The speeds the clock can run at, slowest first.
inline constexpr double kSpeeds[] = {0.25, 0.5, 1.0, 2.0, 4.0};

// A "grab" cursor for knob areas: two curved arrows around a dot. [main thread]
SDL_Cursor* MakeTurnCursor();

}  // namespace bench
