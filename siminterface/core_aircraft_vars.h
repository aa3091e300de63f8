// The aircraft variables every module caches, grouped so a module joins the
// groups it reads: the receiver-independent core, one COM receiver, one NAV
// receiver (with its DME rows for the modules that read them) and the ADF
// signal row (whose simulator name differs between modules). The nav/com
// radios' cache is assembled here from those groups.
#pragma once

#include <cstddef>

#include "siminterface/aircraft_vars.h"

namespace siminterface {

// Caches the last values read for variables that do not depend on an assigned COM or NAV receiver,
// and pairs with tables of AircraftVarRow. Each row ties a simulator name, unit, receiver and
// storage kind to the byte offset of one member; offsets are first relative to the group's struct,
// then placed inside a module's whole cache. A new member therefore also needs a row with matching
// storage, while the member order is free because offsetof supplies the positions.
struct CoreAircraftVars {
  // Kilohertz, unlike the COM and NAV frequencies, which are requested in megahertz.
  float adfActiveFrequency;
  float adfRadial;
  // The one member here that kCoreRows leaves out; a module fills it by joining either
  // kAdfSignalRow or kAdf1SignalRow.
  float adfSignal;
  float aileronTrimPct;
  float airspeedIndicated;
  // The full reading in feet; the three altitudeRemainder members come from the same simulator
  // variable through rows of their own.
  float indicatedAltitude;
  float attitudeBarsPosition;
  float attitudeIndicatorBankDegrees;
  float attitudeIndicatorPitchDegrees;
  float electricalBatteryVoltage;
  float electricalGenaltBusVoltage;
  float electricalMainBusAmps;
  float electricalMainBusVoltage;
  float elevatorTrimPct;
  float recipEngCylinderHeadTemperature;
  float engHydraulicPressure;
  float generalEngOilPressure;
  float generalEngOilTemperature;
  float exitOpen;
  float flapsHandlePercent;
  float foldingWingLeftPercent;
  float foldingWingRightPercent;
  float fuelTankSelector;
  float fuelTankCenterQuantity;
  float fuelTankCenter2Quantity;
  float fuelTotalQuantity;
  float gearCenterPosition;
  float generalEngRpm;
  float generalEngFuelPressure;
  float generalEngPropellerLeverPosition;
  float gForce;
  float maxGForce;
  float minGForce;
  float gpsGroundTrueHeading;
  float deltaHeadingRate;
  float headingIndicator;
  float hydraulicPressure;
  float kohlsmanSettingHg;
  float planeHeadingDegreesGyro;
  float propRpm;
  float radioHeight;
  float recipCarburetorTemperature;
  float recipEngCowlFlapPosition;
  float rudderTrimPct;
  float spoilersLeftPosition;
  float spoilersRightPosition;
  // Requested in psi, not in inches of mercury: 2.5 psi is about 5.09 inHg, so an instrument
  // scaled in inHg has to convert.
  float suctionPressure;
  float tailhookPosition;
  float timeOfDay;
  float trailingEdgeFlapsLeftPercent;
  float trailingEdgeFlapsRightPercent;
  float turnCoordinatorBall;
  // A display in feet per minute multiplies by 60: 10 here is 600 feet per minute.
  float verticalSpeed;  // feet per second
  float waterLeftRudderExtended;
  float waterRightRudderExtended;
  // The spelling matches the simulator's variable name; in the row's string it must stay as it is,
  // or the name no longer matches.
  float wiskeyCompassIndicationDegrees;
  // The row asks for a bool but stores it as kFloatFlag, because this member is a float and not a
  // flag like those below.
  float attitudeCage;  // 1.0 or 0.0
  // "INDICATED ALTITUDE" modulo 1000, 10000 and 100000 feet, with its sign.
  float altitudeRemainder1000;
  // At 12345 feet the three members hold 345, 2345 and 12345; at -1234 feet they hold -234, -1234
  // and -1234.
  float altitudeRemainder10000;
  float altitudeRemainder100000;
  // With four-byte floats, the sixty floats above end at byte 240, a multiple of eight, so the
  // doubles follow without padding.
  double gearLeftPosition;
  double gearRightPosition;
  // The flags come after the wider members, so one-byte bools pack without gaps. Their rows use
  // kFlag, and a member changed to another type needs another storage kind.
  bool adfAvailable;
  bool avionicsMasterSwitch;
  bool comRecieveAll;
  bool generalEngGeneratorSwitch;
  bool electricalMasterBattery;
  bool generalEngCombustion;
  bool foldingWingHandlePosition;
  bool gearHandlePosition;
  bool generalEngFuelPumpSwitch;
  bool generalEngStarter;
  bool generalEngStarterActive;
  bool hydraulicSwitch;
  bool lightBeacon;
  bool lightCabin;
  bool lightLanding;
  bool lightLogo;
  bool lightNav;
  bool lightRecognition;
  bool lightStrobe;
  bool lightTaxi;
  bool lightWing;
  bool pitotHeat;
  bool recipEngLeftMagneto;
  bool recipEngRightMagneto;
  bool recipEngPrimer;
  bool spoilersHandlePosition;
  bool stallWarning;
  bool structuralDeiceSwitch;
  bool tailhookHandle;
  bool tailwheelLockOn;
};

// One set of members serves COM1 and COM2 alike, since the receiver is chosen in the rows and not
// by the offsets.
struct ComReceiverVars {
  float activeFrequency;   // MHz
  float standbyFrequency;  // MHz
  bool transmit;
};

// kNavRows fills nine of these members and kNavDmeRows the other three. The nav/com radios' table
// below joins only kNavRows, so in that cache dme, dmeSpeed and hasDme have no row and must not be
// read as measurements.
struct NavReceiverVars {
  float activeFrequency;   // MHz
  float standbyFrequency;  // MHz
  float cdi;
  float radial;
  float relativeBearingToStation;
  float toFrom;
  float obs;
  float dme;       // nautical miles; only with the DME rows
  float dmeSpeed;  // knots; only with the DME rows
  bool hasLocalizer;
  bool hasNav;
  bool hasDme;  // only with the DME rows
};

namespace detail {

// The offset arrives as a size_t parameter, which is not a constant expression inside the
// function, so brace initialisation would reject the narrowing to uint32_t without the cast. Being
// constexpr, the helper lets the tables be built at compile time.
constexpr AircraftVarRow Row(const char* name, Units units, Receiver receiver, Storage storage,
                             size_t offset) {
  return {name, units, receiver, storage, static_cast<uint32_t>(offset)};
}
// For float members of variables read at index 0. offsetof gives a bare number, so this helper
// cannot check the member's type: a double or bool member passed here would compile and get the
// wrong storage kind.
constexpr AircraftVarRow Float(const char* name, Units units, size_t offset) {
  return Row(name, units, Receiver::kIndex0, Storage::kFloat, offset);
}
// For float members of variables read at index 1, such as the first engine's readings; using Float
// instead would change the index requested, not the unit.
constexpr AircraftVarRow Float1(const char* name, Units units, size_t offset) {
  return Row(name, units, Receiver::kIndex1, Storage::kFloat, offset);
}
// For bool members. The unit is fixed to kBool and the storage to kFlag, so a float member that
// holds a truth value must use Row directly, as attitudeCage does.
constexpr AircraftVarRow Flag(const char* name, size_t offset) {
  return Row(name, Units::kBool, Receiver::kIndex0, Storage::kFlag, offset);
}
constexpr AircraftVarRow Flag1(const char* name, size_t offset) {
  return Row(name, Units::kBool, Receiver::kIndex1, Storage::kFlag, offset);
}

}  // namespace detail

// Receiver-independent rows of every module, placed in CoreAircraftVars.
inline constexpr std::array<AircraftVarRow, 91> kCoreRows = [] {
  using detail::Flag;
  using detail::Flag1;
  using detail::Float;
  using detail::Float1;
  using detail::Row;
  using U = Units;
  using V = CoreAircraftVars;
  // The size stands both here and in the declaration, and the two must agree. Too many rows fail
  // to compile, but too few do not: std::array fills the rest with value-initialised rows, so
  // removing a row means lowering both numbers. The count is 55 float rows, 30 flags and six
  // written with Row, which are the cage, two gear doubles and three altitude remainders.
  // "INDICATED ALTITUDE" appears four times because one row serves one member.
  return std::array<AircraftVarRow, 91>{{
      Float1("ADF ACTIVE FREQUENCY", U::kKilohertz, offsetof(V, adfActiveFrequency)),
      Float1("ADF RADIAL", U::kDegrees, offsetof(V, adfRadial)),
      Float("AILERON TRIM PCT", U::kPercent, offsetof(V, aileronTrimPct)),
      Float("AIRSPEED INDICATED", U::kKnots, offsetof(V, airspeedIndicated)),
      Float("INDICATED ALTITUDE", U::kFeet, offsetof(V, indicatedAltitude)),
      Float("ATTITUDE BARS POSITION", U::kPercent, offsetof(V, attitudeBarsPosition)),
      Float("ATTITUDE INDICATOR BANK DEGREES", U::kDegrees, offsetof(V, attitudeIndicatorBankDegrees)),
      Float("ATTITUDE INDICATOR PITCH DEGREES", U::kDegrees, offsetof(V, attitudeIndicatorPitchDegrees)),
      Float("ELECTRICAL BATTERY VOLTAGE", U::kVolts, offsetof(V, electricalBatteryVoltage)),
      Float1("ELECTRICAL GENALT BUS VOLTAGE", U::kVolts, offsetof(V, electricalGenaltBusVoltage)),
      Float("ELECTRICAL MAIN BUS AMPS", U::kAmperes, offsetof(V, electricalMainBusAmps)),
      Float("ELECTRICAL MAIN BUS VOLTAGE", U::kVolts, offsetof(V, electricalMainBusVoltage)),
      Float("ELEVATOR TRIM PCT", U::kPercent, offsetof(V, elevatorTrimPct)),
      Float1("RECIP ENG CYLINDER HEAD TEMPERATURE", U::kCelsius,
             offsetof(V, recipEngCylinderHeadTemperature)),
      Float1("ENG HYDRAULIC PRESSURE", U::kPsi, offsetof(V, engHydraulicPressure)),
      Float1("GENERAL ENG OIL PRESSURE", U::kPsi, offsetof(V, generalEngOilPressure)),
      Float1("GENERAL ENG OIL TEMPERATURE", U::kCelsius, offsetof(V, generalEngOilTemperature)),
      Float("EXIT OPEN", U::kPercent, offsetof(V, exitOpen)),
      Float("FLAPS HANDLE PERCENT", U::kPercent, offsetof(V, flapsHandlePercent)),
      Float("FOLDING WING LEFT PERCENT", U::kPercent, offsetof(V, foldingWingLeftPercent)),
      Float("FOLDING WING RIGHT PERCENT", U::kPercent, offsetof(V, foldingWingRightPercent)),
      Float1("FUEL TANK SELECTOR", U::kNumber, offsetof(V, fuelTankSelector)),
      Float("FUEL TANK CENTER QUANTITY", U::kGallons, offsetof(V, fuelTankCenterQuantity)),
      Float("FUEL TANK CENTER2 QUANTITY", U::kGallons, offsetof(V, fuelTankCenter2Quantity)),
      Float("FUEL TOTAL QUANTITY", U::kGallons, offsetof(V, fuelTotalQuantity)),
      Float("GEAR CENTER POSITION", U::kPercent, offsetof(V, gearCenterPosition)),
      Float1("GENERAL ENG RPM", U::kRpm, offsetof(V, generalEngRpm)),
      Float1("GENERAL ENG FUEL PRESSURE", U::kPsi, offsetof(V, generalEngFuelPressure)),
      Float1("GENERAL ENG PROPELLER LEVER POSITION", U::kPercent,
             offsetof(V, generalEngPropellerLeverPosition)),
      Float("G FORCE", U::kGforce, offsetof(V, gForce)),
      Float("MAX G FORCE", U::kGforce, offsetof(V, maxGForce)),
      Float("MIN G FORCE", U::kGforce, offsetof(V, minGForce)),
      Float("GPS GROUND TRUE HEADING", U::kDegrees, offsetof(V, gpsGroundTrueHeading)),
      Float("DELTA HEADING RATE", U::kDegrees, offsetof(V, deltaHeadingRate)),
      Float("HEADING INDICATOR", U::kDegrees, offsetof(V, headingIndicator)),
      Float1("HYDRAULIC PRESSURE", U::kPsi, offsetof(V, hydraulicPressure)),
      Float("KOHLSMAN SETTING HG", U::kInHg, offsetof(V, kohlsmanSettingHg)),
      Float("PLANE HEADING DEGREES GYRO", U::kDegrees, offsetof(V, planeHeadingDegreesGyro)),
      Float1("PROP RPM", U::kRpm, offsetof(V, propRpm)),
      Float("RADIO HEIGHT", U::kFeet, offsetof(V, radioHeight)),
      Float1("RECIP CARBURETOR TEMPERATURE", U::kCelsius, offsetof(V, recipCarburetorTemperature)),
      Float1("RECIP ENG COWL FLAP POSITION", U::kPercent, offsetof(V, recipEngCowlFlapPosition)),
      Float("RUDDER TRIM PCT", U::kPercent, offsetof(V, rudderTrimPct)),
      Float("SPOILERS LEFT POSITION", U::kPercent, offsetof(V, spoilersLeftPosition)),
      Float("SPOILERS RIGHT POSITION", U::kPercent, offsetof(V, spoilersRightPosition)),
      Float("SUCTION PRESSURE", U::kPsi, offsetof(V, suctionPressure)),
      Float("TAILHOOK POSITION", U::kPercent, offsetof(V, tailhookPosition)),
      Float("TIME OF DAY", U::kNumber, offsetof(V, timeOfDay)),
      Float("TRAILING EDGE FLAPS LEFT PERCENT", U::kPercent, offsetof(V, trailingEdgeFlapsLeftPercent)),
      Float("TRAILING EDGE FLAPS RIGHT PERCENT", U::kPercent, offsetof(V, trailingEdgeFlapsRightPercent)),
      Float("TURN COORDINATOR BALL", U::kPercent, offsetof(V, turnCoordinatorBall)),
      Float("VERTICAL SPEED", U::kFeetPerSecond, offsetof(V, verticalSpeed)),
      Float("WATER LEFT RUDDER EXTENDED", U::kPercent, offsetof(V, waterLeftRudderExtended)),
      Float("WATER RIGHT RUDDER EXTENDED", U::kPercent, offsetof(V, waterRightRudderExtended)),
      Float("WISKEY COMPASS INDICATION DEGREES", U::kDegrees, offsetof(V, wiskeyCompassIndicationDegrees)),
      Flag("ADF AVAILABLE", offsetof(V, adfAvailable)),
      Flag("AVIONICS MASTER SWITCH", offsetof(V, avionicsMasterSwitch)),
      Flag("COM RECIEVE ALL", offsetof(V, comRecieveAll)),
      Flag1("GENERAL ENG GENERATOR SWITCH", offsetof(V, generalEngGeneratorSwitch)),
      Flag("ELECTRICAL MASTER BATTERY", offsetof(V, electricalMasterBattery)),
      Flag1("GENERAL ENG COMBUSTION", offsetof(V, generalEngCombustion)),
      Flag("FOLDING WING HANDLE POSITION", offsetof(V, foldingWingHandlePosition)),
      Flag("GEAR HANDLE POSITION", offsetof(V, gearHandlePosition)),
      Flag1("GENERAL ENG FUEL PUMP SWITCH", offsetof(V, generalEngFuelPumpSwitch)),
      Flag1("GENERAL ENG STARTER", offsetof(V, generalEngStarter)),
      Flag1("GENERAL ENG STARTER ACTIVE", offsetof(V, generalEngStarterActive)),
      Flag1("HYDRAULIC SWITCH", offsetof(V, hydraulicSwitch)),
      Flag("LIGHT BEACON", offsetof(V, lightBeacon)),
      Flag("LIGHT CABIN", offsetof(V, lightCabin)),
      Flag("LIGHT LANDING", offsetof(V, lightLanding)),
      Flag("LIGHT LOGO", offsetof(V, lightLogo)),
      Flag("LIGHT NAV", offsetof(V, lightNav)),
      Flag("LIGHT RECOGNITION", offsetof(V, lightRecognition)),
      Flag("LIGHT STROBE", offsetof(V, lightStrobe)),
      Flag("LIGHT TAXI", offsetof(V, lightTaxi)),
      Flag("LIGHT WING", offsetof(V, lightWing)),
      Flag1("PITOT HEAT", offsetof(V, pitotHeat)),
      Flag1("RECIP ENG LEFT MAGNETO", offsetof(V, recipEngLeftMagneto)),
      Flag1("RECIP ENG RIGHT MAGNETO", offsetof(V, recipEngRightMagneto)),
      Flag1("RECIP ENG PRIMER", offsetof(V, recipEngPrimer)),
      Flag("SPOILERS HANDLE POSITION", offsetof(V, spoilersHandlePosition)),
      Flag("STALL WARNING", offsetof(V, stallWarning)),
      Flag("STRUCTURAL DEICE SWITCH", offsetof(V, structuralDeiceSwitch)),
      Flag("TAILHOOK HANDLE", offsetof(V, tailhookHandle)),
      Flag("TAILWHEEL LOCK ON", offsetof(V, tailwheelLockOn)),
      Row("ATTITUDE CAGE", U::kBool, Receiver::kIndex0, Storage::kFloatFlag, offsetof(V, attitudeCage)),
      Row("GEAR LEFT POSITION", U::kPercent, Receiver::kIndex0, Storage::kDouble,
          offsetof(V, gearLeftPosition)),
      Row("GEAR RIGHT POSITION", U::kPercent, Receiver::kIndex0, Storage::kDouble,
          offsetof(V, gearRightPosition)),
      Row("INDICATED ALTITUDE", U::kFeet, Receiver::kIndex0, Storage::kRemainder1000,
          offsetof(V, altitudeRemainder1000)),
      Row("INDICATED ALTITUDE", U::kFeet, Receiver::kIndex0, Storage::kRemainder10000,
          offsetof(V, altitudeRemainder10000)),
      Row("INDICATED ALTITUDE", U::kFeet, Receiver::kIndex0, Storage::kRemainder100000,
          offsetof(V, altitudeRemainder100000)),
  }};
}();

// The ADF signal row, into CoreAircraftVars::adfSignal: "ADF SIGNAL" for the
// nav/com radios and the DME, "ADF1 SIGNAL" for the others.
inline constexpr std::array<AircraftVarRow, 1> kAdfSignalRow = {
    detail::Float1("ADF SIGNAL", Units::kNumber, offsetof(CoreAircraftVars, adfSignal))};
// Same offset as kAdfSignalRow, so a module's table joins one or the other; with both, two rows
// would target the same float.
inline constexpr std::array<AircraftVarRow, 1> kAdf1SignalRow = {
    detail::Float1("ADF1 SIGNAL", Units::kNumber, offsetof(CoreAircraftVars, adfSignal))};

// One COM receiver, read at the assigned receiver (PlaceRowsAtReceiver fixes it).
inline constexpr std::array<AircraftVarRow, 3> kComRows = {{
    detail::Row("COM ACTIVE FREQUENCY", Units::kMegahertz, Receiver::kAssignedCom, Storage::kFloat,
                offsetof(ComReceiverVars, activeFrequency)),
    detail::Row("COM STANDBY FREQUENCY", Units::kMegahertz, Receiver::kAssignedCom, Storage::kFloat,
                offsetof(ComReceiverVars, standbyFrequency)),
    detail::Row("COM TRANSMIT", Units::kBool, Receiver::kAssignedCom, Storage::kFlag,
                offsetof(ComReceiverVars, transmit)),
}};

// One NAV receiver, read at the assigned receiver.
inline constexpr std::array<AircraftVarRow, 9> kNavRows = [] {
  using U = Units;
  using V = NavReceiverVars;
  // Stands for whichever NAV receiver the module is assigned to, so one constexpr table serves
  // both and no row names a fixed index.
  constexpr Receiver m = Receiver::kAssignedNav;
  return std::array<AircraftVarRow, 9>{{
      detail::Row("NAV ACTIVE FREQUENCY", U::kMegahertz, m, Storage::kFloat, offsetof(V, activeFrequency)),
      detail::Row("NAV CDI", U::kNumber, m, Storage::kFloat, offsetof(V, cdi)),
      detail::Row("NAV RADIAL", U::kDegrees, m, Storage::kFloat, offsetof(V, radial)),
      detail::Row("NAV RELATIVE BEARING TO STATION", U::kDegrees, m, Storage::kFloat,
                  offsetof(V, relativeBearingToStation)),
      detail::Row("NAV STANDBY FREQUENCY", U::kMegahertz, m, Storage::kFloat, offsetof(V, standbyFrequency)),
      detail::Row("NAV TOFROM", U::kNumber, m, Storage::kFloat, offsetof(V, toFrom)),
      detail::Row("NAV OBS", U::kDegrees, m, Storage::kFloat, offsetof(V, obs)),
      detail::Row("NAV HAS LOCALIZER", U::kBool, m, Storage::kFlag, offsetof(V, hasLocalizer)),
      detail::Row("NAV HAS NAV", U::kBool, m, Storage::kFlag, offsetof(V, hasNav)),
  }};
}();

// The DME rows of one NAV receiver, for the modules that read them.
inline constexpr std::array<AircraftVarRow, 3> kNavDmeRows = {{
    detail::Row("NAV DME", Units::kNauticalMile, Receiver::kAssignedNav, Storage::kFloat,
                offsetof(NavReceiverVars, dme)),
    detail::Row("NAV DMESPEED", Units::kKnots, Receiver::kAssignedNav, Storage::kFloat,
                offsetof(NavReceiverVars, dmeSpeed)),
    detail::Row("NAV HAS DME", Units::kBool, Receiver::kAssignedNav, Storage::kFlag,
                offsetof(NavReceiverVars, hasDme)),
}};

// The cache of the two nav/com radios (VL_ZC310A, VL_ZC310): the core, one
// COM and one NAV receiver, each at the receiver the radio is assigned to.
struct NavComAircraftVars {
  // None of the rows joined below targets this pointer, so it has to be set separately, and the
  // string must outlive its use here.
  const char* adfIdent;  // the host's string; never freed or copied
  CoreAircraftVars core;
  ComReceiverVars com;
  NavReceiverVars nav;
};

// Each group's rows carry offsets within their own struct, so PlaceRows receives that struct's
// position in the cache. The signal row takes core's position because adfSignal lies inside
// CoreAircraftVars. With core at byte 8 and 288 bytes long, com lands at 296 and nav at 308, which
// puts cdi, at 8 within its group, at byte 316 of the cache. A new group needs both a member and a
// PlaceRows entry with that member's offset.
inline constexpr auto kNavComAircraftVarRows =
    JoinRows(PlaceRows(kCoreRows, offsetof(NavComAircraftVars, core)),
             PlaceRows(kAdfSignalRow, offsetof(NavComAircraftVars, core)),
             PlaceRows(kComRows, offsetof(NavComAircraftVars, com)),
             PlaceRows(kNavRows, offsetof(NavComAircraftVars, nav)));
// 91 core rows, one ADF signal row, three COM rows and nine NAV rows make 104. Adding or dropping
// a row in a group stops the build here until the number is updated, and RowsFit checks the result
// against the cache struct.
static_assert(kNavComAircraftVarRows.size() == 104 && RowsFit<NavComAircraftVars>(kNavComAircraftVarRows));

}  // namespace siminterface
