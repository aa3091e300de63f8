// How both nav/com radios reach the simulator and start: cockpit variables,
// key events through their receiver's slots, the clock, the clicks, the NAV
// active sync with its guards, the initialisation by gauge, the cache
// refresh with the poll, the flight start and the client messages. Written
// on any NavComModuleState; all [panel thread].
#pragma once

#include <cstdint>
#include <cstring>
#include <span>

#include "config/assignment.h"
#include "radios/kit/actions.h"
#include "radios/kit/panel_rules.h"
#include "radios/kit/radio_steps.h"
#include "radios/navcom_common/band_tuning.h"
#include "radios/navcom_common/module_state.h"
#include "radios/navcom_common/panel_rules.h"
#include "siminterface/key_events.h"
#include "siminterface/sim_client.h"
#include "siminterface/sim_ids.h"

namespace navcom {

// The cockpit variable of `var` (an index into the radio's table); the radio
// sees the new value at the next poll.
template <class State, class Var>
void WriteVar(State& state, Var var, double value) {
  if (state.core.host == nullptr) return;
  siminterface::WriteControlVar(*state.core.host, state.controlVarIds, static_cast<size_t>(var), value);
}

// The key event of `role`, for the receiver the radio serves.
template <class State, class Role>
void SendKeyEvent(State& state, Role role, uint32_t value) {
  if (state.core.host == nullptr) return;
  siminterface::TriggerKeyEvent(*state.core.host, state.keyEvents[role], value);
}

// The simulation time now: the clock when there is one, else the last step's.
template <class State>
double Now(const State& state) {
  return radiokit::Now(state.core, state.radio.simTime);
}

// Plays the sound of `slot` unless it is still playing.
template <class State>
void PlayClick(State& state, uint32_t slot) {
  radiokit::PlayWhenIdle(state.core.sounds[slot], static_cast<int32_t>(state.radio.clickVolume),
                         state.radio.soundPan);
}

// Powered, with the COM volume knob above 10.
template <class State>
bool IsOn(const State& state) {
  return IsRadioOn(state.radio.radioPowered, state.controls.comVolume);
}

// The cockpit variables the actions step and toggle: a volume knob in steps
// of 5 clamped to 0..100, a knob angle cyclic over 0..95, a flag.
template <class State, class Var>
void StepVolume(State& state, Var var, float volume, bool up) {
  if (const auto next = radiokit::VolumeAfterStep(volume, up)) WriteVar(state, var, *next);
}
template <class State, class Var>
void StepAngle(State& state, Var var, float angle, bool up) {
  WriteVar(state, var, radiokit::KnobAngleAfterStep(angle, up));
}
template <class State, class Var>
void Toggle(State& state, Var var, bool value) {
  WriteVar(state, var, value ? 0.0 : 1.0);
}

// Runs an action of the radio's table, then its click from the radio's
// button or knob sound slot.
template <class State>
void RunAction(std::span<const radiokit::Action<State>> table, State& state, int32_t action,
               uint32_t buttonSlot, uint32_t knobSlot) {
  radiokit::RunAction<State>(table, state, action, [=](State& s, radiokit::Click click) {
    PlayClick(s, click == radiokit::Click::kButton ? buttonSlot : knobSlot);
  });
}

// A key event of a sync, unless the same value went out since the last cache
// refresh.
template <class State, class Role>
void SendOncePerRefresh(State& state, Role role, uint32_t value, SentOnce& sent) {
  if (sent.refresh == state.radio.refreshes && sent.value == value) return;
  sent = {state.radio.refreshes, value};
  SendKeyEvent(state, role, value);
}

// The active NAV frequency follows navTuned. Nothing is sent before a
// frequency is tuned (or for one the simulator would refuse), the two are
// compared as sent, so the single-precision rounding of the simulator's
// value does not count, and a value goes out at most once per refresh.
template <class State, class Role>
void SyncNavActive(State& state, Role activeSet) {
  const float tuned = state.radio.navTuned;
  if (!IsInBand(tuned, kNavBand)) return;
  const uint32_t bcd = siminterface::FrequencyToBcd(tuned);
  if (siminterface::FrequencyToBcd(state.aircraft.nav.activeFrequency) == bcd) return;
  SendOncePerRefresh(state, activeSet, bcd, state.radio.navSync);
}

// The transfer that moves the standby into the active through the sync:
// the old standby becomes navTuned and the old active the standby.
template <class State, class Role>
void TransferThroughSync(State& state, Role standbySet) {
  const siminterface::NavReceiverVars& nav = state.aircraft.nav;
  state.radio.navTuned = nav.standbyFrequency;
  SendKeyEvent(state, standbySet, siminterface::FrequencyToBcd(nav.activeFrequency));
}

// The cache's ids and the cockpit variables of the radio's table.
template <const auto& kControlVars, class State>
void LookUpSimIds(State& state) {
  if (state.core.host == nullptr) return;
  siminterface::LookUpSimIds(*state.core.host, siminterface::kNavComAircraftVarRows, &state.aircraftVarIds,
                             kControlVars, &state.controlVarIds);
}

// What names a radio's gauges and its keys in the assignment file.
struct ModelKeys {
  const char* tag;      // in both gauge names: "ZC310" (also in "ZC310A")
  const char* com2Key;  // "ZC310A_COM2"
  const char* nav2Key;  // "ZC310A_NAV2"
};

// For a gauge of the model: keeps its parameters string, reads the receiver
// assignment, switches the key-event slots and looks the ids up. False for
// any other gauge, which leaves everything as it was.
template <const auto& kControlVars, class State>
bool InitializeNavCom(State& state, const panel::GaugeHeader* gauge, const ModelKeys& keys) {
  if (gauge == nullptr || gauge->gaugeName == nullptr || std::strstr(gauge->gaugeName, keys.tag) == nullptr)
    return false;
  config::CopyGaugeParameters(&state.gaugeParameters, gauge->parameters);
  state.assignment.isCom2 = config::ReadAssignment(state.gaugeParameters, keys.com2Key);
  state.assignment.isNav2 = config::ReadAssignment(state.gaugeParameters, keys.nav2Key);
  state.keyEvents.SwitchToReceiver2(state.assignment);
  LookUpSimIds<kControlVars>(state);
  return true;
}

// The update's refresh: the aircraft-variable cache, then the cockpit
// variables with any pending action, then the NAV offset the knobs step from.
template <const auto& kControlVars, siminterface::ActionCodes kActionCodes, class State,
          void (*kDispatch)(State&, int32_t)>
void RefreshAndPoll(State& state) {
  if (state.core.host == nullptr) return;
  const panel::HostFunctionTable& host = *state.core.host;
  siminterface::RefreshAircraftVars(host, siminterface::kNavComAircraftVarRows, state.aircraftVarIds,
                                    state.assignment, &state.aircraft);
  ++state.radio.refreshes;
  auto dispatch = [](void* context, int32_t, int32_t action) {
    kDispatch(*static_cast<State*>(context), action);
  };
  siminterface::PollControlVars(host, kControlVars, state.controlVarIds, kActionCodes, dispatch, &state,
                                &state.controls);
  state.radio.navTunedOffset = BandOffset(state.radio.navTuned, kNavBand);
}

inline constexpr float kClickVolumeInFlight = -100.0f;

// A receiver's standby frequency, read at once: the cache may not hold it yet.
double ReadStandby(const panel::HostFunctionTable& host, const char* name, bool second);

// The flight start: clicks at their flight volume, centred, and the NAV knobs
// from the standby frequency of the receiver the radio serves. False without
// a host.
template <class State>
bool RestartNavCom(State& state) {
  if (state.core.host == nullptr) return false;
  state.radio.navTuned =
      static_cast<float>(ReadStandby(*state.core.host, "NAV STANDBY FREQUENCY", state.assignment.isNav2));
  state.radio.clickVolume = kClickVolumeInFlight;
  state.radio.soundPan = 0;
  return true;
}

// The body of the client's message routine: every system event, and the
// radio's look-up and restart at the flight starts its policy names.
template <class State, void (*kLookUp)(State&), void (*kRestart)(State&)>
void HandleSimMessage(State& state, siminterface::SimStartPolicy simStart, const simclient::Recv* message,
                      uint32_t size) {
  const siminterface::SimClientRules rules{
      .events = siminterface::SystemEvents::kAll,
      .simStart = simStart,
      .context = &state,
      .lookUpSimIds = &radiokit::ContextHook<State, kLookUp>,
      .restartRadio = &radiokit::ContextHook<State, kRestart>,
      .entryKey = nullptr,
      .opened = nullptr,
      .otherMessage = nullptr,
  };
  siminterface::OnSimMessage(&state.core.simClient, state.core.client, rules, message, size);
}

}  // namespace navcom
