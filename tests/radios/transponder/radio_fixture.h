// The transponder on a fresh module-wide state, wired to a fake host, the
// fake sound system (its two sounds loaded from a scratch simulator folder)
// and a scratch radios folder, driven frame by frame as the panel system
// drives it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/fonts.h"
#include "radios/transponder/transponder_rules.h"
#include "radios/transponder/zt20.h"
#include "tests/radios/radio_environment.h"

namespace zt20::test {

using vltest::testClock;

// Actions by control.
enum : int32_t {
  kIdent = 0,
  kVfr = 1,
  kKey0 = 2,
  kEnt = 10,
  kFunc = 11,
  kKnobRight = 12,
  kKnobLeft = 13,
  kRelease = 14,  // + the press's number, for the keys 0..11
};

class RadioTest : public ::testing::Test, protected vltest::RadioEnvironment {
 protected:
  static constexpr double kFrame = 1.0 / 18.0;

  RadioTest() {
    moduleState = ModuleState{};
    state = &moduleState;
    const char* paths[] = {"Sound\\SND2.wav", "Sound\\SND3.wav"};
    clickBuffer = LoadSounds(state->core, paths)[kButtonClick];
  }
  ~RadioTest() override {
    framework::ReleaseModuleFonts(state->core);
    moduleState = ModuleState{};
  }

  void Initialize() { InitializeRadio(*state, nullptr); }

  // A flight with the transponder in `knob` (ON by default) on a live bus,
  // squawking `code`.
  void PowerUp(float knob = 2, double code = 1200) {
    Initialize();
    SetAvar("AVIONICS MASTER SWITCH", "bool", 0, 1);
    SetAvar("ELECTRICAL MAIN BUS VOLTAGE", "volts", 0, 28);
    SetAvar("TRANSPONDER CODE", "number", 1, code);
    host.SetNamed("ZEPHZT20012", knob);
    RestartRadio(*state);
    Frame(3);
    host.ClearKeyEvents();
    sound.ClearCalls();
  }

  // One frame: the update and the time step of a pre-draw.
  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      testClock += kFrame;
      UpdateRadio(*state);
      AdvanceRadio(*state, testClock);
    }
  }
  void Advance(double seconds) { Frame(static_cast<int>(std::ceil(seconds / kFrame - 1e-9))); }

  // A cockpit request, handled at the next frame; its click, if any, ends
  // before the next request.
  void Act(int32_t action) {
    host.SetNamed("VLZT20_EVID", kActionCodes.base + action);
    Frame();
    sound.FinishPlaying(clickBuffer);
  }
  // A key pressed in one frame and released in the next.
  void Tap(int32_t press) {
    Act(press);
    Act(press + kRelease);
  }
  void TypeDigits(const char* digits) {
    for (const char* d = digits; *d != '\0'; ++d) Tap(kKey0 + (*d - '0'));
  }

  std::string EntryText() const {
    return std::string(state->radio.entryText, strnlen(state->radio.entryText, kEntrySize));
  }
  std::string FlightId() const {
    return std::string(state->radio.flightId, strnlen(state->radio.flightId, kFlightIdSize));
  }

  int Clicks() const {
    int plays = 0;
    for (const fakesound::CallRecord& call : sound.calls())
      plays += call.call == fakesound::Call::kPlay && call.buffer == clickBuffer;
    return plays;
  }

  std::filesystem::path StateFile() const { return radios / "ZT20.vlrd"; }
  std::vector<uint8_t> StateBytes() const {
    std::ifstream in(StateFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void WriteStateBytes(const std::vector<uint8_t>& bytes) const {
    std::ofstream(StateFile(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  ModuleState* state = nullptr;
  int clickBuffer = 0;
};

}  // namespace zt20::test
