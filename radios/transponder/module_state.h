// The module-wide state of the transponder: one plain, constant-initialised
// record shared by both gauges and both radio objects. The module holds one;
// a test builds its own against a fake host.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "framework/module_core.h"
#include "siminterface/aircraft_vars.h"
#include "siminterface/control_vars.h"
#include "siminterface/core_aircraft_vars.h"
#include "siminterface/two_receiver_aircraft_vars.h"

namespace zt20 {

inline constexpr size_t kButtons = 12;   // IDENT, VFR, keys 0..7, ENT, FUNC
inline constexpr size_t kDigitKeys = 8;  // 0..7
inline constexpr size_t kFirstDigitButton = 2;

// The cockpit variables as the last poll read them.
struct ControlVars {
  int32_t pendingAction;      // "VLZT20_EVID"
  bool buttonDown[kButtons];  // ZEPHZT20000..011: 1 while held
  float knob;                 // ZEPHZT20012 as the 3D model or a step left it
};

inline constexpr std::array<siminterface::ControlVarRow, 14> kControlVars = [] {
  using siminterface::Held;
  using V = ControlVars;
  auto row = [](const char* name, Held held, size_t offset) {
    return siminterface::ControlVarRow{name, held, static_cast<uint32_t>(offset)};
  };
  constexpr const char* kButtonNames[kButtons] = {"ZEPHZT20000", "ZEPHZT20001", "ZEPHZT20002", "ZEPHZT20003",
                                                  "ZEPHZT20004", "ZEPHZT20005", "ZEPHZT20006", "ZEPHZT20007",
                                                  "ZEPHZT20008", "ZEPHZT20009", "ZEPHZT20010", "ZEPHZT20011"};
  std::array<siminterface::ControlVarRow, 14> rows{};
  rows[0] = row("VLZT20_EVID", Held::kActionCode, offsetof(V, pendingAction));
  for (size_t i = 0; i < kButtons; ++i) {
    rows[1 + i] = row(kButtonNames[i], Held::kFlag, offsetof(V, buttonDown) + i * sizeof(bool));
  }
  rows[13] = row("ZEPHZT20012", Held::kFloat, offsetof(V, knob));
  return rows;
}();
static_assert(siminterface::ControlRowsFit<ControlVars>(kControlVars));

// The buttons in the order of their variables, and the knob.
enum class Button : size_t { kIdent, kVfr, kKey0, kEnt = kKey0 + kDigitKeys, kFunc };
inline constexpr size_t kKnobVar = siminterface::ControlVarIndex(kControlVars, "ZEPHZT20012");
constexpr size_t ButtonVar(Button button) { return 1 + static_cast<size_t>(button); }
static_assert(ButtonVar(Button::kFunc) == siminterface::ControlVarIndex(kControlVars, "ZEPHZT20011"));

// "VLZT20_EVID" takes 69754 + action, actions 0..25: presses 0..13, their
// releases 14..25.
inline constexpr siminterface::ActionCodes kActionCodes{69754, 25};

// The control and gesture of each action, as a 3D cockpit model binds its
// clickable parts to them.
inline constexpr std::array<const char*, kActionCodes.highest + 1> kActionNames = {
    "IDENT press",   "VFR press",      "key 0 press",   "key 1 press",   "key 2 press",   "key 3 press",
    "key 4 press",   "key 5 press",    "key 6 press",   "key 7 press",   "ENT press",     "FUNC press",
    "mode knob up",  "mode knob down", "IDENT release", "VFR release",   "key 0 release", "key 1 release",
    "key 2 release", "key 3 release",  "key 4 release", "key 5 release", "key 6 release", "key 7 release",
    "ENT release",   "FUNC release",
};
inline constexpr int32_t kFirstRelease = 14;

// Mode knob positions.
enum Mode : int32_t { kOff, kStandby, kOn, kAlt };
// The knob's stops as the values the rules compare it with.
inline constexpr float kStandbyStop = 1.0f;
inline constexpr float kOnStop = 2.0f;
inline constexpr float kHighestKnob = 3.0f;

// Function pages.
enum Page : int16_t {
  kAltitudePage,
  kFlightTimePage,
  kTimerPage,
  kFlightIdPage,
  kMonitorPage,
  kPositionPage,
  kPages,
};

inline constexpr size_t kEntrySize = 20;  // entryText, as the key-entry buffer
inline constexpr size_t kCodeDigits = 4;  // a code, the VFR code
inline constexpr size_t kFlightIdSize = 8;
inline constexpr int32_t kLastEntryCursor = 19;
inline constexpr int32_t kLastEditorCursor = 8;

// The sound slots, in their load order.
enum SoundSlot : uint32_t { kButtonClick, kKnobClick, kSoundSlots };

// The aircraft variables of the module's cache: those of the modules that
// read both COM and both NAV receivers, and the transponder's own.
struct AircraftVars {
  siminterface::TwoReceiverAircraftVars common;
  float latitude;         // degrees, north positive
  float longitude;        // degrees, east positive
  float transponderCode;  // the code as a decimal number: 1200 is code 1200
};

inline constexpr auto kAircraftVarRows = [] {
  using siminterface::AircraftVarRow;
  using siminterface::Receiver;
  using siminterface::Storage;
  using siminterface::Units;
  using V = AircraftVars;
  constexpr std::array<AircraftVarRow, 3> own = {{
      {"PLANE LATITUDE", Units::kDegrees, Receiver::kIndex0, Storage::kFloat, offsetof(V, latitude)},
      {"PLANE LONGITUDE", Units::kDegrees, Receiver::kIndex0, Storage::kFloat, offsetof(V, longitude)},
      {"TRANSPONDER CODE", Units::kNumber, Receiver::kIndex1, Storage::kFloat, offsetof(V, transponderCode)},
  }};
  return siminterface::JoinRows(
      siminterface::PlaceRows(siminterface::kTwoReceiverAircraftVarRows, offsetof(V, common)), own);
}();
static_assert(siminterface::RowsFit<AircraftVars>(kAircraftVarRows));

// The transponder's own state. Times are on the elapsed-simulation-time clock.
struct TransponderState {
  // The flight ID and VFR code came from the state file, or there was none:
  // only then may a commit write the file.
  bool stateFileUsable;
  float knob;  // the knob variable clamped to 0..3 (OFF..ALT)
  bool powered;
  float squawk;  // the simulator's code, from the cache

  // The code shown and typed, and the flight ID while it is edited. Not
  // terminated when all 20 characters are used.
  char entryText[kEntrySize];
  int32_t cursor;                     // 0..19
  float entryValue;                   // the text's leading decimal number
  char vfrCodeText[kCodeDigits + 1];  // four digits '0'..'7', or empty; terminated
  float vfrCode;
  char flightId[kFlightIdSize];  // NUL-padded; an 8-character ID fills it

  int16_t page;
  bool editingFlightId;
  bool programmingVfr;
  bool vfrRecalled;
  float savedCode;  // what the VFR key put back

  bool identActive;
  double identStart;
  double identSeconds;  // since identStart
  bool entryPending;
  double entryTimer;  // when the last digit key was released

  int16_t tapCount[kDigitKeys];

  bool timerRunning;
  double timerSeconds;
  double timerStart;
  double flightSeconds;
  double flightStart;
  double activeSeconds;  // since the knob last reached ON or ALT
  double activeStart;
  double replyPhase;  // saw-tooth 0..2 s
  double replyStart;
  double blinkPhase;  // saw-tooth 0..1 s
  double blinkStart;

  bool monitorArmed;
  float monitorReference;  // feet
  float monitorOffset;     // -20..20: the dot's offset from the line

  // The position page, to whole minutes of arc, as magnitudes.
  float latitudeDegrees;
  float latitudeMinutes;
  float longitudeDegrees;
  float longitudeMinutes;
  bool southFlag;
  bool westFlag;

  // The pilot client's status bytes 0 and 1.
  bool peerPresent;
  bool peerReady;

  float clickVolume;  // hundredths of a dB: 0 until the first flight start, then -100
  int32_t soundPan;
  double simTime;  // the last time step's clock
};

struct ModuleState {
  framework::ModuleCore core;  // host, client, sounds, clock
  siminterface::AircraftVarIds<kAircraftVarRows.size()> aircraftVarIds;
  AircraftVars aircraft;
  siminterface::ControlVarIds<kControlVars.size()> controlVarIds;
  ControlVars controls;
  TransponderState radio;
};

// The module's one instance, zero at load. [panel thread]
extern constinit ModuleState moduleState;

}  // namespace zt20
