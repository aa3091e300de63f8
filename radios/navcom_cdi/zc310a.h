// The nav/com radio with CDI: its two radio classes with their drawing
// resources, its steps and what its module definition names.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/gdiplus_bitmap.h"
#include "framework/module_core.h"
#include "framework/text.h"
#include "framework/zx.h"
#include "platform/draw.h"
#include "platform/panel.h"
#include "platform/simclient.h"
#include "radios/navcom_cdi/module_state.h"
#include "radios/navcom_common/segment_text.h"

namespace zc310a {

// What a face draws from: the module-wide state as this gauge's last update
// left it. Each radio object keeps its own copy, taken by its update while
// its render thread is idle, so a draw never reads values the panel thread
// or the other gauge is changing.
struct FaceState {
  ControlVars controls;
  siminterface::ComReceiverVars com;
  siminterface::NavReceiverVars nav;
  RadioState radio;
};

// The frame both gauges share: the module-wide state, the face copy and the
// drawing resources, made once per object.
class NavComCdiRadio : public framework::ZX {
 public:
  explicit NavComCdiRadio(ModuleState& state);  // [panel thread]
  // Stops the render thread before the drawing resources go. [panel thread]
  ~NavComCdiRadio() override;

  // Copies what the faces draw from; run by the update while this gauge's
  // render thread waits. [panel thread]
  void KeepFace();

  ModuleState& state;
  FaceState face{};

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
  navcom::TextBuffer text{};
};

// The virtual-cockpit gauge's radio object.
class ZC310A : public NavComCdiRadio {
 public:
  explicit ZC310A(ModuleState& state);  // [panel thread]
};

// The 2D face's images, in their load order.
enum FaceImage : int32_t {
  kPanelImage,
  kOuterKnobImage,
  kButtonReleasedImage,
  kButtonPressedImage,
  kInnerKnobImage,
  kTransferButtonImage,
  kVolumeKnobImage,
  kVolumePointerImage,
  kFaceImageCount,
};
constexpr int kFaceImageIds[kFaceImageCount] = {200, 202, 204, 206, 208, 214, 216, 218};

// The 2D gauge's radio object; it owns the face images.
class ZC310A2D : public NavComCdiRadio {
 public:
  explicit ZC310A2D(ModuleState& state);  // [panel thread]

  framework::CGdiPlusBitmapResource faceImages[kFaceImageCount];
};

extern const framework::RadioSteps kRadioSteps;

// The radio's steps on the module-wide state. [panel thread]
void InitializeRadio(ModuleState& state, const panel::GaugeHeader* gauge);
void UpdateRadio(ModuleState& state);
void PreUpdateRadio(ModuleState& state);
void AdvanceRadio(ModuleState& state, double simTime);
void LookUpSimIds(ModuleState& state);
void RestartRadio(ModuleState& state);
// The action of `action` (0..26); other numbers do nothing.
void DispatchAction(ModuleState& state, int32_t action);
// The body of the client's message routine.
void HandleSimMessage(ModuleState& state, const simclient::Recv* message, uint32_t size);

// The faces. [render thread]
void DrawVC(framework::ZX& radio, draw::Graphics& graphics);
void Draw2D(framework::ZX& radio, draw::Graphics& graphics);

// The module's client message routine, on the module's one instance. [panel thread]
void SIMCLIENT_CALL OnSimMessage(simclient::Recv* message, uint32_t size, void* context);

// The 2D face's mouse areas (on the module's one instance), ended by an end row.
extern const panel::MouseRect kMouseRects2D[];

}  // namespace zc310a
