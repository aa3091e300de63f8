// The radio object both nav/com radios draw with: the frame, the drawing
// resources of their segment displays, and the copy of the module-wide
// state a face draws from.
#pragma once

#include <cstddef>
#include <memory>

#include "framework/gdiplus_bitmap.h"
#include "framework/module_core.h"
#include "framework/text.h"
#include "framework/zx.h"
#include "platform/draw.h"
#include "radios/navcom_common/segment_text.h"
#include "siminterface/core_aircraft_vars.h"

namespace navcom {

// The frame and the drawing resources, made once per object.
class NavComRadio : public framework::ZX {
 public:
  NavComRadio(framework::ModuleCore& core, const framework::RadioSteps& steps);  // [panel thread]
  // Stops the render thread before the drawing resources go. [panel thread]
  ~NavComRadio() override;

  draw::SolidBrush litBrush{0xFFFF1E00};
  draw::SolidBrush unlitBrush{0x28965050};
  draw::SolidBrush blackBrush{0xFF000000};
  draw::SolidBrush windowBrush{0xFF141414};
  draw::SolidBrush transparentBrush{0x00000000};  // not drawn with
  draw::SolidBrush greenBrush{0xFF00FF00};        // not drawn with
  draw::Pen litPen{0xFFFF2800, 2.0f};
  draw::Pen unlitPen{0x32FF5050, 2.0f};
  draw::Pen blackPen{0xFF000000, 1.0f};  // not drawn with
  std::unique_ptr<draw::Font> segmentFontVC;
  std::unique_ptr<draw::Font> segmentFont2D;
  std::unique_ptr<draw::Font> labelFontVC;
  std::unique_ptr<draw::Font> labelFont2D;
  std::unique_ptr<draw::Font> labelFont18;  // not drawn with
  framework::StringFormats formats;
  draw::GraphicsPath path;  // arrows and scale marks
  TextBuffer text{};
};

// What a face draws from: the module-wide state as this gauge's last update
// left it. Each radio object keeps its own copy, taken by its update while
// its render thread is idle, so a draw never reads values the panel thread
// or the other gauge is changing.
template <class Controls, class Radio>
struct FaceStateOf {
  Controls controls;
  siminterface::ComReceiverVars com;
  siminterface::NavReceiverVars nav;
  Radio radio;

  template <class State>
  void Take(const State& state) {
    controls = state.controls;
    com = state.aircraft.com;
    nav = state.aircraft.nav;
    radio = state.radio;
  }
};

// A radio's object on its module-wide state, with its face copy.
template <class State, class FaceState>
class RadioOf : public NavComRadio {
 public:
  RadioOf(State& state, const framework::RadioSteps& steps) : NavComRadio(state.core, steps), state(state) {}

  // Run by the update while this gauge's render thread waits. [panel thread]
  void KeepFace() { face.Take(state); }

  State& state;
  FaceState face{};
};

// Loads a face's images in order; a failed load leaves its image empty and
// the face draws without it. [panel thread]
void LoadFaceImages(framework::CGdiPlusBitmapResource* images, const int* ids, size_t count,
                    void* moduleInstance);

}  // namespace navcom
