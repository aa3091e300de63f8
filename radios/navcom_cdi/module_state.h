// The module-wide state of the nav/com radio with CDI: one plain,
// constant-initialised record shared by both gauges and both radio objects.
// The module holds one; a test builds its own against a fake host.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "radios/navcom_common/module_state.h"
#include "radios/kit/variable_meanings.h"
#include "siminterface/control_vars.h"
#include "siminterface/key_events.h"

namespace zc310a {

// The cockpit variables as the last poll read them. Knob and switch positions
// live in the simulator's variables: the radio writes them and sees its own
// writes only at the next poll.
struct ControlVars {
  int32_t pendingAction;  // "VLZC310A_EVID"
  float comVolume;        // 00: 0..100; the radio is on above 10
  bool comXferDown;       // 01
  bool chanDown;          // 02
  float comOuterAngle;    // 03
  float comInnerAngle;    // 04
  bool comInnerPulled;    // 05: 25 kHz steps when pulled, 50 kHz pushed in
  bool unused06;          // 06
  float navVolume;        // 07
  bool navVolumePulled;   // 08
  bool navXferDown;       // 09
  bool modeDown;          // 10
  float navOuterAngle;    // 11
  float navInnerAngle;    // 12
  bool navInnerPulled;    // 13: OBS adjust, 1-second timer steps
  float unused14;         // 14
  bool programMode;       // 15
  int16_t channelIndex;   // 16: 0..31 in use, shown as index + 1
  bool channelEntry;      // 17: in program mode, channel number (1) or frequency (0)
  bool recallMode;        // 18
  bool squelchTest;       // 22
  float publishedVolume;  // "ZEPH310AVOL": the NAV volume for the audio panel
};

inline constexpr std::array<siminterface::ControlVarRow, 23> kControlVars = [] {
  using siminterface::Held;
  using V = ControlVars;
  auto row = [](const char* name, Held held, size_t offset) {
    return siminterface::ControlVarRow{name, held, static_cast<uint32_t>(offset)};
  };
  return std::array<siminterface::ControlVarRow, 23>{{
      row("VLZC310A_EVID", Held::kActionCode, offsetof(V, pendingAction)),
      row("ZEPH310A00", Held::kFloat, offsetof(V, comVolume)),
      row("ZEPH310A01", Held::kFlag, offsetof(V, comXferDown)),
      row("ZEPH310A02", Held::kFlag, offsetof(V, chanDown)),
      row("ZEPH310A03", Held::kFloat, offsetof(V, comOuterAngle)),
      row("ZEPH310A04", Held::kFloat, offsetof(V, comInnerAngle)),
      row("ZEPH310A05", Held::kFlag, offsetof(V, comInnerPulled)),
      row("ZEPH310A06", Held::kFlag, offsetof(V, unused06)),
      row("ZEPH310A07", Held::kFloat, offsetof(V, navVolume)),
      row("ZEPH310A08", Held::kFlag, offsetof(V, navVolumePulled)),
      row("ZEPH310A09", Held::kFlag, offsetof(V, navXferDown)),
      row("ZEPH310A10", Held::kFlag, offsetof(V, modeDown)),
      row("ZEPH310A11", Held::kFloat, offsetof(V, navOuterAngle)),
      row("ZEPH310A12", Held::kFloat, offsetof(V, navInnerAngle)),
      row("ZEPH310A13", Held::kFlag, offsetof(V, navInnerPulled)),
      row("ZEPH310A14", Held::kFloat, offsetof(V, unused14)),
      row("ZEPH310A15", Held::kFlag, offsetof(V, programMode)),
      row("ZEPH310A16", Held::kInt16, offsetof(V, channelIndex)),
      row("ZEPH310A17", Held::kFlag, offsetof(V, channelEntry)),
      row("ZEPH310A18", Held::kFlag, offsetof(V, recallMode)),
      row("ZEPH310A22", Held::kFlag, offsetof(V, squelchTest)),
      row("ZEPH310A23", Held::kRegisteredOnly, 0),
      row("ZEPH310AVOL", Held::kFloat, offsetof(V, publishedVolume)),
  }};
}();
static_assert(siminterface::ControlRowsFit<ControlVars>(kControlVars));

// The variables the radio writes, by their place in the table.
enum class Var : size_t {
  kComVolume = siminterface::ControlVarIndex(kControlVars, "ZEPH310A00"),
  kComXfer = siminterface::ControlVarIndex(kControlVars, "ZEPH310A01"),
  kChan = siminterface::ControlVarIndex(kControlVars, "ZEPH310A02"),
  kComOuterAngle = siminterface::ControlVarIndex(kControlVars, "ZEPH310A03"),
  kComInnerAngle = siminterface::ControlVarIndex(kControlVars, "ZEPH310A04"),
  kComInnerPulled = siminterface::ControlVarIndex(kControlVars, "ZEPH310A05"),
  kNavVolume = siminterface::ControlVarIndex(kControlVars, "ZEPH310A07"),
  kNavVolumePulled = siminterface::ControlVarIndex(kControlVars, "ZEPH310A08"),
  kNavXfer = siminterface::ControlVarIndex(kControlVars, "ZEPH310A09"),
  kMode = siminterface::ControlVarIndex(kControlVars, "ZEPH310A10"),
  kNavOuterAngle = siminterface::ControlVarIndex(kControlVars, "ZEPH310A11"),
  kNavInnerAngle = siminterface::ControlVarIndex(kControlVars, "ZEPH310A12"),
  kNavInnerPulled = siminterface::ControlVarIndex(kControlVars, "ZEPH310A13"),
  kProgramMode = siminterface::ControlVarIndex(kControlVars, "ZEPH310A15"),
  kChannelIndex = siminterface::ControlVarIndex(kControlVars, "ZEPH310A16"),
  kChannelEntry = siminterface::ControlVarIndex(kControlVars, "ZEPH310A17"),
  kRecallMode = siminterface::ControlVarIndex(kControlVars, "ZEPH310A18"),
  kSquelchTest = siminterface::ControlVarIndex(kControlVars, "ZEPH310A22"),
  kPublishedVolume = siminterface::ControlVarIndex(kControlVars, "ZEPH310AVOL"),
};

// "VLZC310A_EVID" takes 69632 + action, actions 0..26.
inline constexpr siminterface::ActionCodes kActionCodes{0x11000, 26};

// The control and gesture of each action, as a 3D cockpit model binds its
// clickable parts to them ("-": no control).
inline constexpr std::array<const char*, kActionCodes.highest + 1> kActionNames = {
    "COM volume knob up",
    "COM volume knob down",
    "COM transfer press",
    "COM transfer release",
    "CHAN press",
    "CHAN release",
    "COM outer knob up",
    "COM outer knob down",
    "COM inner knob up",
    "COM inner knob down",
    "COM inner knob press",
    "COM spacing toggle",
    "-",
    "NAV volume knob up",
    "NAV volume knob down",
    "NAV volume knob press",
    "NAV transfer press",
    "NAV transfer release",
    "MODE press",
    "MODE release",
    "NAV outer knob up",
    "NAV outer knob down",
    "NAV inner knob up",
    "NAV inner knob down",
    "NAV inner knob right press",
    "NAV inner knob press",
    "COM volume knob press",
};

// What each cockpit variable holds, in the order of kControlVars.
inline constexpr std::array<radiokit::VariableMeaning, kControlVars.size()> kVariableMeanings = [] {
  using radiokit::VarRole;
  return std::array<radiokit::VariableMeaning, kControlVars.size()>{{
      {"VLZC310A_EVID", "", VarRole::kOther,
       "action code from the 3D cockpit: 69632 + action; the radio reads it and writes 0"},
      {"ZEPH310A00", "COM volume knob", VarRole::kPosition,
       "COM volume knob, 0..100 in steps of 5; the radio is on above 10"},
      {"ZEPH310A01", "COM transfer", VarRole::kHeld, "COM transfer button held"},
      {"ZEPH310A02", "CHAN", VarRole::kHeld, "CHAN button held"},
      {"ZEPH310A03", "COM outer knob", VarRole::kAngle,
       "COM outer knob angle for the animation, 0..95, cyclic"},
      {"ZEPH310A04", "COM inner knob", VarRole::kAngle, "COM inner knob angle, 0..95, cyclic"},
      {"ZEPH310A05", "COM inner knob", VarRole::kPulled,
       "COM inner knob pulled: 25 kHz steps (pushed in: 50 kHz)"},
      {"ZEPH310A06", "", VarRole::kOther, "read and not used"},
      {"ZEPH310A07", "NAV volume knob", VarRole::kPosition, "NAV volume knob, 0..100 in steps of 5"},
      {"ZEPH310A08", "NAV volume knob", VarRole::kPulled, "NAV volume knob pulled (the 2D face shows it)"},
      {"ZEPH310A09", "NAV transfer", VarRole::kHeld, "NAV transfer button held"},
      {"ZEPH310A10", "MODE", VarRole::kHeld, "NAV MODE button held"},
      {"ZEPH310A11", "NAV outer knob", VarRole::kAngle, "NAV outer knob angle, 0..95, cyclic"},
      {"ZEPH310A12", "NAV inner knob", VarRole::kAngle, "NAV inner knob angle, 0..95, cyclic"},
      {"ZEPH310A13", "NAV inner knob", VarRole::kPulled,
       "NAV inner knob pulled: OBS adjust, 1-second timer steps"},
      {"ZEPH310A14", "", VarRole::kOther, "read and not used"},
      {"ZEPH310A15", "", VarRole::kOther, "COM channel program mode"},
      {"ZEPH310A16", "", VarRole::kOther, "selected COM channel, 0..31 (shown as 1..32)"},
      {"ZEPH310A17", "", VarRole::kOther, "in program mode: channel-number entry (1) or frequency entry (0)"},
      {"ZEPH310A18", "", VarRole::kOther, "COM channel recall mode"},
      {"ZEPH310A22", "", VarRole::kOther, "squelch test: the squelch noise is on"},
      {"ZEPH310A23", "", VarRole::kOther, "registered, never read or written"},
      {"ZEPH310AVOL", "", VarRole::kOther,
       "copy of the NAV volume for the audio panel (the NAV1 ident volume)"},
  }};
}();
static_assert([] {
  for (size_t i = 0; i < kControlVars.size(); ++i) {
    if (std::string_view(kVariableMeanings[i].name) != kControlVars[i].name) return false;
  }
  return true;
}());

inline constexpr size_t kChannelCount = 33;   // stored channels; the file holds all of them
inline constexpr int32_t kKnobChannels = 32;  // the knob reaches 0..31
inline constexpr int32_t kNavPages = 5;

// The module's sound slots, in their load order.
enum SoundSlot : uint32_t { kButtonClick, kKnobClick, kSquelchNoise, kSoundSlots };

// NAV display pages.
enum NavPage : int16_t { kFrequencyPage, kCdiPage, kBearingPage, kRadialPage, kTimerPage };

// The radio's own state beside what both nav/coms keep (navTuned is what the
// NAV knobs work on outside page 0). Times are on the elapsed-simulation-time
// clock.
struct RadioState : navcom::NavComRadioState {
  bool selfTestActive;
  double powerOnTime;

  float comTuned;        // MHz: what the COM knobs work on
  float comTunedOffset;  // comTuned - 117.95, captured at each refresh
  bool comDirectTune;    // the knobs tune the active frequency
  bool navDirectTune;
  int16_t navPage;

  float channelTable[kChannelCount];  // MHz
  // The table as last read from or written to the channel file, so the file
  // is rewritten only when the table changed.
  float channelFileTable[kChannelCount];
  bool channelFileInSync;
  bool channelFileUsable;  // the table came from its file, or there was none

  // How long each button has been held, and when it was last seen released.
  double comXferHeld;
  double chanHeld;
  double navXferHeld;
  double modeHeld;
  double comXferReleasedAt;
  double chanReleasedAt;
  double navXferReleasedAt;
  double modeReleasedAt;

  double channelActivityTime;  // recall mode leaves 5 s after this
  double programActivityTime;  // program mode leaves 20 s after this

  double blinkPhase;  // sawtooth 0..1 s
  double blinkStart;

  bool timerRunning;
  bool timerResetPending;
  bool timerSetMode;
  bool timerFlash;
  double timerPreset;  // s; counts down from it when above 0
  double timerValue;   // s, as shown
  double timerStart;
  double timerCountUpBase;

  float bearingToStation;   // degrees
  float radialFromStation;  // degrees

  navcom::SentOnce obsSync;  // the OBS-to-heading sync's last event
};

struct ModuleState : navcom::NavComModuleState<ControlVars, kControlVars.size(),
                                               siminterface::NavComCdiKeyEventSlots, RadioState> {};

// The module's one instance, zero at load. [panel thread]
extern constinit ModuleState moduleState;

}  // namespace zc310a
