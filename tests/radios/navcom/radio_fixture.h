// The plain nav/com radio on the nav/com fixture: its three sounds, its
// action-code variable, and its frame without a pre-update step.
#pragma once

#include <vector>

#include "radios/navcom/zc310.h"
#include "tests/radios/navcom_common/radio_fixture.h"

namespace zc310::test {

using navcomtest::testClock;

inline constexpr const char* kSoundPaths[] = {"Sound\\SND2.wav", "Sound\\zc310_morse.wav", "Sound\\SND3.wav"};

class RadioTest : public navcomtest::RadioFixture<ModuleState> {
 protected:
  static constexpr int32_t kActionBase = 69664;

  RadioTest() : RadioFixture({moduleState, kSoundPaths, "VL_ZC310_EVID", kActionCodes, "ZC310"}) {}

  // A flight with the radio on, on a gauge with this parameters string:
  // power, both volumes at 50, the frequencies of receiver `index`, the
  // first flight start.
  void PowerUp(const char* parameters = nullptr, int32_t index = 1) {
    Initialize(parameters);
    SetFlight(index, 121.5f, 113.9f);
    host.SetNamed("ZEPH310000", 50);
    host.SetNamed("ZEPH310006", 50);
    RestartRadio(*state);
    Frame(3);
    host.ClearKeyEvents();
    sound.ClearCalls();
  }

  // One frame of one gauge: pre-draw's update and time step (the radio has
  // no pre-update step).
  void Frame(int frames = 1) override {
    for (int i = 0; i < frames; ++i) {
      testClock += kFrame;
      UpdateRadio(*state);
      AdvanceRadio(*state, testClock);
    }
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

  const int buttonBuffer = Buffer(kButtonClick);
  const int morseBuffer = Buffer(kMorseIdent);
  const int knobBuffer = Buffer(kKnobClick);
};

}  // namespace zc310::test
