// The transponder's operations: code entry, the VFR code, the flight-ID
// editor, IDENT, the knob, the saved state and the pilot-client link. The
// action table, the update steps and the client messages are written in
// these terms. All [panel thread] unless tagged otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/simclient.h"
#include "radios/transponder/module_state.h"

namespace zt20 {

inline constexpr uint32_t kCodeSetEvent = 65715;
inline constexpr uint32_t kKeyEntryEvent = 71168;
inline constexpr double kEntryTimeout = 7.0;
inline constexpr double kIdentTime = 18.0;
inline constexpr double kPositionDelay = 5.0;  // after ON or ALT is selected
inline constexpr float kMinBusVolts = 17.0f;

// --- Reaching the simulator

// The cockpit variable of table row `row`; the radio sees the new value at
// the next poll.
void WriteVar(ModuleState& state, size_t row, double value);
double ReadVar(const ModuleState& state, size_t row);
// The simulation time now: the clock when there is one, else the last step's.
double Now(const ModuleState& state);
void PlayClick(ModuleState& state);

// --- Codes

// The key-event value of a code: one decimal digit per 4-bit group. Only a
// whole code 0000..7777 whose digits are all 0..7 has one. [any thread]
std::optional<uint32_t> CodeToBcd(float code);
// Sends the code to the simulator's transponder when it is a valid code.
void SendCode(ModuleState& state, float code);
// The leading decimal number of a text of at most `length` characters (it
// ends earlier at a NUL); 0 when it starts with no digit. [any thread]
float TextValue(const char* text, size_t length);
// The code as four digits ("%04.0f") into `entryText`, the rest of the
// field cleared; a value that is no code of four digits shows "----".
void ShowCode(TransponderState& radio, float code);
// Back to normal operation: the simulator's code shown, cursor 0, no
// pending entry.
void RestoreEntry(TransponderState& radio);

// --- Keys

bool KeysLive(const ModuleState& state);  // powered with the knob past OFF
void PressDigit(ModuleState& state, int32_t key);
void ReleaseDigit(ModuleState& state, int32_t key);
void PressVfr(ModuleState& state);
void PressEnt(ModuleState& state);
void ReleaseEnt(ModuleState& state);
void PressFunc(ModuleState& state);
void PressIdent(ModuleState& state);
void StepKnob(ModuleState& state, bool right);
// The knob variable as a position 0..3; anything else (NaN too) is held
// within the stops. [any thread]
float ClampKnob(float value);
// The mode a knob value shows: its stop at or below it. [any thread]
Mode ModeOf(float knob);

// --- Flight-ID editor and VFR programming (page 3)

void FlightIdStep(ModuleState& state);
// Closes the editor and VFR programming without saving; the entry returns
// to the simulator's code when either was open.
void CloseEditing(TransponderState& radio);
// The character key `key` enters at tap count `count`, 0 for none.
// [any thread]
char TapCharacter(int32_t key, int32_t count);
int16_t TapCountLimit(int32_t key);  // 5 for keys 0..4, 4 for keys 5..7

// --- Saved state, "ZT20.vlrd"

void LoadTransponderState(ModuleState& state);
void SaveTransponderState(ModuleState& state);

// --- Pilot-client link, client data "SquawkBox Data"

// After the key-entry set-up of the open message: the area's name and the
// four definitions.
void SetUpClientLink(simclient::Handle handle);
// At every flight start: the requests for the two status bytes.
void RequestClientFlags(ModuleState& state);
// A client-data message: the status bytes, and the mode report when the
// client says it is ready.
void ReceiveClientData(ModuleState& state, const simclient::Recv* message, uint32_t size);
// The standby flag: 1 unless `knob` is ALT.
void ReportMode(ModuleState& state, float knob);
void ReportIdent(ModuleState& state);

}  // namespace zt20
