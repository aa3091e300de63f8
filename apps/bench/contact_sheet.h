// One picture of the whole flight: a row for every moment the flight
// rendered (the faces it rendered at one simulated time), each face at the
// size it has on a panel, labelled with the moment, its time and the known
// bytes of the client-data areas then.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "apps/bench/bench_run.h"

namespace bench {

struct Moment {
  std::string label;  // the file name without folder, gauge and ".png"
  double time;
  std::vector<const Shot*> shots;
};

// Consecutive shots at one time with one name form a moment. [any thread]
std::vector<Moment> GroupMoments(const std::vector<Shot>& shots);

// How large a gauge's face is on a panel (w, h). [any thread]
using FaceSize = std::function<std::pair<double, double>(const std::string& gauge)>;
// Where a gauge's face stands in a row (lower first). [any thread]
using FaceOrder = std::function<int(const std::string& gauge)>;

// Writes the sheet as PNG; "" or what went wrong. [panel thread]
std::string WriteContactSheet(const std::vector<Shot>& shots, const FaceSize& faceSize,
                              const FaceOrder& order, const std::string& title, const std::string& path);

}  // namespace bench
