// The ZA50's rows: both faces and one update with its time step (panel on,
// NAV1, NAV2, ADF and MKR selected and received, idents unchanged), and its
// ident files: "QQQQ" written against the same bytes written raw, and an
// ident change until it can be heard (write, release, load).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "benchmarks/support/faces.h"
#include "benchmarks/support/goals.h"
#include "benchmarks/support/updates.h"
#include "framework/fonts.h"
#include "platform/posix/sound/vlsound_host.h"
#include "platform/posix/system/vlsystem.h"
#include "radios/audio_panel/za50.h"
#include "sound/gauge_sound.h"
#include "tests/fakes/fake_host.h"

namespace {

// Takes the debugger lines and discards them, so printing does not enter the timings.
void DropDebug(const char*, void*) {}

// A scratch simulator folder, the current folder while it lives, with the
// sound system playing silently (the module's own costs, no device's) and
// the debugger lines dropped.
struct SimFolder {
  // The old folder is remembered before anything changes, so the destructor can go back to it.
  SimFolder() : previous(std::filesystem::current_path()) {
    vlsound_SetMode(VLSOUND_SILENT);
    vlsystem_SetSinks(nullptr, &DropDebug, nullptr);
    // mkdtemp replaces the six X characters in place, so it needs a writable string; the unique
    // name keeps concurrent runs apart.
    std::string pattern = (std::filesystem::temp_directory_path() / "vl-za50-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
    // The ident paths are relative and name a Sound subfolder, so it must exist below the folder
    // made current next.
    std::filesystem::create_directories(path / "Sound");
    std::filesystem::current_path(path);
  }
  ~SimFolder() {
    // The sound library goes first, while its files still exist. The current folder is restored
    // before remove_all, which would otherwise delete the folder the process is standing in.
    cGaugeSoundClass::ShutdownSoundLibrary();
    vlsystem_SetSinks(nullptr, nullptr, nullptr);
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(path);
  }
  std::filesystem::path previous;
  std::filesystem::path path;
};

// Written with a backslash, as the module is given its paths. IdentBytes opens the same file with
// a forward slash, because plain fopen on POSIX takes a backslash as part of a file name.
constexpr const char* kIdentFile = "Sound\\za501morse.wav";

// Lets the module write the ident and reads the file back, so the raw benchmark writes exactly the
// module's bytes. Needs a live SimFolder, since the paths are relative; any failure aborts, as
// there would be nothing to compare.
std::vector<uint8_t> IdentBytes(const char* ident) {
  za50::MorseTone tone{};
  if (za50::WriteMorseFile(kIdentFile, ident, tone) != za50::MorseWrite::kWritten) std::abort();
  FILE* file = std::fopen("Sound/za501morse.wav", "rb");
  std::vector<uint8_t> bytes(za50::MorseFileBytes(za50::MorseUnits(ident)));
  if (file == nullptr || std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
  std::fclose(file);
  return bytes;
}

void BM_Za50IdentWrite_QQQQ(benchmark::State& state) {
  SimFolder folder;
  za50::MorseTone tone{};
  for (auto _ : state) {
    if (za50::WriteMorseFile(kIdentFile, "QQQQ", tone) != za50::MorseWrite::kWritten)
      state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(state.iterations() * za50::MorseFileBytes(za50::MorseUnits("QQQQ")));
}
BENCHMARK(BM_Za50IdentWrite_QQQQ);

// The floor: the same bytes, already in memory, written with one call.
void BM_Za50RawWrite_QQQQ(benchmark::State& state) {
  SimFolder folder;
  // Prepared before the loop, so encoding the ident stays out of the raw figure.
  const std::vector<uint8_t> bytes = IdentBytes("QQQQ");
  for (auto _ : state) {
    FILE* file = std::fopen("Sound/raw.wav", "wb");
    if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
      state.SkipWithError("write failed");
    // Closing belongs to the timed work: it pushes out what stdio still buffers.
    if (file != nullptr) std::fclose(file);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_Za50RawWrite_QQQQ);

// Change to heard: the file written, the old sound released, the new one
// loaded into a device buffer.
void BM_Za50IdentChangeToHeard_QQQQ(benchmark::State& state) {
  SimFolder folder;
  za50::MorseTone tone{};
  // An empty ident gives the first LoadSound a file to open, so the first pass already has an old
  // sound to release.
  za50::WriteMorseFile(kIdentFile, "", tone);
  cGaugeSoundClass* ident = cGaugeSoundClass::LoadSound(kIdentFile);
  for (auto _ : state) {
    za50::WriteMorseFile(kIdentFile, "QQQQ", tone);
    // A failed load leaves a null pointer for the next pass, so the sound is checked before it is
    // used.
    if (cGaugeSoundClass::IsKnownSound(ident)) ident->ReleaseSound();
    ident = cGaugeSoundClass::LoadSound(kIdentFile);
    if (ident == nullptr) state.SkipWithError("load failed");
  }
}
BENCHMARK(BM_Za50IdentChangeToHeard_QQQQ);

// The panel on with selections and lamps lit, knobs turned.
void SetUpPanel(za50::FaceState& face) {
  // The state is written directly, so a face can be drawn without a host or an update.
  face.panel.powered = true;
  face.panel.panelOn = true;
  for (za50::Source s : {za50::kCom1Rcv, za50::kCom1Xmt, za50::kNav1, za50::kMkr})
    face.panel.selected[s] = true;
  face.panel.markerSensitivity = 1;
  face.controls.outerKnob = 60;
  face.controls.innerKnob = 25;
}

template <class Radio>
class Face final : public benchsupport::FaceUnderTest {
 public:
  // module_ is declared before radio_, so it is built first and the reference passed here is
  // valid. Swapping the two members would break that.
  Face(int32_t width, int32_t height) : radio_(*module_) {
    radio_.surfaceWidth = width;
    radio_.surfaceHeight = height;
    SetUpPanel(radio_.face);
  }
  // Runs before the members are destroyed, so the module's core is still there to release its
  // fonts.
  ~Face() override { framework::ReleaseModuleFonts(module_->core); }
  void Draw(draw::Graphics& graphics) override {
    if (radio_.variant == framework::ZX::VariantVC)
      za50::DrawVC(radio_, graphics);
    else
      za50::Draw2D(radio_, graphics);
  }
  // The lamp test steps, and a source lamp goes on and off.
  void Change(uint64_t frame) override {
    // The sensitivity goes 0, 1, 2 and the ADF lamp is lit on even frames, so the display repeats
    // every 6 frames. Frame 4 gives 1 with the lamp on, frame 5 gives 2 with it off.
    radio_.face.panel.markerSensitivity = static_cast<float>(frame % 3);
    radio_.face.panel.selected[za50::kAdf] = frame % 2 == 0;
  }

 private:
  std::unique_ptr<za50::ModuleState> module_ = std::make_unique<za50::ModuleState>();
  Radio radio_;
};

// Global because the radio takes a plain function for the time. It is not reset between runs, so a
// later radio starts at a later time and none sees it go backwards.
double simTime = 100.0;
double SimTime() { return simTime; }

class UpdateStep final : public benchsupport::UpdateUnderTest {
 public:
  explicit UpdateStep(panel::HostFunctionTable& host) {
    // The state keeps a pointer to the caller's table, which must outlive this object. Host and
    // clock are set before InitializeRadio, so they are in place for whatever it calls.
    state_->core.host = &host;
    state_->core.getElapsedSimTime = &SimTime;
    za50::InitializeRadio(*state_, nullptr);
    // Flight values are set on the fake itself, not through the table under test. In
    // SetAircraftVar the last two arguments are index and value: "NAV HAS NAV", 2, 1 makes the
    // second NAV read 1.
    vltest::FakeHost& fake = *vltest::FakeHost::Current();
    fake.SetAircraftVar("AVIONICS MASTER SWITCH", "bool", 0, 1);
    fake.SetAircraftVar("ELECTRICAL MAIN BUS VOLTAGE", "volts", 0, 28);
    fake.SetAircraftVar("NAV HAS NAV", "bool", 1, 1);
    fake.SetAircraftVar("NAV HAS NAV", "bool", 2, 1);
    fake.SetAircraftVar("ADF1 SIGNAL", "number", 1, 1);
    fake.SetAircraftVar("OUTER MARKER", "bool", 0, 1);
    fake.SetNamed("ZEPHZA5000", 60);
    fake.SetNamed("ZEPH310AVOL", 60);
    za50::RestartRadio(*state_);
    // Set after RestartRadio, so that nothing the restart does to the panel can undo these
    // selections.
    state_->panel.panelOn = true;
    for (za50::Source s : {za50::kNav1, za50::kNav2, za50::kAdf, za50::kMkr})
      state_->panel.selected[s] = true;
    for (uint32_t i = 0; i < za50::kSoundSlots; ++i) {
      // Indexed by sound slot, so the order must follow the slot constants. Only the slots from
      // kNav1Ident to kAdfIdent are loaded.
      const char* paths[] = {"Sound\\SND2.wav",       "Sound\\INNERMK.wav",    "Sound\\MIDDMK.wav",
                             "Sound\\OUTERMK.wav",    "Sound\\za501morse.wav", "Sound\\za502morse.wav",
                             "Sound\\za503morse.wav", "Sound\\SND3.wav"};
      if (i >= za50::kNav1Ident && i <= za50::kAdfIdent)
        state_->core.sounds[i] = cGaugeSoundClass::LoadSound(paths[i]);
    }
  }
  ~UpdateStep() override { framework::ReleaseModuleFonts(state_->core); }
  // The update and the time step of one pre-draw.
  void Update() override {
    // Each update is 1/18 s, so 18 of them make one simulated second. The clock moves first so
    // that UpdateRadio and AdvanceRadio work with the same time.
    simTime += 1.0 / 18.0;
    za50::UpdateRadio(*state_);
    za50::AdvanceRadio(*state_, simTime);
  }

 private:
  // Declared first, so the scratch folder is current before the radio is set up, and is removed
  // only after the module state is gone.
  SimFolder folder_;
  std::unique_ptr<za50::ModuleState> state_ = std::make_unique<za50::ModuleState>();
};

// The value is not the point: initializing it registers everything before main starts the run.
const bool registered = [] {
  using benchsupport::Measure;
  using benchsupport::Unit;
  // No goal is given, so FaceBench's default of 10 times the clear and fill applies.
  benchsupport::AddFaceBenchmarks(
      {"ZA50 VC", 512, 256, [](int32_t w, int32_t h) { return std::make_unique<Face<za50::ZA50>>(w, h); }});
  benchsupport::AddFaceBenchmarks(
      {"ZA50 2D", 480, 340, [](int32_t w, int32_t h) { return std::make_unique<Face<za50::ZA502D>>(w, h); }});
  benchsupport::AddUpdateBenchmarks(
      {"ZA50", [](panel::HostFunctionTable& host) { return std::make_unique<UpdateStep>(host); }});
  // Wall time is compared because waiting on the file system does not show up as CPU time. The
  // names must match the benchmark functions. A 90 us ident write against 30 us raw is 3.00x and
  // still meets the goal.
  benchsupport::AddGoal({"ZA50 ident \"QQQQ\" written vs. the same bytes raw", "BM_Za50IdentWrite_QQQQ",
                         Measure::kRealTime, "", "BM_Za50RawWrite_QQQQ", Unit::kRatio, 3, true});
  // The limit is 4 instead of 3, since this path also releases and loads a sound.
  benchsupport::AddGoal({"ZA50 ident change to heard vs. the raw write", "BM_Za50IdentChangeToHeard_QQQQ",
                         Measure::kRealTime, "", "BM_Za50RawWrite_QQQQ", Unit::kRatio, 4, true});
  return true;
}();

}  // namespace
