// The module-wide state of the ADF receiver: one plain, constant-initialised
// record shared by both gauges and both radio objects. The module holds one;
// a test builds its own against a fake host.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "framework/module_core.h"
#include "siminterface/aircraft_vars.h"
#include "siminterface/control_vars.h"
#include "siminterface/two_receiver_aircraft_vars.h"

namespace zr40 {

// The cockpit variables as the last poll read them. Button and knob positions
// live in the simulator's variables: the radio writes them and sees its own
// writes only at the next poll.
struct ControlVars {
  int32_t pendingAction;  // "VLZR40_EVID"
  bool antMode;           // 000: the ADF button latched; clear is ADF mode
  bool bfo;               // 001: the BFO button latched
  bool frqDown;           // 002
  bool fltEtDown;         // 003
  bool setRstDown;        // 004: also times the long press
  float volume;           // 005: 0..100; the radio works above 10, is off below 10
  bool spare;             // 006: a latched toggle of the cockpit model alone
  float outerAngle;       // 007: 0..95
  float innerAngle;       // 008: 0..95
  bool innerPulled;       // 009: 1 kHz steps when pulled, 10 kHz pushed in
  float publishedVolume;  // "ZEPHZR40VOL": the volume for the audio panel
};

inline constexpr std::array<siminterface::ControlVarRow, 12> kControlVars = [] {
  using siminterface::Held;
  using V = ControlVars;
  auto row = [](const char* name, Held held, size_t offset) {
    return siminterface::ControlVarRow{name, held, static_cast<uint32_t>(offset)};
  };
  return std::array<siminterface::ControlVarRow, 12>{{
      row("VLZR40_EVID", Held::kActionCode, offsetof(V, pendingAction)),
      row("ZEPHZR40000", Held::kFlag, offsetof(V, antMode)),
      row("ZEPHZR40001", Held::kFlag, offsetof(V, bfo)),
      row("ZEPHZR40002", Held::kFlag, offsetof(V, frqDown)),
      row("ZEPHZR40003", Held::kFlag, offsetof(V, fltEtDown)),
      row("ZEPHZR40004", Held::kFlag, offsetof(V, setRstDown)),
      row("ZEPHZR40005", Held::kFloat, offsetof(V, volume)),
      row("ZEPHZR40006", Held::kFlag, offsetof(V, spare)),
      row("ZEPHZR40007", Held::kFloat, offsetof(V, outerAngle)),
      row("ZEPHZR40008", Held::kFloat, offsetof(V, innerAngle)),
      row("ZEPHZR40009", Held::kFlag, offsetof(V, innerPulled)),
      row("ZEPHZR40VOL", Held::kFloat, offsetof(V, publishedVolume)),
  }};
}();
static_assert(siminterface::ControlRowsFit<ControlVars>(kControlVars));

// The variables the radio writes, by their place in the table.
enum class Var : size_t {
  kAntMode = siminterface::ControlVarIndex(kControlVars, "ZEPHZR40000"),
  kBfo = siminterface::ControlVarIndex(kControlVars, "ZEPHZR40001"),
  kFrq = siminterface::ControlVarIndex(kControlVars, "ZEPHZR40002"),
  kFltEt = siminterface::ControlVarIndex(kControlVars, "ZEPHZR40003"),
  kSetRst = siminterface::ControlVarIndex(kControlVars, "ZEPHZR40004"),
  kVolume = siminterface::ControlVarIndex(kControlVars, "ZEPHZR40005"),
  kSpare = siminterface::ControlVarIndex(kControlVars, "ZEPHZR40006"),
  kOuterAngle = siminterface::ControlVarIndex(kControlVars, "ZEPHZR40007"),
  kInnerAngle = siminterface::ControlVarIndex(kControlVars, "ZEPHZR40008"),
  kInnerPulled = siminterface::ControlVarIndex(kControlVars, "ZEPHZR40009"),
  kPublishedVolume = siminterface::ControlVarIndex(kControlVars, "ZEPHZR40VOL"),
};

// "VLZR40_EVID" takes 69701 + action, actions 0..16.
inline constexpr siminterface::ActionCodes kActionCodes{69701, 16};

// The control and gesture of each action, as a 3D cockpit model binds its
// clickable parts to them.
inline constexpr std::array<const char*, kActionCodes.highest + 1> kActionNames = {
    "ADF button press",       "BFO button press",    "BFO button release",    "FRQ button press",
    "FRQ button release",     "FLT/ET button press", "FLT/ET button release", "SET/RST button press",
    "SET/RST button release", "Volume knob up",      "Volume knob down",      "Spare toggle",
    "Outer knob up",          "Outer knob down",     "Inner knob up",         "Inner knob down",
    "Inner knob press",
};

// The module's sound slots, in their load order. The Morse file is loaded
// and stopped with the module; the audio panel plays the ADF's ident.
enum SoundSlot : uint32_t { kButtonClick, kMorse, kKnobClick, kSoundSlots };

// The radio's own state. Frequencies in kHz; times in seconds on the
// elapsed-simulation-time clock.
struct RadioState {
  bool powered;  // avionics master on and main bus above 17 V

  float standby;        // held by the radio alone; 0 until the first flight start
  float standbyOffset;  // standby - 200, captured at each update

  bool timerView;    // the right window shows a timer
  bool fltSelected;  // ... the flight timer; clear: the elapsed timer
  double flightStart;
  double flightTime;

  bool etRunning;
  bool countdownSetMode;  // the knobs set the preset in the timer view
  bool expiryFlash;       // a countdown ran out: the count-up flashes
  double etStart;
  double etValue;
  double countdownPreset;  // 0: count up

  double setRstReleasedAt;
  double setRstHeld;

  double blinkStart;
  double blinkAge;  // 0..1 s, free-running

  float clickVolume;  // hundredths of a dB: 0 until the first flight start, then -100
  int32_t clickPan;

  double simTime;  // the last time step's clock
};

struct ModuleState {
  framework::ModuleCore core;  // host, client, sounds, clock
  siminterface::AircraftVarIds<siminterface::kTwoReceiverAircraftVarRows.size()> aircraftVarIds;
  siminterface::TwoReceiverAircraftVars aircraft;
  siminterface::ControlVarIds<kControlVars.size()> controlVarIds;
  ControlVars controls;
  RadioState radio;
};

// The module's one instance, zero at load. [panel thread]
extern constinit ModuleState moduleState;

}  // namespace zr40
