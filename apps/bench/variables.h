// The side panel's variables: the aircraft variables (the ones radios read
// first, then every other that has a value) and the cockpit variables, with
// their live values, and the user's edits of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/bench/catalog.h"
#include "apps/bench/world.h"
#include "simhost/core/host.h"

namespace bench {

struct VariableRow {
  bool aircraft = true;  // else a cockpit (named) variable
  std::string name;      // "NAV HAS NAV:1" or "ZEPH310A00"
  double value = 0;
  std::string units;                // aircraft variables; "" for none
  std::optional<std::string> text;  // string variables (idents)
  bool set = false;                 // has a value (else never set: 0)
  bool fromWorld = false;           // the bench's world writes it
  std::string meaning;              // cockpit variables: from the radio's table
};

// [panel thread], each of them.
std::vector<VariableRow> AircraftRows(const simhost::Host& host, const World* world);
std::vector<VariableRow> CockpitRows(const simhost::Host& host);

// A hotspot's state from its radio's cockpit variables: the knob's position
// or angle, pulled, held ("50, pulled"); "" when the table tells nothing.
// [panel thread]
std::string ControlState(const simhost::Host& host, const RadioEntry& radio, const std::string& control);

// The value as the panel shows it: "118.300", "on", "\"VLN\"". [any thread]
std::string FormatRowValue(const VariableRow& row);
// The units as the panel shows them: "MHz", "°", "" for bool and number. [any thread]
std::string ShortUnits(const std::string& units);

// Sets the row's variable from what the user typed: a number (decimal or
// 0x hex), for a bool also on/off, true/false, yes/no; for a string variable
// the text (quotes optional). An aircraft variable the world writes is left
// to the user from then on. Returns "" or what is wrong, naming the variable.
// [panel thread]
std::string ApplyEdit(simhost::Host& host, World* world, const VariableRow& row, std::string_view typed);

// One notch of the mouse wheel on the row: a bool toggles; a number steps by
// its units' step (25 kHz on COM, 50 kHz on NAV, 1 kHz, 1 degree with the wrap at 360,
// 0.5 V, 5 on a cockpit knob, ...). "" or why it cannot. [panel thread]
std::string StepRow(simhost::Host& host, World* world, const VariableRow& row, int notches);

}  // namespace bench
