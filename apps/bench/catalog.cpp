#include "apps/bench/catalog.h"

#include <filesystem>
#include <iterator>

#include "apps/bench/flight_texts.h"
#include "radios/navcom_cdi/module_state.h"

namespace bench {
namespace {

// What each action of a radio's table does, as a control and a gesture.
// The radio's table holds its codes and steps; these rows name them for the
// bench and must cover every code the radio accepts.
constexpr ActionName kZc310aActions[] = {
    {0, "COM volume knob up"},
    {1, "COM volume knob down"},
    {2, "COM transfer press"},
    {3, "COM transfer release"},
    {4, "CHAN press"},
    {5, "CHAN release"},
    {6, "COM outer knob up"},
    {7, "COM outer knob down"},
    {8, "COM inner knob up"},
    {9, "COM inner knob down"},
    {10, "COM inner knob press"},
    {11, "COM spacing toggle"},
    {12, "-"},
    {13, "NAV volume knob up"},
    {14, "NAV volume knob down"},
    {15, "NAV volume knob press"},
    {16, "NAV transfer press"},
    {17, "NAV transfer release"},
    {18, "MODE press"},
    {19, "MODE release"},
    {20, "NAV outer knob up"},
    {21, "NAV outer knob down"},
    {22, "NAV inner knob up"},
    {23, "NAV inner knob down"},
    {24, "NAV inner knob right press"},
    {25, "NAV inner knob press"},
    {26, "COM volume knob press"},
};

static_assert(std::size(kZc310aActions) == zc310a::kActionCodes.highest + 1,
              "one name for every ZC310A action");

constexpr RadioEntry kRadios[] = {
    {.model = "ZC310A",
     .module = "VL_ZC310A",
     .vcGauge = "ZC310A",
     .panelGauge = "ZC310A2D",
     .panelWidth = 512,
     .panelHeight = 165,
     .actionVariable = "VLZC310A_EVID",
     .actionBase = zc310a::kActionCodes.base,
     .actions = kZc310aActions,
     .setupScript = flights::kZc310aSetup,
     .pilotScript = flights::kZc310aPilot},
};

}  // namespace

std::span<const RadioEntry> KnownRadios() { return kRadios; }

std::vector<const RadioEntry*> BuiltRadios(const std::string& moduleDir) {
  std::vector<const RadioEntry*> built;
  for (const RadioEntry& radio : kRadios) {
    std::error_code error;
    if (std::filesystem::is_regular_file(
            std::filesystem::path(moduleDir) / (std::string(radio.module) + ".so"), error)) {
      built.push_back(&radio);
    }
  }
  return built;
}

std::string_view AircraftScript() { return flights::kAircraft; }
std::string_view StartScript() { return flights::kStart; }

}  // namespace bench
