// The module-wide state of the DME indicator: one plain, constant-initialised
// record shared by both gauges and both radio objects. The module holds one;
// a test builds its own against a fake host.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "config/gauge_parameters.h"
#include "framework/module_core.h"
#include "siminterface/aircraft_vars.h"
#include "siminterface/control_vars.h"
#include "siminterface/core_aircraft_vars.h"

namespace zd70a {

// The cockpit variables as the last poll read them. The switch, mode and
// knob positions live only there: the radio writes them and sees its own
// writes at the next poll.
struct ControlVars {
  int32_t pendingAction;  // "VLZD70A_EVID"
  bool switchOn;          // 00
  float mode;             // 01: 0 RMT, 1 FREQ, 2 GS/T
  float outerAngle;       // 02: 0..95, only animates the knob
  float innerAngle;       // 03
  bool knobPulled;        // 04
};

inline constexpr std::array<siminterface::ControlVarRow, 6> kControlVars = [] {
  using siminterface::Held;
  using V = ControlVars;
  auto row = [](const char* name, Held held, size_t offset) {
    return siminterface::ControlVarRow{name, held, static_cast<uint32_t>(offset)};
  };
  return std::array<siminterface::ControlVarRow, 6>{{
      row("VLZD70A_EVID", Held::kActionCode, offsetof(V, pendingAction)),
      row("ZEPHZD70A00", Held::kFlag, offsetof(V, switchOn)),
      row("ZEPHZD70A01", Held::kFloat, offsetof(V, mode)),
      row("ZEPHZD70A02", Held::kFloat, offsetof(V, outerAngle)),
      row("ZEPHZD70A03", Held::kFloat, offsetof(V, innerAngle)),
      row("ZEPHZD70A04", Held::kFlag, offsetof(V, knobPulled)),
  }};
}();
static_assert(siminterface::ControlRowsFit<ControlVars>(kControlVars));

// The variables the radio writes, by their place in the table.
enum class Var : size_t {
  kSwitch = siminterface::ControlVarIndex(kControlVars, "ZEPHZD70A00"),
  kMode = siminterface::ControlVarIndex(kControlVars, "ZEPHZD70A01"),
  kOuterAngle = siminterface::ControlVarIndex(kControlVars, "ZEPHZD70A02"),
  kInnerAngle = siminterface::ControlVarIndex(kControlVars, "ZEPHZD70A03"),
  kKnobPulled = siminterface::ControlVarIndex(kControlVars, "ZEPHZD70A04"),
};

// "VLZD70A_EVID" takes 69690 + action, actions 0..8.
inline constexpr siminterface::ActionCodes kActionCodes{69690, 8};

// The control and gesture of each action, as a 3D cockpit model binds its
// clickable parts to them ("-": no control).
inline constexpr std::array<const char*, kActionCodes.highest + 1> kActionNames = {
    "on/off switch",   "mode switch up", "mode switch down", "outer knob up",
    "outer knob down", "inner knob up",  "inner knob down",  "-",
    "knob push/pull",
};

// The mode switch's positions, as "ZEPHZD70A01" holds them.
enum class Mode : int32_t { kRemote = 0, kFrequency = 1, kGroundSpeedTime = 2 };
inline constexpr float kHighestMode = 2.0f;

// The NAV receiver's active-frequency set events; the DME tunes the one it follows.
inline constexpr uint32_t kNav1ActiveSet = 65708;
inline constexpr uint32_t kNav2ActiveSet = 65709;

// The module's sound slots, in their load order.
enum SoundSlot : uint32_t { kButtonClick, kKnobClick, kSoundSlots };

// The cache: the receiver-independent rows, both COM receivers, and the
// followed NAV receiver with its DME rows.
struct DmeAircraftVars {
  const char* adfIdent;  // the host's string; never freed or copied
  siminterface::CoreAircraftVars core;
  siminterface::ComReceiverVars com1;
  siminterface::ComReceiverVars com2;
  siminterface::NavReceiverVars nav;
};

inline constexpr auto kDmeAircraftVarRows = siminterface::JoinRows(
    siminterface::PlaceRows(siminterface::kCoreRows, offsetof(DmeAircraftVars, core)),
    siminterface::PlaceRows(siminterface::kAdfSignalRow, offsetof(DmeAircraftVars, core)),
    siminterface::PlaceRowsAtReceiver(siminterface::kComRows, offsetof(DmeAircraftVars, com1),
                                      siminterface::Receiver::kIndex1),
    siminterface::PlaceRowsAtReceiver(siminterface::kComRows, offsetof(DmeAircraftVars, com2),
                                      siminterface::Receiver::kIndex2),
    siminterface::PlaceRows(siminterface::kNavRows, offsetof(DmeAircraftVars, nav)),
    siminterface::PlaceRows(siminterface::kNavDmeRows, offsetof(DmeAircraftVars, nav)));
static_assert(kDmeAircraftVarRows.size() == 110 &&
              siminterface::RowsFit<DmeAircraftVars>(kDmeAircraftVarRows));

// The radio's own state.
struct RadioState {
  bool powered;           // avionics master on and main bus above 17 V, at every pre-draw
  float timeToStation;    // minutes; kept while the receiver has no station
  float tunedFrequency;   // MHz: what the knobs step from and send
  float frequencyOffset;  // tunedFrequency - 108, captured at each update
  // The followed receiver's active frequency as the last update saw it, and
  // the last frequency the knobs sent, both as sent: a retune by another
  // radio becomes the knobs' starting point, the DME's own one does not
  // bounce back before the simulator answers.
  uint32_t seenActiveBcd;
  uint32_t sentBcd;

  float clickVolume;  // hundredths of a dB: 0 until the first flight start, then -100
  int32_t soundPan;   // every sound plays centred
};

struct ModuleState {
  framework::ModuleCore core;  // host, client, sounds, clock
  config::GaugeParameters gaugeParameters;
  siminterface::ReceiverAssignment assignment;  // only isNav2 is read
  uint32_t navEvent = kNav1ActiveSet;           // the active-set event of the followed receiver
  siminterface::AircraftVarIds<kDmeAircraftVarRows.size()> aircraftVarIds;
  DmeAircraftVars aircraft;
  siminterface::ControlVarIds<kControlVars.size()> controlVarIds;
  ControlVars controls;
  RadioState radio;
};

// The module's one instance: zero at load but for NAV 1's event. [panel thread]
extern constinit ModuleState moduleState;

}  // namespace zd70a
