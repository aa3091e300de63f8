// The DME indicator on a fresh module-wide state, wired to a fake host, the
// fake sound system (the two clicks loaded from a scratch simulator folder)
// and a scratch radios folder, driven frame by frame as the panel system
// drives it.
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
#include "radios/dme/zd70a.h"
#include "resources/sounds/sound_generator.h"
#include "sound/gauge_sound.h"
#include "tests/fakes/fake_host.h"
#include "tests/fakes/fake_sound_system.h"
#include "tests/framework/scratch_folder.h"

namespace zd70a::test {

inline double testClock = 0.0;
inline double TestClock() { return testClock; }

inline void CountBox(const char*, const char*, void* boxes) { ++*static_cast<int*>(boxes); }
inline void DropDebug(const char*, void*) {}

class RadioTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 18.0;
  static constexpr int32_t kActionBase = 69690;
  static constexpr uint32_t kNav1Set = 65708;
  static constexpr uint32_t kNav2Set = 65709;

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
    const char* paths[] = {"Sound\\SND2.wav", "Sound\\SND3.wav"};
    for (uint32_t i = 0; i < kSoundSlots; ++i) state->core.sounds[i] = cGaugeSoundClass::LoadSound(paths[i]);
    state->core.soundCount = kSoundSlots;
    // The two sounds' buffers were the last ones made, in load order.
    knobBuffer = sound.bufferCount();
    buttonBuffer = knobBuffer - 1;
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
  void Initialize(const char* parameters = nullptr, const char* name = "ZD70A") {
    panel::GaugeHeader gauge{};
    gauge.gaugeName = name;
    gauge.parameters = parameters;
    InitializeRadio(*state, &gauge);
  }

  void SimStart() {
    simclient::RecvEvent event{};
    event.size = sizeof event;
    event.id = simclient::kRecvEvent;
    event.groupId = simclient::kUnknownGroup;
    event.eventId = 0;  // "SimStart"
    HandleSimMessage(*state, &event, sizeof event);
  }

  // A flight with the DME switched on in `mode`, its receiver on `nav1` MHz
  // (NAV 2 on 113.45), a station 10 nm ahead at 120 kt.
  void PowerUp(float mode = 1.0f, float nav1 = 110.0f) {
    Initialize();
    SetAvar("AVIONICS MASTER SWITCH", "bool", 0, 1);
    SetAvar("ELECTRICAL MAIN BUS VOLTAGE", "volts", 0, 28);
    SetAvar("NAV ACTIVE FREQUENCY", "megahertz", 1, nav1);
    SetAvar("NAV ACTIVE FREQUENCY", "megahertz", 2, 113.45);
    Station(1, 10.0, 120.0);
    host.SetNamed("ZEPHZD70A00", 1);
    host.SetNamed("ZEPHZD70A01", mode);
    SimStart();
    Frame(2);
    host.ClearKeyEvents();
    sound.ClearCalls();
  }

  // What receiver `nav` gets from a station with DME.
  void Station(int32_t nav, double distance, double speed, bool hasNav = true, bool hasDme = true) {
    SetAvar("NAV HAS NAV", "bool", nav, hasNav ? 1 : 0);
    SetAvar("NAV HAS DME", "bool", nav, hasDme ? 1 : 0);
    SetAvar("NAV DME", "nautical mile", nav, distance);
    SetAvar("NAV DMESPEED", "knots", nav, speed);
  }

  void SetAvar(const char* name, const char* units, int32_t index, double value) {
    host.SetAircraftVar(name, units, index, value);
  }

  // One frame: pre-draw's update and the step after it.
  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      testClock += kFrame;
      UpdateRadio(*state);
      AdvanceRadio(*state, testClock);
    }
  }

  // A cockpit request, handled at the next frame.
  void Act(int32_t action) {
    host.SetNamed("VLZD70A_EVID", kActionBase + action);
    Frame();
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
  void FinishClicks() {
    sound.FinishPlaying(buttonBuffer);
    sound.FinishPlaying(knobBuffer);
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
  int knobBuffer = 0;
};

}  // namespace zd70a::test
