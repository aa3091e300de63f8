// The DME indicator: its two radio classes with their drawing resources and
// face images, its steps and what its module definition names.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/gdiplus_bitmap.h"
#include "framework/text.h"
#include "framework/zx.h"
#include "platform/draw.h"
#include "platform/panel.h"
#include "platform/simclient.h"
#include "radios/dme/module_state.h"

namespace zd70a {

// What a face draws from: the module-wide state as this gauge's last update
// left it, copied while its render thread waits.
struct FaceState {
  ControlVars controls;
  siminterface::NavReceiverVars nav;
  RadioState radio;
};

// The face images, in their load order.
enum FaceImage : int32_t { kFaceImage, kOuterKnobImage, kInnerKnobImage, kLeverImage, kFaceImageCount };
constexpr int kFaceImageIds[kFaceImageCount] = {240, 241, 242, 243};

inline constexpr size_t kTextSize = 16;

// The frame both gauges share: the module-wide state, the face copy, the
// drawing resources and the face images (both gauges load them).
class DmeRadio : public framework::ZX {
 public:
  explicit DmeRadio(ModuleState& state);  // [panel thread]
  // Stops the render thread before the drawing resources go. [panel thread]
  ~DmeRadio() override;

  // Copies what the faces draw from; run by the update while this gauge's
  // render thread waits. [panel thread]
  void KeepFace();
  // Empties and loads the face images again. [panel thread, render thread stopped]
  void LoadFaceImages();

  ModuleState& state;
  FaceState face{};

  draw::SolidBrush litBrush{0xFFFF1E00};
  draw::SolidBrush unlitBrush{0x28965050};
  draw::SolidBrush blackBrush{0xFF000000};
  draw::SolidBrush darkBrush{0xFF141414};   // not drawn with
  draw::SolidBrush greenBrush{0xFF00FF00};  // not drawn with
  draw::Pen blackPen{0xFF000000, 1.0f};     // not drawn with
  draw::Pen litPen{0xFFFF2800, 2.0f};       // not drawn with
  draw::Pen unlitPen{0x32FF5050, 2.0f};     // not drawn with
  std::unique_ptr<draw::Font> segmentFontVC;
  std::unique_ptr<draw::Font> segmentFont2D;
  std::unique_ptr<draw::Font> labelFontVC;
  std::unique_ptr<draw::Font> labelFont2D;
  std::unique_ptr<draw::Font> labelFont18;  // not drawn with
  framework::StringFormats formats;
  framework::CGdiPlusBitmapResource faceImages[kFaceImageCount];
  wchar_t text[kTextSize]{};
};

// The virtual-cockpit gauge's radio object.
class ZD70A : public DmeRadio {
 public:
  explicit ZD70A(ModuleState& state);  // [panel thread]
};

// The 2D gauge's radio object.
class ZD70A2D : public DmeRadio {
 public:
  explicit ZD70A2D(ModuleState& state);  // [panel thread]
};

extern const framework::RadioSteps kRadioSteps;

// The radio's steps on the module-wide state. [panel thread]
void InitializeRadio(ModuleState& state, const panel::GaugeHeader* gauge);
void UpdateRadio(ModuleState& state);
// The pre-draw step after the update: time to station, then power.
void AdvanceRadio(ModuleState& state, double simTime);
void LookUpSimIds(ModuleState& state);
void RestartRadio(ModuleState& state);
// The action of `action` (0..8); other numbers do nothing.
void DispatchAction(ModuleState& state, int32_t action);
// The body of the client's message routine.
void HandleSimMessage(ModuleState& state, const simclient::Recv* message, uint32_t size);

// The faces. [render thread]
void DrawVC(framework::ZX& radio, draw::Graphics& graphics);
void Draw2D(framework::ZX& radio, draw::Graphics& graphics);

// The 2D face's mouse areas (on the module's one instance), ended by an end row.
extern const panel::MouseRect kMouseRects2D[];

}  // namespace zd70a
