// Radio stations the stand-in's NAV receivers hear while the aircraft flies a
// straight track at a ground speed. A station lies some distance ahead on the
// track (behind when negative) and abeam of it; a receiver tuned to its
// frequency gets its signal, and with DME the slant-free distance and the
// closure speed, which follow the aircraft frame by frame: a DME counts down
// toward the station, passes it and counts up again. Without any station the
// receivers' variables stay as a scenario sets them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "simhost/core/aircraft_state.h"

namespace simhost {

struct NavStation {
  double frequencyMhz;
  double aheadNm;  // along the track from where the aircraft was when the station was added
  double abeamNm;
  bool dme;
};

// What a receiver gets from a station.
struct NavSignal {
  bool hasNav = false;
  bool hasDme = false;
  double distanceNm = 0.0;
  double speedKnots = 0.0;  // the rate the distance closes or opens at
};

// How fast the distance to a station changes, in knots, for an aircraft at
// `groundSpeedKnots` whose track runs `alongNm` toward the station (negative:
// past it) at `distanceNm` from it: the ground speed's part along the line
// to the station, all of it overhead. What a DME shows as the ground speed.
// [any thread]
double DmeClosureSpeed(double groundSpeedKnots, double alongNm, double distanceNm);

class NavStations {
 public:
  // An error for a frequency off the NAV band's 50 kHz channels or a place
  // that is no number; nothing is added then. [panel thread]
  std::string Add(const NavStation& station);
  // An error for a negative or non-finite speed. [panel thread]
  std::string SetGroundSpeed(double knots);
  double GroundSpeed() const { return groundSpeed_; }

  // Flies `seconds` and writes both NAV receivers' signal variables ("NAV HAS
  // NAV", "NAV HAS DME", "NAV DME", "NAV DMESPEED"); `log` gets a line when a
  // receiver starts or stops receiving a station. Does nothing without
  // stations. [panel thread]
  void Step(AircraftState& aircraft, double seconds, const std::function<void(const std::string&)>& log);

  // What a receiver tuned to `frequencyMhz` gets now. [panel thread]
  NavSignal SignalAt(double frequencyMhz) const;

 private:
  std::vector<NavStation> stations_;
  double travelledNm_ = 0.0;
  double groundSpeed_ = 0.0;
  int received_[3] = {-1, -1, -1};  // per receiver, the station heard at the last step
};

}  // namespace simhost
