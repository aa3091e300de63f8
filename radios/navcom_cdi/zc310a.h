// The nav/com radio with CDI: its two radio classes with their drawing
// resources, its steps and what its module definition names.
#pragma once

#include <cstdint>

#include "framework/gdiplus_bitmap.h"
#include "framework/zx.h"
#include "platform/draw.h"
#include "platform/panel.h"
#include "platform/simclient.h"
#include "radios/navcom_cdi/module_state.h"
#include "radios/navcom_common/navcom_radio.h"

namespace zc310a {

using FaceState = navcom::FaceStateOf<ControlVars, RadioState>;

// The frame both gauges share: the module-wide state, the face copy and the
// drawing resources, made once per object.
using NavComCdiRadio = navcom::RadioOf<ModuleState, FaceState>;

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

// The 2D face's mouse areas (on the module's one instance), ended by an end row.
extern const panel::MouseRect kMouseRects2D[];

}  // namespace zc310a
