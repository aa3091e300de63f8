/*
 * Runs a parsed scenario against the Host and turns its checks into pass or fail. Run logs each
 * script line and hands the command to Execute, which returns an empty string or the failure text;
 * the first failure ends the run. Meanwhile callbacks from the system and sound layers feed a
 * shared State with message boxes and sound plays. Checks on events, sounds, boxes, log lines and
 * client writes read on from a mark in State and move it forward, so they must follow the order in
 * which things happened. Checks on values, files and call results look at the present state.
 */
#include "simhost/script/session.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "platform/posix/sound/vlsound_host.h"
#include "platform/posix/system/vlsystem.h"
#include "simhost/catalog/radio_catalog.h"
#include "simhost/client/simclient_host.h"
#include "simhost/core/text.h"
#include "simhost/script/face_image.h"
#include "simhost/script/run_files.h"
#include "simhost/script/sound_catalog.h"

namespace simhost::script {
namespace {

constexpr double kDefaultTolerance = 1e-6;
constexpr uint32_t kDefaultAreaSize = 256;
constexpr size_t kListedAtMost = 12;  // entries a failed check lists

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A text of several lines as one log line, its lines parted by " | ".
std::string OneLine(const std::string& text) {
  // A line end at the very end adds no separator, so "a\r\nb\n" becomes "a | b".
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') continue;
    line += text[i] == '\n' ? (i + 1 < text.size() ? " | " : "") : std::string(1, text[i]);
  }
  return line;
}

// Ten significant digits, so two values that differ further down print alike in a failure message;
// 0.1 + 0.2 shows as 0.3.
std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

std::string Hex32(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

bool EndsWithIgnoringCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && EqualsIgnoreCase(s.substr(s.size() - suffix.size()), suffix);
}

// The bound is inclusive, so tolerance 0 accepts an exact match. With NaN on either side the
// comparison is false and the check fails.
bool Close(double actual, double expected, double tolerance) {
  return std::fabs(actual - expected) <= tolerance;
}

// A module's file name without folder and ".so", as the Host names it.
std::string ModuleStem(const std::string& name) {
  std::string file = std::filesystem::path(name).filename().string();
  if (EndsWithIgnoringCase(file, ".so") || EndsWithIgnoringCase(file, ".dll")) file.erase(file.rfind('.'));
  return file;
}

constexpr const char* kNoFaults =
    "this runner cannot make the gauges' writes fail (disk-full and lock-sim-file need the POSIX "
    "runner)";

// As the file layer compares locked files: absolute, links resolved.
std::string AbsolutePath(const std::string& path) {
  // weakly_canonical accepts a path whose last parts do not exist, so a file can be named before
  // it is created. On an error the path is used as given.
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  return error ? path : resolved.string();
}

}  // namespace

struct MessageBoxRecord {
  std::string text;
  std::string title;
};

// Volume and pan are those of the play event itself; later volume changes are logged but do not
// alter the record.
struct SoundPlayRecord {
  double time;
  std::vector<std::string> paths;  // the files with its samples
  int32_t volume;
  int32_t pan;
};

// Shared between the session and the C callbacks, which get a pointer to it as their context.
// pendingLock guards pending; nothing else here is locked, so the rest belongs to the panel
// thread, except panelThread, which is set once and read from other threads. Marks part what
// checks have used up from what they may still match: messageMark and soundMark index the vectors,
// eventMark and logMark are the host's sequence numbers.
struct Session::State {
  Session* session = nullptr;
  std::thread::id panelThread;
  SoundCatalog sounds;
  int frameListener = -1;

  // Message boxes and debugger lines from other threads wait here for the
  // panel thread.
  std::mutex pendingLock;
  std::vector<std::pair<bool, MessageBoxRecord>> pending;  // true: a message box

  std::vector<MessageBoxRecord> messages;
  size_t messageMark = 0;
  std::vector<SoundPlayRecord> plays;
  size_t soundMark = 0;
  uint64_t eventMark = 0;
  uint64_t logMark = 0;
  int32_t clientWriteMark = 0;  // the stand-in's client writes already checked
  std::set<uint64_t> echoes;  // log lines that repeat script lines
  // Lines that may explain a check's failure: clicks since the last check
  // that hit no mouse area, lvars that no gauge has registered.
  struct Suspect {
    std::string lvar;  // set: the note holds while no module registers it
    std::string note;
  };
  std::vector<Suspect> suspects;
  int line = 0;  // of the command running
  // The rectangles `open ... size` gave, by upper-case gauge name.
  std::map<std::string, PanelSize> rectangles;
  // What the last call returned: nothing before the first call, and nothing
  // after a call declared "-> none".
  std::optional<double> lastResult;
  std::string lastCall;
  // Kept so that the destructor can lift the locks under the same resolved paths they were set
  // with.
  std::set<std::string> lockedFiles;

  explicit State(std::string simRoot) : sounds(std::move(simRoot)) {}

  // Runs on the panel thread, since it changes messages without a lock. A box is logged as well as
  // stored; debug and error output goes to the log alone, so a check for message boxes does not
  // see it.
  void Record(bool messageBox, MessageBoxRecord record) {
    Host& host = session->host_;
    if (messageBox) {
      host.Log(LogLevel::Warning, "message box " + Quoted(record.title) + ": " + OneLine(record.text));
      messages.push_back(std::move(record));
    } else {
      // Non-box records carry their channel in the title.
      host.Log(LogLevel::Info,
               (record.title.empty() ? "debug output: " : "error output: ") + OneLine(record.text));
    }
  }

  // On the panel thread, records queued earlier by other threads are drained first, so they keep
  // their place ahead of this one in the log. Other threads just queue, and their record is logged
  // at the next Drain.
  void Capture(bool messageBox, MessageBoxRecord record) {
    if (std::this_thread::get_id() == panelThread) {
      Drain();
      Record(messageBox, std::move(record));
      return;
    }
    std::lock_guard lock(pendingLock);
    pending.emplace_back(messageBox, std::move(record));
  }

  // Swaps the queue out and records after the lock is released. Logging then does not hold up
  // threads in Capture, and a Capture reached from within Record can take the lock again without a
  // deadlock.
  void Drain() {
    std::vector<std::pair<bool, MessageBoxRecord>> waiting;
    {
      std::lock_guard lock(pendingLock);
      waiting.swap(pending);
    }
    for (auto& [messageBox, record] : waiting) Record(messageBox, std::move(record));
  }

  // Finds the files by the hash of the samples, so files with equal samples cannot be told apart
  // and are all named, joined by " or ". Takes no lock, so the observer must be called on the
  // panel thread. A play is kept for the checks; the other events end in the log.
  void Sound(const vlsound_Event& event) {
    const std::vector<std::string>& paths = sounds.PathsOf(event.contentHash);
    std::string name;
    for (const std::string& path : paths) name += (name.empty() ? "" : " or ") + Quoted(path);
    if (name.empty())
      name = "an unknown sound (samples " + Hex32(static_cast<uint32_t>(event.contentHash)) + "...)";
    const std::string state = " volume " + std::to_string(event.volume) + " pan " +
                              std::to_string(event.pan) + " (buffer " + std::to_string(event.bufferId) + ")";
    Host& host = session->host_;
    switch (event.kind) {
      case VLSOUND_EVENT_PLAY:
        host.Log(LogLevel::Info, "sound play " + name + state);
        plays.push_back({host.Time(), paths, event.volume, event.pan});
        break;
      case VLSOUND_EVENT_STOP:
        host.Log(LogLevel::Info, "sound stop " + name + state);
        break;
      case VLSOUND_EVENT_SET_VOLUME:
        host.Log(LogLevel::Debug, "sound volume " + name + state);
        break;
      default:
        host.Log(LogLevel::Debug, "sound " + name + state);
        break;
    }
  }
};

namespace {

void MessageBoxSink(const char* text, const char* title, void* context) {
  static_cast<Session::State*>(context)->Capture(true, {text, title});
}

void DebugOutputSink(const char* text, void* context) {
  std::string line = text;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  static_cast<Session::State*>(context)->Capture(false, {line, ""});
}

void ErrorOutputSink(const char* text, void* context) {
  std::string line = text;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  static_cast<Session::State*>(context)->Capture(false, {line, "stderr"});
}

void SoundObserver(const vlsound_Event* event, void* context) {
  static_cast<Session::State*>(context)->Sound(*event);
}

void ClientLog(const char* line, void* context) {
  static_cast<Host*>(context)->Log(LogLevel::Info, std::string("client: ") + line);
}

}  // namespace

// state_ is built from folders_.simRoot after the argument was moved, so folders_ has to be
// declared before state_. The constructing thread becomes the panel thread. Event and log marks
// start at the host's present ones, so checks ignore what came before. The frame listener captures
// this and State holds it too, so the session must stay where it was built.
Session::Session(Host& host, RunFolders folders)
    : host_(host), folders_(std::move(folders)), state_(std::make_unique<State>(folders_.simRoot)) {
  State& s = *state_;
  s.session = this;
  s.panelThread = std::this_thread::get_id();
  s.eventMark = host_.KeyEventMark();
  s.logMark = host_.LogMark();
  vlsystem_SetSinks(MessageBoxSink, DebugOutputSink, state_.get());
  vlsystem_SetErrorSink(ErrorOutputSink, state_.get());
  simclient_SetLogSink(ClientLog, &host_);
  vlsound_SetObserver(SoundObserver, state_.get());
  // Runs on each frame, so a command of many frames serves the client and sound layers as it goes
  // instead of at its end. Drain comes last, to log what other threads have queued up to then.
  s.frameListener = host_.AddFrameListener([this](double, double step) {
    simclient_DeliverPending();
    vlsound_Render(step);
    state_->Drain();
  });
}

// The callbacks are unhooked before state_ goes, because they point into it. The faults sit in the
// system layer, not in State, so they have to be lifted here. The last Drain logs what was still
// queued.
Session::~Session() {
  host_.RemoveFrameListener(state_->frameListener);
  vlsound_SetObserver(nullptr, nullptr);
  simclient_SetLogSink(nullptr, nullptr);
  vlsystem_SetSinks(nullptr, nullptr, nullptr);
  vlsystem_SetErrorSink(nullptr, nullptr);
  // The faults a script set end with it.
  vlsystem_SetDiskFull(0);
  for (const std::string& path : state_->lockedFiles) vlsystem_SetFileLocked(path.c_str(), 0);
  state_->Drain();
}

bool Session::Run(const Script& script, std::string* error) {
  for (const Command& command : script.commands) {
    // The mark taken before logging is the sequence number the echo gets. ExpectLog skips these
    // numbers, as the echoed script line contains the searched text itself and would match.
    state_->echoes.insert(host_.LogMark());
    host_.Log(LogLevel::Info, "line " + std::to_string(command.line) + ": " + command.source);
    state_->line = command.line;
    std::string failure = Execute(command);
    // Notes are shown when a check fails, but a passing check clears the clicks too. An lvar whose
    // name a module has registered meanwhile is left out. Such a failure reads like "lvar X is 0,
    // expected 1 (tolerance 1e-06) (the LEFT click at ...)", with several notes parted by "; ".
    if (command.op >= Op::ExpectEvent) {
      std::string notes;
      for (const State::Suspect& suspect : state_->suspects) {
        if (!suspect.lvar.empty() && host_.IsRegisteredByModule(suspect.lvar)) continue;
        notes += (notes.empty() ? "" : "; ") + suspect.note;
      }
      if (!failure.empty() && !notes.empty()) failure += " (" + notes + ")";
      // A click explains only the next check; a name nobody registered
      // stays suspect until a module registers it.
      std::erase_if(state_->suspects, [this](const State::Suspect& suspect) {
        return suspect.lvar.empty() || host_.IsRegisteredByModule(suspect.lvar);
      });
    }
    // Done after each command, failed or not, so that a check in the next line can see the
    // messages that other threads queued during this one.
    simclient_DeliverPending();
    state_->Drain();
    ++stats_.commands;
    if (!failure.empty()) {
      *error = script.file + ":" + std::to_string(command.line) + ": " + failure;
      host_.Log(LogLevel::Error, *error);
      return false;
    }
  }
  return true;
}

// Cuts at the check mark or at the limit, whichever is later. With the host's log mark at 60000
// and the check mark at 3000, the log is cut at 10000. Comparing before subtracting keeps the
// unsigned result from wrapping in short runs.
void Session::ForgetChecked() {
  // What no check has passed yet is kept too, but only so much of it: a
  // check reaches back at most this far in a long run.
  constexpr uint64_t kUncheckedLines = 50000;
  constexpr uint64_t kUncheckedEvents = 20000;
  const uint64_t logMark = host_.LogMark();
  const uint64_t eventMark = host_.KeyEventMark();
  host_.ForgetBefore(
      std::max(state_->logMark, logMark > kUncheckedLines ? logMark - kUncheckedLines : 0),
      std::max(state_->eventMark, eventMark > kUncheckedEvents ? eventMark - kUncheckedEvents : 0));
}

// Ten columns for the time and seven for the level keep the texts aligned; a time of 12.5 prints
// as 12.5000 with three spaces before it.
std::string FormatLogLine(const LogLine& line) {
  char head[48];
  std::snprintf(head, sizeof head, "%10.4f %-7s ", line.time, LogLevelName(line.level));
  return head + line.text;
}

bool Session::WriteLog(const std::string& path, LogLevel minimum, std::string* error) const {
  std::string text;
  for (const LogLine& line : host_.LogSince(0, minimum)) text += FormatLogLine(line) + "\n";
  const std::string failure = WriteWholeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
  if (!failure.empty()) *error = failure;
  return failure.empty();
}

// Prefers the size the script gave at open, then the catalogue's design size, then the surface's
// own. The name is upper-cased here as it is in Open, so the two may be spelled in different case.
PanelSize Session::PanelRectangle(const std::string& gauge) const {
  if (const auto given = state_->rectangles.find(ToUpper(gauge)); given != state_->rectangles.end())
    return given->second;
  if (const std::optional<catalog::Size> design = catalog::DesignSize(gauge))
    return {design->width, design->height};
  const panel::PixPoint surface = host_.SurfaceSize(gauge).value_or(panel::PixPoint{});
  return {surface.x, surface.y};
}

// Returns "" when the command worked or the check passed, else the text that Run puts behind
// FILE:LINE. A marked check that finds its match moves the mark just past it, which gives up older
// entries too; if it finds none, the mark stays. Checks that nothing new came move the mark to the
// end whether they pass or fail.
std::string Session::Execute(const Command& c) {
  State& s = *state_;
  // Relies on the order of Op, where the checks stand together at the end from ExpectEvent on. A
  // new action has to go before it and a new check after, or the count here and the notes in Run
  // go wrong.
  const bool check = c.op >= Op::ExpectEvent;
  if (check) ++stats_.checks;
  switch (c.op) {
    case Op::Load: {
#if defined(_WIN32)
      const std::string suffix = ".dll";
#else
      const std::string suffix = ".so";
#endif
      // A name with a slash or the library's ending is a path below baseDir, or stands alone when
      // absolute; other names are looked up in moduleDir. With baseDir /runs, ../lib/A.so becomes
      // /lib/A.so, while plain A becomes A.so below moduleDir.
      const bool isPath = c.name.find('/') != std::string::npos || EndsWithIgnoringCase(c.name, suffix);
      const std::string path =
          isPath ? (std::filesystem::path(folders_.baseDir) / c.name).lexically_normal().string()
                 : folders_.moduleDir + "/" + c.name + suffix;
      std::error_code error;
      if (!std::filesystem::is_regular_file(path, error)) {
        return isPath ? "unknown module " + c.name + ": there is no file " + path
                      : "unknown module " + c.name + ": there is no " + c.name + suffix + " in " +
                            folders_.moduleDir;
      }
      return host_.LoadModule(path);
    }
    case Op::Unload:
      // Reduced to the stem, so the path that load took works here too.
      return host_.UnloadModule(ModuleStem(c.name));
    case Op::Open: {
      std::string error = host_.OpenGauge(c.name, c.text);
      // The rectangle changes after a successful open alone. Opening without a size forgets an
      // earlier one, so PanelRectangle falls back to the design size.
      if (error.empty()) {
        if (c.size) {
          s.rectangles[ToUpper(c.name)] = *c.size;
        } else {
          s.rectangles.erase(ToUpper(c.name));
        }
      }
      return error;
    }
    case Op::Close:
      return host_.CloseGauge(c.name);
    case Op::Frame:
      host_.RunFrames(static_cast<int>(c.count));
      return "";
    case Op::Advance:
      host_.Advance(c.number);
      return "";
    case Op::Step:
      return host_.SetFrameStep(c.number);
    case Op::Click: {
      const MouseResult result = host_.Mouse(c.name, c.x, c.y, c.mouseEvent);
      // A miss is no error by itself; it is noted and shown if the next check fails.
      if (result.error.empty() && !result.hit) {
        s.suspects.push_back({"", "the " + std::string(MouseEventName(c.mouseEvent)) + " click at " +
                                      std::to_string(c.x) + "," + std::to_string(c.y) + " on " + c.name +
                                      " in line " + std::to_string(s.line) +
                                      " fell outside every mouse area that takes it"});
      }
      return result.error;
    }
    case Op::Render: {
      const std::optional<Image> image = host_.PresentedImage(c.name);
      if (!image) return "gauge " + Quoted(c.name) + " is not open";
      if (host_.PresentCount(c.name) == 0) {
        host_.Log(LogLevel::Warning,
                  "gauge " + c.name + " has presented nothing yet: the image is transparent");
      }
      // The default is the view on the panel, scaled to the gauge's rectangle; raw writes the
      // surface at its own size.
      if (!c.raw) {
        const PanelSize size = PanelRectangle(c.name);
        return WritePng(ScaleImage(*image, size.width, size.height), PathBelow(folders_.out, *c.text));
      }
      return WritePng(*image, PathBelow(folders_.out, *c.text));
    }
    case Op::Set:
      return c.text ? host_.SetAircraftString(c.name, *c.text) : host_.SetAircraftVar(c.name, c.number);
    case Op::Lvar:
      host_.SetNamedValue(c.name, c.number);
      // With no module loaded, nobody could have registered a name: the
      // script is the cockpit on its own.
      if (!host_.LoadedModules().empty() && !host_.IsRegisteredByModule(c.name)) {
        const std::string note =
            "lvar " + c.name + " in line " + std::to_string(s.line) + " is a name no loaded gauge registered";
        host_.Log(LogLevel::Warning, note + ": no gauge reads it (a misspelling?)");
        // Stored with its name, so that Run can drop the note once a module registers it, even one
        // loaded later.
        s.suspects.push_back({c.name, note});
      }
      return "";
    case Op::Station:
      return host_.AddNavStation(c.number, c.aheadNm, c.abeamNm, !c.withoutDme);
    case Op::Fly:
      return host_.SetGroundSpeed(c.number);
    case Op::SystemEvent:
      simclient_SystemEvent(c.name.c_str(), c.value.value_or(0));
      return "";
    case Op::KeyDown:
    case Op::KeyUp:
      if ((c.op == Op::KeyDown ? simclient_KeyDown(c.name.c_str()) : simclient_KeyUp(c.name.c_str())) < 0) {
        return simclient_LastError();
      }
      return "";
    case Op::WriteFile:
    case Op::SimFile: {
      const std::string& folder = c.op == Op::WriteFile ? folders_.localAppData : folders_.simRoot;
      return WriteWholeFile(PathBelow(folder, c.name), c.bytes);
    }
    case Op::DiskFull:
      if (vlsystem_SetDiskFull(static_cast<int>(c.value.value_or(0))) < 0) return std::string(kNoFaults);
      host_.Log(LogLevel::Info, c.value.value_or(0) != 0 ? "the disk is full: gauges' writes fail"
                                                         : "the disk has room again");
      return "";
    case Op::LockFile: {
      const std::string path = AbsolutePath(PathBelow(folders_.simRoot, c.name));
      const int locked = vlsystem_SetFileLocked(path.c_str(), static_cast<int>(c.value.value_or(0)));
      if (locked < 0) return std::string(kNoFaults);
      if (locked == 0) return "cannot lock more files (at most 16)";
      s.lockedFiles.insert(path);
      host_.Log(LogLevel::Info,
                "file " + c.name +
                    (c.value.value_or(0) != 0 ? " locked: it cannot be replaced or removed" : " unlocked"));
      return "";
    }
    case Op::ClientData: {
      // Summed in 64 bits, as offset plus length may exceed 32. An area of size 0 is created with
      // at least 256 bytes: 8 bytes at offset 300 ask for 308, at offset 16 for 256.
      const uint64_t end = static_cast<uint64_t>(c.id) + c.bytes.size();
      if (simclient_ClientDataSize(c.name.c_str()) == 0 &&
          simclient_CreateClientData(c.name.c_str(),
                                     static_cast<uint32_t>(std::max<uint64_t>(kDefaultAreaSize, end))) < 0) {
        return simclient_LastError();
      }
      if (simclient_WriteClientData(c.name.c_str(), c.id, c.bytes.data(),
                                    static_cast<uint32_t>(c.bytes.size())) < 0) {
        return simclient_LastError();
      }
      return "";
    }
    case Op::Call: {
      std::string error;
      void* function = host_.ModuleExport(c.name, *c.text, &error);
      if (function == nullptr) return error;
      std::string shown = c.name + " " + *c.text + "(";
      for (size_t i = 0; i < c.callArgs.size(); ++i) shown += (i ? ", " : "") + DescribeArg(c.callArgs[i]);
      shown += ")";
      // The function is a bare pointer, so argument and result types come from the script line
      // alone and must match the export's real signature.
      const double result = CallExport(function, c.callArgs, c.result);
      s.lastCall = shown;
      if (c.result == ResultKind::kNone) {
        s.lastResult.reset();
        host_.Log(LogLevel::Info, "call " + shown + " returned");
      } else {
        s.lastResult = result;
        host_.Log(LogLevel::Info,
                  "call " + shown + " returned " + Number(result) + " (" + ResultKindName(c.result) + ")");
      }
      return "";
    }

    case Op::ExpectResult: {
      if (s.lastCall.empty()) return "expected a call's result, but no call was made yet";
      if (!s.lastResult) return "expected a result, but the last call, " + s.lastCall + ", returns nothing";
      const double tolerance = c.tolerance.value_or(kDefaultTolerance);
      if (Close(*s.lastResult, c.number, tolerance)) return "";
      return "the call " + s.lastCall + " returned " + Number(*s.lastResult) + ", expected " +
             Number(c.number) + " (tolerance " + Number(tolerance) + ")";
    }

    case Op::ExpectEvent: {
      const std::vector<KeyEventRecord> events = host_.KeyEventsSince(s.eventMark);
      for (const KeyEventRecord& event : events) {
        if (event.id == c.id && (!c.value || event.value == *c.value)) {
          // Events before the match are given up with it. If 10, 11 and 12 arrived and this check
          // finds 12, a later check for 11 needs a new one.
          s.eventMark = event.sequence + 1;
          return "";
        }
      }
      std::string what = "expected key event " + std::to_string(c.id) +
                         (c.value ? " value " + std::to_string(*c.value) + " (" + Hex32(*c.value) + ")" : "");
      if (events.empty()) return what + ", but no key event was sent since the last check";
      what += ", but the key events since the last check were:";
      for (size_t i = 0; i < events.size() && i < kListedAtMost; ++i) {
        what += " " + std::to_string(events[i].id) + " value " + std::to_string(events[i].value) + " (" +
                Hex32(events[i].value) + ")" + (events[i].name.empty() ? "" : " " + events[i].name) + ";";
      }
      if (events.size() > kListedAtMost)
        what += " and " + std::to_string(events.size() - kListedAtMost) + " more";
      return what;
    }
    case Op::ExpectNoEvent: {
      const std::vector<KeyEventRecord> events = host_.KeyEventsSince(s.eventMark);
      s.eventMark = host_.KeyEventMark();
      if (events.empty()) return "";
      return "expected no key event, but " + std::to_string(events.size()) + " arrived, first " +
             std::to_string(events[0].id) + " value " + std::to_string(events[0].value) +
             (events[0].name.empty() ? "" : " (" + events[0].name + ")");
    }
    case Op::ExpectSound: {
      // One play may stand for several files with equal samples, and one of them matching is
      // enough. Volume and pan count when the script gives them.
      auto matches = [&](const SoundPlayRecord& play) {
        bool named = false;
        for (const std::string& path : play.paths) named = named || SoundCatalog::SamePath(path, c.name);
        return named && (!c.volume || play.volume == *c.volume) && (!c.pan || play.pan == *c.pan);
      };
      for (size_t i = s.soundMark; i < s.plays.size(); ++i) {
        if (matches(s.plays[i])) {
          s.soundMark = i + 1;
          return "";
        }
      }
      std::string what = "expected the sound " + Quoted(c.name) +
                         (c.volume ? " at volume " + std::to_string(*c.volume) : "") +
                         (c.pan ? " and pan " + std::to_string(*c.pan) : "");
      if (s.soundMark == s.plays.size()) return what + ", but no sound played since the last check";
      what += ", but the sounds played since the last check were:";
      for (size_t i = s.soundMark; i < s.plays.size() && i - s.soundMark < kListedAtMost; ++i) {
        const SoundPlayRecord& play = s.plays[i];
        what += " " + (play.paths.empty() ? std::string("(unknown)") : play.paths[0]) + " volume " +
                std::to_string(play.volume) + " pan " + std::to_string(play.pan) + ";";
      }
      return what;
    }
    case Op::ExpectNoSound: {
      const size_t from = s.soundMark;
      s.soundMark = s.plays.size();
      if (from == s.plays.size()) return "";
      const SoundPlayRecord& play = s.plays[from];
      return "expected no sound, but " + std::to_string(s.plays.size() - from) + " played, first " +
             (play.paths.empty() ? std::string("an unknown sound") : play.paths[0]) + " at " +
             Number(play.time) + " s";
    }
    case Op::ExpectMessage: {
      for (size_t i = s.messageMark; i < s.messages.size(); ++i) {
        const std::string& text = s.messages[i].text;
        // Searched both as it is and with its lines joined, so a script can quote a box the way
        // the log shows it: "disk full | retry" finds a text of two lines.
        if (text.find(c.name) != std::string::npos || OneLine(text).find(c.name) != std::string::npos) {
          s.messageMark = i + 1;
          return "";
        }
      }
      std::string what = "expected a message box containing " + Quoted(c.name);
      if (s.messageMark == s.messages.size()) return what + ", but none was shown since the last check";
      what += ", but the boxes shown since the last check were:";
      for (size_t i = s.messageMark; i < s.messages.size(); ++i)
        what += " " + Quoted(OneLine(s.messages[i].text)) + ";";
      return what;
    }
    case Op::ExpectNoMessage: {
      const size_t from = s.messageMark;
      s.messageMark = s.messages.size();
      if (from == s.messages.size()) return "";
      return "expected no message box, but " + std::to_string(s.messages.size() - from) +
             " appeared, first " + Quoted(s.messages[from].title) + ": " +
             Quoted(OneLine(s.messages[from].text));
    }
    case Op::ExpectLvar: {
      const std::optional<double> value = host_.NamedValue(c.name);
      if (!value) return "no lvar named " + c.name + " exists";
      const double tolerance = c.tolerance.value_or(kDefaultTolerance);
      if (Close(*value, c.number, tolerance)) return "";
      return "lvar " + c.name + " is " + Number(*value) + ", expected " + Number(c.number) + " (tolerance " +
             Number(tolerance) + ")";
    }
    case Op::ExpectAvar: {
      std::string error;
      // The optional picks the kind of comparison: strings must be equal, case included, while
      // numbers may differ by the tolerance.
      if (c.text) {
        const std::optional<std::string> text = host_.AircraftString(c.name, &error);
        if (!text) return error;
        if (*text == *c.text) return "";
        return "avar " + c.name + " is " + Quoted(*text) + ", expected " + Quoted(*c.text);
      }
      const std::optional<double> value = host_.AircraftVar(c.name, &error);
      if (!value) return error;
      const double tolerance = c.tolerance.value_or(kDefaultTolerance);
      if (Close(*value, c.number, tolerance)) return "";
      return "avar " + c.name + " is " + Number(*value) + ", expected " + Number(c.number) + " (tolerance " +
             Number(tolerance) + ")";
    }
    case Op::ExpectFileSize:
    case Op::ExpectFileBytes:
    case Op::ExpectNoFile: {
      const std::string path = PathBelow(c.simRoot ? folders_.simRoot : folders_.localAppData, c.name);
      const std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(path);
      const std::string where =
          "file " + c.name + (c.simRoot ? " (simulator's folder)" : " (local application data)");
      if (c.op == Op::ExpectNoFile)
        return bytes ? where + " exists, " + std::to_string(bytes->size()) + " bytes" : "";
      if (!bytes) return where + " does not exist";
      if (c.op == Op::ExpectFileSize) {
        if (bytes->size() == c.id) return "";
        return where + " has " + std::to_string(bytes->size()) + " bytes, expected " + std::to_string(c.id);
      }
      if (*bytes == c.bytes) return "";
      // Finds the first difference. When one side is the start of the other, this is the shorter
      // length: 01 02 against 01 02 03 gives byte 2.
      size_t at = 0;
      while (at < bytes->size() && at < c.bytes.size() && (*bytes)[at] == c.bytes[at]) ++at;
      return where + " differs from byte " + std::to_string(at) + ": it holds " + Hex(*bytes) + " (" +
             std::to_string(bytes->size()) + " bytes), expected " + Hex(c.bytes) + " (" +
             std::to_string(c.bytes.size()) + " bytes)";
    }
    case Op::ExpectLog: {
      for (const LogLine& line : host_.LogSince(s.logMark)) {
        if (s.echoes.contains(line.sequence) || line.text.find(c.name) == std::string::npos) continue;
        s.logMark = line.sequence + 1;
        return "";
      }
      return "expected a log line containing " + Quoted(c.name) +
             " since the last check, found none (see log.txt)";
    }
    case Op::ExpectClientData: {
      // Reads as many bytes as are expected, so the comparison covers just that range of the area,
      // from the given offset on.
      std::vector<uint8_t> bytes(c.bytes.size());
      if (simclient_ReadClientData(c.name.c_str(), c.id, bytes.data(), static_cast<uint32_t>(bytes.size())) <
          0) {
        return simclient_LastError();
      }
      if (bytes == c.bytes) return "";
      return "client data " + Quoted(c.name) + " at offset " + std::to_string(c.id) + " holds " + Hex(bytes) +
             ", expected " + Hex(c.bytes);
    }
    case Op::ExpectClientWrite:
    case Op::ExpectNoClientWrite: {
      struct Write {
        const char* area;
        const char* client;
        uint32_t offset;
        std::vector<uint8_t> bytes;
      };
      std::vector<Write> writes;  // into the named area (any area for a bare "expect no")
      // The mark counts writes into all areas, while writes holds those into the named one, so
      // indices maps back. If write 4 goes elsewhere and 5 and 6 match the name, finding writes[1]
      // sets the mark to 7.
      std::vector<int32_t> indices;
      const int32_t count = simclient_ClientWriteCount();
      for (int32_t i = s.clientWriteMark; i < count; ++i) {
        Write w{};
        const uint8_t* bytes = nullptr;
        uint32_t size = 0;
        simclient_ClientWriteAt(i, &w.area, &w.client, &w.offset, &bytes, &size);
        if (!c.name.empty() && !EqualsIgnoreCase(w.area, c.name)) continue;
        // The bytes are copied, but area and client stay pointers into the client layer and must
        // hold until the message is built.
        w.bytes.assign(bytes, bytes + size);
        writes.push_back(std::move(w));
        indices.push_back(i);
      }
      auto describe = [](const Write& w) {
        return "client " + Quoted(w.client) + " wrote " + Hex(w.bytes) + " at offset " +
               std::to_string(w.offset) + " of " + Quoted(w.area);
      };
      if (c.op == Op::ExpectNoClientWrite) {
        // Moves past writes into other areas too, even when one area was named.
        s.clientWriteMark = count;
        if (writes.empty()) return "";
        return "expected no client-data write, but " + std::to_string(writes.size()) + " came, first " +
               describe(writes[0]);
      }
      for (size_t i = 0; i < writes.size(); ++i) {
        if (writes[i].offset == c.id && writes[i].bytes == c.bytes) {
          s.clientWriteMark = indices[i] + 1;
          return "";
        }
      }
      std::string what = "expected a client to write " + Hex(c.bytes) + " at offset " + std::to_string(c.id) +
                         " of " + Quoted(c.name);
      if (writes.empty()) return what + ", but no client wrote into it since the last check";
      what += ", but since the last check:";
      for (size_t i = 0; i < writes.size() && i < kListedAtMost; ++i) what += " " + describe(writes[i]) + ";";
      return what;
    }
  }
  // Each Op above has a case that returns, so this is reached by a new Op without one; it then
  // fails its line instead of passing unnoticed.
  return "command not handled";
}

}  // namespace simhost::script
