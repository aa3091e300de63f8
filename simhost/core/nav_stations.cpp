/*
 * Reduces the flight to one number, the distance travelled. Add stores each station offset by it,
 * Step advances it, and SignalAt subtracts it to get the present geometry. Step then writes the
 * signals of two receivers to the aircraft and logs when the station heard changes. Where stations
 * share a frequency, the first one added wins.
 */
#include "simhost/core/nav_stations.h"

#include <cmath>
#include <cstdio>

namespace simhost {
namespace {

constexpr int64_t kNavLowKhz = 108000;
constexpr int64_t kNavHighKhz = 117950;
constexpr int64_t kChannelKhz = 50;
// A tenth of the channel spacing: it absorbs rounding in a tuned value without reaching the next
// channel.
constexpr double kTunedWithinMhz = 0.005;
constexpr double kSecondsPerHour = 3600.0;
constexpr double kMinutesPerHour = 60.0;

// Unused arguments are ignored by snprintf. The format may hold floating-point conversions only.
std::string Format(const char* format, double a, double b = 0, double c = 0, double d = 0) {
  char text[160];
  std::snprintf(text, sizeof text, format, a, b, c, d);
  return text;
}

}  // namespace

// At 120 kt with 3 nm along and 5 nm distance the result is 72 kt. It is never negative for a
// ground speed of 0 or more, even past the station.
double DmeClosureSpeed(double groundSpeedKnots, double alongNm, double distanceNm) {
  return distanceNm > 0.0 ? groundSpeedKnots * std::fabs(alongNm) / distanceNm : groundSpeedKnots;
}

std::string NavStations::Add(const NavStation& station) {
  // Must precede llround, which has no defined result for NaN or infinity.
  if (!std::isfinite(station.frequencyMhz) || !std::isfinite(station.aheadNm) ||
      !std::isfinite(station.abeamNm))
    return "a station needs a frequency and a place in numbers";
  const int64_t khz = std::llround(station.frequencyMhz * 1000.0);
  if (khz < kNavLowKhz || khz > kNavHighKhz || khz % kChannelKhz != 0 ||
      std::fabs(station.frequencyMhz * 1000.0 - static_cast<double>(khz)) > 0.5) {
    return Format("%.3f MHz is not a NAV channel (108.00 to 117.95 MHz every 50 kHz)", station.frequencyMhz);
  }
  NavStation placed = station;
  placed.aheadNm += travelledNm_;  // ahead of where the aircraft is now
  stations_.push_back(placed);
  return "";
}

std::string NavStations::SetGroundSpeed(double knots) {
  if (!std::isfinite(knots) || knots < 0.0)
    return Format("the ground speed must be 0 kt or more, not %g kt", knots);
  groundSpeed_ = knots;
  return "";
}

NavSignal NavStations::SignalAt(double frequencyMhz) const {
  NavSignal signal;
  for (const NavStation& s : stations_) {
    if (std::fabs(s.frequencyMhz - frequencyMhz) > kTunedWithinMhz) continue;
    signal.hasNav = true;
    signal.hasDme = s.dme;
    // Without DME the distance and speed stay 0.
    if (!s.dme) return signal;
    const double along = s.aheadNm - travelledNm_;
    signal.distanceNm = std::hypot(along, s.abeamNm);
    signal.speedKnots = DmeClosureSpeed(groundSpeed_, along, signal.distanceNm);
    return signal;
  }
  return signal;
}

void NavStations::Step(AircraftState& aircraft, double seconds,
                       const std::function<void(const std::string&)>& log) {
  if (stations_.empty()) return;
  // 360 kt for 10 s adds 1 nm.
  travelledNm_ += groundSpeed_ * seconds / kSecondsPerHour;
  for (int receiver = 1; receiver <= 2; ++receiver) {
    const double tuned = aircraft.Value(AircraftState::Key("NAV ACTIVE FREQUENCY", receiver));
    const NavSignal signal = SignalAt(tuned);
    aircraft.SetValue(AircraftState::Key("NAV HAS NAV", receiver), signal.hasNav ? 1.0 : 0.0);
    aircraft.SetValue(AircraftState::Key("NAV HAS DME", receiver), signal.hasDme ? 1.0 : 0.0);
    aircraft.SetValue(AircraftState::Key("NAV DME", receiver), signal.distanceNm);
    aircraft.SetValue(AircraftState::Key("NAV DMESPEED", receiver), signal.speedKnots);

    // Repeats SignalAt's search to get the station's index, so that a change from one station to
    // another is noticed too. Stations are only appended, so an index keeps its meaning.
    int heard = -1;
    for (size_t i = 0; signal.hasNav && i < stations_.size(); ++i) {
      if (std::fabs(stations_[i].frequencyMhz - tuned) <= kTunedWithinMhz) {
        heard = static_cast<int>(i);
        break;
      }
    }
    if (heard == received_[receiver]) continue;
    received_[receiver] = heard;
    const std::string nav = "NAV" + std::to_string(receiver);
    if (heard < 0) {
      log(nav + " receives no station on " + Format("%.2f MHz", tuned));
    } else if (!signal.hasDme) {
      log(nav + " receives the station on " + Format("%.2f MHz, without DME", tuned));
    } else {
      // 30 nm at 120 kt gives 15.0 minutes; a speed of 0 gives 0.0 instead of a division by zero.
      const double minutes =
          signal.speedKnots > 0.0 ? signal.distanceNm / signal.speedKnots * kMinutesPerHour : 0.0;
      log(nav + " receives the station on " +
          Format("%.2f MHz: DME %.2f nm, %.0f kt, %.1f min to the station", tuned, signal.distanceNm,
                 signal.speedKnots, minutes));
    }
  }
}

}  // namespace simhost
