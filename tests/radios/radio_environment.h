// What every radio's fixture stands on: a scratch simulator folder with the
// standard sounds, a scratch radios folder as the local application data, the
// fake host, the fake sound system and a clock the test moves, all undone at
// the end. A fixture loads its module's sounds into its own state.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "framework/module_core.h"
#include "platform/posix/system/vlsystem.h"
#include "resources/sounds/sound_generator.h"
#include "sound/gauge_sound.h"
#include "tests/fakes/fake_host.h"
#include "tests/fakes/fake_sound_system.h"
#include "tests/framework/scratch_folder.h"

namespace vltest {

inline double testClock = 0.0;
inline double TestClock() { return testClock; }

class RadioEnvironment {
 public:
  RadioEnvironment() {
    std::string error;
    EXPECT_TRUE(soundgen::WriteStandardSounds((folder.path() / "Sound").string(), &error)) << error;
    radios = folder.path() / "Local" / "Velorin" / "Configurations" / "Radios";
    std::filesystem::create_directories(radios);
    setenv("LOCALAPPDATA", (folder.path() / "Local").c_str(), 1);
    vlsystem_SetSinks(&CountBox, &DropDebug, &messageBoxes);
    sounddev::SetSystem(&sound);
    testClock = 100.0;
  }
  ~RadioEnvironment() {
    cGaugeSoundClass::ShutdownSoundLibrary();
    sounddev::SetSystem(nullptr);
    vlsystem_SetSinks(nullptr, nullptr, nullptr);
    unsetenv("LOCALAPPDATA");
  }
  RadioEnvironment(const RadioEnvironment&) = delete;
  RadioEnvironment& operator=(const RadioEnvironment&) = delete;

  // The module's sounds into its slots, in order, and the test's clock as its
  // elapsed-time function. Returns the fake's buffer of each sound.
  std::vector<int> LoadSounds(framework::ModuleCore& core, std::span<const char* const> paths) {
    core.host = &host.Table();
    core.getElapsedSimTime = &TestClock;
    for (size_t i = 0; i < paths.size(); ++i) core.sounds[i] = cGaugeSoundClass::LoadSound(paths[i]);
    core.soundCount = static_cast<uint32_t>(paths.size());
    // The sounds' buffers were the last ones made, in load order.
    std::vector<int> buffers;
    for (size_t i = 0; i < paths.size(); ++i)
      buffers.push_back(sound.bufferCount() - static_cast<int>(paths.size() - 1 - i));
    return buffers;
  }

  void SetAvar(const char* name, const char* units, int32_t index, double value) {
    host.SetAircraftVar(name, units, index, value);
  }
  double Lvar(const char* name) const { return host.Named(name).value_or(NAN); }
  // The key events since the last call.
  std::vector<KeyEvent> TakeEvents() {
    std::vector<KeyEvent> events = host.KeyEvents();
    host.ClearKeyEvents();
    return events;
  }

  ScratchFolder folder;
  std::filesystem::path radios;
  int messageBoxes = 0;
  FakeHost host;
  fakesound::FakeSoundSystem sound;

 private:
  static void CountBox(const char*, const char*, void* boxes) { ++*static_cast<int*>(boxes); }
  static void DropDebug(const char*, void*) {}
};

}  // namespace vltest
