// The nav/com radio with CDI on a fresh module-wide state, wired to a fake
// host, the fake sound system (the three sounds loaded from a scratch
// simulator folder) and a scratch radios folder, driven frame by frame as
// the panel system drives it.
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
#include "radios/navcom_cdi/zc310a.h"
#include "resources/sounds/sound_generator.h"
#include "sound/gauge_sound.h"
#include "tests/fakes/fake_host.h"
#include "tests/fakes/fake_sound_system.h"
#include "tests/framework/scratch_folder.h"

namespace zc310a::test {

inline double testClock = 0.0;
inline double TestClock() { return testClock; }

inline void CountBox(const char*, const char*, void* boxes) { ++*static_cast<int*>(boxes); }
inline void DropDebug(const char*, void*) {}

class RadioTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 18.0;
  static constexpr int32_t kActionBase = 69632;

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
    const char* paths[] = {"Sound\\SND2.wav", "Sound\\SND3.wav", "Sound\\vl_squelch.wav"};
    for (uint32_t i = 0; i < kSoundSlots; ++i) state->core.sounds[i] = cGaugeSoundClass::LoadSound(paths[i]);
    state->core.soundCount = kSoundSlots;
    // The three sounds' buffers were the last ones made, in load order.
    squelchBuffer = sound.bufferCount();
    knobBuffer = squelchBuffer - 1;
    buttonBuffer = squelchBuffer - 2;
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
  void Initialize(const char* parameters = nullptr, const char* name = "ZC310A") {
    panel::GaugeHeader gauge{};
    gauge.gaugeName = name;
    gauge.parameters = parameters;
    InitializeRadio(*state, &gauge);
  }

  // A flight with the radio on: power, both volumes at 50, standby
  // frequencies, the first flight start, past the self-test.
  void PowerUp(float comStandby = 121.5f, float navStandby = 113.9f) {
    Initialize();
    SetAvar("AVIONICS MASTER SWITCH", "bool", 0, 1);
    SetAvar("ELECTRICAL MAIN BUS VOLTAGE", "volts", 0, 28);
    SetAvar("COM ACTIVE FREQUENCY", "megahertz", 1, 118.0);
    SetAvar("COM STANDBY FREQUENCY", "megahertz", 1, comStandby);
    SetAvar("NAV ACTIVE FREQUENCY", "megahertz", 1, 110.5);
    SetAvar("NAV STANDBY FREQUENCY", "megahertz", 1, navStandby);
    host.SetNamed("ZEPH310A00", 50);
    host.SetNamed("ZEPH310A07", 50);
    RestartRadio(*state);
    Advance(6.0);
    host.ClearKeyEvents();
    sound.ClearCalls();
  }

  void SetAvar(const char* name, const char* units, int32_t index, double value) {
    host.SetAircraftVar(name, units, index, value);
  }

  // One frame: pre-update, then pre-draw's update and time step.
  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      testClock += kFrame;
      PreUpdateRadio(*state);
      UpdateRadio(*state);
      AdvanceRadio(*state, testClock);
    }
  }
  void Advance(double seconds) { Frame(static_cast<int>(std::ceil(seconds / kFrame - 1e-9))); }

  // A cockpit request, handled at the next frame.
  void Act(int32_t action) {
    host.SetNamed("VLZC310A_EVID", kActionBase + action);
    Frame();
  }
  // A button held for about `seconds`, measured as the radio measures it.
  void Hold(int32_t press, double seconds, int32_t release) {
    Act(press);
    Advance(seconds - kFrame);
    Act(release);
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

  std::filesystem::path ChannelFile(const std::string& parameters) const {
    return radios / (parameters + ".vlrd");
  }

  vltest::ScratchFolder folder;
  std::filesystem::path radios;
  int messageBoxes = 0;
  vltest::FakeHost host;
  fakesound::FakeSoundSystem sound;
  ModuleState* state = nullptr;
  int buttonBuffer = 0;
  int knobBuffer = 0;
  int squelchBuffer = 0;
};

}  // namespace zc310a::test
