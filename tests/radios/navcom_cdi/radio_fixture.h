// The nav/com radio with CDI on the nav/com fixture: its three sounds, its
// action-code variable, and its frame with the pre-update step.
#pragma once

#include <filesystem>
#include <string>

#include "radios/navcom_cdi/zc310a.h"
#include "tests/radios/navcom_common/radio_fixture.h"

namespace zc310a::test {

using navcomtest::testClock;

inline constexpr const char* kSoundPaths[] = {"Sound\\SND2.wav", "Sound\\SND3.wav", "Sound\\vl_squelch.wav"};

class RadioTest : public navcomtest::RadioFixture<ModuleState> {
 protected:
  static constexpr int32_t kActionBase = 69632;

  RadioTest() : RadioFixture({moduleState, kSoundPaths, "VLZC310A_EVID", kActionCodes, "ZC310A"}) {}

  // A flight with the radio on: power, both volumes at 50, standby
  // frequencies, the first flight start, past the self-test.
  void PowerUp(float comStandby = 121.5f, float navStandby = 113.9f) {
    Initialize();
    SetFlight(1, comStandby, navStandby);
    host.SetNamed("ZEPH310A00", 50);
    host.SetNamed("ZEPH310A07", 50);
    RestartRadio(*state);
    Advance(6.0);
    host.ClearKeyEvents();
    sound.ClearCalls();
  }

  // One frame: pre-update, then pre-draw's update and time step.
  void Frame(int frames = 1) override {
    for (int i = 0; i < frames; ++i) {
      testClock += kFrame;
      PreUpdateRadio(*state);
      UpdateRadio(*state);
      AdvanceRadio(*state, testClock);
    }
  }

  // A button held for about `seconds`, measured as the radio measures it.
  void Hold(int32_t press, double seconds, int32_t release) {
    Act(press);
    Advance(seconds - kFrame);
    Act(release);
  }

  std::filesystem::path ChannelFile(const std::string& parameters) const {
    return radios / (parameters + ".vlrd");
  }

  const int buttonBuffer = Buffer(kButtonClick);
  const int knobBuffer = Buffer(kKnobClick);
  const int squelchBuffer = Buffer(kSquelchNoise);
};

}  // namespace zc310a::test
