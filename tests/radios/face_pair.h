// Both faces of a radio over one module-wide state, each with its own face
// copy, drawn on the recording painter: what a display test asserts on.
#pragma once

#include <vector>

#include "framework/zx.h"
#include "platform/recording/recording_graphics.h"

namespace vltest {

template <class VcRadio, class Radio2D, class FaceState, auto kDrawVC, auto kDraw2D>
struct FacePair {
  template <class ModuleState>
  explicit FacePair(ModuleState& state) : vc(state), panel(state) {
    panel.surfaceWidth = 480;
    panel.surfaceHeight = 340;
  }
  void SetBoth(void (*change)(FaceState&)) {
    change(vc.face);
    change(panel.face);
  }
  void SetBoth(const FaceState& face) {
    vc.face = face;
    panel.face = face;
  }
  std::vector<draw::RecordedOp> DrawnVc() {
    draw::RecordingGraphics graphics;
    kDrawVC(vc, graphics);
    return graphics.Ops();
  }
  std::vector<draw::RecordedOp> Drawn2D() {
    draw::RecordingGraphics graphics;
    kDraw2D(panel, graphics);
    return graphics.Ops();
  }

  VcRadio vc;
  Radio2D panel;
};

}  // namespace vltest
