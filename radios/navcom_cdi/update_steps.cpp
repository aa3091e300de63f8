// The radio's time step, run at every pre-draw with the simulation time, in
// this order: power-on bookkeeping, timeouts and power, the NAV transfer hold
// and the flight timer, the squelch noise and the published volume, the MODE
// hold with bearing and radial, the channel table, the CHAN hold, the COM
// transfer hold, and the blink.
#include <cmath>

#include "radios/kit/panel_rules.h"
#include "radios/navcom_cdi/radio_rules.h"
#include "radios/navcom_cdi/zc310a.h"
#include "radios/navcom_common/panel_rules.h"
#include "sound/gauge_sound.h"

namespace zc310a {
namespace {

constexpr int32_t kFullVolume = 0;
constexpr int32_t kSilentVolume = -20000;
constexpr int32_t kQuietestVolume = -10000;  // the lowest level Play applies

using radiokit::HeldFor;

void KeepPowerOnTime(ModuleState& state, double t) {
  RadioState& radio = state.radio;
  if (!IsOn(state)) {
    radio.powerOnTime = t;
    radio.modeReleasedAt = t;
    radio.navPage = kFrequencyPage;
  }
  radio.selfTestActive = t - radio.powerOnTime < kSelfTestTime;
}

void LeaveIdleModes(ModuleState& state, double t) {
  const ControlVars& controls = state.controls;
  RadioState& radio = state.radio;
  if (!controls.recallMode) radio.channelActivityTime = t;
  if (controls.recallMode && t - radio.channelActivityTime > kRecallTimeout) {
    WriteVar(state, Var::kRecallMode, 0.0);
  }
  if (!controls.programMode) radio.programActivityTime = t;
  if (controls.programMode && t - radio.programActivityTime > kProgramTimeout) {
    WriteVar(state, Var::kProgramMode, 0.0);
  }
  radio.radioPowered = radiokit::IsRadioPowered(state.aircraft.core);
}

void RunFlightTimer(ModuleState& state, double t) {
  RadioState& radio = state.radio;
  radio.navXferHeld = HeldFor(state.controls.navXferDown, radio.navXferReleasedAt, t);
  if (radio.navPage == kTimerPage) {
    if (radio.navXferHeld > kTimerResetHold) {
      radio.timerRunning = false;
      radio.timerResetPending = true;
    }
    if (radio.navXferHeld > kTimerSetModeHold) radio.timerSetMode = true;
  }
  if (radio.timerRunning) {
    if (radio.timerValue < 0.0 && radio.timerPreset != 0.0) {
      // The count-down passed zero: count up from here, flashing.
      radio.timerPreset = 0.0;
      radio.timerStart = t;
      radio.timerFlash = true;
    }
    if (radio.timerValue > kTimerFlashTime) radio.timerFlash = false;
    const double elapsed = t - radio.timerStart;
    radio.timerValue =
        radio.timerPreset > 0.0 ? radio.timerPreset - elapsed : elapsed + radio.timerCountUpBase;
    return;
  }
  radio.timerStart = t;
  if (radio.timerSetMode) {
    radio.timerValue = radio.timerPreset;
    return;
  }
  // The next run goes on from the value shown.
  if (radio.timerPreset > 0.0) {
    radio.timerPreset = radio.timerValue;
  } else {
    radio.timerCountUpBase = radio.timerValue;
  }
  if (radio.timerResetPending) {
    radio.timerValue = 0.0;
    radio.timerCountUpBase = 0.0;
  }
}

// The noise restarts whenever its file ends while the test is on; switching
// the test off lets the current playback run out.
void PlaySquelchNoise(ModuleState& state) {
  if (!state.controls.squelchTest) return;
  const siminterface::SimClientState& client = state.core.simClient;
  const bool audible = !client.simPaused && client.simSoundOn && client.simViewActive;
  const int32_t level = audible ? kFullVolume : kSilentVolume;
  cGaugeSoundClass* noise = state.core.sounds[kSquelchNoise];
  if (!cGaugeSoundClass::IsKnownSound(noise)) return;
  if (noise->IsPlaying()) {
    noise->SetVolume(level);
    return;
  }
  // Play leaves the volume as it was for a level below its range, so the
  // silent level is set first: the noise never starts loud while the
  // simulator's sound is off.
  if (level < kQuietestVolume) noise->SetVolume(level);
  noise->Play(level, state.radio.soundPan);
}

void PublishNavVolume(ModuleState& state) {
  if (state.controls.publishedVolume != state.controls.navVolume) {
    WriteVar(state, Var::kPublishedVolume, state.controls.navVolume);
  }
}

void SyncObsToHeading(ModuleState& state, double t) {
  RadioState& radio = state.radio;
  radio.modeHeld = HeldFor(state.controls.modeDown, radio.modeReleasedAt, t);
  if (radio.modeHeld <= kObsSyncHold || radio.navPage != kCdiPage) return;
  // Sent until the OBS shows the whole degrees sent, not once per frame forever.
  const double heading = std::trunc(static_cast<double>(state.aircraft.core.headingIndicator));
  if (!(heading >= 0.0 && heading < 360.0)) return;
  if (static_cast<double>(state.aircraft.nav.obs) != heading) {
    navcom::SendOncePerRefresh(state, siminterface::NavComCdiKeyEvent::kObsSet,
                               static_cast<uint32_t>(heading), radio.obsSync);
  }
}

void UpdateBearingAndRadial(ModuleState& state) {
  const float radial = state.aircraft.nav.radial;
  state.radio.bearingToStation = std::fmod(radial + 180.0f, 360.0f);
  state.radio.radialFromStation = std::fmod(radial + 360.0f, 360.0f);
}

void KeepChannelTable(ModuleState& state) {
  const ControlVars& controls = state.controls;
  RadioState& radio = state.radio;
  if (float* channel = SelectedChannel(state)) {
    if (controls.programMode && !controls.channelEntry && *channel != radio.comTuned)
      *channel = radio.comTuned;
    if (controls.recallMode && radio.comTuned != *channel) radio.comTuned = *channel;
  }
  if (controls.programMode && controls.channelEntry) SaveChannels(state);
}

// Holding CHAN: frequency entry under 1 s, channel-number entry from 1 s to
// 2 s, program mode beyond 2 s.
void ApplyChanHold(ModuleState& state, double t) {
  const ControlVars& controls = state.controls;
  RadioState& radio = state.radio;
  radio.chanHeld = HeldFor(controls.chanDown, radio.chanReleasedAt, t);
  if (!controls.chanDown) return;
  if (radio.chanHeld < kChanShortPress) {
    if (controls.channelEntry) WriteVar(state, Var::kChannelEntry, 0.0);
  } else if (radio.chanHeld <= kProgramModeHold) {
    if (!controls.channelEntry) WriteVar(state, Var::kChannelEntry, 1.0);
  } else if (!controls.programMode) {
    WriteVar(state, Var::kProgramMode, 1.0);
  }
}

void MeasureComTransferHold(ModuleState& state, double t) {
  state.radio.comXferHeld = HeldFor(state.controls.comXferDown, state.radio.comXferReleasedAt, t);
}

void AdvanceBlink(RadioState& radio, double t) {
  radio.blinkPhase = t - radio.blinkStart;
  if (radio.blinkPhase > 1.0) radio.blinkStart = t;
}

}  // namespace

void AdvanceRadio(ModuleState& state, double t) {
  state.radio.simTime = t;
  KeepPowerOnTime(state, t);
  LeaveIdleModes(state, t);
  RunFlightTimer(state, t);
  PlaySquelchNoise(state);
  PublishNavVolume(state);
  SyncObsToHeading(state, t);
  UpdateBearingAndRadial(state);
  KeepChannelTable(state);
  ApplyChanHold(state, t);
  MeasureComTransferHold(state, t);
  AdvanceBlink(state.radio, t);
}

}  // namespace zc310a
