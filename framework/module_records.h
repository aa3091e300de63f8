// The records a gauge module exports, made from its ModuleDefinition at
// compile time: the two gauge headers with their static image elements, the
// shared standard routines, the virtual-cockpit mouse table, the two gauge
// callbacks, `ImportTable` and `Linkage`. Everything is constant-initialised,
// so nothing runs when the module loads. A radio module writes, in one file:
//
//   constinit framework::ModuleCore moduleCore{};
//   constexpr const char* kSounds[] = {"Sound\\SND2.wav", "Sound\\SND3.wav"};
//   constexpr framework::ModuleDefinition kModule{
//       .core = &moduleCore, .vcGaugeName = "ZC310A", .gauge2DName = "ZC310A2D", .size2DMm = 165,
//       .soundPaths = kSounds, .soundCount = 2, .onSimMessage = &OnSimMessage,
//       .createVC = &CreateVC, .create2D = &Create2D, .mouseRects2D = kMouseRects2D};
//   VL_GAUGE_MODULE(kModule)
#pragma once

#include <cstdint>

#include "framework/module.h"
#include "framework/zx.h"
#include "platform/panel.h"

namespace framework {

struct ModuleRecords {
  panel::ElementHeader vcElement;
  panel::ElementHeader element2D;
  panel::ElementHeader* vcElements[2];
  panel::ElementHeader* elements2D[2];
  panel::MouseRect vcMouseRects[3];
  panel::GaugeHeader vcGauge;
  panel::GaugeHeader gauge2D;
};

constexpr panel::ElementHeader StaticImageElement(panel::GaugeHeader* gauge) {
  return panel::ElementHeader{.elementType = panel::kElementStaticImage,
                              .resourceId = panel::kStaticBitmapId,
                              .position = {0, 0},
                              .imageFlags = panel::kStaticImageFlags,
                              .gauge = gauge};
}

template <const ModuleDefinition& Def, panel::ImportTableRecord& Import>
class GaugeModule {
 public:
  static_assert(Def.core != nullptr, "a module definition names its module-wide core");
  static_assert(Def.soundCount <= kMaxModuleSounds, "too many sounds for the module's sound slots");

  static constinit ModuleRecords records;

  static constexpr panel::Linkage MakeLinkage() {
    return panel::Linkage{.moduleId = panel::kLinkageModuleId,
                          .moduleInit = &Init,
                          .moduleDeinit = &Deinit,
                          .flags = 0,
                          .modulePriority = 0,
                          .moduleVersion = panel::kLinkageModuleVersion,
                          .gaugeHeaders = {&records.vcGauge, &records.gauge2D, nullptr}};
  }

  // [panel thread], each of them.
  static void PANEL_API Init() noexcept {
    try {
      ModuleInit(Def, Import);
    } catch (...) {
    }
  }
  static void PANEL_API Deinit() noexcept {
    try {
      ModuleDeinit(Def);
    } catch (...) {
    }
  }
  static void PANEL_API VcCallback(panel::GaugeHeader* gauge, int32_t service, uintptr_t) noexcept {
    Callback(Def.createVC, ZX::VariantVC, gauge, service);
  }
  static void PANEL_API Callback2D(panel::GaugeHeader* gauge, int32_t service, uintptr_t) noexcept {
    Callback(Def.create2D, ZX::Variant2D, gauge, service);
  }

  // The standard routines of both headers: element-list forwarders on the
  // first element of the virtual-cockpit gauge.
  static void PANEL_API Query() noexcept {
    if (const auto* host = Host(); host && host->elementListQuery) host->elementListQuery(First());
  }
  static void PANEL_API Install(intptr_t, void* gauge) noexcept {
    if (const auto* host = Host(); host && host->elementListInstall)
      host->elementListInstall(First(), static_cast<panel::GaugeHeader*>(gauge));
  }
  static void PANEL_API Initialize() noexcept {
    if (const auto* host = Host(); host && host->elementListInitialize) host->elementListInitialize(First());
  }
  static void PANEL_API Update() noexcept {
    if (const auto* host = Host(); host && host->elementListUpdate) host->elementListUpdate(First());
  }
  static void PANEL_API Generate(uint32_t phase) noexcept {
    if (const auto* host = Host(); host && host->elementListGenerate)
      host->elementListGenerate(First(), phase);
  }
  static void PANEL_API Draw() noexcept {
    if (const auto* host = Host(); host && host->elementListDraw) host->elementListDraw(First());
  }
  static void PANEL_API Kill() noexcept {
    if (const auto* host = Host(); host && host->elementListKill) host->elementListKill(First());
  }

 private:
  static const panel::HostFunctionTable* Host() { return Def.core->host; }
  static panel::ElementHeader* First() { return records.vcElements[0]; }

  static void Callback(RadioFactory create, int32_t variant, panel::GaugeHeader* gauge, int32_t service) {
    try {
      HandleGaugeCallback(*Def.core, create, variant, gauge, service);
    } catch (...) {
      // Nothing may leave the module; the gauge stays as it was.
    }
  }

  static constexpr panel::GaugeHeader Header(const char* name, panel::ElementHeader** elements,
                                             uint32_t sizeMm, panel::MouseRect* mouseRects,
                                             panel::GaugeCallback callback) {
    return panel::GaugeHeader{.headerVersion = panel::kGaugeHeaderVersion,
                              .gaugeName = name,
                              .elementsList = elements,
                              .queryRoutine = &Query,
                              .installRoutine = &Install,
                              .initializeRoutine = &Initialize,
                              .updateRoutine = &Update,
                              .generateRoutine = &Generate,
                              .drawRoutine = &Draw,
                              .killRoutine = &Kill,
                              .sizeXmm = sizeMm,
                              .mouseRect = mouseRects,
                              .gaugeCallback = callback};
  }
};

template <const ModuleDefinition& Def, panel::ImportTableRecord& Import>
constinit ModuleRecords GaugeModule<Def, Import>::records{
    .vcElement = StaticImageElement(&records.vcGauge),
    .element2D = StaticImageElement(&records.gauge2D),
    .vcElements = {&records.vcElement, nullptr},
    .elements2D = {&records.element2D, nullptr},
    // The virtual cockpit takes no mouse input: its clicks come as cockpit variables.
    .vcMouseRects = {{.rectType = panel::kMouseRectParent,
                      .relativeBox = {0, 0, 0, 0},
                      .cursor = panel::kCursorNone},
                     {.rectType = panel::kMouseRectEndParent, .cursor = panel::kCursorNone},
                     {.rectType = panel::kMouseRectEnd}},
    .vcGauge = Header(Def.vcGaugeName, records.vcElements, kVcGaugeSizeMm, records.vcMouseRects, &VcCallback),
    // The host only reads the mouse table.
    .gauge2D = Header(Def.gauge2DName, records.elements2D, Def.size2DMm,
                      const_cast<panel::MouseRect*>(Def.mouseRects2D), &Callback2D),
};

}  // namespace framework

// Emits the module's exported `ImportTable` and `Linkage` (and, on Windows,
// the library entry point that records the module instance) for a
// ModuleDefinition with static storage. Use once per module, at namespace
// scope outside any namespace.
#if defined(_WIN32)
#define VL_GAUGE_MODULE_ENTRY_POINT(definition)                            \
  extern "C" int __stdcall DllMain(void* instance, unsigned long, void*) { \
    (definition).core->moduleInstance = instance;                          \
    return 1;                                                              \
  }
#else
#define VL_GAUGE_MODULE_ENTRY_POINT(definition)
#endif

#define VL_GAUGE_MODULE(definition)                                                                    \
  MODULE_EXPORT panel::ImportTableRecord ImportTable;                                                  \
  constinit panel::ImportTableRecord ImportTable{{panel::kPanelsTableId, nullptr}, {0, nullptr}};      \
  MODULE_EXPORT panel::Linkage Linkage;                                                                \
  constinit panel::Linkage Linkage = ::framework::GaugeModule<definition, ImportTable>::MakeLinkage(); \
  VL_GAUGE_MODULE_ENTRY_POINT(definition)
