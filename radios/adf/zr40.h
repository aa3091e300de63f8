// The ADF receiver: its two radio classes with their drawing resources, its
// steps and what its module definition names.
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
#include "radios/adf/module_state.h"

namespace zr40 {

// What a face draws from: the module-wide state as this gauge's last update
// left it, copied while its render thread is idle.
struct FaceState {
  ControlVars controls;
  float activeFrequency;  // kHz
  RadioState radio;
};

// The frame both gauges share: the module-wide state, the face copy and the
// drawing resources, made once per object.
class AdfRadio : public framework::ZX {
 public:
  explicit AdfRadio(ModuleState& state);  // [panel thread]
  // Stops the render thread before the drawing resources go. [panel thread]
  ~AdfRadio() override;

  // Copies what the faces draw from; run by the update while this gauge's
  // render thread waits. [panel thread]
  void KeepFace();

  ModuleState& state;
  FaceState face{};

  draw::SolidBrush litBrush{0xFFFF1E00};
  draw::SolidBrush unlitBrush{0x28965050};
  draw::SolidBrush blackBrush{0xFF000000};
  std::unique_ptr<draw::Font> segmentFontVC;
  std::unique_ptr<draw::Font> segmentFont2D;
  std::unique_ptr<draw::Font> labelFont2D;
  std::unique_ptr<draw::Font> labelFont18;  // not drawn with
  std::unique_ptr<draw::Font> labelFontVC;
  framework::StringFormats formats;
  wchar_t frequencyText[5]{};
  wchar_t timerText[3]{};
};

// The virtual-cockpit gauge's radio object. Its flashing items follow a blink
// clock of its own, kept by its render thread alone.
class ZR40 : public AdfRadio {
 public:
  explicit ZR40(ModuleState& state);  // [panel thread]

  double blinkStart = 0.0;  // [render thread]
};

// The 2D face's images, in their load order.
enum FaceImage : int32_t {
  kPlateImage,
  kOuterKnobImage,
  kInnerKnobImage,
  kVolumeKnobImage,
  kVolumePointerImage,
  kAdfButtonImage,
  kBfoButtonImage,
  kFltEtButtonImage,
  kFrqButtonImage,
  kSetRstButtonImage,
  kFaceImageCount,
};
constexpr int kFaceImageIds[kFaceImageCount] = {245, 246, 247, 248, 249, 250, 251, 252, 253, 254};

// The 2D gauge's radio object; it owns the face images.
class ZR402D : public AdfRadio {
 public:
  explicit ZR402D(ModuleState& state);  // [panel thread]

  framework::CGdiPlusBitmapResource faceImages[kFaceImageCount];
};

extern const framework::RadioSteps kRadioSteps;

// The radio's steps on the module-wide state. [panel thread]
void InitializeRadio(ModuleState& state, const panel::GaugeHeader* gauge);
void UpdateRadio(ModuleState& state);
void AdvanceRadio(ModuleState& state, double simTime);
void LookUpSimIds(ModuleState& state);
void RestartRadio(ModuleState& state);
// The action of `action` (0..16, code 69701 + action); other numbers do nothing.
void DispatchAction(ModuleState& state, int32_t action);
// The body of the client's message routine.
void HandleSimMessage(ModuleState& state, const simclient::Recv* message, uint32_t size);

// The faces. [render thread]
void DrawVC(framework::ZX& radio, draw::Graphics& graphics);
void Draw2D(framework::ZX& radio, draw::Graphics& graphics);

// The 2D face's mouse areas (on the module's one instance), ended by an end row.
extern const panel::MouseRect kMouseRects2D[];

}  // namespace zr40
