// The bench's command line.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

enum class Mode { Window, Headless, PrintFlight, Help };

struct Options {
  Mode mode = Mode::Window;
  std::string out = "bench-out";
  std::optional<std::string> appData;
  std::optional<std::string> simRoot;
  std::optional<std::string> assignment;
  std::optional<std::string> parameters;                             // every gauge
  std::vector<std::pair<std::string, std::string>> gaugeParameters;  // GAUGE=TEXT
  std::optional<std::string> aircraft;                               // replaces the aircraft's settings
  std::optional<std::string> flight;                                 // replaces the pilot's actions
  bool world = true;
  std::vector<std::pair<std::string, std::string>> idents;  // --ident OLD=NEW
  bool silent = false;                              // window: no live sound
  bool systemFonts = false;                         // preview the faces without the display fonts
  double scale = 1.0;                               // window: text and controls
  std::optional<std::pair<int, int>> size;          // window at start
  std::optional<std::pair<std::string, int>> zoom;  // window: a gauge zoomed at start
  std::optional<int> frames;                        // window: run this many frames, then quit
  std::optional<std::string> screenshot;            // window: save the window before quitting
};

extern const char kUsage[];

// Parses argv[1..]; false with `error` for what is wrong. [any thread]
bool ParseOptions(const std::vector<std::string>& args, Options* options, std::string* error);

}  // namespace bench
