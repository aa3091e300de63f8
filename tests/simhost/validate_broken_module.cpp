// Gauge modules the validator must reject, each broken one way:
// VALIDATE_BAD_MOUSE_TABLE has a 2D mouse table whose child leaves the
// surface and whose parent never ends; VALIDATE_THREAD_LEFT starts a thread
// at module init that outlives the module.
#include <unistd.h>

#include <thread>

#include "platform/panel.h"

namespace {

void PANEL_API ModuleInit() {
#if defined(VALIDATE_THREAD_LEFT)
  // Blocks for ever on a pipe nobody writes, so it never returns into the
  // module's code after the module is gone.
  int ends[2];
  if (pipe(ends) == 0) {
    std::thread([fd = ends[0]] {
      char byte;
      while (read(fd, &byte, 1) != 0) {
      }
    }).detach();
  }
#endif
}
void PANEL_API ModuleDeinit() {}
void PANEL_API Callback(panel::GaugeHeader*, int32_t, uintptr_t) {}

constinit panel::ElementHeader gElementVc{.elementType = panel::kElementStaticImage,
                                          .resourceId = panel::kStaticBitmapId};
constinit panel::ElementHeader gElement2d{.elementType = panel::kElementStaticImage,
                                          .resourceId = panel::kStaticBitmapId};
constinit panel::ElementHeader* gListVc[] = {&gElementVc, nullptr};
constinit panel::ElementHeader* gList2d[] = {&gElement2d, nullptr};

int32_t PANEL_API OnMouse(panel::PixPoint*, uint32_t) { return 1; }

constinit panel::MouseRect gMouse2d[] = {
    {.rectType = panel::kMouseRectParent, .relativeBox = {0, 0, 480, 340}, .cursor = panel::kCursorNone},
#if defined(VALIDATE_BAD_MOUSE_TABLE)
    {.rectType = panel::kMouseRectChild,
     .relativeBox = {470, 300, 30, 60},
     .cursor = panel::kCursorHand,
     .mouseFlags = panel::kMouseLeftSingle,
     .mouseFunction = &OnMouse},
#else
    {.rectType = panel::kMouseRectChild,
     .relativeBox = {10, 10, 30, 60},
     .cursor = panel::kCursorHand,
     .mouseFlags = panel::kMouseLeftSingle,
     .mouseFunction = &OnMouse},
    {.rectType = panel::kMouseRectEndParent, .cursor = panel::kCursorNone},
#endif
    {.rectType = panel::kMouseRectEnd},
};

constinit panel::GaugeHeader gVc{.headerVersion = panel::kGaugeHeaderVersion,
                                 .gaugeName = VALIDATE_MODEL,
                                 .elementsList = gListVc,
                                 .sizeXmm = 256,
                                 .gaugeCallback = &Callback};
constinit panel::GaugeHeader g2d{.headerVersion = panel::kGaugeHeaderVersion,
                                 .gaugeName = VALIDATE_MODEL "2D",
                                 .elementsList = gList2d,
                                 .sizeXmm = 165,
                                 .mouseRect = gMouse2d,
                                 .gaugeCallback = &Callback};

}  // namespace

MODULE_EXPORT panel::ImportTableRecord ImportTable;
MODULE_EXPORT panel::Linkage Linkage;

constinit panel::ImportTableRecord ImportTable = {{panel::kPanelsTableId, nullptr}, {0, nullptr}};
constinit panel::Linkage Linkage = {panel::kLinkageModuleId,      &ModuleInit,          &ModuleDeinit, 0, 0,
                                    panel::kLinkageModuleVersion, {&gVc, &g2d, nullptr}};
