// The module-wide state both nav/com radios keep: the same record built from
// each radio's cockpit variables, key-event slots and radio state.
#pragma once

#include <cstddef>
#include <cstdint>

#include "config/gauge_parameters.h"
#include "framework/module_core.h"
#include "siminterface/aircraft_vars.h"
#include "siminterface/control_vars.h"
#include "siminterface/core_aircraft_vars.h"

namespace navcom {

// A sync's last key event: the value sent and the cache refresh it went out
// after. With both gauges open the steps run twice between two refreshes,
// and a value already sent is not sent again before the simulator's answer
// could show.
struct SentOnce {
  uint32_t refresh;
  uint32_t value;
};

// What both radios' own state holds. Times are on the elapsed-simulation-time
// clock.
struct NavComRadioState {
  bool radioPowered;     // avionics master on and main bus above 17 V
  float navTuned;        // MHz: what the NAV knobs work on where the radio tunes itself
  float navTunedOffset;  // navTuned - 108.0, captured at each refresh
  float clickVolume;     // hundredths of a dB: 0 until the first flight start, then -100
  int32_t soundPan;      // every sound of the radio plays centred
  double simTime;        // the last time step's clock
  uint32_t refreshes;    // cache refreshes so far
  SentOnce navSync;      // the NAV active sync's last event
};

template <class Controls, size_t kControlCount, class KeyEvents, class Radio>
struct NavComModuleState {
  framework::ModuleCore core;  // host, client, sounds, clock
  config::GaugeParameters gaugeParameters;
  siminterface::ReceiverAssignment assignment;
  KeyEvents keyEvents;
  siminterface::AircraftVarIds<siminterface::kNavComAircraftVarRows.size()> aircraftVarIds;
  siminterface::NavComAircraftVars aircraft;
  siminterface::ControlVarIds<kControlCount> controlVarIds;
  Controls controls;  // the cockpit variables as the last poll read them
  Radio radio;
};

}  // namespace navcom
