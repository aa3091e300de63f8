// A module run as a simulator runs it, in fresh stand-in simulators, and
// what it leaves behind.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "simhost/client/simclient_host.h"
#include "simhost/core/host.h"
#include "simhost/setup/file_inventory.h"
#include "simhost/validate/checks.h"
#include "simhost/validate/process_resources.h"

namespace fs = std::filesystem;

namespace simhost::validate {
namespace {

// Every radio's action codes lie in this range; the sweep covers all of them
// whatever the module, so a module also meets its neighbours' codes.
constexpr int32_t kFirstActionCode = 69632;
// Inclusive, so one sweep sends 149 codes.
constexpr int32_t kLastActionCode = 69780;
constexpr int kSignatureClicks = 300;
constexpr int kClicksPerFrame = 10;
// A radio draws within its 30 ms cadence; a gauge that never draws must not
// stall the validation.
constexpr double kDrawWaitLimit = 0.5;
// A fixed seed makes each run draw the same inputs, which lets two runs be compared and a failure
// be repeated.
constexpr uint32_t kSeed = 20261224;
constexpr uint32_t kMouseEvents[] = {
    panel::kMouseLeftSingle,   panel::kMouseLeftRelease, panel::kMouseLeftDrag, panel::kMouseRightSingle,
    panel::kMouseRightRelease, panel::kMouseWheelUp,     panel::kMouseWheelDown};

Row Pass(const std::string& check, const std::string& detail) { return {check, Outcome::kPass, detail}; }
Row Fail(const std::string& check, const std::string& detail) { return {check, Outcome::kFail, detail}; }

// One stand-in simulator with the module loaded: its panel system and the
// session that hears the module's boxes, debug output, client and sounds.
class Simulator {
 public:
  Simulator(const Target& module, const script::RunFolders& folders) : session_(host_, folders) {
    // Comes before the load, so nothing the module sets up with the client while loading is reset
    // away.
    simclient_Reset();
    host_.SetDrawWaitLimit(kDrawWaitLimit);
    // A failed load is only kept here; callers test loadError() before they use the object.
    loadError_ = host_.LoadModule(module.path, &name_);
  }
  ~Simulator() {
    // Runs while host_ and session_ are both still alive, so what the module does on unloading
    // still meets a whole host.
    for (const std::string& module : host_.LoadedModules()) host_.UnloadModule(module);
  }

  const std::string& loadError() const { return loadError_; }
  Host& host() { return host_; }
  std::vector<std::string> Gauges() const { return host_.ModuleGauges(name_); }

  // Opens both gauges and starts a flight; the first error, or empty.
  std::string OpenAndStart() {
    for (const std::string& gauge : Gauges()) {
      if (std::string error = host_.OpenGauge(gauge); !error.empty()) return error;
    }
    // The gauges are all open by now, so they are there when the pending messages and the start
    // event arrive.
    simclient_DeliverPending();
    simclient_SystemEvent("SimStart", 0);
    host_.RunFrames(2);
    return "";
  }

  // Switch and bus voltage change together, so a module sees the same power state whichever of the
  // two it reads.
  void PowerOn(bool on) {
    host_.SetAircraftVar("AVIONICS MASTER SWITCH", on ? 1 : 0);
    host_.SetAircraftVar("ELECTRICAL MAIN BUS VOLTAGE", on ? 28 : 0);
  }

  // The cockpit variable a 3D model writes action codes into: the one the
  // module registered whose name ends in "_EVID".
  std::optional<std::string> ActionVariable() const {
    for (const NamedVariable& variable : host_.NamedVariables()) {
      const std::string& n = variable.name;
      // The size test asks for at least one character before the suffix: "X_EVID" matches, "_EVID"
      // alone does not. The first match wins.
      if (n.size() > 5 && n.compare(n.size() - 5, 5, "_EVID") == 0) return n;
    }
    return std::nullopt;
  }

  // Warnings and errors logged since the module loaded: message boxes, draws
  // that never finished, unknown names.
  std::vector<std::string> Problems() const {
    std::vector<std::string> problems;
    for (const LogLine& line : host_.LogSince(0, LogLevel::Warning)) problems.push_back(line.text);
    return problems;
  }

 private:
  // Declared before session_, which is built with it; members are destroyed in reverse order, so
  // the session goes first.
  Host host_;
  script::Session session_;
  std::string name_;
  std::string loadError_;
};

// Clicks with random events, mostly inside the 2D face's mouse areas, a
// frame after every few; returns how many.
int ClickAtRandom(Simulator& sim, std::mt19937& random, int count) {
  // With several 2D gauges the last one is clicked. Without one the function returns 0 and draws
  // no random numbers.
  std::string panel2D;
  for (const std::string& gauge : sim.Gauges()) {
    if (sim.host().KindOf(gauge) == GaugeKind::Panel2D) panel2D = gauge;
  }
  if (panel2D.empty()) return 0;
  const std::vector<MouseArea> areas = sim.host().MouseAreas(panel2D);
  const panel::PixPoint surface = sim.host().SurfaceSize(panel2D).value_or(kPanel2DSurface);
  for (int i = 0; i < count; ++i) {
    // Both coordinates are drawn in separate statements, which fixes the order of the random
    // calls, and they are drawn even when a mouse area replaces them below.
    int32_t x = static_cast<int32_t>(random() % static_cast<uint32_t>(surface.x));
    int32_t y = static_cast<int32_t>(random() % static_cast<uint32_t>(surface.y));
    // Three clicks in four go into a mouse area; clicks 0, 4, 8 and so on may land anywhere on the
    // surface. Of 300 clicks, 225 aim at an area when there is one.
    if (!areas.empty() && i % 4 != 0) {
      const panel::PixBox& box = areas[random() % areas.size()].box;
      // The lower bound of 1 avoids a remainder by zero: a box at x 40 with width 0 gives 40.
      x = box.x + static_cast<int32_t>(random() % static_cast<uint32_t>(std::max(box.width, 1)));
      y = box.y + static_cast<int32_t>(random() % static_cast<uint32_t>(std::max(box.height, 1)));
    }
    sim.host().Mouse(panel2D, x, y, kMouseEvents[random() % std::size(kMouseEvents)]);
    // With a count of 30, frames follow clicks 9, 19 and 29, so the module gets ten clicks between
    // two frames.
    if (i % kClicksPerFrame == kClicksPerFrame - 1) sim.host().RunFrames(1);
  }
  return count;
}

std::string FirstOf(const std::vector<std::string>& problems) {
  if (problems.empty()) return "";
  // Three problems read as the first one's text and " (and 2 more)".
  return problems.front() +
         (problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)" : "");
}

// Both rounds use one loaded module, so the second opening meets whatever the first closing left
// in it. Each gauge is closed before the next opens.
Row OpenAndCloseTwice(const Target& module, const script::RunFolders& folders) {
  const std::string check = "open and close twice";
  Simulator sim(module, folders);
  if (!sim.loadError().empty()) return Fail(check, sim.loadError());
  for (int round = 0; round < 2; ++round) {
    for (const std::string& gauge : sim.Gauges()) {
      if (std::string error = sim.host().OpenGauge(gauge); !error.empty()) return Fail(check, error);
      sim.host().RunFrames(3);
      if (sim.host().PresentCount(gauge) == 0) return Fail(check, gauge + " presented nothing in 3 frames");
      if (std::string error = sim.host().CloseGauge(gauge); !error.empty()) return Fail(check, error);
    }
  }
  // A module can log a warning although each call returned without an error; that fails the check
  // too.
  if (auto problems = sim.Problems(); !problems.empty()) return Fail(check, FirstOf(problems));
  return Pass(check, std::to_string(sim.Gauges().size()) + " gauges");
}

// What a run of fixed inputs made the module do: its key events and the
// last picture of each face, hashed.
struct Signature {
  // Id and value in the order sent, so the same events in another order make a different
  // signature.
  std::vector<std::pair<uint32_t, uint32_t>> events;
  std::vector<uint64_t> faces;
  std::string error;
  bool operator==(const Signature&) const = default;
};

// Takes a whole pixel per step where DescribeFile takes a byte, so the two hashes are not
// comparable.
uint64_t HashImage(const Image& image) {
  uint64_t hash = 1469598103934665603ull;
  for (uint32_t pixel : image.pixels) hash = (hash ^ pixel) * 1099511628211ull;
  return hash;
}

Signature RunSignature(const Target& module, const script::RunFolders& folders) {
  // Each run starts from the same files, so only the module could differ.
  std::error_code ignored;
  fs::remove_all(folders.localAppData, ignored);
  fs::create_directories(folders.localAppData, ignored);
  Signature signature;
  // Built after the folder is emptied, since the module may read its files while loading. It is
  // destroyed on return, so each signature covers one load and one unload.
  Simulator sim(module, folders);
  if (!sim.loadError().empty()) return {.error = sim.loadError()};
  if (std::string error = sim.OpenAndStart(); !error.empty()) return {.error = error};
  sim.PowerOn(true);
  sim.host().RunFrames(2);
  // Taken after start and power-on have settled for two frames, so only events from the clicks
  // onward count.
  const uint64_t mark = sim.host().KeyEventMark();
  std::mt19937 random(kSeed);
  ClickAtRandom(sim, random, kSignatureClicks);
  for (const KeyEventRecord& event : sim.host().KeyEventsSince(mark))
    signature.events.emplace_back(event.id, event.value);
  for (const std::string& gauge : sim.Gauges()) {
    // A gauge without a picture adds no hash. If it drew in one run only, the lists differ in
    // length and the comparison fails.
    if (const std::optional<Image> image = sim.host().PresentedImage(gauge))
      signature.faces.push_back(HashImage(*image));
  }
  return signature;
}

// Compares two complete runs with a fresh load each. State that outlives the unload, inside the
// process or in files outside the local folder, can show up as a difference in the second.
Row ReloadStartsFromZero(const Target& module, const script::RunFolders& folders) {
  const std::string check = "reload starts from zero";
  const Signature first = RunSignature(module, folders);
  if (!first.error.empty()) return Fail(check, first.error);
  const Signature second = RunSignature(module, folders);
  if (!second.error.empty()) return Fail(check, second.error);
  // Events are compared before faces, and the message gives both counts; equal counts there mean
  // that the ids, values or order differ.
  if (first.events != second.events) {
    return Fail(check, "the same inputs after a reload sent other key events (" +
                           std::to_string(first.events.size()) + " then " +
                           std::to_string(second.events.size()) + ")");
  }
  if (first.faces != second.faces) return Fail(check, "the same inputs after a reload drew other faces");
  return Pass(check, std::to_string(first.events.size()) + " key events, faces alike");
}

Row CyclesLeaveNothing(const Target& module, const script::RunFolders& folders, int cycles) {
  const std::string check = std::to_string(cycles) + " load and unload cycles";
  // The simulator is destroyed when the lambda returns, so the module is unloaded before anything
  // is measured.
  const auto cycle = [&]() -> std::string {
    Simulator sim(module, folders);
    if (!sim.loadError().empty()) return sim.loadError();
    if (std::string error = sim.OpenAndStart(); !error.empty()) return error;
    sim.host().RunFrames(2);
    return "";
  };
  // The first cycles settle what the process keeps anyway (libraries, caches).
  for (int i = 0; i < 3; ++i) {
    if (std::string error = cycle(); !error.empty()) return Fail(check, error);
  }
  // Measured only after the three settling cycles. With 50 cycles asked for, the module is loaded
  // 53 times, and growth is counted over the last 50.
  const ProcessResources before = MeasureProcess();
  if (!before.measured) return {check, Outcome::kSkip, "threads and handles are not measured on this system"};
  for (int i = 0; i < cycles; ++i) {
    if (std::string error = cycle(); !error.empty()) return Fail(check, error);
  }
  const ProcessResources after = MeasureProcess();
  // Only growth fails: going from 4 threads to 5 is reported as 1 left running, while ending with
  // fewer passes.
  if (after.threads > before.threads)
    return Fail(check, std::to_string(after.threads - before.threads) + " threads left running");
  if (after.descriptors > before.descriptors)
    return Fail(check,
                std::to_string(after.descriptors - before.descriptors) + " file descriptors left open");
  std::string memory = "memory not measured under AddressSanitizer";
  // Zero means that no memory figure was read, so memory is left out of the verdict and the row
  // says so.
  if (after.residentBytes > 0) {
    // Both figures become floating point before the subtraction, so shrinking memory gives a
    // negative growth and passes. A rise of 3145728 bytes is 3 MiB.
    const double grownMiB =
        (static_cast<double>(after.residentBytes) - static_cast<double>(before.residentBytes)) /
        (1024.0 * 1024.0);
    if (grownMiB > kMaxGrowthMiB) return Fail(check, "memory grew " + std::to_string(grownMiB) + " MiB");
    memory = "memory flat";
  }
  return Pass(check, "no thread or descriptor left, " + memory);
}

// Power off and power on share one simulator and one random generator. The second pass therefore
// starts from the state the first left behind, and its random codes and clicks continue the
// sequence instead of repeating it.
Row ActionsAndClicks(const Target& module, const script::RunFolders& folders, const BehaviourLimits& limits) {
  const std::string check = "every action code, random codes and clicks";
  Simulator sim(module, folders);
  if (!sim.loadError().empty()) return Fail(check, sim.loadError());
  if (std::string error = sim.OpenAndStart(); !error.empty()) return Fail(check, error);
  // A module without such a variable skips the codes and is tested with clicks alone.
  const std::optional<std::string> actions = sim.ActionVariable();
  std::mt19937 random(kSeed);
  int codes = 0;
  int clicks = 0;
  for (const bool on : {false, true}) {
    sim.PowerOn(on);
    if (actions) {
      for (int32_t code = kFirstActionCode; code <= kLastActionCode; ++code, ++codes) {
        sim.host().SetNamedValue(*actions, code);
        sim.host().RunFrames(1);
        // The module has to take the code and write 0 back within a single frame. A variable that
        // can't be read counts as reset.
        if (sim.host().NamedValue(*actions).value_or(0) != 0)
          return Fail(check, *actions + " = " + std::to_string(code) + " was not reset to 0");
      }
      std::uniform_real_distribution<double> anyCode(-100000.0, 200000.0);
      for (int i = 0; i < limits.randomCodes; ++i, ++codes) {
        // Even turns stay near the real codes, from 69632 to just below 69782, fractions included:
        // a draw of -200.5 becomes 50.5 and gives 69682.5. Odd turns use the whole range, negative
        // values too.
        const double code =
            i % 2 == 0 ? kFirstActionCode + std::fmod(std::abs(anyCode(random)), 150.0) : anyCode(random);
        // No reset is demanded for these values; trouble they cause has to show in the log, which
        // is read after both passes.
        sim.host().SetNamedValue(*actions, code);
        sim.host().RunFrames(1);
      }
    }
    clicks += ClickAtRandom(sim, random, limits.randomClicks);
  }
  if (auto problems = sim.Problems(); !problems.empty()) return Fail(check, FirstOf(problems));
  // With the default limits, an action variable and a 2D face, this reports 698 codes, twice 149
  // plus 200, and 400 clicks.
  return Pass(check,
              std::to_string(codes) + " codes, " + std::to_string(clicks) + " clicks, power off and on");
}

}  // namespace

// Takes the inventory before the first check and compares after the last. The checks run in turn
// even when an earlier one failed, so one call gives five rows.
std::vector<Row> CheckBehaviour(const Target& module, const script::RunFolders& folders,
                                const BehaviourLimits& limits) {
  std::vector<Row> rows;
  const setup::FileInventory before = setup::TakeInventory(folders);
  rows.push_back(OpenAndCloseTwice(module, folders));
  rows.push_back(ReloadStartsFromZero(module, folders));
  rows.push_back(CyclesLeaveNothing(module, folders, limits.cycles));
  rows.push_back(ActionsAndClicks(module, folders, limits));

  // The radios' folder and the simulator's Sound folder, as the inventory names them.
  constexpr std::string_view kAllowed[] = {"Local\\Velorin\\Configurations\\Radios\\", "Simulator\\Sound\\"};
  std::vector<std::string> strays;
  // Every simulator is gone by now, so files a module writes while unloading are included.
  for (const std::string& path : setup::WrittenSince(before, folders)) {
    bool allowed = false;
    // The trailing backslash in each prefix matters: "Simulator\Sounds\a.wav" is not below
    // "Simulator\Sound\".
    for (std::string_view folder : kAllowed) allowed = allowed || path.compare(0, folder.size(), folder) == 0;
    if (!allowed) strays.push_back(path);
  }
  rows.push_back(strays.empty()
                     ? Pass("files written", "only in the radios' folder and the Sound folder")
                     : Fail("files written", "outside the radios' and Sound folders: " + FirstOf(strays)));
  return rows;
}

}  // namespace simhost::validate
