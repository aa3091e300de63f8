// Frames that repeat the last one. A face draws the same calls every frame
// from its Clear on (the unlit layer, the panel pictures, a display that did
// not change); those calls are held back while they match the last frame's,
// and where the frame first differs (or at its Flush) the surface is brought
// to the state the matched calls leave it in: from a pixel snapshot taken at
// that point in an earlier frame, else by drawing them. What a face asks to
// draw and the pixels it gets stay the same; only the work is skipped.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/transform.h"
#include "platform/draw.h"

namespace draw {

enum class CallKind : uint8_t { Clear, FillRectangle, DrawImage, DrawString, DrawLines, DrawPath, FillPath };

// One drawing call with everything its pixels depend on. A call being made
// points at the caller's text, points and path; a kept call owns copies.
struct DrawCall {
  CallKind kind = CallKind::Clear;
  Argb color = 0;
  float penWidth = 0;
  RectF rect{};
  const Bitmap* image = nullptr;
  const void* imagePixels = nullptr;
  const Font* font = nullptr;
  const void* fontNative = nullptr;
  StringAlignment alignment = StringAlignment::Near;
  const wchar_t* text = nullptr;
  int textLength = 0;
  const PointF* points = nullptr;
  int pointCount = 0;
  const GraphicsPath* path = nullptr;
  Transform transform;
  int32_t settings = 0;  // the painter's settings, packed
};

struct KeptCall {
  DrawCall call;  // without pointers: a kept call moves with the list
  std::wstring text;
  std::vector<PointF> points;
  GraphicsPath path;
  bool hasPath = false;
  Status status = Ok;
  // The call with its pointers on the copies, valid until the list changes.
  DrawCall View() const;
};

class RepeatedCalls {
 public:
  // Draws a kept call as it was made. [render thread]
  class Painter {
   public:
    virtual Status Replay(const DrawCall& call) = 0;

   protected:
    ~Painter() = default;
  };

  static constexpr size_t kMaxSnapshots = 3;

  RepeatedCalls(Painter& painter, cairo_surface_t* target) : painter_(painter), target_(target) {}

  // A call of the frame, before it is drawn. True: it repeats the last
  // frame's and is held back (`*status` is what it returned then). False: the
  // painter draws it now, then reports its status through Drawn. A Clear
  // begins a frame. [render thread]
  bool Hold(const DrawCall& call, Status* status);
  void Drawn(Status status);
  // The end of the frame: the surface gets what the held calls draw. [render thread]
  void Finish();
  // Forgets the kept frame, as when the surface was drawn on another way. [render thread]
  void Forget();

  size_t KeptCalls() const { return keptCount_; }
  size_t Snapshots() const;

 private:
  struct Snapshot {
    size_t at = 0;  // calls drawn before it was taken
    bool used = false;
    std::vector<uint32_t> pixels;
  };

  void CatchUp();
  void Keep(const DrawCall& call);
  void TakeSnapshot(size_t at);
  void RestoreSnapshot(const Snapshot& snapshot);

  Painter& painter_;
  cairo_surface_t* target_;
  std::vector<KeptCall> calls_;  // the last frame's, then this frame's from where it differs
  size_t keptCount_ = 0;         // calls of the last frame
  size_t position_ = 0;          // calls of this frame so far
  bool inFrame_ = false;
  bool holding_ = false;
  Snapshot snapshots_[kMaxSnapshots];
};

}  // namespace draw
