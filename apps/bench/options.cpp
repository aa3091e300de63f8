/*
 * Turns the argument list into an Options in one pass from left to right, then checks the
 * combinations that no single argument can show. An option that takes a value consumes the next
 * argument by moving the loop's index on. The first problem ends the parse with a message in
 * `error`; what was stored before it stays in `options`, so a caller should use the result only
 * after true.
 */
#include "apps/bench/options.h"

#include <cstdio>
#include <cstdlib>

namespace bench {

// A const at namespace scope is private to its file by default; the extern declaration in the
// included header is what lets main print this text. It goes to the standard output for help and
// to the error output after a bad argument.
const char kUsage[] =
    "usage: bench [--window | --headless | --print-flight] [options]\n"
    "  --window           the panel in a window: faces, hotspots, variables, key events (default)\n"
    "  --headless         fly the flight without a window; faces, contact sheet, log and sound go to --out\n"
    "  --print-flight     print the default flight's scripts (a start for your own --flight)\n"
    "options:\n"
    "  --out DIR          output folder (default bench-out)\n"
    "  --flight FILE      a scenario script of your own instead of the default pilot's actions\n"
    "  --aircraft FILE    a scenario script of your own instead of the default aircraft settings\n"
    "  --assignment FILE  the radio assignment file (Velorin.cfg) to give the radios\n"
    "  --params TEXT      the parameters string of every gauge; --params GAUGE=TEXT for one gauge\n"
    "  --appdata DIR      keep application data in DIR/Local and DIR/Roaming (default: fresh, removed)\n"
    "  --sim-root DIR     the simulator folder with its Sound folder (default: fresh, with the sounds)\n"
    "  --no-world         no stations: the radio signals stay as you set them\n"
    "  --ident OLD=NEW    the station with ident OLD sends NEW (--ident VLN=ABC); may be repeated\n"
    "  --silent           window: no live sound\n"
    "  --system-fonts     without the display fonts: the faces as a user without them sees them\n"
    "  --scale F          window: the size of its text and controls (default 1)\n"
    "  --size WxH         window: its size at start (default: fits the screen)\n"
    "  --zoom GAUGE[:F]   window: start with the gauge's face zoomed F times (1, 2 or 4; default 2)\n"
    "  --frames N         window: quit after N frames\n"
    "  --screenshot FILE  window: save the window as PNG before quitting (with --frames)\n"
    "docs/bench.md has the details; docs/scenarios.md the scenario language.\n";

namespace {

// Decides how --params reads a text with an equals sign, so lower-case letters, spaces and the
// empty name must fail: "GAUGE_1" passes, "gauge" does not.
bool IsGaugeName(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

}  // namespace

// Expects `options` to arrive with its defaults, since only what the arguments name is changed. Of
// a single-valued option given twice, the later value stands; the two lists of pairs grow instead.
bool ParseOptions(const std::vector<std::string>& args, Options* options, std::string* error) {
  bool modeGiven = false;
  // Options starts out in Window mode, so the mode alone can't tell a default from a choice;
  // `modeGiven` does. Giving the same mode twice is accepted, while --window with --headless fails
  // in either order.
  auto setMode = [&](Mode mode, const std::string& arg) {
    if (modeGiven && options->mode != mode) {
      *error = arg + " and another mode were both given";
      return false;
    }
    modeGiven = true;
    options->mode = mode;
    return true;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the argument after the current one and steps `i` past it, so the loop doesn't read it
    // as an option. `arg` is bound to its own element and still names the option in later
    // messages. An empty value counts as missing.
    auto value = [&](std::string* target) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        *error = arg + " needs a value";
        return false;
      }
      *target = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--window") {
      if (!setMode(Mode::Window, arg)) return false;
    } else if (arg == "--headless") {
      if (!setMode(Mode::Headless, arg)) return false;
    } else if (arg == "--print-flight") {
      if (!setMode(Mode::PrintFlight, arg)) return false;
    } else if (arg == "--help" || arg == "-h") {
      // Help wins over a mode already given and ends the parse at once: later arguments are not
      // read and the checks after the loop are skipped.
      options->mode = Mode::Help;
      return true;
    } else if (arg == "--no-world") {
      options->world = false;
    } else if (arg == "--ident") {
      if (!value(&text)) return false;
      const size_t equals = text.find('=');
      // Only OLD must be there: "VLN=" is accepted and pairs VLN with an empty text. The split is
      // at the first equals sign, so NEW may hold more of them.
      if (equals == std::string::npos || equals == 0) {
        *error = "--ident needs OLD=NEW, not " + text;
        return false;
      }
      options->idents.emplace_back(text.substr(0, equals), text.substr(equals + 1));
    } else if (arg == "--silent") {
      options->silent = true;
    } else if (arg == "--system-fonts") {
      options->systemFonts = true;
    } else if (arg == "--out" || arg == "--appdata" || arg == "--sim-root" || arg == "--assignment" ||
               arg == "--aircraft" || arg == "--flight" || arg == "--screenshot") {
      if (!value(&text)) return false;
      // The values are kept as typed; main makes the paths absolute afterwards.
      if (arg == "--out") options->out = text;
      if (arg == "--appdata") options->appData = text;
      if (arg == "--sim-root") options->simRoot = text;
      if (arg == "--assignment") options->assignment = text;
      if (arg == "--aircraft") options->aircraft = text;
      if (arg == "--flight") options->flight = text;
      if (arg == "--screenshot") options->screenshot = text;
    } else if (arg == "--params") {
      // Doesn't go through value(), because an empty string is a valid parameters text here.
      if (i + 1 >= args.size()) {
        *error = "--params needs a value";
        return false;
      }
      text = args[++i];
      const size_t equals = text.find('=');
      // "GAUGE=a=b" gives GAUGE the text "a=b", while "volume=3" has no gauge name before the sign
      // and goes whole to every gauge.
      if (equals != std::string::npos && IsGaugeName(text.substr(0, equals))) {
        options->gaugeParameters.emplace_back(text.substr(0, equals), text.substr(equals + 1));
      } else {
        options->parameters = text;
      }
    } else if (arg == "--zoom") {
      if (!value(&text)) return false;
      const size_t colon = text.find(':');
      const std::string factor = colon == std::string::npos ? "2" : text.substr(colon + 1);
      // The factor is compared as text, which also makes the stoi below certain to succeed.
      // "GAUGE:3" and ":2" are refused.
      if (colon == 0 || (factor != "1" && factor != "2" && factor != "4")) {
        *error = "--zoom needs GAUGE or GAUGE:F with F 1, 2 or 4, not " + text;
        return false;
      }
      // Without a colon, substr(0, npos) is the whole text: "GAUGE" gives GAUGE and 2, "GAUGE:4"
      // gives GAUGE and 4.
      options->zoom = std::pair{text.substr(0, colon), std::stoi(factor)};
    } else if (arg == "--size") {
      if (!value(&text)) return false;
      int w = 0, h = 0;
      char extra = 0;
      // The trailing %c catches leftovers: "800x600" fills two fields and passes, "800x600p" fills
      // three and is refused.
      if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w < 320 || h < 240 || w > 16384 ||
          h > 16384) {
        *error = "--size needs WIDTHxHEIGHT from 320x240 up, not " + text;
        return false;
      }
      options->size = std::pair{w, h};
    } else if (arg == "--scale" || arg == "--frames") {
      if (!value(&text)) return false;
      char* end = nullptr;
      const double number = std::strtod(text.c_str(), &end);
      // The number must use up the whole text, so "2x" fails. Written as !(number > 0), the test
      // refuses NaN too, which `number <= 0` would let through.
      if (end == text.c_str() || *end != '\0' || !(number > 0)) {
        *error = arg + " needs a number above 0, not " + text;
        return false;
      }
      if (arg == "--scale") {
        if (number > 4) {
          *error = "--scale must be at most 4, not " + text;
          return false;
        }
        options->scale = number;
      } else {
        if (number != static_cast<int>(number)) {
          *error = "--frames needs a whole number, not " + text;
          return false;
        }
        options->frames = static_cast<int>(number);
      }
    } else {
      *error = "unknown option " + arg;
      return false;
    }
  }
  // These checks wait for the end of the loop so that the order of the arguments doesn't matter:
  // --screenshot may come before its --frames.
  if (options->screenshot && !options->frames) {
    *error = "--screenshot needs --frames N: the window is saved after N frames";
    return false;
  }
  if (options->mode != Mode::Window &&
      (options->screenshot || options->frames || options->size || options->zoom)) {
    *error = "--frames, --screenshot, --size and --zoom belong to --window";
    return false;
  }
  return true;
}

}  // namespace bench
