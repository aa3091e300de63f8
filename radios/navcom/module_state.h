// The module-wide state of the plain nav/com radio: one plain,
// constant-initialised record shared by both gauges and both radio objects.
// The module holds one; a test builds its own against a fake host.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "radios/navcom_common/module_state.h"
#include "siminterface/control_vars.h"
#include "siminterface/key_events.h"

namespace zc310 {

// The cockpit variables as the last poll read them. Knob and switch positions
// live in the simulator's variables: the radio writes them and sees its own
// writes only at the next poll.
struct ControlVars {
  int32_t pendingAction;  // "VL_ZC310_EVID"
  float comVolume;        // 000: 0..100; the radio is on above 10
  bool testPulled;        // 001: the COM volume knob pulled, display test
  bool comXferDown;       // 002
  float comOuterAngle;    // 003
  float comInnerAngle;    // 004
  bool comInnerPulled;    // 005: the inner knob sends the simulator's fine steps
  float navVolume;        // 006
  bool navVolumePulled;   // 007
  bool navXferDown;       // 008
  float navOuterAngle;    // 009
  float navInnerAngle;    // 010
  bool radialMode;        // 011: the NAV inner knob pulled
  float publishedVolume;  // "ZEPH310VOL": the NAV volume for the audio panel
};

inline constexpr std::array<siminterface::ControlVarRow, 14> kControlVars = [] {
  using siminterface::Held;
  using V = ControlVars;
  auto row = [](const char* name, Held held, size_t offset) {
    return siminterface::ControlVarRow{name, held, static_cast<uint32_t>(offset)};
  };
  return std::array<siminterface::ControlVarRow, 14>{{
      row("VL_ZC310_EVID", Held::kActionCode, offsetof(V, pendingAction)),
      row("ZEPH310000", Held::kFloat, offsetof(V, comVolume)),
      row("ZEPH310001", Held::kFlag, offsetof(V, testPulled)),
      row("ZEPH310002", Held::kFlag, offsetof(V, comXferDown)),
      row("ZEPH310003", Held::kFloat, offsetof(V, comOuterAngle)),
      row("ZEPH310004", Held::kFloat, offsetof(V, comInnerAngle)),
      row("ZEPH310005", Held::kFlag, offsetof(V, comInnerPulled)),
      row("ZEPH310006", Held::kFloat, offsetof(V, navVolume)),
      row("ZEPH310007", Held::kFlag, offsetof(V, navVolumePulled)),
      row("ZEPH310008", Held::kFlag, offsetof(V, navXferDown)),
      row("ZEPH310009", Held::kFloat, offsetof(V, navOuterAngle)),
      row("ZEPH310010", Held::kFloat, offsetof(V, navInnerAngle)),
      row("ZEPH310011", Held::kFlag, offsetof(V, radialMode)),
      row("ZEPH310VOL", Held::kFloat, offsetof(V, publishedVolume)),
  }};
}();
static_assert(siminterface::ControlRowsFit<ControlVars>(kControlVars));

// The variables the radio writes, by their place in the table.
enum class Var : size_t {
  kComVolume = siminterface::ControlVarIndex(kControlVars, "ZEPH310000"),
  kTestPulled = siminterface::ControlVarIndex(kControlVars, "ZEPH310001"),
  kComXfer = siminterface::ControlVarIndex(kControlVars, "ZEPH310002"),
  kComOuterAngle = siminterface::ControlVarIndex(kControlVars, "ZEPH310003"),
  kComInnerAngle = siminterface::ControlVarIndex(kControlVars, "ZEPH310004"),
  kComInnerPulled = siminterface::ControlVarIndex(kControlVars, "ZEPH310005"),
  kNavVolume = siminterface::ControlVarIndex(kControlVars, "ZEPH310006"),
  kNavVolumePulled = siminterface::ControlVarIndex(kControlVars, "ZEPH310007"),
  kNavXfer = siminterface::ControlVarIndex(kControlVars, "ZEPH310008"),
  kNavOuterAngle = siminterface::ControlVarIndex(kControlVars, "ZEPH310009"),
  kNavInnerAngle = siminterface::ControlVarIndex(kControlVars, "ZEPH310010"),
  kRadialMode = siminterface::ControlVarIndex(kControlVars, "ZEPH310011"),
  kPublishedVolume = siminterface::ControlVarIndex(kControlVars, "ZEPH310VOL"),
};

// "VL_ZC310_EVID" takes 69664 + action, actions 0..19.
inline constexpr siminterface::ActionCodes kActionCodes{0x11020, 19};

// The control and gesture of each action, as a 3D cockpit model binds its
// clickable parts to them.
inline constexpr std::array<const char*, kActionCodes.highest + 1> kActionNames = {
    "COM volume knob up",    "COM volume knob down", "COM volume knob press", "COM transfer press",
    "COM transfer release",  "COM outer knob up",    "COM outer knob down",   "COM inner knob up",
    "COM inner knob down",   "COM inner knob press", "NAV volume knob up",    "NAV volume knob down",
    "NAV volume knob press", "NAV transfer press",   "NAV transfer release",  "NAV outer knob up",
    "NAV outer knob down",   "NAV inner knob up",    "NAV inner knob down",   "NAV inner knob press",
};

// The COM and NAV key events, by role; the COM rows switch to the second
// receiver's ids with "ZC310_COM2", the NAV rows with "ZC310_NAV2".
enum class KeyEvent : uint8_t {
  kComStandbySet,  // BCD
  kComWholeIncrease,
  kComWholeDecrease,
  kComFineIncrease,
  kComFineDecrease,
  kComSwap,
  kNavActiveSet,   // BCD
  kNavStandbySet,  // BCD
  kNavWholeIncrease,
  kNavWholeDecrease,
  kNavFractionIncrease,
  kNavFractionDecrease,
  kNavSwap,
};

inline constexpr std::array<siminterface::KeyEventRow, 13> kKeyEvents = [] {
  constexpr auto kCom = siminterface::ReceiverSide::kCom;
  constexpr auto kNav = siminterface::ReceiverSide::kNav;
  return std::array<siminterface::KeyEventRow, 13>{{
      {66371, 66443, kCom},
      {65637, 66437, kCom},
      {65636, 66436, kCom},
      {66440, 66441, kCom},
      {66438, 66439, kCom},
      {66372, 66444, kCom},
      {65708, 65709, kNav},
      {66447, 66451, kNav},
      {65641, 65645, kNav},
      {65640, 65644, kNav},
      {66446, 66450, kNav},
      {66445, 66449, kNav},
      {66448, 66452, kNav},
  }};
}();

// The module's sound slots, in their load order. The Morse file is loaded
// and released with the module and never played: the NAV ident comes from
// the audio panel.
enum SoundSlot : uint32_t { kButtonClick, kMorseIdent, kKnobClick, kSoundSlots };

// The radio's own state beside what both nav/coms keep: navTuned is what the
// NAV knobs work on in radial mode. The COM side keeps no tuned value: every
// COM change is a simulator event.
struct RadioState : navcom::NavComRadioState {
  bool testLit;  // powered, with the COM volume knob pulled
};

struct ModuleState : navcom::NavComModuleState<ControlVars, kControlVars.size(),
                                               siminterface::KeyEventSlots<kKeyEvents>, RadioState> {};

// The module's one instance, zero at load. [panel thread]
extern constinit ModuleState moduleState;

}  // namespace zc310
