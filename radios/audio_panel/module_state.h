// The module-wide state of the audio panel: one plain, constant-initialised
// record shared by both gauges and both radio objects. The module holds one;
// a test builds its own against a fake host.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "framework/module_core.h"
#include "radios/audio_panel/morse.h"
#include "siminterface/aircraft_vars.h"
#include "siminterface/control_vars.h"
#include "siminterface/core_aircraft_vars.h"

namespace za50 {

// The twelve lit buttons, in the order of their cockpit variables.
enum Source : uint32_t {
  kCom1Rcv,
  kCom1Xmt,
  kCom2Rcv,
  kCom2Xmt,
  kNav1,
  kTel,
  kNav2,
  kAux,
  kMkr,
  kMute,
  kAdf,
  kSpr,
  kSourceCount,
};

// A lit button's two variables: pressed (even number), lamp (odd).
struct ButtonVars {
  bool pressed;
  bool lamp;
};

// The cockpit variables as the last poll read them.
struct ControlVars {
  int32_t pendingAction;  // "VLZA50_EVID"
  float outerKnob;        // 00: 0..100, the marker volume
  float innerKnob;        // 01: 0..100, only drawn
  bool knobPushed;        // 02: toggled with each push
  bool unused03;
  bool unused04;
  bool unused05;
  bool mkrButtonDown;                // 06: also times the MKR hold
  bool sensitivityLamps[3];          // 07..09: HIGH, LOW, T/M
  bool icsButtonDown;                // 10
  bool intercomLamps[3];             // 11..13: ISO, ALL, CRW
  ButtonVars buttons[kSourceCount];  // 14..37
  float adfVolume;                   // "ZEPHZR40VOL", published by the ADF
  float nav2Volume;                  // "ZEPH310VOL", published by the plain nav/com
  float nav1Volume;                  // "ZEPH310AVOL", published by the nav/com with CDI
};

inline constexpr std::array<siminterface::ControlVarRow, 42> kControlVars = [] {
  using siminterface::Held;
  using V = ControlVars;
  auto row = [](const char* name, Held held, size_t offset) {
    return siminterface::ControlVarRow{name, held, static_cast<uint32_t>(offset)};
  };
  constexpr size_t kButton = sizeof(ButtonVars);
  constexpr size_t b = offsetof(V, buttons);
  constexpr size_t lamp = offsetof(ButtonVars, lamp);
  return std::array<siminterface::ControlVarRow, 42>{{
      row("VLZA50_EVID", Held::kActionCode, offsetof(V, pendingAction)),
      row("ZEPHZA5000", Held::kFloat, offsetof(V, outerKnob)),
      row("ZEPHZA5001", Held::kFloat, offsetof(V, innerKnob)),
      row("ZEPHZA5002", Held::kFlag, offsetof(V, knobPushed)),
      row("ZEPHZA5003", Held::kFlag, offsetof(V, unused03)),
      row("ZEPHZA5004", Held::kFlag, offsetof(V, unused04)),
      row("ZEPHZA5005", Held::kFlag, offsetof(V, unused05)),
      row("ZEPHZA5006", Held::kFlag, offsetof(V, mkrButtonDown)),
      row("ZEPHZA5007", Held::kFlag, offsetof(V, sensitivityLamps) + 0),
      row("ZEPHZA5008", Held::kFlag, offsetof(V, sensitivityLamps) + 1),
      row("ZEPHZA5009", Held::kFlag, offsetof(V, sensitivityLamps) + 2),
      row("ZEPHZA5010", Held::kFlag, offsetof(V, icsButtonDown)),
      row("ZEPHZA5011", Held::kFlag, offsetof(V, intercomLamps) + 0),
      row("ZEPHZA5012", Held::kFlag, offsetof(V, intercomLamps) + 1),
      row("ZEPHZA5013", Held::kFlag, offsetof(V, intercomLamps) + 2),
      row("ZEPHZA5014", Held::kFlag, b + kButton * kCom1Rcv),
      row("ZEPHZA5015", Held::kFlag, b + kButton * kCom1Rcv + lamp),
      row("ZEPHZA5016", Held::kFlag, b + kButton * kCom1Xmt),
      row("ZEPHZA5017", Held::kFlag, b + kButton * kCom1Xmt + lamp),
      row("ZEPHZA5018", Held::kFlag, b + kButton * kCom2Rcv),
      row("ZEPHZA5019", Held::kFlag, b + kButton * kCom2Rcv + lamp),
      row("ZEPHZA5020", Held::kFlag, b + kButton * kCom2Xmt),
      row("ZEPHZA5021", Held::kFlag, b + kButton * kCom2Xmt + lamp),
      row("ZEPHZA5022", Held::kFlag, b + kButton * kNav1),
      row("ZEPHZA5023", Held::kFlag, b + kButton * kNav1 + lamp),
      row("ZEPHZA5024", Held::kFlag, b + kButton * kTel),
      row("ZEPHZA5025", Held::kFlag, b + kButton * kTel + lamp),
      row("ZEPHZA5026", Held::kFlag, b + kButton * kNav2),
      row("ZEPHZA5027", Held::kFlag, b + kButton * kNav2 + lamp),
      row("ZEPHZA5028", Held::kFlag, b + kButton * kAux),
      row("ZEPHZA5029", Held::kFlag, b + kButton * kAux + lamp),
      row("ZEPHZA5030", Held::kFlag, b + kButton * kMkr),
      row("ZEPHZA5031", Held::kFlag, b + kButton * kMkr + lamp),
      row("ZEPHZA5032", Held::kFlag, b + kButton * kMute),
      row("ZEPHZA5033", Held::kFlag, b + kButton * kMute + lamp),
      row("ZEPHZA5034", Held::kFlag, b + kButton * kAdf),
      row("ZEPHZA5035", Held::kFlag, b + kButton * kAdf + lamp),
      row("ZEPHZA5036", Held::kFlag, b + kButton * kSpr),
      row("ZEPHZA5037", Held::kFlag, b + kButton * kSpr + lamp),
      row("ZEPHZR40VOL", Held::kFloat, offsetof(V, adfVolume)),
      row("ZEPH310VOL", Held::kFloat, offsetof(V, nav2Volume)),
      row("ZEPH310AVOL", Held::kFloat, offsetof(V, nav1Volume)),
  }};
}();
static_assert(siminterface::ControlRowsFit<ControlVars>(kControlVars));

// Table rows of the variables the panel writes: the knobs, the pressed
// states and lamps by their first row.
inline constexpr size_t kOuterKnobVar = siminterface::ControlVarIndex(kControlVars, "ZEPHZA5000");
inline constexpr size_t kInnerKnobVar = siminterface::ControlVarIndex(kControlVars, "ZEPHZA5001");
inline constexpr size_t kKnobPushedVar = siminterface::ControlVarIndex(kControlVars, "ZEPHZA5002");
inline constexpr size_t kMkrButtonVar = siminterface::ControlVarIndex(kControlVars, "ZEPHZA5006");
inline constexpr size_t kSensitivityLampVar = siminterface::ControlVarIndex(kControlVars, "ZEPHZA5007");
inline constexpr size_t kIcsButtonVar = siminterface::ControlVarIndex(kControlVars, "ZEPHZA5010");
inline constexpr size_t kIntercomLampVar = siminterface::ControlVarIndex(kControlVars, "ZEPHZA5011");
inline constexpr size_t kFirstButtonVar = siminterface::ControlVarIndex(kControlVars, "ZEPHZA5014");
constexpr size_t PressedVar(Source source) { return kFirstButtonVar + 2 * source; }
constexpr size_t LampVar(Source source) { return kFirstButtonVar + 2 * source + 1; }
static_assert(LampVar(kSpr) == siminterface::ControlVarIndex(kControlVars, "ZEPHZA5037"));

// "VLZA50_EVID" takes 69722 + action, actions 0..22.
inline constexpr siminterface::ActionCodes kActionCodes{69722, 22};
inline constexpr int32_t kFirstSourceAction = 7;  // COM1 RCV; the twelve in Source order
inline constexpr int32_t kMkrReleaseAction = 22;

// The control and gesture of each action, as a 3D cockpit model binds its
// clickable parts to them ("-": no control; "up" is clockwise).
inline constexpr std::array<const char*, kActionCodes.highest + 1> kActionNames = {
    "Outer knob up",
    "Outer knob down",
    "Inner knob up",
    "Inner knob down",
    "Knob push",
    "MKR button press",
    "ICS button press",
    "COM1 RCV press",
    "COM1 XMT press",
    "COM2 RCV press",
    "COM2 XMT press",
    "NAV1 press",
    "TEL press",
    "NAV2 press",
    "AUX press",
    "MKR press",
    "MUTE press",
    "ADF press",
    "SPR press",
    "-",
    "-",
    "-",
    "MKR button release",
};

// The module's sound slots, in their load order.
enum SoundSlot : uint32_t {
  kButtonClick,
  kInnerMarkerTone,
  kMiddleMarkerTone,
  kOuterMarkerTone,
  kNav1Ident,
  kNav2Ident,
  kAdfIdent,
  kKnobClick,
  kSoundSlots,
};

// The aircraft variables the panel reads: the core, the ADF standby, both
// COM and both NAV receivers (with their DME rows) and the marker beacons.
struct AircraftVars {
  const char* adfIdent;  // the host's string; never freed or copied
  siminterface::CoreAircraftVars core;
  float adfStandbyFrequency;  // kHz
  siminterface::ComReceiverVars com[2];
  siminterface::NavReceiverVars nav[2];
  bool innerMarker;
  bool middleMarker;
  bool outerMarker;
};

namespace detail {
using siminterface::AircraftVarRow;
using siminterface::Receiver;
using siminterface::Storage;
using siminterface::Units;
inline constexpr std::array<AircraftVarRow, 4> kOwnRows = {{
    {"ADF STANDBY FREQUENCY", Units::kKilohertz, Receiver::kIndex1, Storage::kFloat,
     offsetof(AircraftVars, adfStandbyFrequency)},
    {"INNER MARKER", Units::kBool, Receiver::kIndex0, Storage::kFlag, offsetof(AircraftVars, innerMarker)},
    {"MIDDLE MARKER", Units::kBool, Receiver::kIndex0, Storage::kFlag, offsetof(AircraftVars, middleMarker)},
    {"OUTER MARKER", Units::kBool, Receiver::kIndex0, Storage::kFlag, offsetof(AircraftVars, outerMarker)},
}};
constexpr size_t ComAt(size_t i) {
  return offsetof(AircraftVars, com) + i * sizeof(siminterface::ComReceiverVars);
}
constexpr size_t NavAt(size_t i) {
  return offsetof(AircraftVars, nav) + i * sizeof(siminterface::NavReceiverVars);
}
}  // namespace detail

inline constexpr auto kAircraftVarRows = [] {
  using namespace siminterface;
  using detail::ComAt;
  using detail::NavAt;
  return JoinRows(PlaceRows(kCoreRows, offsetof(AircraftVars, core)),
                  PlaceRows(kAdf1SignalRow, offsetof(AircraftVars, core)), detail::kOwnRows,
                  PlaceRowsAtReceiver(kComRows, ComAt(0), Receiver::kIndex1),
                  PlaceRowsAtReceiver(kComRows, ComAt(1), Receiver::kIndex2),
                  PlaceRowsAtReceiver(kNavRows, NavAt(0), Receiver::kIndex1),
                  PlaceRowsAtReceiver(kNavDmeRows, NavAt(0), Receiver::kIndex1),
                  PlaceRowsAtReceiver(kNavRows, NavAt(1), Receiver::kIndex2),
                  PlaceRowsAtReceiver(kNavDmeRows, NavAt(1), Receiver::kIndex2));
}();
static_assert(siminterface::RowsFit<AircraftVars>(kAircraftVarRows));

// The idents' sources, in the order the time step handles them.
enum IdentSource : uint32_t { kNav1Source, kNav2Source, kAdfSource, kIdentSources };

// An identifier is compared and synthesised up to this many bytes.
inline constexpr size_t kIdentBound = 15;

struct IdentState {
  // The identifier whose file was last written, terminated; empty at start.
  char lastIdent[kIdentBound + 1];
  float volume;  // copy of the source radio's published knob, 0..100
  float level;   // hundredths of a dB; -20000 is silent
  // A failed write is tried again only in a later ident cycle.
  bool writeFailed;
  double failedCycleStart;
};

// The panel's own state. Times are on the elapsed-simulation-time clock.
struct PanelState {
  bool powered;  // avionics master on and main bus above 17 V, as of the last step
  bool panelOn;
  bool selected[kSourceCount];
  float markerSensitivity;  // 0 HIGH, 1 LOW, 2 T/M phase of the lamp test
  bool testMute;
  int16_t intercomMode;  // 0 ISO, 1 ALL, 2 CRW
  float markerVolume;    // follows the outer knob while MKR is selected
  float markerLevel;     // hundredths of a dB
  double mkrPressStart;
  double mkrHeld;
  double lampTestStart;

  double identCycleStart;
  double identCycleAge;
  IdentState idents[kIdentSources];

  float clickVolume;  // 0 until the first flight start, then -100
  int32_t clickPan;
  bool restarted;  // the first flight start has been seen

  double simTime;  // the last time step's clock

  // Cache refreshes so far and the one at which the receive-both flag was
  // last asked for: with both gauges open the steps run twice between
  // refreshes, and the flag is not asked for again before the simulator's
  // answer could show.
  uint32_t refreshes;
  uint32_t receiveAllSentAt;
  bool receiveAllSent;
};

struct ModuleState {
  framework::ModuleCore core;  // host, client, sounds, clock
  siminterface::AircraftVarIds<kAircraftVarRows.size()> aircraftVarIds;
  AircraftVars aircraft;
  siminterface::ControlVarIds<kControlVars.size()> controlVarIds;
  ControlVars controls;
  PanelState panel;
  MorseTone tone;  // the idents' tone unit, computed by the first ident written
};

// The module's one instance, zero at load. [panel thread]
extern constinit ModuleState moduleState;

}  // namespace za50
