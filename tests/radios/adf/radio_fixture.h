// The ADF receiver on a fresh module-wide state, wired to a fake host and the
// fake sound system (its three sounds loaded from a scratch simulator
// folder), driven frame by frame as the panel system drives it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/fonts.h"
#include "platform/posix/system/vlsystem.h"
#include "radios/adf/radio_rules.h"
#include "radios/adf/zr40.h"
#include "resources/sounds/sound_generator.h"
#include "sound/gauge_sound.h"
#include "tests/fakes/fake_host.h"
#include "tests/fakes/fake_sound_system.h"
#include "tests/framework/scratch_folder.h"

namespace zr40::test {

inline double testClock = 0.0;
inline double TestClock() { return testClock; }

inline void CountBox(const char*, const char*, void* boxes) { ++*static_cast<int*>(boxes); }
inline void DropDebug(const char*, void*) {}

class RadioTest : public ::testing::Test {
 protected:
  // A binary fraction, so hold times add up exactly.
  static constexpr double kFrame = 1.0 / 16.0;
  static constexpr int32_t kActionBase = 69701;

  RadioTest() {
    std::string error;
    EXPECT_TRUE(soundgen::WriteStandardSounds((folder.path() / "Sound").string(), &error)) << error;
    vlsystem_SetSinks(&CountBox, &DropDebug, &messageBoxes);
    sounddev::SetSystem(&sound);

    moduleState = ModuleState{};
    state = &moduleState;
    state->core.host = &host.Table();
    state->core.getElapsedSimTime = &TestClock;
    const char* paths[] = {"Sound\\SND2.wav", "Sound\\zr40_morse.wav", "Sound\\SND3.wav"};
    for (uint32_t i = 0; i < kSoundSlots; ++i) state->core.sounds[i] = cGaugeSoundClass::LoadSound(paths[i]);
    state->core.soundCount = kSoundSlots;
    // The three sounds' buffers were the last ones made, in load order.
    knobBuffer = sound.bufferCount();
    buttonBuffer = knobBuffer - 2;
    testClock = 100.0;
  }
  ~RadioTest() override {
    framework::ReleaseModuleFonts(state->core);
    cGaugeSoundClass::ShutdownSoundLibrary();
    sounddev::SetSystem(nullptr);
    vlsystem_SetSinks(nullptr, nullptr, nullptr);
    moduleState = ModuleState{};
  }

  // A flight with the radio working: power, the volume at 50, the first
  // flight start with these frequencies.
  void PowerUp(double standby = 350, double active = 1799) {
    InitializeRadio(*state, nullptr);
    host.SetAircraftVar("AVIONICS MASTER SWITCH", "bool", 0, 1);
    host.SetAircraftVar("ELECTRICAL MAIN BUS VOLTAGE", "volts", 0, 28);
    host.SetAircraftVar("ADF ACTIVE FREQUENCY", "kilohertz", 1, active);
    host.SetAircraftVar("ADF STANDBY FREQUENCY", "kilohertz", 1, standby);
    host.SetNamed("ZEPHZR40005", 50);
    RestartRadio(*state);
    Frame(2);
    host.ClearKeyEvents();
    sound.ClearCalls();
  }

  // One frame: the update and the time step of the pre-draw.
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
    host.SetNamed("VLZR40_EVID", kActionBase + action);
    Frame();
  }
  void Press(int32_t press, int32_t release) {
    Act(press);
    Act(release);
  }
  // A button held for `seconds` as the radio measures it: the frames between
  // the press and the release.
  void Hold(int32_t press, double seconds, int32_t release) {
    Act(press);
    Advance(seconds - kFrame);
    Act(release);
  }

  double Lvar(const char* name) const { return host.Named(name).value_or(NAN); }
  const RadioState& Radio() const { return state->radio; }

  // The key events since the last call.
  std::vector<vltest::KeyEvent> TakeEvents() {
    std::vector<vltest::KeyEvent> events = host.KeyEvents();
    host.ClearKeyEvents();
    return events;
  }
  std::vector<int32_t> Plays(int buffer) const {
    std::vector<int32_t> volumes;
    for (const fakesound::CallRecord& call : sound.calls()) {
      if (call.call == fakesound::Call::kPlay && call.buffer == buffer) volumes.push_back(call.volume);
    }
    return volumes;
  }

  vltest::ScratchFolder folder;
  int messageBoxes = 0;
  vltest::FakeHost host;
  fakesound::FakeSoundSystem sound;
  ModuleState* state = nullptr;
  int buttonBuffer = 0;
  int knobBuffer = 0;
};

// Action numbers (code 69701 + action).
enum Action : int32_t {
  kAdf,
  kBfoPress,
  kBfoRelease,
  kFrqPress,
  kFrqRelease,
  kFltEtPress,
  kFltEtRelease,
  kSetRstPress,
  kSetRstRelease,
  kVolumeUp,
  kVolumeDown,
  kSpare,
  kOuterUp,
  kOuterDown,
  kInnerUp,
  kInnerDown,
  kInnerPull,
};

}  // namespace zr40::test
