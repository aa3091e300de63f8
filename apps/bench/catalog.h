// The radios the bench knows: each radio's row of the radio catalog (its
// module, gauges and their sizes on a panel), its action-code variable with
// the action table, and its part of the default flight. A radio whose module
// was not built is left out.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "apps/bench/controls.h"
#include "radios/kit/variable_meanings.h"
#include "simhost/catalog/radio_catalog.h"

namespace bench {

struct RadioEntry {
  const simhost::catalog::RadioModel* radio;  // names and sizes
  const char* actionVariable;                 // written by the 3D cockpit model
  int32_t actionBase;
  std::span<const char* const> actionNames;  // the radio's own, by action number
  const char* setupScript;                   // after the gauges open: the cockpit as the aircraft leaves it
  const char* pilotScript;                   // the pilot's actions on both faces
  // Where the aircraft installs the radio, unless the bench is told: its
  // gauges' parameters string, and its section of the assignment file the
  // bench writes when it is given none (null: receiver 1, no section).
  const char* parameters = nullptr;
  const char* assignment = nullptr;
  // What its cockpit variables hold, from the radio's own table (none: the
  // bench shows the bare names).
  std::span<const radiokit::VariableMeaning> variables = {};
};

// The assignment file of the radios' own sections. [any thread]
std::string DefaultAssignment();

std::span<const RadioEntry> KnownRadios();  // [any thread]

// What a cockpit variable of a known radio holds; null for a name no radio's
// table has (names compared without regard to case). [any thread]
const radiokit::VariableMeaning* MeaningOf(std::string_view variable);

// The known radios whose module file lies in `moduleDir`, in panel order.
// [any thread]
std::vector<const RadioEntry*> BuiltRadios(const std::string& moduleDir);

// The flight's parts that belong to no radio: the aircraft's settings before
// the radios load, and the start of the flight once they are open. [any thread]
std::string_view AircraftScript();
std::string_view StartScript();

}  // namespace bench
