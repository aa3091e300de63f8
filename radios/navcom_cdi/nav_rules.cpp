// The NAV side: tuning by page, transfer and direct tune, the page cycle,
// the active sync, and the flight timer's controls.
#include <algorithm>

#include "radios/navcom_cdi/radio_rules.h"
#include "radios/navcom_common/band_tuning.h"

namespace zc310a {
namespace {

using Event = siminterface::NavComCdiKeyEvent;

constexpr double kTimerMinute = 60.0;
constexpr double kTimerTenSeconds = 10.0;
constexpr double kTimerSecond = 1.0;

// Steps from navTunedOffset and stores the result in navTuned alone; SyncNavActive carries it to
// the simulator.
void TuneNav(ModuleState& state, int32_t stepKhz) {
  state.radio.navTuned = navcom::StepInBand(state.radio.navTunedOffset, navcom::kNavBand, stepKhz);
}

}  // namespace

void StepNavOuterKnob(ModuleState& state, bool up) {
  RadioState& radio = state.radio;
  if (radio.navPage == kFrequencyPage) {
    // Page 0 tunes the simulator's own standby frequency.
    SendKeyEvent(state, up ? Event::kNavWholeIncrease : Event::kNavWholeDecrease, 0);
  } else if (!radio.navDirectTune && !radio.timerSetMode) {
    // Outside page 0 the knob works on the radio's own navTuned; timer set mode takes the knob
    // away from tuning.
    TuneNav(state, up ? navcom::kOuterKnobStepKhz : -navcom::kOuterKnobStepKhz);
  }
  if (radio.timerSetMode) StepTimerPreset(state, kTimerMinute, up);
}

void StepNavInnerKnob(ModuleState& state, bool up) {
  RadioState& radio = state.radio;
  const bool pulled = state.controls.navInnerPulled;
  if (radio.navPage == kFrequencyPage) {
    // Returns at once, so on page 0 neither the OBS nor the timer preset sees the inner knob,
    // pulled or not.
    SendKeyEvent(state, up ? Event::kNavFractionIncrease : Event::kNavFractionDecrease, 0);
    return;
  }
  // Pulled, the knob turns the OBS instead, except in direct tune.
  if ((radio.navDirectTune || !pulled) && !radio.timerSetMode) {
    TuneNav(state, up ? navcom::kNavInnerStepKhz : -navcom::kNavInnerStepKhz);
  }
  // Only the CDI page turns the OBS. On the bearing and radial pages a pulled knob does nothing
  // outside direct tune.
  if (pulled && radio.navPage == kCdiPage)
    SendKeyEvent(state, up ? Event::kObsIncrease : Event::kObsDecrease, 0);
  if (radio.navPage == kTimerPage && radio.timerSetMode) {
    StepTimerPreset(state, pulled ? kTimerSecond : kTimerTenSeconds, up);
  }
}

void ReleaseNavTransfer(ModuleState& state) {
  RadioState& radio = state.radio;
  if (!radio.radioPowered || radio.navXferHeld >= kNavDirectTuneHold) {
    radio.navDirectTune = true;
    return;
  }
  if (radio.navDirectTune) {
    radio.navDirectTune = false;
    return;
  }
  // A release that just left direct tune has already returned, so it never swaps as well. With
  // power on, a 2.5 s hold enters direct tune, a 0.1 s press then only leaves it, and the next 0.1
  // s press transfers. From 0.3 s up to 2 s nothing happens.
  if (radio.navXferHeld >= kNavSwapPress) return;
  switch (radio.navPage) {
    case kFrequencyPage:
      SendKeyEvent(state, Event::kNavSwap, 0);
      break;
    case kCdiPage:
    case kBearingPage:
    case kRadialPage:
      navcom::TransferThroughSync(state, Event::kNavStandbySet);
      break;
    default:
      break;
  }
}

void ReleaseMode(ModuleState& state) {
  RadioState& radio = state.radio;
  // A hold of 1 s or more turns no page, which keeps the CDI page in place for the 2 s hold that
  // syncs the OBS to the heading.
  if (!radio.radioPowered || radio.modeHeld >= kModeShortPress) return;
  // From page 1 on the active frequency follows navTuned, so it must start from the active one, or
  // leaving page 0 would retune the radio.
  if (radio.navPage == kFrequencyPage) radio.navTuned = state.aircraft.nav.activeFrequency;
  if (!radio.selfTestActive) radio.navPage = static_cast<int16_t>((radio.navPage + 1) % kNavPages);
}

void SyncNavActive(ModuleState& state) {
  const RadioState& radio = state.radio;
  // Here the knobs tune the simulator's standby and navTuned may be out of date, so sending it
  // would overwrite the active frequency.
  if (radio.navPage == kFrequencyPage && !radio.navDirectTune) return;
  navcom::SyncNavActive(state, Event::kNavActiveSet);
}

void StartTimer(ModuleState& state) {
  // No start time is needed: RunFlightTimer moves timerStart along at each stopped step.
  state.radio.timerRunning = true;
  state.radio.timerResetPending = false;
}

void ToggleTimer(ModuleState& state) {
  RadioState& radio = state.radio;
  radio.timerRunning = !radio.timerRunning;
  // Left pending, a reset would zero the value at the first stopped step after this run.
  radio.timerResetPending = false;
  radio.timerSetMode = false;
}

void StepTimerPreset(ModuleState& state, double seconds, bool up) {
  double& preset = state.radio.timerPreset;
  if (up) {
    preset += seconds;
    return;
  }
  // Whole minutes come off only while more than one is left; seconds stop at 0.
  const double floor = seconds >= kTimerMinute ? kTimerMinute : 0.0;
  // With minute steps 90 s becomes 30 s, but 60 s stays; a ten-second step takes 5 s to 0.
  if (preset > floor) preset = std::max(0.0, preset - seconds);
}

}  // namespace zc310a
