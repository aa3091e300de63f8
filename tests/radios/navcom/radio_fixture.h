// The plain nav/com radio on a fresh module-wide state, wired to a fake host,
// the fake sound system (its three sounds loaded from a scratch simulator
// folder) and a scratch radios folder, driven frame by frame as the panel
// system drives it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/fonts.h"
#include "platform/posix/system/vlsystem.h"
#include "radios/navcom/zc310.h"
#include "resources/sounds/sound_generator.h"
#include "sound/gauge_sound.h"
#include "tests/fakes/fake_host.h"
#include "tests/fakes/fake_sound_system.h"
#include "tests/framework/scratch_folder.h"

namespace zc310::test {

inline double testClock = 0.0;
inline double TestClock() { return testClock; }

inline void CountBox(const char*, const char*, void* boxes) { ++*static_cast<int*>(boxes); }
inline void DropDebug(const char*, void*) {}

class RadioTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 18.0;
  static constexpr int32_t kActionBase = 69664;

  RadioTest() {
    std::string error;
    EXPECT_TRUE(soundgen::WriteStandardSounds((folder.path() / "Sound").string(), &error)) << error;
    radios = folder.path() / "Local" / "Velorin" / "Configurations" / "Radios";
    std::filesystem::create_directories(radios);
    setenv("LOCALAPPDATA", (folder.path() / "Local").c_str(), 1);
    vlsystem_SetSinks(&CountBox, &DropDebug, &messageBoxes);
    sounddev::SetSystem(&sound);

    moduleState = ModuleState{};
    state = &moduleState;
    state->core.host = &host.Table();
    state->core.getElapsedSimTime = &TestClock;
    const char* paths[] = {"Sound\\SND2.wav", "Sound\\zc310_morse.wav", "Sound\\SND3.wav"};
    for (uint32_t i = 0; i < kSoundSlots; ++i) state->core.sounds[i] = cGaugeSoundClass::LoadSound(paths[i]);
    state->core.soundCount = kSoundSlots;
    // The three sounds' buffers were the last ones made, in load order.
    knobBuffer = sound.bufferCount();
    morseBuffer = knobBuffer - 1;
    buttonBuffer = knobBuffer - 2;
    testClock = 100.0;
  }
  ~RadioTest() override {
    framework::ReleaseModuleFonts(state->core);
    cGaugeSoundClass::ShutdownSoundLibrary();
    sounddev::SetSystem(nullptr);
    vlsystem_SetSinks(nullptr, nullptr, nullptr);
    unsetenv("LOCALAPPDATA");
    moduleState = ModuleState{};
  }

  // Service 4 of a gauge with this parameters string (null: none).
  void Initialize(const char* parameters = nullptr, const char* name = "ZC310") {
    panel::GaugeHeader gauge{};
    gauge.gaugeName = name;
    gauge.parameters = parameters;
    InitializeRadio(*state, &gauge);
  }

  // A flight with the radio on, on a gauge with this parameters string:
  // power, both volumes at 50, the frequencies of receiver `index`, the
  // first flight start.
  void PowerUp(const char* parameters = nullptr, int32_t index = 1) {
    Initialize(parameters);
    SetAvar("AVIONICS MASTER SWITCH", "bool", 0, 1);
    SetAvar("ELECTRICAL MAIN BUS VOLTAGE", "volts", 0, 28);
    SetAvar("COM ACTIVE FREQUENCY", "megahertz", index, 118.0);
    SetAvar("COM STANDBY FREQUENCY", "megahertz", index, 121.5);
    SetAvar("NAV ACTIVE FREQUENCY", "megahertz", index, 110.5);
    SetAvar("NAV STANDBY FREQUENCY", "megahertz", index, 113.9);
    host.SetNamed("ZEPH310000", 50);
    host.SetNamed("ZEPH310006", 50);
    RestartRadio(*state);
    Frame(3);
    host.ClearKeyEvents();
    sound.ClearCalls();
  }

  void SetAvar(const char* name, const char* units, int32_t index, double value) {
    host.SetAircraftVar(name, units, index, value);
  }

  // One frame of one gauge: pre-draw's update and time step (the radio has
  // no pre-update step).
  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      testClock += kFrame;
      UpdateRadio(*state);
      AdvanceRadio(*state, testClock);
    }
  }

  // A cockpit request, handled at the next frame.
  void Act(int32_t action) {
    host.SetNamed("VL_ZC310_EVID", kActionBase + action);
    Frame();
  }

  // Radial mode on from the active frequency, with nothing sent yet.
  void EnterRadialMode(float active, int32_t index = 1) {
    SetAvar("NAV ACTIVE FREQUENCY", "megahertz", index, active);
    Frame();
    Act(19);
    Frame();
    ASSERT_TRUE(state->controls.radialMode);
    TakeEvents();
    sound.FinishPlaying(buttonBuffer);
  }

  double Lvar(const char* name) const { return host.Named(name).value_or(NAN); }

  // The key events since the last call.
  std::vector<vltest::KeyEvent> TakeEvents() {
    std::vector<vltest::KeyEvent> events = host.KeyEvents();
    host.ClearKeyEvents();
    return events;
  }
  // The volumes of a sound's Play calls since the sound calls were last cleared.
  std::vector<int32_t> Plays(int buffer) const {
    std::vector<int32_t> volumes;
    for (const fakesound::CallRecord& call : sound.calls()) {
      if (call.call == fakesound::Call::kPlay && call.buffer == buffer) volumes.push_back(call.volume);
    }
    return volumes;
  }

  void WriteAssignment(const std::string& text) const {
    std::ofstream(radios / "Velorin.cfg", std::ios::binary) << text;
  }

  vltest::ScratchFolder folder;
  std::filesystem::path radios;
  int messageBoxes = 0;
  vltest::FakeHost host;
  fakesound::FakeSoundSystem sound;
  ModuleState* state = nullptr;
  int buttonBuffer = 0;
  int morseBuffer = 0;
  int knobBuffer = 0;
};

}  // namespace zc310::test
