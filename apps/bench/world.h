// The bench's little world: radio stations on a flat map and an aircraft
// flying a straight track over it. After every frame it gives the receivers
// what the tuned stations send: a NAV receiver tuned to a VOR gets its radial,
// TO/FROM and a CDI against the receiver's OBS; tuned to a localizer, the
// localizer's deviation; with DME, distance and speed; the ADF the bearing of
// a tuned beacon; and the marker lamps light over the marker beacons. Tuned
// to nothing, a receiver has no signal. Only values that changed are
// written, so a user's own settings of other variables stay.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "simhost/core/host.h"

namespace bench {

enum class StationKind : int32_t { Vor, Localizer, Ndb, OuterMarker, MiddleMarker, InnerMarker };

struct Station {
  std::string ident;  // what the receivers get as the station's identifier
  StationKind kind;
  double frequency;  // MHz (VOR, localizer), kHz (NDB); unused for markers
  double x, y;       // nautical miles east and north of the map origin
  double course;     // localizer: the inbound course in degrees
  bool dme;
};

struct AircraftMotion {
  double x, y;            // nautical miles
  double track;           // degrees, also the heading
  double groundSpeed;     // knots
  double altitude;        // feet
  double verticalSpeed;   // feet per minute
  double originLatitude;  // of the map origin, degrees
  double originLongitude;
};

// The stations and the start of the flight the bench flies unless told otherwise.
std::span<const Station> DefaultStations();
AircraftMotion DefaultAircraft();

class World {
 public:
  World(std::vector<Station> stations, AircraftMotion aircraft);

  // Moves the aircraft by `seconds` and writes the receivers' variables.
  // [panel thread]
  void Step(simhost::Host& host, double seconds);

  // A variable the user set by hand ("NAV HAS NAV:1"): the world leaves it
  // alone from now on. Names as CanonicalName gives them. [panel thread]
  void Override(const std::string& name) { overridden_.insert(name); }
  bool IsOverridden(const std::string& name) const { return overridden_.contains(name); }
  // Whether the world writes this variable (while not overridden).
  bool Owns(const std::string& name) const { return owned_.contains(name); }

  // Gives a station a new identifier (letters, digits and blanks, at most
  // 15), found by its current one; "" or what is wrong. The receivers get it
  // with the next step. [panel thread]
  std::string SetIdent(const std::string& current, const std::string& next);

  const AircraftMotion& Aircraft() const { return aircraft_; }
  const std::vector<Station>& Stations() const { return stations_; }
  // Log lines the world's own writes made, so a log can leave them out.
  const std::set<uint64_t>& OwnLogLines() const { return ownLines_; }
  void ForgetLinesBefore(uint64_t mark) { ownLines_.erase(ownLines_.begin(), ownLines_.lower_bound(mark)); }
  // While the world writes a variable, for a log that is written as it goes.
  bool Writing() const { return writing_; }

  // Bearing in degrees (0..360) from one point to another, and the signed
  // difference of two angles in -180..180. [any thread]
  static double Bearing(double fromX, double fromY, double toX, double toY);
  static double AngleDifference(double a, double b);

 private:
  void Write(simhost::Host& host, const std::string& name, double value);
  void WriteText(simhost::Host& host, const std::string& name, const std::string& text);
  void UpdateNav(simhost::Host& host, int receiver);
  void UpdateAdf(simhost::Host& host);
  void UpdateMarkers(simhost::Host& host);

  std::vector<Station> stations_;
  AircraftMotion aircraft_;
  std::set<uint64_t> ownLines_;
  std::set<std::string> overridden_;
  std::set<std::string> owned_;
  bool writing_ = false;
};

// "NAME:INDEX" as the simulator spells it ("nav has nav" -> "NAV HAS NAV:1");
// null with `error` for an unknown variable. [any thread]
std::optional<std::string> CanonicalName(const std::string& nameIndex, std::string* error = nullptr);

}  // namespace bench
