// The transponder: its two radio classes with their drawing resources, its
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
#include "radios/transponder/module_state.h"

namespace zt20 {

// What a face draws from: the module-wide state as this gauge's last update
// left it, copied while its render thread waits.
struct FaceState {
  ControlVars controls;
  float indicatedAltitude;  // feet
  TransponderState radio;
};

// A wide text of the display, formatted before it is drawn.
using TextBuffer = wchar_t[32];

// The frame both gauges share: the module-wide state, the face copy and the
// drawing resources, made once per object.
class TransponderRadio : public framework::ZX {
 public:
  explicit TransponderRadio(ModuleState& state);  // [panel thread]
  // Stops the render thread before the drawing resources go. [panel thread]
  ~TransponderRadio() override;

  // [panel thread]
  void KeepFace();

  ModuleState& state;
  FaceState face{};

  std::unique_ptr<draw::Font> codeFontVC;      // "zt02bigdigit" 48
  std::unique_ptr<draw::Font> codeFont2D;      // "zt02bigdigit" 25
  std::unique_ptr<draw::Font> textFontVC;      // "zt02" 42
  std::unique_ptr<draw::Font> smallFontVC;     // "zt02" 30: IDENT, editor legend
  std::unique_ptr<draw::Font> textFont2D;      // "zt02" 22
  std::unique_ptr<draw::Font> smallFont2D;     // "zt02" 16
  std::unique_ptr<draw::Font> editorFontVC;    // "zt02mono" 60
  std::unique_ptr<draw::Font> editorFont2D;    // "zt02mono" 28
  std::unique_ptr<draw::Font> flightIdFont2D;  // "zt02mono" 22
  // Made as the display's font set, not drawn with.
  std::unique_ptr<draw::Font> semiCondLarge;
  std::unique_ptr<draw::Font> semiCondSmall;
  std::unique_ptr<draw::Font> textFont60;
  std::unique_ptr<draw::Font> arial9;
  std::unique_ptr<draw::Font> arial18;
  std::unique_ptr<draw::Font> arial19;
  std::unique_ptr<draw::Font> segmentLarge;
  std::unique_ptr<draw::Font> segmentSmall;

  draw::SolidBrush displayBrush{0xFF4696D2};
  draw::SolidBrush displayBrush2D{0xFF78B4D2};
  draw::SolidBrush blackBrush{0xFF000000};
  draw::SolidBrush cursorBrush{0x3287CEEB};
  draw::Pen linePen2{0xFF87CEEB, 2.0f};
  draw::Pen linePen1{0xFF87CEEB, 1.0f};
  draw::SolidBrush windowBrush{0xFF141414};  // not drawn with
  draw::SolidBrush redBrush{0xFFFF1E00};     // not drawn with
  draw::SolidBrush greenBrush{0xFF00FF00};   // not drawn with
  draw::SolidBrush unlitBrush{0x28965050};   // not drawn with
  draw::Pen blackPen{0xFF000000, 1.0f};      // not drawn with
  draw::Pen redPen{0xFFFF2800, 2.0f};        // not drawn with
  draw::Pen unlitPen{0x32FF5050, 2.0f};      // not drawn with
  draw::Pen cursorPen{0x3287CEEB, 2.0f};     // not drawn with
  framework::StringFormats formats;
  draw::GraphicsPath dot;  // a disc of diameter 1 around the origin
  TextBuffer text{};
};

// The virtual-cockpit gauge's radio object.
class ZT20 : public TransponderRadio {
 public:
  explicit ZT20(ModuleState& state);  // [panel thread]
};

// The 2D face's images, resources 280 to 294 in this order.
enum FaceImage : int32_t {
  kPanelImage,
  kKnobImage,
  kPointerImage,
  kIdentImage,
  kVfrImage,
  kKey0Image,
  kEntImage = kKey0Image + static_cast<int32_t>(kDigitKeys),
  kFuncImage,
  kFaceImageCount,
};
inline constexpr int kFirstFaceImageId = 280;

// The 2D gauge's radio object; it owns the face images, loaded at each
// post-install.
class ZT202D : public TransponderRadio {
 public:
  explicit ZT202D(ModuleState& state);  // [panel thread]
  void LoadFaceImages();                // [panel thread]

  framework::CGdiPlusBitmapResource faceImages[kFaceImageCount];
};

extern const framework::RadioSteps kRadioSteps;

// The radio's steps on the module-wide state. [panel thread]
void InitializeRadio(ModuleState& state, const panel::GaugeHeader* gauge);
void UpdateRadio(ModuleState& state);
void AdvanceRadio(ModuleState& state, double simTime);
void LookUpSimIds(ModuleState& state);
// A flight starts: the client's flags asked for, the saved state read, the
// simulator's code shown.
void RestartRadio(ModuleState& state);
// The action of `action` (0..25); other numbers do nothing.
void DispatchAction(ModuleState& state, int32_t action);
// The body of the client's message routine.
void HandleSimMessage(ModuleState& state, const simclient::Recv* message, uint32_t size);

// The faces. [render thread]
void DrawVC(framework::ZX& radio, draw::Graphics& graphics);
void Draw2D(framework::ZX& radio, draw::Graphics& graphics);

// The 2D face's mouse areas (on the module's one instance), ended by an end row.
extern const panel::MouseRect kMouseRects2D[];

}  // namespace zt20
