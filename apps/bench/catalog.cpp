/*
 * Ties each radio's catalog row to its action table, scripts and optional texts in one constant
 * table, and answers questions about that table. BuiltRadios picks the rows whose module file
 * exists, and the bench loads, sets up and flies the radios in that order, so the order of the
 * rows is also the order of the run. Callers get pointers and spans into the table itself, which
 * stay valid for the whole program and can be compared by address.
 */
#include "apps/bench/catalog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "apps/bench/flight_texts.h"
#include "radios/adf/module_state.h"
#include "radios/audio_panel/module_state.h"
#include "radios/dme/module_state.h"
#include "radios/navcom/module_state.h"
#include "radios/navcom_cdi/module_state.h"
#include "radios/transponder/module_state.h"

namespace bench {
namespace {

// The catalog's table is constant-initialised, so looking rows up here is
// safe during static initialisation.
const RadioEntry kRadios[] = {
    {.radio = simhost::catalog::FindModule("VL_ZC310A"),
     .actionVariable = "VLZC310A_EVID",
     .actionBase = zc310a::kActionCodes.base,
     .actionNames = zc310a::kActionNames,
     .setupScript = flights::kZc310aSetup,
     .pilotScript = flights::kZc310aPilot,
     .variables = zc310a::kVariableMeanings},
    // The aircraft's second nav/com: COM 2 and NAV 2, the VOR with its ident.
    {.radio = simhost::catalog::FindModule("VL_ZC310"),
     .actionVariable = "VL_ZC310_EVID",
     .actionBase = zc310::kActionCodes.base,
     .actionNames = zc310::kActionNames,
     .setupScript = flights::kZc310Setup,
     .pilotScript = flights::kZc310Pilot,
     .parameters = "ZC310",
     .assignment = "[ZC310]\r\nZC310_COM2=1\r\nZC310_NAV2=1\r\n"},
    {.radio = simhost::catalog::FindModule("VL_ZT20"),
     .actionVariable = "VLZT20_EVID",
     .actionBase = zt20::kActionCodes.base,
     .actionNames = zt20::kActionNames,
     .setupScript = flights::kZt20Setup,
     .pilotScript = flights::kZt20Pilot},
    {.radio = simhost::catalog::FindModule("VL_ZR40"),
     .actionVariable = "VLZR40_EVID",
     .actionBase = zr40::kActionCodes.base,
     .actionNames = zr40::kActionNames,
     .setupScript = flights::kZr40Setup,
     .pilotScript = flights::kZr40Pilot},
    {.radio = simhost::catalog::FindModule("VL_ZD70A"),
     .actionVariable = "VLZD70A_EVID",
     .actionBase = zd70a::kActionCodes.base,
     .actionNames = zd70a::kActionNames,
     .setupScript = flights::kZd70aSetup,
     .pilotScript = flights::kZd70aPilot},
    {.radio = simhost::catalog::FindModule("VL_ZA50"),
     .actionVariable = "VLZA50_EVID",
     .actionBase = za50::kActionCodes.base,
     .actionNames = za50::kActionNames,
     .setupScript = flights::kZa50Setup,
     .pilotScript = flights::kZa50Pilot},
};

}  // namespace

std::span<const RadioEntry> KnownRadios() { return kRadios; }

// Searches the rows in order and returns the first match; a radio without a table of meanings has
// an empty span and is passed over.
const radiokit::VariableMeaning* MeaningOf(std::string_view variable) {
  auto same = [](std::string_view a, std::string_view b) {
    // The lengths are compared first because std::equal would otherwise read past the end of a
    // shorter second name. The casts are needed since std::toupper is undefined for negative char
    // values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::toupper(static_cast<unsigned char>(x)) ==
                    std::toupper(static_cast<unsigned char>(y));
           });
  };
  for (const RadioEntry& radio : kRadios) {
    for (const radiokit::VariableMeaning& meaning : radio.variables) {
      if (same(meaning.name, variable)) return &meaning;
    }
  }
  return nullptr;
}

// The error-code form of is_regular_file returns false for a missing file or folder instead of
// throwing, so a wrong folder simply gives an empty list, which LoadRadios reports.
std::vector<const RadioEntry*> BuiltRadios(const std::string& moduleDir) {
  std::vector<const RadioEntry*> built;
  for (const RadioEntry& radio : kRadios) {
    std::error_code error;
    if (std::filesystem::is_regular_file(
            std::filesystem::path(moduleDir) / (std::string(radio.radio->module) + ".so"), error)) {
      built.push_back(&radio);
    }
  }
  return built;
}

// Rows without a section add nothing; in this table only VL_ZC310 has one. Sections are joined as
// they stand, so each must end with its own line break.
std::string DefaultAssignment() {
  std::string text;
  for (const RadioEntry& radio : kRadios) {
    if (radio.assignment != nullptr) text += radio.assignment;
  }
  return text;
}

std::string_view AircraftScript() { return flights::kAircraft; }
std::string_view StartScript() { return flights::kStart; }

}  // namespace bench
