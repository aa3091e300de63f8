// The cache of the modules that read both COM and both NAV receivers at once
// (their NAV rows with DME), the ADF's standby frequency and "ADF1 SIGNAL":
// the ADF's, and the base the transponder and the audio panel add their own
// rows to.
#pragma once

#include <cstddef>

#include "siminterface/core_aircraft_vars.h"

namespace siminterface {

struct TwoReceiverAircraftVars {
  const char* adfIdent;  // the host's string; never freed or copied
  CoreAircraftVars core;
  float adfStandbyFrequency;  // kHz, "ADF STANDBY FREQUENCY":1
  ComReceiverVars com[2];     // receivers 1 and 2
  NavReceiverVars nav[2];
};

namespace detail {

template <size_t N>
constexpr std::array<AircraftVarRow, N> AtReceiver(const std::array<AircraftVarRow, N>& rows, size_t base,
                                                   size_t size, int32_t receiver) {
  return PlaceRowsAtReceiver(rows, base + size * static_cast<size_t>(receiver - 1),
                             receiver == 1 ? Receiver::kIndex1 : Receiver::kIndex2);
}

}  // namespace detail

inline constexpr std::array<AircraftVarRow, 1> kAdfStandbyRow = {
    detail::Float1("ADF STANDBY FREQUENCY", Units::kKilohertz, 0)};

inline constexpr auto kTwoReceiverAircraftVarRows = [] {
  using V = TwoReceiverAircraftVars;
  constexpr size_t com = offsetof(V, com);
  constexpr size_t nav = offsetof(V, nav);
  return JoinRows(PlaceRows(kCoreRows, offsetof(V, core)), PlaceRows(kAdf1SignalRow, offsetof(V, core)),
                  PlaceRows(kAdfStandbyRow, offsetof(V, adfStandbyFrequency)),
                  detail::AtReceiver(kComRows, com, sizeof(ComReceiverVars), 1),
                  detail::AtReceiver(kComRows, com, sizeof(ComReceiverVars), 2),
                  detail::AtReceiver(kNavRows, nav, sizeof(NavReceiverVars), 1),
                  detail::AtReceiver(kNavDmeRows, nav, sizeof(NavReceiverVars), 1),
                  detail::AtReceiver(kNavRows, nav, sizeof(NavReceiverVars), 2),
                  detail::AtReceiver(kNavDmeRows, nav, sizeof(NavReceiverVars), 2));
}();
static_assert(kTwoReceiverAircraftVarRows.size() == 91 + 1 + 1 + 2 * 3 + 2 * (9 + 3) &&
              RowsFit<TwoReceiverAircraftVars>(kTwoReceiverAircraftVarRows));
static_assert(UsesNauticalMile(kTwoReceiverAircraftVarRows));

}  // namespace siminterface
