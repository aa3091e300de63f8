// The plain nav/com radio: its two radio classes, its steps and what its
// module definition names.
#pragma once

#include <cstdint>

#include "framework/gdiplus_bitmap.h"
#include "framework/zx.h"
#include "platform/draw.h"
#include "platform/panel.h"
#include "platform/simclient.h"
#include "radios/navcom/module_state.h"
#include "radios/navcom_common/navcom_radio.h"

namespace zc310 {

using FaceState = navcom::FaceStateOf<ControlVars, RadioState>;

// The 2D face's images, in their load order.
enum FaceImage : int32_t {
  kPanelImage,
  kOuterKnobImage,
  kComCapImage,
  kNavCapImage,
  kTransferButtonImage,
  kVolumeKnobImage,
  kVolumePointerImage,
  kInnerKnobImage,
  kFaceImageCount,
};
constexpr int kFaceImageIds[kFaceImageCount] = {230, 231, 232, 233, 234, 235, 236, 237};

// The radio object of either gauge: it loads the 2D face's images and draws
// the face its variant names.
class ZC310 : public navcom::RadioOf<ModuleState, FaceState> {
 public:
  explicit ZC310(ModuleState& state);  // [panel thread]

  framework::CGdiPlusBitmapResource faceImages[kFaceImageCount];
};

// The 2D gauge's radio object.
class ZC3102D : public ZC310 {
 public:
  explicit ZC3102D(ModuleState& state);  // [panel thread]
};

extern const framework::RadioSteps kRadioSteps;

// The radio's steps on the module-wide state. [panel thread]
void InitializeRadio(ModuleState& state, const panel::GaugeHeader* gauge);
void UpdateRadio(ModuleState& state);
void AdvanceRadio(ModuleState& state, double simTime);
void LookUpSimIds(ModuleState& state);
void RestartRadio(ModuleState& state);
// The action of `action` (0..19); other numbers do nothing.
void DispatchAction(ModuleState& state, int32_t action);
// The body of the client's message routine.
void HandleSimMessage(ModuleState& state, const simclient::Recv* message, uint32_t size);

// The face of the radio object's variant. [render thread]
void DrawFace(framework::ZX& radio, draw::Graphics& graphics);
void DrawVC(ZC310& radio, draw::Graphics& graphics);
void Draw2D(ZC310& radio, draw::Graphics& graphics);

// The 2D face's mouse areas (on the module's one instance), ended by an end row.
extern const panel::MouseRect kMouseRects2D[];

}  // namespace zc310
