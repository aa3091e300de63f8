// The aircraft variables the simulator offers the radios, as data.
#include <array>
#include <iterator>

#include "simhost/core/aircraft_state.h"
#include "simhost/core/text.h"
#include "simhost/core/units.h"

namespace simhost {
namespace {

// These two fill the `indexed` column. AircraftState::Key turns an index of 0 or below into 1 for
// a kIdx row and forces 0 for a kOne row, so changing a row's flag changes the key its values are
// stored under.
constexpr bool kIdx = true;
constexpr bool kOne = false;

// A row's position is its id: "COM ACTIVE FREQUENCY" is 1 and "NAV IDENT" is 17. A row added at
// the end leaves the ids as they are; one put in the middle shifts those after it. Names are
// matched letter for letter apart from case, so callers have to write RECIEVE and WISKEY as they
// stand here.
constexpr AircraftVarInfo kVars[] = {
    // Radios.
    {"COM ACTIVE FREQUENCY", "megahertz", kIdx, false},
    {"COM STANDBY FREQUENCY", "megahertz", kIdx, false},
    {"COM TRANSMIT", "bool", kIdx, false},
    {"COM RECIEVE ALL", "bool", kOne, false},
    {"NAV ACTIVE FREQUENCY", "megahertz", kIdx, false},
    {"NAV STANDBY FREQUENCY", "megahertz", kIdx, false},
    {"NAV CDI", "number", kIdx, false},
    {"NAV RADIAL", "degrees", kIdx, false},
    {"NAV RELATIVE BEARING TO STATION", "degrees", kIdx, false},
    {"NAV TOFROM", "number", kIdx, false},
    {"NAV OBS", "degrees", kIdx, false},
    {"NAV HAS NAV", "bool", kIdx, false},
    {"NAV HAS LOCALIZER", "bool", kIdx, false},
    {"NAV HAS DME", "bool", kIdx, false},
    {"NAV DME", "nautical mile", kIdx, false},
    {"NAV DMESPEED", "knots", kIdx, false},
    {"NAV IDENT", "string", kIdx, true},
    {"ADF ACTIVE FREQUENCY", "kilohertz", kIdx, false},
    {"ADF STANDBY FREQUENCY", "kilohertz", kIdx, false},
    {"ADF RADIAL", "degrees", kIdx, false},
    {"ADF SIGNAL", "number", kIdx, false},
    {"ADF1 SIGNAL", "number", kIdx, false},
    {"ADF AVAILABLE", "bool", kOne, false},
    {"ADF IDENT", "string", kIdx, true},
    {"TRANSPONDER CODE", "number", kIdx, false},
    {"INNER MARKER", "bool", kOne, false},
    {"MIDDLE MARKER", "bool", kOne, false},
    {"OUTER MARKER", "bool", kOne, false},
    // Electrical.
    {"AVIONICS MASTER SWITCH", "bool", kOne, false},
    {"ELECTRICAL MASTER BATTERY", "bool", kOne, false},
    {"ELECTRICAL BATTERY VOLTAGE", "volts", kOne, false},
    {"ELECTRICAL GENALT BUS VOLTAGE", "volts", kIdx, false},
    {"ELECTRICAL MAIN BUS AMPS", "amperes", kOne, false},
    {"ELECTRICAL MAIN BUS VOLTAGE", "volts", kOne, false},
    // Flight instruments and position.
    {"AIRSPEED INDICATED", "knots", kOne, false},
    {"INDICATED ALTITUDE", "feet", kOne, false},
    {"RADIO HEIGHT", "feet", kOne, false},
    {"VERTICAL SPEED", "feet per second", kOne, false},
    {"ATTITUDE BARS POSITION", "percent", kOne, false},
    {"ATTITUDE CAGE", "bool", kOne, false},
    {"ATTITUDE INDICATOR BANK DEGREES", "degrees", kOne, false},
    {"ATTITUDE INDICATOR PITCH DEGREES", "degrees", kOne, false},
    {"HEADING INDICATOR", "degrees", kOne, false},
    {"PLANE HEADING DEGREES GYRO", "degrees", kOne, false},
    {"GPS GROUND TRUE HEADING", "degrees", kOne, false},
    {"DELTA HEADING RATE", "degrees", kOne, false},
    {"WISKEY COMPASS INDICATION DEGREES", "degrees", kOne, false},
    {"KOHLSMAN SETTING HG", "inHG", kOne, false},
    {"TURN COORDINATOR BALL", "percent", kOne, false},
    {"SUCTION PRESSURE", "psi", kOne, false},
    {"G FORCE", "gforce", kOne, false},
    {"MAX G FORCE", "gforce", kOne, false},
    {"MIN G FORCE", "gforce", kOne, false},
    {"STALL WARNING", "bool", kOne, false},
    {"PLANE LATITUDE", "degrees", kOne, false},
    {"PLANE LONGITUDE", "degrees", kOne, false},
    {"TIME OF DAY", "number", kOne, false},
    // Controls and surfaces.
    {"AILERON TRIM PCT", "percent", kOne, false},
    {"ELEVATOR TRIM PCT", "percent", kOne, false},
    {"RUDDER TRIM PCT", "percent", kOne, false},
    {"FLAPS HANDLE PERCENT", "percent", kOne, false},
    {"TRAILING EDGE FLAPS LEFT PERCENT", "percent", kOne, false},
    {"TRAILING EDGE FLAPS RIGHT PERCENT", "percent", kOne, false},
    {"SPOILERS HANDLE POSITION", "bool", kOne, false},
    {"SPOILERS LEFT POSITION", "percent", kOne, false},
    {"SPOILERS RIGHT POSITION", "percent", kOne, false},
    {"GEAR HANDLE POSITION", "bool", kOne, false},
    {"GEAR CENTER POSITION", "percent", kOne, false},
    {"GEAR LEFT POSITION", "percent", kOne, false},
    {"GEAR RIGHT POSITION", "percent", kOne, false},
    {"TAILWHEEL LOCK ON", "bool", kOne, false},
    {"TAILHOOK HANDLE", "bool", kOne, false},
    {"TAILHOOK POSITION", "percent", kOne, false},
    {"FOLDING WING HANDLE POSITION", "bool", kOne, false},
    {"FOLDING WING LEFT PERCENT", "percent", kOne, false},
    {"FOLDING WING RIGHT PERCENT", "percent", kOne, false},
    {"WATER LEFT RUDDER EXTENDED", "percent", kOne, false},
    {"WATER RIGHT RUDDER EXTENDED", "percent", kOne, false},
    {"EXIT OPEN", "percent", kOne, false},
    {"STRUCTURAL DEICE SWITCH", "bool", kOne, false},
    {"PITOT HEAT", "bool", kIdx, false},
    {"LIGHT BEACON", "bool", kOne, false},
    {"LIGHT CABIN", "bool", kOne, false},
    {"LIGHT LANDING", "bool", kOne, false},
    {"LIGHT LOGO", "bool", kOne, false},
    {"LIGHT NAV", "bool", kOne, false},
    {"LIGHT RECOGNITION", "bool", kOne, false},
    {"LIGHT STROBE", "bool", kOne, false},
    {"LIGHT TAXI", "bool", kOne, false},
    {"LIGHT WING", "bool", kOne, false},
    // Fuel, hydraulics and engine.
    {"FUEL TANK SELECTOR", "number", kIdx, false},
    {"FUEL TANK CENTER QUANTITY", "gallons", kOne, false},
    {"FUEL TANK CENTER2 QUANTITY", "gallons", kOne, false},
    {"FUEL TOTAL QUANTITY", "gallons", kOne, false},
    {"HYDRAULIC PRESSURE", "psi", kIdx, false},
    {"HYDRAULIC SWITCH", "bool", kIdx, false},
    {"ENG HYDRAULIC PRESSURE", "psi", kIdx, false},
    {"GENERAL ENG RPM", "rpm", kIdx, false},
    {"GENERAL ENG OIL PRESSURE", "psi", kIdx, false},
    {"GENERAL ENG OIL TEMPERATURE", "celsius", kIdx, false},
    {"GENERAL ENG FUEL PRESSURE", "psi", kIdx, false},
    {"GENERAL ENG PROPELLER LEVER POSITION", "percent", kIdx, false},
    {"GENERAL ENG GENERATOR SWITCH", "bool", kIdx, false},
    {"GENERAL ENG COMBUSTION", "bool", kIdx, false},
    {"GENERAL ENG FUEL PUMP SWITCH", "bool", kIdx, false},
    {"GENERAL ENG STARTER", "bool", kIdx, false},
    {"GENERAL ENG STARTER ACTIVE", "bool", kIdx, false},
    {"PROP RPM", "rpm", kIdx, false},
    {"RECIP ENG CYLINDER HEAD TEMPERATURE", "celsius", kIdx, false},
    {"RECIP CARBURETOR TEMPERATURE", "celsius", kIdx, false},
    {"RECIP ENG COWL FLAP POSITION", "percent", kIdx, false},
    {"RECIP ENG LEFT MAGNETO", "bool", kIdx, false},
    {"RECIP ENG RIGHT MAGNETO", "bool", kIdx, false},
    {"RECIP ENG PRIMER", "bool", kIdx, false},
};

// Names that carry their receiver in the name.
struct ReceiverAlias {
  // Compared with the caller's whole name, without regard to case and without any ":INDEX" part,
  // which Address has cut off before.
  const char* spelling;
  // Has to be spelled as a row of kVars; otherwise the second lookup in FindAircraftVar gives 0
  // and the alias counts as an unknown name.
  const char* name;
  // Starts at 1, because Address reads an alias index of 0 as "the name was no alias".
  int32_t index;
};
// "NAV2 IDENT" thus becomes id 17, the row "NAV IDENT", with index 2, and shares its stored text
// with "NAV IDENT:2".
constexpr ReceiverAlias kReceiverAliases[] = {
    {"NAV1 IDENT", "NAV IDENT", 1},
    {"NAV2 IDENT", "NAV IDENT", 2},
    {"ADF1 IDENT", "ADF IDENT", 1},
    {"ADF2 IDENT", "ADF IDENT", 2},
};

// Walks the table from the top and stops at the first match, so of two rows with the same name the
// later one would not be reached.
int32_t FindCanonical(std::string_view name) {
  for (size_t i = 0; i < std::size(kVars); ++i) {
    // One is added to the row so that 0 stays free to mean "unknown"; AircraftVarById takes it off
    // again.
    if (EqualsIgnoreCase(name, kVars[i].name)) return static_cast<int32_t>(i + 1);
  }
  return 0;
}

}  // namespace

const AircraftVarInfo* AircraftVarById(int32_t id) {
  // The 0 of a failed lookup ends here too and gives null, so callers can pass a lookup's result
  // straight in and test the pointer.
  if (id < 1 || id > static_cast<int32_t>(std::size(kVars))) return nullptr;
  return &kVars[id - 1];
}

// Reads from an array that runs parallel to kVars, filled on the first call by looking up each
// row's units text. The initialisation of a local static happens once even when several threads
// arrive together, and the array is only read after that.
int32_t AircraftVarUnits(int32_t id) {
  // Resolved once: every read of every variable asks.
  static const std::array<int32_t, std::size(kVars)> units = [] {
    std::array<int32_t, std::size(kVars)> ids{};
    for (size_t i = 0; i < std::size(kVars); ++i) ids[i] = FindUnits(kVars[i].units);
    return ids;
  }();
  // An id outside the table gets the same 0 as a variable without fixed units; a caller that has
  // to tell them apart asks AircraftVarById.
  if (id < 1 || id > static_cast<int32_t>(std::size(kVars))) return 0;
  return units[static_cast<size_t>(id - 1)];
}

// Tries the table's own names first and the receiver aliases second. A result of 0 means that
// neither knows the name.
int32_t FindAircraftVar(std::string_view name, int32_t* index) {
  name = Trim(name);
  // Rows win over aliases. "ADF1 SIGNAL" looks like an alias but is a row of its own, so it comes
  // back with its own id and leaves `index` untouched.
  if (int32_t id = FindCanonical(name)) return id;
  for (const ReceiverAlias& a : kReceiverAliases) {
    if (EqualsIgnoreCase(name, a.spelling)) {
      // The only place that writes `index`. A caller that wants to know whether an alias matched
      // sets it to 0 beforehand, as Address does; one that does not care passes null, as Key does.
      if (index) *index = a.index;
      // The second lookup yields the shared row: "ADF1 IDENT" and "ADF2 IDENT" both give 24, and
      // only the index tells them apart.
      return FindCanonical(a.name);
    }
  }
  return 0;
}

}  // namespace simhost
