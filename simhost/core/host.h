// The stand-in simulator's panel system: loads gauge modules, hands them the
// host function table, keeps the named and aircraft variables, plays the
// aircraft's radio stack from the key events it receives, opens gauges on
// drawing surfaces, runs deterministic frames and dispatches mouse events.
//
// One Host per process at a time: the functions in the table that modules
// call are plain C functions that reach the Host through a process-wide
// pointer, set by the constructor and cleared by the destructor. Constructing
// a second Host while one exists throws std::logic_error.
//
// Every member runs on the panel thread (the thread that constructed the
// Host and runs the frames); nothing here is locked.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/panel.h"

namespace simhost {

enum class LogLevel : int32_t { Debug = 0, Info = 1, Warning = 2, Error = 3 };
const char* LogLevelName(LogLevel level);  // "debug", "info", "warning", "error" [any thread]

struct LogLine {
  uint64_t sequence;  // 0, 1, 2, ... in the order lines were logged
  double time;        // simulated seconds at logging
  LogLevel level;
  std::string text;
  std::string module;  // the module whose call logged it; "" for the host's own
};

struct KeyEventRecord {
  uint64_t sequence;  // 0, 1, 2, ... in the order events arrived
  double time;        // simulated seconds
  uint32_t id;
  uint32_t value;
  bool known;          // the simulated aircraft knows the event
  std::string name;    // e.g. "COM1 standby set"; empty when unknown
  std::string effect;  // what it changed, or why it changed nothing
  std::string module;  // the module that sent it
};

// The 2D panel gauge draws on a 480 x 340 surface (the static bitmap), the
// virtual-cockpit gauge on a 512 x 256 texture.
enum class GaugeKind : int32_t { VirtualCockpit = 0, Panel2D = 1 };
constexpr panel::PixPoint kVirtualCockpitSurface{512, 256};
constexpr panel::PixPoint kPanel2DSurface{480, 340};

// Premultiplied 32-bit ARGB pixels in native byte order, rows top-down,
// `width` pixels per row.
struct Image {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;
};

// A child row of a gauge's mouse rectangle table, its box in surface
// coordinates (children are placed relative to their parent's origin).
struct MouseArea {
  int32_t row;  // index of the row in the table
  panel::PixBox box;
  int32_t cursor;
  uint32_t mouseFlags;
  uint32_t eventId;
};

struct MouseResult {
  std::string error;    // unknown gauge or event; empty otherwise
  bool hit = false;     // an area took the event
  int32_t row = -1;     // its row in the table
  int32_t handled = 0;  // what its callback returned
};

// Mouse events by name: "left", "leftup", "leftdrag", "right", "rightup",
// "wheelup", "wheeldown" (panel::MouseFlag values). [any thread]
std::optional<uint32_t> MouseEventFromName(std::string_view name);
const char* MouseEventName(uint32_t event);  // "" for anything else [any thread]

struct NamedVariable {
  int32_t id;
  std::string name;
  double value;
};

// An aircraft variable that has a value: set by a scenario or by the radio
// stack. `units` is the units the value is kept in ("" when the variable has
// no fixed units); `text` holds a string value (idents).
struct AircraftVariable {
  std::string name;  // canonical (upper case) simulator name
  int32_t index;
  double value;
  std::string units;
  std::optional<std::string> text;
};

// What execute_calculator_code answered.
struct CalculatorResult {
  bool ok = false;
  double number = 0.0;
  std::string text;
};

class Host {
 public:
  Host();
  ~Host();  // closes every gauge and unloads every module
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The Host of this process, or null. [panel thread]
  static Host* Current();

  // The table handed to every module; tests may call through it as a module
  // would. [panel thread]
  const panel::HostFunctionTable& FunctionTable() const;

  // --- Modules. Errors come back as text; empty means success. [panel thread]

  // Loads a module library by path, binds it and runs its module init. The
  // module's name is the file name without folder and extension.
  std::string LoadModule(const std::string& path, std::string* moduleName = nullptr);
  // Closes the module's open gauges, runs its module de-init and unloads it.
  std::string UnloadModule(const std::string& moduleName);
  std::vector<std::string> LoadedModules() const;
  // A loaded module's own export by name, or by ordinal when `exportName` is
  // "#N"; null with `error` saying what is missing.
  void* ModuleExport(const std::string& moduleName, const std::string& exportName, std::string* error) const;
  // The gauge names a loaded module offers, in its Linkage order.
  std::vector<std::string> ModuleGauges(const std::string& moduleName) const;

  // --- Gauges, by gauge name. [panel thread]

  // Opens a gauge of a loaded module: connect (14), element install, post
  // install (3), pre-initialise (4). `parameters` is the panel
  // configuration's parameters string.
  std::string OpenGauge(const std::string& gaugeName, std::optional<std::string> parameters = {});
  // Opens a gauge that lives in this process (tests, tools). The header and
  // its element stay the caller's and must outlive the open gauge.
  std::string OpenGauge(panel::GaugeHeader& header, GaugeKind kind,
                        std::optional<std::string> parameters = {});
  // Pre-kill (12), then disconnect (15).
  std::string CloseGauge(const std::string& gaugeName);
  std::vector<std::string> OpenGauges() const;  // in opening order
  bool IsGaugeOpen(const std::string& gaugeName) const;
  std::optional<GaugeKind> KindOf(const std::string& gaugeName) const;
  std::optional<panel::PixPoint> SurfaceSize(const std::string& gaugeName) const;
  // A copy of what the gauge last presented (transparent before its first
  // presentation); null for a gauge that is not open.
  std::optional<Image> PresentedImage(const std::string& gaugeName) const;
  uint64_t PresentCount(const std::string& gaugeName) const;  // 0 for a closed gauge

  // --- Frames. [panel thread]

  // The simulated time step of one frame (default 1/18 s); an error for a
  // step that is not above 0 (the step stays).
  std::string SetFrameStep(double seconds);
  double FrameStep() const;
  double Time() const;  // simulated seconds; 0 before the first frame
  uint64_t FrameCount() const;
  // One frame: time += step, the scheduler's elapsed time set, pre-update
  // (6) for each open gauge, then pre-draw (10) for each, then the wait for
  // each requested draw and the presentation of each finished one.
  void RunFrames(int count = 1);
  // Runs frames until `seconds` more of simulated time have passed (a part
  // of a step takes a whole frame).
  void Advance(double seconds);
  // How long a frame waits for a requested draw in real time before it logs
  // a warning and goes on (default 2 s; must be above 0).
  std::string SetDrawWaitLimit(double realSeconds);
  // Called after every frame with its time and step; returns an id.
  using FrameListener = std::function<void(double time, double step)>;
  int AddFrameListener(FrameListener listener);
  void RemoveFrameListener(int id);

  // --- Mouse, in the gauge's surface coordinates. [panel thread]

  // Gives the event to the first child area that contains the point and is
  // registered for the event: its callback gets the point relative to the
  // area's box. A point outside every such area is logged, not an error.
  MouseResult Mouse(const std::string& gaugeName, int32_t x, int32_t y, uint32_t event);
  std::vector<MouseArea> MouseAreas(const std::string& gaugeName) const;
  // The cursor of the first child area containing the point, whatever its
  // events; panel::kCursorNone outside them.
  int32_t CursorAt(const std::string& gaugeName, int32_t x, int32_t y) const;

  // --- Named (cockpit) variables; names compare case-insensitively. [panel thread]

  std::vector<NamedVariable> NamedVariables() const;  // in creation order
  std::optional<double> NamedValue(const std::string& name) const;
  // Sets a named variable, creating it when no gauge has registered it yet
  // (as the 3D cockpit model does).
  void SetNamedValue(const std::string& name, double value);
  // Whether a module registered or looked up the name (not only a script
  // or the cockpit model wrote it).
  bool IsRegisteredByModule(const std::string& name) const;

  // --- Aircraft variables, addressed "NAME" or "NAME:INDEX" (no index = 0;
  // for an indexed variable index 0 means 1). Values are in the units the
  // radios read them in. [panel thread]

  std::string SetAircraftVar(const std::string& nameIndex, double value);
  std::string SetAircraftString(const std::string& nameIndex, const std::string& text);
  // The value as kept (0 when never set); null and `error` for an unknown name.
  std::optional<double> AircraftVar(const std::string& nameIndex, std::string* error = nullptr) const;
  std::optional<std::string> AircraftString(const std::string& nameIndex, std::string* error = nullptr) const;
  std::vector<AircraftVariable> AircraftVariables() const;  // those with a value, sorted by name, index

  // Names the modules asked for that the simulator does not know (aircraft
  // variables, units, calculator code), each once, in order of first use,
  // e.g. "aircraft variable \"FOO\"".
  std::vector<std::string> UnknownNameReports() const;

  // --- Stations the NAV receivers hear (nav_stations.h). Once one is added,
  // every frame flies the aircraft on at its ground speed and writes both
  // receivers' "NAV HAS NAV", "NAV HAS DME", "NAV DME" and "NAV DMESPEED"
  // from the station each is tuned to (none: zeros). [panel thread]

  // A station on `frequencyMhz`, `aheadNm` ahead on the track (negative:
  // behind) and `abeamNm` to the side, with or without DME; an error for a
  // frequency that is no NAV channel.
  std::string AddNavStation(double frequencyMhz, double aheadNm, double abeamNm, bool dme);
  // The speed the aircraft flies its track at, 0 kt or more.
  std::string SetGroundSpeed(double knots);

  // execute_calculator_code as the modules see it.
  CalculatorResult EvaluateCalculatorCode(const std::string& code);

  // --- Key events. [panel thread]
  // The radio stack keeps COM in 118.000-136.975 MHz (25 kHz channels), NAV
  // in 108.00-117.95 MHz (50 kHz), ADF in 200-1799 kHz, each wrapping at its
  // ends; a set outside a band, or a step from a frequency outside it, is
  // logged and changes nothing.

  // Applies a key event as a module's trigger_key_event does.
  void TriggerKeyEvent(uint32_t id, uint32_t value);
  uint64_t KeyEventMark() const;  // the sequence number of the next event
  std::vector<KeyEventRecord> KeyEventsSince(uint64_t mark) const;

  // --- Log. [panel thread]

  void Log(LogLevel level, const std::string& text);
  uint64_t LogMark() const;  // the sequence number of the next line
  std::vector<LogLine> LogSince(uint64_t mark, LogLevel minimum = LogLevel::Debug) const;
  // Drops the log lines and key events before these marks, so a long run
  // that has written and checked them keeps its memory flat; marks and
  // sequence numbers go on as before, and what is gone reads as nothing.
  void ForgetBefore(uint64_t logMark, uint64_t keyEventMark);
  // Also called with each new line (e.g. to echo it); null to stop.
  using LogSink = std::function<void(const LogLine&)>;
  void SetLogSink(LogSink sink);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace simhost
