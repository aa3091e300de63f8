// The Host's state, shared by its parts (modules and gauges, frames, the
// function table the modules call).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/panel.h"
#include "simhost/core/aircraft_state.h"
#include "simhost/core/host.h"
#include "simhost/core/named_variables.h"
#include "simhost/core/nav_stations.h"

namespace simhost {

struct LoadedModule {
  std::string name;
  std::string path;
  void* library = nullptr;
  panel::Linkage* linkage = nullptr;
  panel::ImportTableRecord* imports = nullptr;
};

struct OpenGaugeState {
  std::string name;
  LoadedModule* module = nullptr;  // null for a gauge of this process
  panel::GaugeHeader* header = nullptr;
  GaugeKind kind = GaugeKind::Panel2D;
  std::string parameters;
  bool hasParameters = false;
  panel::ElementHeader* element = nullptr;  // null when the gauge has none
  panel::ElementImage* originalImage = nullptr;
  uint32_t originalImageFlags = 0;
  panel::ElementImage image{};
  panel::DrawingSurface surface{};
  std::vector<uint32_t> pixels;
  Image presented;
  uint64_t presentCount = 0;
  uint32_t flushBeforeFrame = 0;
  uint32_t flushAtLastCopy = 0;
  std::optional<uint32_t> stalledAtFlush;  // a wait ran out; no new one until it flushes
};

struct Host::Impl {
  Host& host;

  // Clock.
  double stepBase = 0.0;  // time when the step last changed
  uint64_t framesSinceBase = 0;
  double step = 1.0 / 18.0;
  double time = 0.0;
  uint64_t frames = 0;
  double drawWaitLimit = 2.0;
  std::map<int, FrameListener> listeners;
  int nextListener = 1;

  // Log and key events; a long run forgets what every reader has seen, so
  // the first kept entry's sequence number is its base.
  std::deque<LogLine> log;
  uint64_t logBase = 0;
  LogSink sink;
  std::deque<KeyEventRecord> keyEvents;
  uint64_t keyEventBase = 0;

  // Variables.
  NamedVariableStore named;
  std::set<int32_t> reportedNamedIds;
  std::set<int32_t> moduleNamedIds;  // registered or found by a module
  AircraftState aircraft;
  NavStations stations;
  void FlyStations(double seconds);
  std::vector<std::string> unknownAircraftNames;  // ids kFirstUnknownVar + i
  std::vector<std::string> unknownUnitsNames;     // ids kFirstUnknownUnits + i
  std::vector<std::string> unknownReports;
  std::set<std::string> reported;  // reports and warnings given once
  std::set<std::string, std::less<>> interned;

  // Render threads' flushes wake the panel thread's wait for a draw.
  std::mutex flushLock;
  std::condition_variable flushSeen;

  // Modules and gauges; `active` is the module running a call from the host.
  std::vector<std::unique_ptr<LoadedModule>> modules;
  const LoadedModule* active = nullptr;
  std::vector<std::unique_ptr<OpenGaugeState>> gauges;

  static constexpr int32_t kFirstUnknownVar = 100000;
  static constexpr int32_t kFirstUnknownUnits = 100000;

  explicit Impl(Host& h) : host(h) {}

  // Marks log lines and key events with the module for the call's length.
  struct ActiveModule {
    ActiveModule(Impl& impl, const LoadedModule* module) : impl_(impl), before_(impl.active) {
      if (module) impl.active = module;
    }
    ~ActiveModule() { impl_.active = before_; }
    ActiveModule(const ActiveModule&) = delete;
    ActiveModule& operator=(const ActiveModule&) = delete;

   private:
    Impl& impl_;
    const LoadedModule* before_;
  };

  void Log(LogLevel level, std::string text);
  void Report(const std::string& what);                            // an unknown name, once
  void WarnOnce(const std::string& key, const std::string& text);  // a warning, once
  const char* Intern(std::string_view text);

  OpenGaugeState* FindGauge(const std::string& name) const;
  std::string Open(panel::GaugeHeader& header, LoadedModule* module, GaugeKind kind,
                   std::optional<std::string> parameters);
  void Close(OpenGaugeState& gauge);
  void Service(OpenGaugeState& gauge, int32_t service);
  void Frame();
  void FinishDraws();
  // Waits until the surface's flush count leaves `from`; false after the
  // limit. [panel thread]
  bool WaitForFlush(const panel::DrawingSurface& surface, uint32_t from, double limitSeconds);
  // A gauge surface's flush callback. [render thread]
  static void Flushed(void* impl);

  // What the function table's members do.
  void KeyEvent(uint32_t id, uint32_t value);
  int32_t AircraftVarEnum(const char* name);
  int32_t UnitsEnum(const char* name);
  double AircraftVarGet(int32_t var, int32_t units, int32_t index);
  CalculatorResult Calculate(const char* code);
  std::string UnitsLabel(int32_t units) const;
};

// The Impl of the process's Host, or null. [panel thread]
Host::Impl* CurrentHostImpl();
// The table handed to modules. [any thread]
panel::HostFunctionTable& HostTable();

}  // namespace simhost
