// The default flight's scripts in apps/bench/flights/, compiled in by the
// build (flight_texts.cpp is generated from them).
#pragma once

namespace bench::flights {

extern const char kAircraft[];
extern const char kStart[];
extern const char kZc310aSetup[];
extern const char kZc310aPilot[];
extern const char kZc310Setup[];
extern const char kZc310Pilot[];
extern const char kZt20Setup[];
extern const char kZt20Pilot[];
extern const char kZr40Setup[];
extern const char kZr40Pilot[];
extern const char kZd70aSetup[];
extern const char kZd70aPilot[];
extern const char kZa50Setup[];
extern const char kZa50Pilot[];

}  // namespace bench::flights
