// A nav/com radio on a fresh module-wide state, wired to a fake host, the
// fake sound system (the module's sounds loaded from a scratch simulator
// folder) and a scratch radios folder, driven frame by frame as the panel
// system drives it; with the look-ups both radios' tests make of the 2D
// face's mouse areas and of what a face drew. Each radio's fixture derives
// and gives the frame its steps.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "framework/fonts.h"
#include "platform/panel.h"
#include "platform/posix/system/vlsystem.h"
#include "platform/recording/recording_graphics.h"
#include "platform/simclient.h"
#include "resources/sounds/sound_generator.h"
#include "siminterface/control_vars.h"
#include "sound/gauge_sound.h"
#include "tests/fakes/fake_host.h"
#include "tests/fakes/fake_sound_system.h"
#include "tests/framework/scratch_folder.h"

namespace navcomtest {

inline double testClock = 0.0;
inline double TestClock() { return testClock; }

inline void CountBox(const char*, const char*, void* boxes) { ++*static_cast<int*>(boxes); }
inline void DropDebug(const char*, void*) {}

// --- The 2D face's mouse areas

// The child area of `rects` registered for `event` at surface pixel x, y.
inline const panel::MouseRect* AreaAt(const panel::MouseRect* rects, int32_t x, int32_t y, uint32_t event) {
  for (const panel::MouseRect* row = rects; row->rectType != panel::kMouseRectEnd; ++row) {
    const panel::PixBox& b = row->relativeBox;
    if (row->rectType == panel::kMouseRectChild && (row->mouseFlags & event) != 0 && x >= b.x && y >= b.y &&
        x < b.x + b.width && y < b.y + b.height) {
      return row;
    }
  }
  return nullptr;
}

// A mouse event on the 2D face, dispatched at once as the panel system does;
// false when no area takes it.
inline bool Mouse(const panel::MouseRect* rects, int32_t x, int32_t y, uint32_t event) {
  const panel::MouseRect* area = AreaAt(rects, x, y, event);
  if (area == nullptr) return false;
  panel::PixPoint point{x - area->relativeBox.x, y - area->relativeBox.y};
  EXPECT_EQ(area->mouseFunction(&point, event), 1);
  return true;
}

// The child areas framed by the parent and the end rows; the children lie on
// the 480 x 340 surface and none hides another.
inline std::vector<panel::PixBox> CheckAreas(const panel::MouseRect* rects) {
  std::vector<panel::PixBox> boxes;
  const panel::MouseRect* row = rects;
  EXPECT_EQ(row->rectType, panel::kMouseRectParent);
  for (++row; row->rectType == panel::kMouseRectChild; ++row) {
    EXPECT_NE(row->mouseFunction, nullptr);
    boxes.push_back(row->relativeBox);
  }
  EXPECT_EQ(row->rectType, panel::kMouseRectEndParent);
  EXPECT_EQ((row + 1)->rectType, panel::kMouseRectEnd);
  for (size_t i = 0; i < boxes.size(); ++i) {
    const panel::PixBox& a = boxes[i];
    EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= 480 && a.y + a.height <= 340) << i;
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const panel::PixBox& b = boxes[j];
      const bool apart =
          a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
      EXPECT_TRUE(apart) << "areas " << i << " and " << j << " overlap";
    }
  }
  return boxes;
}

// What a module names: its state, its sounds in slot order and its
// action-code variable.
template <class ModuleState>
struct RadioModule {
  ModuleState& state;
  std::span<const char* const> sounds;
  const char* actionVariable;
  siminterface::ActionCodes actionCodes;
  const char* gaugeName;
};

template <class ModuleState>
class RadioFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 18.0;

  explicit RadioFixture(const RadioModule<ModuleState>& module) : module(module) {
    std::string error;
    EXPECT_TRUE(soundgen::WriteStandardSounds((folder.path() / "Sound").string(), &error)) << error;
    radios = folder.path() / "Local" / "Velorin" / "Configurations" / "Radios";
    std::filesystem::create_directories(radios);
    setenv("LOCALAPPDATA", (folder.path() / "Local").c_str(), 1);
    vlsystem_SetSinks(&CountBox, &DropDebug, &messageBoxes);
    sounddev::SetSystem(&sound);

    module.state = ModuleState{};
    state = &module.state;
    state->core.host = &host.Table();
    state->core.getElapsedSimTime = &TestClock;
    for (uint32_t i = 0; i < module.sounds.size(); ++i)
      state->core.sounds[i] = cGaugeSoundClass::LoadSound(module.sounds[i]);
    state->core.soundCount = static_cast<uint32_t>(module.sounds.size());
    // The sounds' buffers were the last ones made, in load order.
    firstSoundBuffer = sound.bufferCount() - static_cast<int>(module.sounds.size()) + 1;
    testClock = 100.0;
  }
  ~RadioFixture() override {
    framework::ReleaseModuleFonts(state->core);
    cGaugeSoundClass::ShutdownSoundLibrary();
    sounddev::SetSystem(nullptr);
    vlsystem_SetSinks(nullptr, nullptr, nullptr);
    unsetenv("LOCALAPPDATA");
    module.state = ModuleState{};
  }

  // One frame: the radio's steps as the panel system runs them.
  virtual void Frame(int frames = 1) = 0;
  void Advance(double seconds) { Frame(static_cast<int>(std::ceil(seconds / kFrame - 1e-9))); }

  // Service 4 of a gauge with this parameters string (null: none).
  void Initialize(const char* parameters = nullptr, const char* name = nullptr) {
    panel::GaugeHeader gauge{};
    gauge.gaugeName = name != nullptr ? name : module.gaugeName;
    gauge.parameters = parameters;
    InitializeRadio(*state, &gauge);
  }

  // A cockpit request, handled at the next frame.
  void Act(int32_t action) {
    host.SetNamed(module.actionVariable, module.actionCodes.base + action);
    Frame();
  }

  // The "SimStart" system event through the module's message routine.
  void SimStart() {
    simclient::RecvEvent event{};
    event.size = sizeof event;
    event.id = simclient::kRecvEvent;
    event.groupId = simclient::kUnknownGroup;
    event.eventId = 0;
    HandleSimMessage(*state, &event, sizeof event);
  }

  // An aircraft in flight with its radios powered: the avionics master on a
  // 28 V bus, the COM and NAV frequencies of receiver `index`.
  void SetFlight(int32_t index, float comStandby, float navStandby) {
    SetAvar("AVIONICS MASTER SWITCH", "bool", 0, 1);
    SetAvar("ELECTRICAL MAIN BUS VOLTAGE", "volts", 0, 28);
    SetAvar("COM ACTIVE FREQUENCY", "megahertz", index, 118.0);
    SetAvar("COM STANDBY FREQUENCY", "megahertz", index, comStandby);
    SetAvar("NAV ACTIVE FREQUENCY", "megahertz", index, 110.5);
    SetAvar("NAV STANDBY FREQUENCY", "megahertz", index, navStandby);
  }

  void SetAvar(const char* name, const char* units, int32_t index, double value) {
    host.SetAircraftVar(name, units, index, value);
  }
  double Lvar(const char* name) const { return host.Named(name).value_or(NAN); }

  // The key events since the last call.
  std::vector<vltest::KeyEvent> TakeEvents() {
    std::vector<vltest::KeyEvent> events = host.KeyEvents();
    host.ClearKeyEvents();
    return events;
  }
  // The fake sound buffer of a sound slot.
  int Buffer(uint32_t slot) const { return firstSoundBuffer + static_cast<int>(slot); }
  // The volumes of a sound's Play calls since the sound calls were last cleared.
  std::vector<int32_t> Plays(int buffer) const {
    std::vector<int32_t> volumes;
    for (const fakesound::CallRecord& call : sound.calls()) {
      if (call.call == fakesound::Call::kPlay && call.buffer == buffer) volumes.push_back(call.volume);
    }
    return volumes;
  }

  // What each action of the table plays: nothing, the button click or the
  // knob click, each once, centred, at the flight's volume.
  enum class Heard { kNothing, kButton, kKnob };
  void ExpectClicks(std::span<const Heard> expected, int buttonBuffer, int knobBuffer) {
    for (int32_t action = 0; action < static_cast<int32_t>(expected.size()); ++action) {
      sound.ClearCalls();
      Act(action);
      const std::vector<int32_t> buttons = Plays(buttonBuffer);
      const std::vector<int32_t> knobs = Plays(knobBuffer);
      const Heard heard = expected[static_cast<size_t>(action)];
      EXPECT_EQ(buttons, heard == Heard::kButton ? std::vector<int32_t>{-100} : std::vector<int32_t>{})
          << "action " << action;
      EXPECT_EQ(knobs, heard == Heard::kKnob ? std::vector<int32_t>{-100} : std::vector<int32_t>{})
          << "action " << action;
      for (const fakesound::CallRecord& call : sound.CallsOf(fakesound::Call::kPlay)) EXPECT_EQ(call.pan, 0);
      sound.FinishPlaying(buttonBuffer);
      sound.FinishPlaying(knobBuffer);
    }
  }

  // A mouse event on the 2D face and the cockpit variable it moves, seen by
  // the radio at the next poll.
  struct MouseCase {
    int32_t x, y;
    uint32_t event;
    const char* variable;
    double after;
  };
  void ExpectMouseCases(const panel::MouseRect* rects, std::span<const MouseCase> cases, int buttonBuffer,
                        int knobBuffer) {
    for (const MouseCase& c : cases) {
      ASSERT_TRUE(navcomtest::Mouse(rects, c.x, c.y, c.event)) << c.variable;
      Frame();
      EXPECT_EQ(Lvar(c.variable), c.after) << c.variable << " at " << c.x << "," << c.y;
      sound.FinishPlaying(buttonBuffer);
      sound.FinishPlaying(knobBuffer);
    }
  }

  void WriteAssignment(const std::string& text) const {
    std::ofstream(radios / "Velorin.cfg", std::ios::binary) << text;
  }

  const RadioModule<ModuleState> module;
  vltest::ScratchFolder folder;
  std::filesystem::path radios;
  int messageBoxes = 0;
  vltest::FakeHost host;
  fakesound::FakeSoundSystem sound;
  ModuleState* state = nullptr;
  int firstSoundBuffer = 0;
};

// --- What a face drew

// A face state of a radio that is on, both volumes at 50, tuned: COM 118.975
// active and 121.5 standby, NAV 110.35 active and 113.9 standby.
template <class FaceState>
FaceState TunedFace() {
  FaceState on{};
  on.radio.radioPowered = true;
  on.controls.comVolume = 50;
  on.controls.navVolume = 50;
  on.com = {118.975f, 121.5f, false};
  on.nav.activeFrequency = 110.35f;
  on.nav.standbyFrequency = 113.9f;
  return on;
}

inline constexpr draw::Argb kLit = 0xFFFF1E00;
inline constexpr draw::Argb kUnlit = 0x28965050;

inline std::vector<draw::RecordedOp> Strings(const std::vector<draw::RecordedOp>& ops, draw::Argb colour) {
  std::vector<draw::RecordedOp> strings;
  for (const draw::RecordedOp& op : ops) {
    if (op.kind == draw::OpKind::DrawString && op.color == colour) strings.push_back(op);
  }
  return strings;
}

// The lit string drawn with its layout rectangle at x, y; null when none.
inline const draw::RecordedOp* LitAt(const std::vector<draw::RecordedOp>& ops, float x, float y) {
  for (const draw::RecordedOp& op : ops) {
    if (op.kind == draw::OpKind::DrawString && op.color == kLit && std::abs(op.rect.x - x) < 0.01f &&
        std::abs(op.rect.y - y) < 0.01f) {
      return &op;
    }
  }
  return nullptr;
}

}  // namespace navcomtest
