// Tuning the followed NAV receiver: the knobs step a frequency of the DME's
// own and send it as the receiver's active frequency. The steps are taken in
// whole kilohertz by the nav/coms' band rules, so no single-precision
// rounding carries a step past the band's ends (117.95 + 50 kHz is 108.00,
// never 118.00).
#include <cmath>

#include "radios/dme/radio_rules.h"
#include "radios/kit/panel_rules.h"
#include "radios/navcom_common/band_tuning.h"
#include "siminterface/aircraft_vars.h"
#include "siminterface/key_events.h"

namespace zd70a {
namespace {

constexpr int32_t kInnerStepKhz = 100;
constexpr int32_t kPushPullStepKhz = 50;

using navcom::kNavBand;

void Tune(ModuleState& state, Turn turn) {
  RadioState& radio = state.radio;
  radio.tunedFrequency = TunedAfter(radio.frequencyOffset, turn);
  radio.sentBcd = siminterface::FrequencyToBcd(radio.tunedFrequency);
  if (state.core.host == nullptr) return;
  siminterface::TriggerKeyEvent(*state.core.host, state.navEvent, radio.sentBcd);
}

}  // namespace

float TunedAfter(float offsetMhz, Turn turn) {
  switch (turn) {
    case Turn::kOuterUp:
      return navcom::StepOuterRing(offsetMhz, kNavBand, true);
    case Turn::kOuterDown:
      return navcom::StepOuterRing(offsetMhz, kNavBand, false);
    case Turn::kInnerUp:
      return navcom::StepInBand(offsetMhz, kNavBand, kInnerStepKhz);
    case Turn::kInnerDown:
      return navcom::StepInBand(offsetMhz, kNavBand, -kInnerStepKhz);
    case Turn::kPull:
      return navcom::StepInBand(offsetMhz, kNavBand, kPushPullStepKhz);
    case Turn::kPush:
      return navcom::StepInBand(offsetMhz, kNavBand, -kPushPullStepKhz);
  }
  return navcom::StepInBand(offsetMhz, kNavBand, 0);
}

void StepKnob(ModuleState& state, Turn turn) {
  if (state.radio.powered && state.controls.switchOn && ModeOf(state.controls.mode) == Mode::kFrequency)
    Tune(state, turn);
}

void PushPull(ModuleState& state) {
  if (state.radio.powered) Tune(state, state.controls.knobPulled ? Turn::kPush : Turn::kPull);
}

void SeedTunedFrequency(ModuleState& state) {
  if (state.core.host == nullptr) return;
  RadioState& radio = state.radio;
  radio.tunedFrequency = static_cast<float>(
      siminterface::ReadAircraftVar(*state.core.host, "NAV ACTIVE FREQUENCY", siminterface::Units::kMegahertz,
                                    state.assignment.isNav2 ? 2 : 1));
  radio.sentBcd = siminterface::FrequencyToBcd(radio.tunedFrequency);
  radio.seenActiveBcd = radio.sentBcd;
}

void FollowReceiver(ModuleState& state) {
  RadioState& radio = state.radio;
  const float active = state.aircraft.nav.activeFrequency;
  const uint32_t activeBcd = siminterface::FrequencyToBcd(active);
  if (activeBcd == radio.seenActiveBcd) return;
  radio.seenActiveBcd = activeBcd;
  // The DME's own send coming back is no retune.
  if (activeBcd != radio.sentBcd && navcom::IsInBand(active, kNavBand)) {
    radio.tunedFrequency = active;
    radio.frequencyOffset = navcom::BandOffset(active, kNavBand);  // for a step in this very update
    radio.sentBcd = activeBcd;
  }
}

std::optional<Mode> ModeOf(float mode) {
  if (mode == 0.0f) return Mode::kRemote;
  if (mode == 1.0f) return Mode::kFrequency;
  if (mode == 2.0f) return Mode::kGroundSpeedTime;
  return std::nullopt;
}

float NextTimeToStation(const siminterface::NavReceiverVars& nav, float previous) {
  if (!nav.hasDme) return previous;
  if (!(nav.dmeSpeed >= kMinGroundSpeed)) return kNoTimeToStation;
  return static_cast<float>(static_cast<double>(nav.dme) / static_cast<double>(nav.dmeSpeed) * 60.0);
}

}  // namespace zd70a
