// Benchmarks of a radio's faces as its render thread draws them: on the Cairo
// painter with and without its caches, on the recording painter the display
// tests use, and on a painter that draws nothing (what the radio's own code
// allocates); with the goal rows of each face. A radio registers its faces
// with one AddFaceBenchmarks call per face.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/draw.h"
#include "platform/panel.h"

namespace benchsupport {

// One face of a radio on fresh module-wide state, in a telling flight state.
class FaceUnderTest {
 public:
  virtual ~FaceUnderTest() = default;
  // Draws one frame as the render thread does. [render thread]
  virtual void Draw(draw::Graphics& graphics) = 0;
  // Changes what the display shows a little for `frame` (a digit, a blink),
  // as a flight does between frames. [panel thread]
  virtual void Change(uint64_t frame) = 0;
};

struct FaceBench {
  std::string name;  // "ZC310A 2D"
  int32_t width;
  int32_t height;
  // The face drawn on a surface of that size.
  std::function<std::unique_ptr<FaceUnderTest>(int32_t width, int32_t height)> make;
  double goalVsClear = 10;  // the face's cost against a clear and fill of its surface
};

// Registers the face's benchmarks and goals. [main thread, before the run]
void AddFaceBenchmarks(const FaceBench& face);

}  // namespace benchsupport
