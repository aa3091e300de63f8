// The audio panel on a fresh module-wide state, wired to a fake host, the
// fake sound system (its eight sounds loaded from a scratch simulator
// folder) and driven frame by frame as the panel system drives it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/fonts.h"
#include "platform/posix/system/vlsystem.h"
#include "radios/audio_panel/za50.h"
#include "resources/sounds/sound_generator.h"
#include "sound/gauge_sound.h"
#include "tests/fakes/fake_host.h"
#include "tests/fakes/fake_sound_system.h"
#include "tests/framework/scratch_folder.h"

namespace za50::test {

inline double testClock = 0.0;
inline double TestClock() { return testClock; }

struct Captured {
  int boxes = 0;
  std::vector<std::string> debug;
  std::vector<std::string> errors;
};
inline void CountBox(const char*, const char*, void* c) { ++static_cast<Captured*>(c)->boxes; }
inline void KeepDebug(const char* text, void* c) { static_cast<Captured*>(c)->debug.emplace_back(text); }
inline void KeepError(const char* text, void* c) { static_cast<Captured*>(c)->errors.emplace_back(text); }

inline constexpr const char* kSoundPaths[kSoundSlots] = {
    "Sound\\SND2.wav",       "Sound\\INNERMK.wav",    "Sound\\MIDDMK.wav",     "Sound\\OUTERMK.wav",
    "Sound\\za501morse.wav", "Sound\\za502morse.wav", "Sound\\za503morse.wav", "Sound\\SND3.wav"};
inline constexpr const char* kIdentExpressions[kIdentSources] = {
    "(A:NAV1 IDENT,string)", "(A:NAV2 IDENT,string)", "(A:ADF1 IDENT,string)"};

class PanelTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 18.0;
  static constexpr int32_t kActionBase = 69722;

  // `identFiles`: the ident files an earlier run left (empty idents), so
  // their first loads succeed.
  explicit PanelTest(bool identFiles = true) {
    std::string error;
    EXPECT_TRUE(soundgen::WriteStandardSounds((folder.path() / "Sound").string(), &error)) << error;
    if (identFiles) {
      MorseTone tone{};
      for (uint32_t s = 0; s < kIdentSources; ++s)
        EXPECT_EQ(WriteMorseFile(kSoundPaths[kNav1Ident + s], "", tone), MorseWrite::kWritten);
    }
    vlsystem_SetSinks(&CountBox, &KeepDebug, &captured);
    vlsystem_SetErrorSink(&KeepError, &captured);
    sounddev::SetSystem(&sound);

    moduleState = ModuleState{};
    state = &moduleState;
    state->core.host = &host.Table();
    state->core.getElapsedSimTime = &TestClock;
    for (uint32_t i = 0; i < kSoundSlots; ++i) {
      state->core.sounds[i] = cGaugeSoundClass::LoadSound(kSoundPaths[i]);
      buffers[i] = state->core.sounds[i] != nullptr ? sound.bufferCount() : 0;
    }
    state->core.soundCount = kSoundSlots;
    testClock = 100.0;
    InitializeRadio(*state, nullptr);
  }
  ~PanelTest() override {
    framework::ReleaseModuleFonts(state->core);
    cGaugeSoundClass::ShutdownSoundLibrary();
    sounddev::SetSystem(nullptr);
    vlsystem_SetSinks(nullptr, nullptr, nullptr);
    vlsystem_SetErrorSink(nullptr, nullptr);
    vlsystem_SetDiskFull(0);
    moduleState = ModuleState{};
  }

  // A flight with the panel on: power, the first flight start, the
  // simulator running with its sound on and a view, the panel switched on.
  void PowerUp() {
    SetAvar("AVIONICS MASTER SWITCH", "bool", 0, 1);
    SetAvar("ELECTRICAL MAIN BUS VOLTAGE", "volts", 0, 28);
    RestartRadio(*state);
    siminterface::SimClientState& client = state->core.simClient;
    client.simSoundOn = true;
    client.simViewActive = true;
    Frame();
    Act(4);  // the knob pushed: on
    Frame();
    host.ClearKeyEvents();
    sound.ClearCalls();
  }

  void SetAvar(const char* name, const char* units, int32_t index, double value) {
    host.SetAircraftVar(name, units, index, value);
  }
  void SetIdent(IdentSource source, const std::string& text) {
    host.SetCalculatorAnswer(kIdentExpressions[source], 0, text);
  }

  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      testClock += kFrame;
      UpdateRadio(*state);
      AdvanceRadio(*state, testClock);
    }
  }
  void Advance(double seconds) { Frame(static_cast<int>(std::ceil(seconds / kFrame - 1e-9))); }

  // A cockpit request, handled at the next frame.
  void Act(int32_t action) {
    host.SetNamed("VLZA50_EVID", kActionBase + action);
    Frame();
  }
  // A lit button pressed and released as the cockpit model does it.
  void Press(Source source) {
    Act(kFirstSourceAction + static_cast<int32_t>(source));
    host.SetNamed(kControlVars[PressedVar(source)].name, 0);
  }

  double Lvar(const char* name) const { return host.Named(name).value_or(NAN); }

  std::vector<vltest::KeyEvent> TakeEvents() {
    std::vector<vltest::KeyEvent> events = host.KeyEvents();
    host.ClearKeyEvents();
    return events;
  }
  // The volumes of a buffer's Play calls since the calls were last cleared.
  std::vector<int32_t> Plays(int buffer) const {
    std::vector<int32_t> volumes;
    for (const fakesound::CallRecord& call : sound.calls()) {
      if (call.call == fakesound::Call::kPlay && call.buffer == buffer) volumes.push_back(call.volume);
    }
    return volumes;
  }
  // The newest buffer of a slot's file (ident files get new ones when rewritten).
  int NewestBuffer() const { return sound.bufferCount(); }

  std::vector<uint8_t> FileBytes(const char* relative) const {
    std::filesystem::path path = folder.path() / "Sound" / relative;
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  vltest::ScratchFolder folder;
  Captured captured;
  vltest::FakeHost host;
  fakesound::FakeSoundSystem sound;
  ModuleState* state = nullptr;
  int buffers[kSoundSlots] = {};
};

}  // namespace za50::test
