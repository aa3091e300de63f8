// The radio's steps as the frame calls them, its start of a flight and its
// client messages: key entry becomes key event 71168, and the pilot
// client's area is set up, asked for and read.
#include "radios/kit/radio_steps.h"

#include <cstring>

#include "radios/transponder/transponder_rules.h"
#include "radios/transponder/zt20.h"
#include "siminterface/key_entry.h"
#include "siminterface/key_events.h"
#include "siminterface/sim_client.h"
#include "siminterface/sim_ids.h"

namespace zt20 {
namespace {

constexpr float kClickVolumeInFlight = -100.0f;
constexpr int32_t kKeyReleased = 100;  // a key's release comes as its index + 100

void DispatchPolledAction(void* context, int32_t, int32_t action) {
  DispatchAction(*static_cast<ModuleState*>(context), action);
}

// Service 3 replaces the face images of the 2D gauge.
void InstallRadio(framework::ZX& radio) {
  if (radio.variant == framework::ZX::Variant2D) static_cast<ZT202D&>(radio).LoadFaceImages();
}

constexpr radiokit::RadioFunctions<TransponderRadio, ModuleState> kFunctions{
    .initialize = &InitializeRadio,
    .preUpdate = nullptr,
    .update = &UpdateRadio,
    .advance = &AdvanceRadio,
};

constexpr framework::RadioSteps MakeSteps() {
  framework::RadioSteps steps =
      radiokit::StepsOf<TransponderRadio, ModuleState, kFunctions>::Make(&DrawVC, &Draw2D);
  steps.installRadio = &InstallRadio;
  return steps;
}

// A key of the entry group while Tab is held: not typed into the radio, but
// passed on as key event 71168 with the key's index (+ 100 on release).
void EntryKey(void* context, int32_t key) {
  auto& state = *static_cast<ModuleState*>(context);
  const int32_t index = key >= kKeyReleased ? key - kKeyReleased : key;
  if (index < 0 || index >= static_cast<int32_t>(siminterface::kEntryKeys.size()) ||
      state.core.host == nullptr)
    return;
  siminterface::TriggerKeyEvent(*state.core.host, kKeyEntryEvent, static_cast<uint32_t>(key));
}

// The key entry's buffer is the entry text here, of which the set-up clears
// the code's four characters.
void Opened(void* context, simclient::Handle handle) {
  auto& state = *static_cast<ModuleState*>(context);
  std::memset(state.radio.entryText, 0, kCodeDigits);
  SetUpClientLink(handle);
}

void OtherMessage(void* context, simclient::Handle, const simclient::Recv* message, uint32_t size) {
  ReceiveClientData(*static_cast<ModuleState*>(context), message, size);
}

}  // namespace

constinit const framework::RadioSteps kRadioSteps = MakeSteps();

void TransponderRadio::KeepFace() {
  face.controls = state.controls;
  face.indicatedAltitude = state.aircraft.common.core.indicatedAltitude;
  face.radio = state.radio;
}

void InitializeRadio(ModuleState& state, const panel::GaugeHeader*) { LookUpSimIds(state); }

void LookUpSimIds(ModuleState& state) {
  if (state.core.host == nullptr) return;
  siminterface::LookUpSimIds(*state.core.host, kAircraftVarRows, &state.aircraftVarIds, kControlVars,
                             &state.controlVarIds);
}

void UpdateRadio(ModuleState& state) {
  if (state.core.host == nullptr) return;
  const panel::HostFunctionTable& host = *state.core.host;
  siminterface::RefreshAircraftVarRows(host, kAircraftVarRows, state.aircraftVarIds.units.data(),
                                       state.aircraftVarIds.rows.data(), {}, &state.aircraft.common.adfIdent,
                                       &state.aircraft);
  siminterface::PollControlVars(host, kControlVars, state.controlVarIds, kActionCodes, &DispatchPolledAction,
                                &state, &state.controls);
  state.radio.knob = ClampKnob(state.controls.knob);
  state.radio.squawk = state.aircraft.transponderCode;
}

void RestartRadio(ModuleState& state) {
  TransponderState& radio = state.radio;
  RequestClientFlags(state);
  LoadTransponderState(state);
  radio.clickVolume = kClickVolumeInFlight;
  radio.soundPan = 0;
  radio.monitorReference = 0.0f;
  if (state.core.host != nullptr) {
    radio.squawk = static_cast<float>(
        siminterface::ReadAircraftVar(*state.core.host, "TRANSPONDER CODE", siminterface::Units::kNumber, 1));
  }
  RestoreEntry(radio);
}

void HandleSimMessage(ModuleState& state, const simclient::Recv* message, uint32_t size) {
  const siminterface::SimClientRules rules{
      .events = siminterface::SystemEvents::kSimStartOnly,
      .simStart = siminterface::SimStartPolicy::kEveryStart,
      .context = &state,
      .lookUpSimIds = &radiokit::ContextHook<ModuleState, &LookUpSimIds>,
      .restartRadio = &radiokit::ContextHook<ModuleState, &RestartRadio>,
      .entryKey = &EntryKey,
      .opened = &Opened,
      .otherMessage = &OtherMessage,
  };
  siminterface::OnSimMessage(&state.core.simClient, state.core.client, rules, message, size);
}

}  // namespace zt20
