/*
 * Turns one FaceBench into benchmarks that differ in the painter used and in whether the display
 * changes between frames, and adds the goals that compare them. Each run builds its own radio and
 * painters, draws warm-up frames, then times draw and flush together. Allocations per draw and
 * recorded operations leave as counters. Goals refer to benchmarks by name, so the suffixes and
 * the clear benchmark's name must be spelled the same at registration and in the goals.
 */
#include "benchmarks/support/faces.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "benchmarks/cairo_surface.h"
#include "benchmarks/support/alloc_count.h"
#include "benchmarks/support/goals.h"
#include "platform/posix/draw_cairo.h"
#include "platform/recording/recording_graphics.h"

namespace benchsupport {
namespace {

// A painter that draws nothing: what remains of a draw on it is the radio's own work.
class NullGraphics final : public draw::Graphics {
 public:
  draw::Status SetTextRenderingHint(int32_t) override { return draw::Ok; }
  draw::Status SetCompositingMode(int32_t) override { return draw::Ok; }
  draw::Status SetInterpolationMode(int32_t) override { return draw::Ok; }
  draw::Status SetSmoothingMode(int32_t) override { return draw::Ok; }
  draw::Status Clear(draw::Argb) override { return draw::Ok; }
  draw::Status FillRectangle(const draw::SolidBrush&, draw::RectF) override { return draw::Ok; }
  draw::Status DrawImage(const draw::Bitmap&, draw::RectF) override { return draw::Ok; }
  draw::Status DrawString(const wchar_t*, int, const draw::Font&, draw::RectF, const draw::StringFormat&,
                          const draw::SolidBrush&) override {
    return draw::Ok;
  }
  draw::Status DrawLines(const draw::Pen&, const draw::PointF*, int) override { return draw::Ok; }
  draw::Status DrawPath(const draw::Pen&, const draw::GraphicsPath&) override { return draw::Ok; }
  draw::Status FillPath(const draw::SolidBrush&, const draw::GraphicsPath&) override { return draw::Ok; }
  draw::Status TranslateTransform(float, float) override { return draw::Ok; }
  draw::Status RotateTransform(float) override { return draw::Ok; }
  draw::Status ScaleTransform(float, float) override { return draw::Ok; }
  draw::Status ResetTransform() override { return draw::Ok; }
  draw::Status Flush() override { return draw::Ok; }
};

std::string SizeText(int32_t width, int32_t height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

// Used both to register the benchmark and as the base of the goals, so the two cannot drift apart.
// 480 and 340 give "Clear and fill 480x340".
std::string ClearName(int32_t width, int32_t height) {
  return "Clear and fill " + std::to_string(width) + "x" + std::to_string(height);
}

// What every face is weighed against: clearing its surface and filling it,
// the least a draw can do.
void RegisterClearOnce(int32_t width, int32_t height) {
  // Faces of equal size share one baseline: insert reports false in `second` for a size already
  // seen. Being a function static, the set also exists when a registration runs from another
  // file's static initializer.
  static std::set<std::pair<int32_t, int32_t>> done;
  if (!done.insert({width, height}).second) return;
  // Width and height are captured by value because the benchmark runs long after this function has
  // returned.
  benchmark::RegisterBenchmark(ClearName(width, height).c_str(), [=](benchmark::State& state) {
    CairoSurface target(width, height);
    if (!target.graphics) return state.SkipWithError("no Cairo painter");
    const draw::SolidBrush black(0xFF000000);
    for (auto _ : state) {
      target.graphics->Clear(0);
      target.graphics->FillRectangle(black, {0, 0, static_cast<float>(width), static_cast<float>(height)});
      // DrawFrames flushes every frame too, so both sides of the ratio include it.
      target.graphics->Flush();
    }
  });
}

// The two Cairo kinds draw on the same sort of surface and differ only in the flag given to its
// constructor.
enum class Painter { kCairo, kCairoUncached, kRecording, kNothing };

// The library may call this several times with growing iteration counts; each call starts with a
// new radio and new painters, so nothing carries over in them.
void DrawFrames(benchmark::State& state, const FaceBench& face, Painter painter, bool changing) {
  UseBundledFontsOnce();
  std::unique_ptr<FaceUnderTest> radio = face.make(face.width, face.height);
  CairoSurface cairo(face.width, face.height, painter != Painter::kCairoUncached);
  draw::RecordingGraphics recording;
  NullGraphics nothing;
  // The casts give the branches a common type, since the painter classes are unrelated to each
  // other except through draw::Graphics. Both Cairo kinds fall to the last branch, the only one
  // that can yield null.
  draw::Graphics* graphics = painter == Painter::kRecording ? static_cast<draw::Graphics*>(&recording)
                             : painter == Painter::kNothing ? static_cast<draw::Graphics*>(&nothing)
                                                            : cairo.graphics.get();
  if (graphics == nullptr) return state.SkipWithError("no Cairo painter");
  CairoSurface::Configure(*graphics);
  // The first frames fill the caches, as a gauge's first frames do.
  for (uint64_t frame = 0; frame < 4; ++frame) {
    if (changing) radio->Change(frame);
    radio->Draw(*graphics);
    graphics->Flush();
    recording.Reset();
  }
  // Carries on after warm-up frames 0 to 3, so a pattern built on the frame number continues
  // without a jump.
  uint64_t frame = 4;
  // Read after the warm-up, so building the radio and filling the caches are not charged to the
  // timed frames.
  const uint64_t allocationsBefore = Allocations();
  for (auto _ : state) {
    // Change runs inside the timed loop, so its time and allocations are part of the "changing"
    // figures.
    if (changing) radio->Change(frame++);
    radio->Draw(*graphics);
    graphics->Flush();
    // A display test forgets each frame's ops before the next.
    if (painter == Painter::kRecording) recording.Reset();
  }
  // The recorder is left out because it keeps a list of operations, whose own allocations would
  // mix with the radio's.
  if (CountsAllocations() && painter != Painter::kRecording) {
    // An average per frame: 4000 allocations over 2000 iterations give 2. The lower bound of 1
    // keeps the division from having a zero divisor.
    state.counters["allocs"] =
        static_cast<double>(Allocations() - allocationsBefore) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  }
  // The loop emptied the list after each frame, so one more untimed draw supplies the operations
  // of a single frame.
  if (painter == Painter::kRecording) {
    radio->Draw(recording);
    state.counters["ops"] = static_cast<double>(recording.Ops().size());
  }
  if (graphics->GetLastStatus() != draw::Ok) state.SkipWithError("a painter call failed");
}

}  // namespace

void AddFaceBenchmarks(const FaceBench& face) {
  RegisterClearOnce(face.width, face.height);
  struct Variant {
    const char* suffix;
    Painter painter;
    bool changing;
  };
  // The uncached variant changes its display so that it can be divided by /Cairo/changing like for
  // like. The painter that draws nothing does so as well, which puts Change under the
  // zero-allocation goal.
  constexpr Variant kVariants[] = {
      {"/Cairo", Painter::kCairo, false},
      {"/Cairo/changing", Painter::kCairo, true},
      {"/Cairo/uncached", Painter::kCairoUncached, true},
      {"/Recording", Painter::kRecording, false},
      {"/NoPainter", Painter::kNothing, true},
  };
  for (const Variant& v : kVariants) {
    // The face and variant are copied into the closure; the caller's FaceBench and this loop
    // variable are gone when it runs.
    benchmark::RegisterBenchmark((face.name + v.suffix).c_str(), [face, v](benchmark::State& state) {
      DrawFrames(state, face, v.painter, v.changing);
    });
  }
  const std::string size = SizeText(face.width, face.height);
  AddGoal({face.name + " face vs. a clear and fill of " + size, face.name + "/Cairo", Measure::kCpuTime, "",
           ClearName(face.width, face.height), Unit::kRatio, face.goalVsClear, true});
  AddGoal({face.name + " face, display changing every frame, vs. the same", face.name + "/Cairo/changing",
           Measure::kCpuTime, "", ClearName(face.width, face.height), Unit::kRatio, face.goalVsClear, true});
  // Without counting, no "allocs" counter is set and the goals below would have no figure.
  if (!CountsAllocations()) return;
  // A goal to reach or exceed: 30 allocations uncached against 10 cached is 3 and just meets it.
  AddGoal({face.name + " allocations without caches / with them (changing)", face.name + "/Cairo/uncached",
           Measure::kCounter, "allocs", face.name + "/Cairo/changing", Unit::kRatio, 3, false});
  // With no base the counter is compared as it is, and even 0.001 allocations per draw is above 0.
  AddGoal({face.name + " heap allocations per draw in the radio's own code", face.name + "/NoPainter",
           Measure::kCounter, "allocs", "", Unit::kCount, 0, true});
}

}  // namespace benchsupport
