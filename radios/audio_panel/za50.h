// The audio panel: its two radio classes with their drawing resources, its
// steps and what its module definition names.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/gdiplus_bitmap.h"
#include "framework/module_core.h"
#include "framework/zx.h"
#include "platform/draw.h"
#include "platform/panel.h"
#include "platform/simclient.h"
#include "radios/audio_panel/module_state.h"

namespace za50 {

// What a face draws from: the module-wide state as this gauge's last update
// left it, copied while its render thread waits.
struct FaceState {
  ControlVars controls;
  PanelState panel;
};

class AudioPanelRadio : public framework::ZX {
 public:
  explicit AudioPanelRadio(ModuleState& state);  // [panel thread]
  // Stops the render thread before the drawing resources go. [panel thread]
  ~AudioPanelRadio() override;

  // [panel thread]
  void KeepFace();

  ModuleState& state;
  FaceState face{};

  draw::SolidBrush lampBrush{0xFF00FF00};
  draw::SolidBrush blackBrush{0xFF000000};
  // The resources below are made as the panel's are and never drawn with:
  // the panel draws no text.
  draw::SolidBrush whiteBrush{0xFFFFFFFF};
  draw::Pen blackPen{0xFF000000, 1.0f};
  std::unique_ptr<draw::Font> labelFont9;
  std::unique_ptr<draw::Font> labelFont18;
  std::unique_ptr<draw::Font> labelFont19;
  std::unique_ptr<draw::Font> segmentFont58;
  std::unique_ptr<draw::Font> segmentFont28;
};

// The virtual-cockpit gauge's radio object.
class ZA50 : public AudioPanelRadio {
 public:
  explicit ZA50(ModuleState& state);  // [panel thread]
};

// The 2D face's images: resources 255..273 in this order.
enum FaceImage : int32_t {
  kPlateImage,
  kOuterKnobImage,
  kOuterPointerImage,
  kInnerKnobImage,
  kInnerPointerImage,
  kMkrSmallButtonImage,
  kIcsSmallButtonImage,
  kFirstButtonImage,  // COM1 RCV; the twelve in Source order
  kFaceImageCount = kFirstButtonImage + kSourceCount,
};
constexpr int kFirstFaceImageId = 255;

// The 2D gauge's radio object; it owns the face images.
class ZA502D : public AudioPanelRadio {
 public:
  explicit ZA502D(ModuleState& state);  // [panel thread]

  framework::CGdiPlusBitmapResource faceImages[kFaceImageCount];
  // Every lamp's ellipse, made once, so a draw allocates nothing.
  draw::GraphicsPath sensitivityLamps[3];
  draw::GraphicsPath intercomLamps[3];
  draw::GraphicsPath buttonLamps[kSourceCount];
};

// Makes the 2D face's lamp paths. [panel thread]
void MakeLampPaths(ZA502D& radio);

extern const framework::RadioSteps kRadioSteps;

// The panel's steps on the module-wide state. [panel thread]
void InitializeRadio(ModuleState& state, const panel::GaugeHeader* gauge);
void UpdateRadio(ModuleState& state);
void AdvanceRadio(ModuleState& state, double simTime);
void LookUpSimIds(ModuleState& state);
void RestartRadio(ModuleState& state);
// The action of `action` (0..22); other numbers do nothing.
void DispatchAction(ModuleState& state, int32_t action);
void HandleSimMessage(ModuleState& state, const simclient::Recv* message, uint32_t size);

// The faces. [render thread]
void DrawVC(framework::ZX& radio, draw::Graphics& graphics);
void Draw2D(framework::ZX& radio, draw::Graphics& graphics);

// The 2D face's mouse areas (on the module's one instance), ended by an end row.
extern const panel::MouseRect kMouseRects2D[];

}  // namespace za50
