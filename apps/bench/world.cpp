/*
 * Moves one aircraft along a straight track and turns its position into the readings of two NAV
 * receivers, an ADF and three marker lamps. Step advances the aircraft first, then derives the
 * readings from the new position and from the frequencies and OBS it reads back from the host.
 * Output goes through Write and WriteText, which skip names the user has overridden and values the
 * host already holds, and note the log lines their writes made. Step passes every output through
 * them each time, so owned_ is complete after the first step and a receiver that loses its station
 * goes back to zeros.
 */
#include "apps/bench/world.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "simhost/core/aircraft_state.h"
#include "simhost/core/nav_stations.h"

namespace bench {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kCdiFullScale = 127.0;
constexpr double kVorFullScaleDegrees = 10.0;
constexpr double kLocalizerFullScaleDegrees = 2.5;
// Tuned frequencies are compared with a tolerance, since two doubles for one frequency can differ
// in their last bits; 110.30 and 110.35 still stay apart.
constexpr double kFrequencyMatchMhz = 0.005;
constexpr double kFrequencyMatchKhz = 0.5;
constexpr double kMarkerRadiusNm = 0.25;
constexpr double kVorRangeNm = 130.0;
constexpr double kLocalizerRangeNm = 18.0;
constexpr double kNdbRangeNm = 40.0;

// An ILS at the map's airfield (runway heading north, threshold at 20, 0),
// a VOR with DME west of it, a beacon on the approach.
const Station kDefaultStations[] = {
    {"VLN", StationKind::Vor, 113.90, 0.0, 0.0, 0.0, true},
    {"IVLR", StationKind::Localizer, 110.30, 20.0, 1.5, 360.0, true},
    {"VR", StationKind::Ndb, 352.0, 20.0, -4.6, 0.0, false},
    {"", StationKind::OuterMarker, 0.0, 20.0, -4.6, 0.0, false},
    {"", StationKind::MiddleMarker, 0.0, 20.0, -0.55, 0.0, false},
    {"", StationKind::InnerMarker, 0.0, 20.0, -0.1, 0.0, false},
};

// fmod keeps the sign of its first argument, so -90 comes out as -90 and needs the added turn to
// become 270.
double Wrap360(double degrees) {
  double d = std::fmod(degrees, 360.0);
  return d < 0 ? d + 360.0 : d;
}

bool Near(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

}  // namespace

std::span<const Station> DefaultStations() { return kDefaultStations; }

// The 0.12 mile offset is less than kMarkerRadiusNm, so the straight track still crosses the
// circles of all three default markers.
AircraftMotion DefaultAircraft() {
  // Inbound on the localizer, a little right of it, before the outer marker.
  return {20.12, -5.6, 0.0, 110.0, 1900.0, -550.0, 46.95, 7.45};
}

World::World(std::vector<Station> stations, AircraftMotion aircraft)
    : stations_(std::move(stations)), aircraft_(aircraft) {}

std::string World::SetIdent(const std::string& current, const std::string& next) {
  constexpr size_t kMaxIdent = 15;
  if (next.size() > kMaxIdent) return "an ident has at most 15 characters: " + next;
  for (const char c : next) {
    const bool allowed =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ';
    if (!allowed) return "an ident has letters, digits and blanks only: " + next;
  }
  for (Station& station : stations_) {
    // The default markers have empty idents; without the first test an empty `current` would
    // rename the outer marker. Among equal idents the first in the list is renamed.
    if (!current.empty() && station.ident == current) {
      station.ident = next;
      return "";
    }
  }
  std::string known;
  for (const Station& station : stations_) {
    if (!station.ident.empty()) known += (known.empty() ? "" : ", ") + station.ident;
  }
  return "no station has the ident " + current + " (the stations: " + known + ")";
}

// East is atan2's first argument and north its second, so the angle runs clockwise from north: a
// point due west gives -90, wrapped to 270.
double World::Bearing(double fromX, double fromY, double toX, double toY) {
  return Wrap360(std::atan2(toX - fromX, toY - fromY) * 180.0 / kPi);
}

double World::AngleDifference(double a, double b) {
  // fmod leaves a value between -360 and 360, so one correction is enough: 350 and 10 give 340,
  // then -20.
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return d;
}

std::optional<std::string> CanonicalName(const std::string& nameIndex, std::string* error) {
  const std::optional<simhost::VarKey> key = simhost::AircraftState().Address(nameIndex, error);
  if (!key) return std::nullopt;
  return simhost::AircraftState::Describe(*key);
}

void World::Write(simhost::Host& host, const std::string& name, double value) {
  // Recorded before the override test, so Owns also holds for a variable the user set before the
  // first step.
  owned_.insert(name);
  if (overridden_.contains(name)) return;
  const std::optional<double> old = host.AircraftVar(name);
  if (old && *old == value) return;
  // Lines logged from this mark up to the one read after the call are the world's own; writing_
  // covers the same span for a log that is fed during the call.
  const uint64_t mark = host.LogMark();
  writing_ = true;
  host.SetAircraftVar(name, value);
  writing_ = false;
  for (uint64_t line = mark; line < host.LogMark(); ++line) ownLines_.insert(line);
}

void World::WriteText(simhost::Host& host, const std::string& name, const std::string& text) {
  owned_.insert(name);
  if (overridden_.contains(name)) return;
  const std::optional<std::string> old = host.AircraftString(name);
  if (old && *old == text) return;
  const uint64_t mark = host.LogMark();
  writing_ = true;
  host.SetAircraftString(name, text);
  writing_ = false;
  for (uint64_t line = mark; line < host.LogMark(); ++line) ownLines_.insert(line);
}

void World::Step(simhost::Host& host, double seconds) {
  // Knots times seconds over 3600 gives nautical miles: at 110 knots, one second is about 0.031.
  // Track runs clockwise from north, hence sine for east and cosine for north.
  const double nm = aircraft_.groundSpeed * seconds / 3600.0;
  aircraft_.x += nm * std::sin(aircraft_.track * kPi / 180.0);
  aircraft_.y += nm * std::cos(aircraft_.track * kPi / 180.0);
  aircraft_.altitude = std::max(0.0, aircraft_.altitude + aircraft_.verticalSpeed * seconds / 60.0);

  // Rounded as instruments show them, so still air writes nothing new.
  auto round = [](double v, double unit) { return std::round(v / unit) * unit; };
  Write(host, "HEADING INDICATOR", round(aircraft_.track, 0.01));
  Write(host, "PLANE HEADING DEGREES GYRO", round(aircraft_.track, 0.01));
  Write(host, "GPS GROUND TRUE HEADING", round(aircraft_.track, 0.01));
  Write(host, "INDICATED ALTITUDE", round(aircraft_.altitude, 1.0));
  // Feet per minute become feet per second here: -550 is written as -9.17.
  Write(host, "VERTICAL SPEED", round(aircraft_.verticalSpeed / 60.0, 0.01));
  Write(host, "AIRSPEED INDICATED", round(aircraft_.groundSpeed, 1.0));
  // One nautical mile is a sixtieth of a degree of latitude. Longitude is stretched by the cosine
  // of the origin's latitude, not the aircraft's, which keeps the map flat.
  const double latitude = aircraft_.originLatitude + aircraft_.y / 60.0;
  const double longitude =
      aircraft_.originLongitude + aircraft_.x / (60.0 * std::cos(aircraft_.originLatitude * kPi / 180.0));
  Write(host, "PLANE LATITUDE", round(latitude, 1e-6));
  Write(host, "PLANE LONGITUDE", round(longitude, 1e-6));
  for (int receiver = 1; receiver <= 2; ++receiver) UpdateNav(host, receiver);
  UpdateAdf(host);
  UpdateMarkers(host);
}

void World::UpdateNav(simhost::Host& host, int receiver) {
  const std::string n = ":" + std::to_string(receiver);
  const double tuned = host.AircraftVar("NAV ACTIVE FREQUENCY" + n).value_or(0.0);
  const double obs = host.AircraftVar("NAV OBS" + n).value_or(0.0);
  const Station* station = nullptr;
  double distance = 0;
  // The first match in list order wins, not the nearest. A station out of range doesn't end the
  // search, so a later one on the same frequency can still be received.
  for (const Station& s : stations_) {
    if (s.kind != StationKind::Vor && s.kind != StationKind::Localizer) continue;
    if (!Near(s.frequency, tuned, kFrequencyMatchMhz)) continue;
    const double d = std::hypot(aircraft_.x - s.x, aircraft_.y - s.y);
    const double range = s.kind == StationKind::Vor ? kVorRangeNm : kLocalizerRangeNm;
    if (d <= range) {
      station = &s;
      distance = d;
      break;
    }
  }

  // These zeros and the empty ident are what gets written when no station is received.
  double hasNav = 0, hasLocalizer = 0, hasDme = 0, radial = 0, cdi = 0, toFrom = 0, dme = 0, dmeSpeed = 0;
  std::string ident;
  if (station != nullptr) {
    hasNav = 1;
    ident = station->ident;
    radial = World::Bearing(station->x, station->y, aircraft_.x, aircraft_.y);
    if (station->kind == StationKind::Localizer) {
      // Inbound, the aircraft sits on the course's reciprocal; right of the
      // centreline the needle points left.
      hasLocalizer = 1;
      // From the default start the radial is about 179.03 and the reciprocal 540, so `off` is
      // -0.97 and the CDI -49: needle left. The OBS plays no part.
      const double off = AngleDifference(radial, station->course + 180.0);
      cdi = off / kLocalizerFullScaleDegrees * kCdiFullScale;
      toFrom = 1;
    } else {
      // Within 90 degrees of the OBS course the aircraft is on the FROM side (2), otherwise on the
      // TO side (1). With OBS 90, radial 100 gives FROM and -127; radial 280 gives TO, where the
      // reciprocal 100 is 10 degrees off and gives +127.
      const double fromCourse = AngleDifference(radial, obs);
      if (std::fabs(fromCourse) <= 90.0) {
        toFrom = 2;
        cdi = -fromCourse / kVorFullScaleDegrees * kCdiFullScale;
      } else {
        toFrom = 1;
        cdi = AngleDifference(radial + 180.0, obs) / kVorFullScaleDegrees * kCdiFullScale;
      }
    }
    cdi = std::clamp(cdi, -kCdiFullScale, kCdiFullScale);
    if (station->dme) {
      hasDme = 1;
      dme = distance;
      const double track = aircraft_.track * kPi / 180.0;
      // The vector to the station projected on the track: positive while the station lies ahead,
      // negative once it is behind.
      const double along =
          (station->x - aircraft_.x) * std::sin(track) + (station->y - aircraft_.y) * std::cos(track);
      dmeSpeed = simhost::DmeClosureSpeed(aircraft_.groundSpeed, along, distance);
    }
  }

  auto round = [](double v, double unit) { return std::round(v / unit) * unit; };
  Write(host, "NAV HAS NAV" + n, hasNav);
  Write(host, "NAV HAS LOCALIZER" + n, hasLocalizer);
  Write(host, "NAV HAS DME" + n, hasDme);
  Write(host, "NAV RADIAL" + n, round(radial, 0.01));
  Write(host, "NAV CDI" + n, std::round(cdi));
  Write(host, "NAV TOFROM" + n, toFrom);
  Write(host, "NAV DME" + n, round(dme, 0.01));
  Write(host, "NAV DMESPEED" + n, round(dmeSpeed, 1.0));
  WriteText(host, "NAV IDENT" + n, ident);
}

void World::UpdateAdf(simhost::Host& host) {
  const double tuned = host.AircraftVar("ADF ACTIVE FREQUENCY:1").value_or(0.0);
  const Station* beacon = nullptr;
  for (const Station& s : stations_) {
    if (s.kind == StationKind::Ndb && Near(s.frequency, tuned, kFrequencyMatchKhz) &&
        std::hypot(aircraft_.x - s.x, aircraft_.y - s.y) <= kNdbRangeNm) {
      beacon = &s;
      break;
    }
  }
  double relative = 0, signal = 0;
  std::string ident;
  if (beacon != nullptr) {
    const double bearing = World::Bearing(aircraft_.x, aircraft_.y, beacon->x, beacon->y);
    // Measured clockwise from the nose. From the default start the beacon bears about 353.2, and
    // on track 0 that is also the relative bearing.
    relative = Wrap360(bearing - aircraft_.track);
    signal = 1;
    ident = beacon->ident;
  }
  Write(host, "ADF RADIAL:1", std::round(relative * 10.0) / 10.0);
  Write(host, "ADF SIGNAL:1", signal);
  WriteText(host, "ADF IDENT:1", ident);
}

// Altitude doesn't matter, and lamps are independent: at 20, -0.325 the default middle and inner
// markers are both 0.225 miles away, so both light.
void World::UpdateMarkers(simhost::Host& host) {
  bool lit[3] = {false, false, false};
  for (const Station& s : stations_) {
    const int which = s.kind == StationKind::OuterMarker    ? 0
                      : s.kind == StationKind::MiddleMarker ? 1
                      : s.kind == StationKind::InnerMarker  ? 2
                                                            : -1;
    if (which >= 0 && std::hypot(aircraft_.x - s.x, aircraft_.y - s.y) <= kMarkerRadiusNm) lit[which] = true;
  }
  Write(host, "OUTER MARKER", lit[0] ? 1 : 0);
  Write(host, "MIDDLE MARKER", lit[1] ? 1 : 0);
  Write(host, "INNER MARKER", lit[2] ? 1 : 0);
}

}  // namespace bench
