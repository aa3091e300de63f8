// The panel's time step, run at every pre-draw with the simulation time, in
// this order: the ident cycle, the idents, the marker tones, the COM logic
// with its lamps, the NAV lamps, the MKR hold and lamp test with the
// sensitivity lamps and the power, the intercom lamps, the other lamps.
#include "radios/audio_panel/ident_steps.h"
#include "radios/audio_panel/panel_rules.h"
#include "radios/audio_panel/za50.h"
#include "radios/kit/panel_rules.h"
#include "sound/gauge_sound.h"

namespace za50 {
namespace {

constexpr uint32_t kReceiveAllEvent = 66466;
constexpr float kMarkerAudibleAbove = 10.0f;
constexpr double kLampTestCycle = 1.5;

void PlayMarkers(ModuleState& state) {
  PanelState& panel = state.panel;
  if (panel.selected[kMkr]) panel.markerVolume = state.controls.outerKnob;
  if (state.aircraft.core.avionicsMasterSwitch && panel.panelOn && panel.selected[kMkr]) {
    panel.markerLevel = panel.markerVolume > kMarkerAudibleAbove ? panel.markerVolume * 50.0f - 5000.0f
                                                                 : static_cast<float>(kSilentLevel);
  } else if (panel.markerLevel > kSilencedBelow) {
    // A panel that is off, or MKR deselected, silences the tones as it does
    // the idents.
    panel.markerLevel = static_cast<float>(kSilentLevel);
  }
  const float level =
      IsAudible(state) && !panel.testMute ? panel.markerLevel : static_cast<float>(kSilentLevel);
  const struct {
    bool received;
    SoundSlot tone;
  } markers[] = {{state.aircraft.innerMarker, kInnerMarkerTone},
                 {state.aircraft.middleMarker, kMiddleMarkerTone},
                 {state.aircraft.outerMarker, kOuterMarkerTone}};
  // A tone whose marker is gone plays to its end.
  for (const auto& marker : markers) {
    if (marker.received) PlayAtLevel(state.core.sounds[marker.tone], level, panel.clickPan);
  }
}

void Lamp(ModuleState& state, Source source) {
  WriteLamp(state, LampVar(source), state.controls.buttons[source].lamp,
            IsActive(state) && state.panel.selected[source]);
}

void RunComLogic(ModuleState& state) {
  PanelState& panel = state.panel;
  // A transmitter's receiver is selected before the receive-both check, so a
  // receiver deselected under its transmitter does not switch "receive all"
  // off for one step and on again at the next.
  if (panel.selected[kCom1Xmt]) panel.selected[kCom1Rcv] = true;
  if (panel.selected[kCom2Xmt]) panel.selected[kCom2Rcv] = true;
  const bool both = panel.selected[kCom1Rcv] && panel.selected[kCom2Rcv];
  // Asked for once per refresh: the simulator's answer shows only at the
  // next one, and both gauges run this step between two refreshes.
  const bool askedThisRefresh = panel.receiveAllSent && panel.receiveAllSentAt == panel.refreshes;
  if (both != state.aircraft.core.comRecieveAll && !askedThisRefresh) {
    SendKeyEvent(state, kReceiveAllEvent, both ? 1 : 0);
    panel.receiveAllSent = true;
    panel.receiveAllSentAt = panel.refreshes;
  }
  for (Source source : {kCom1Rcv, kCom1Xmt, kCom2Rcv, kCom2Xmt}) Lamp(state, source);
}

void NavLamps(ModuleState& state) {
  Lamp(state, kNav1);
  Lamp(state, kNav2);
  SilenceIdent(state, kNav1Source);
  SilenceIdent(state, kNav2Source);
}

void RunLampTest(ModuleState& state, double now) {
  PanelState& panel = state.panel;
  panel.mkrHeld = now - panel.mkrPressStart;
  if (!state.controls.mkrButtonDown) panel.mkrPressStart = now;
  if (panel.testMute) {
    const double age = now - panel.lampTestStart;
    // A clock that went back restarts the cycle as well.
    if (age >= kLampTestCycle || age < 0.0) {
      panel.lampTestStart = now;
    } else if (IsActive(state)) {
      if (age < 0.5) panel.markerSensitivity = 0.0f;
      if (age > 0.5 && age < 1.0) panel.markerSensitivity = 1.0f;
      if (age > 1.0) panel.markerSensitivity = 2.0f;
    }
  }
  for (int i = 0; i < 3; ++i) {
    WriteLamp(state, kSensitivityLampVar + static_cast<size_t>(i), state.controls.sensitivityLamps[i],
              IsActive(state) && panel.markerSensitivity == static_cast<float>(i));
  }
  panel.powered = radiokit::IsRadioPowered(state.aircraft.core);
}

void IntercomLamps(ModuleState& state) {
  for (int i = 0; i < 3; ++i) {
    WriteLamp(state, kIntercomLampVar + static_cast<size_t>(i), state.controls.intercomLamps[i],
              IsActive(state) && state.panel.intercomMode == i);
  }
}

void OtherLamps(ModuleState& state) {
  Lamp(state, kTel);
  Lamp(state, kAdf);
  SilenceIdent(state, kAdfSource);
  for (Source source : {kAux, kMkr, kMute, kSpr}) Lamp(state, source);
}

}  // namespace

void AdvanceRadio(ModuleState& state, double t) {
  state.panel.simTime = t;
  AdvanceIdentCycle(state.panel, t);
  HandleIdents(state);
  PlayMarkers(state);
  RunComLogic(state);
  NavLamps(state);
  RunLampTest(state, t);
  IntercomLamps(state);
  OtherLamps(state);
}

}  // namespace za50
