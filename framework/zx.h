// The radio frame: one ZX object serves one open gauge. It owns the drawing
// context on the gauge's surface, runs the gauge's render thread, answers the
// panel services and calls the radio's steps at fixed points.
//
// Threads: the panel thread runs every service and the update and time steps;
// the render thread only draws. `redrawState` is the only hand-over between
// them (release stores, acquire loads), so whatever the panel thread wrote
// before it requested a draw is visible to that draw.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "framework/module_core.h"
#include "platform/draw.h"
#include "platform/panel.h"

namespace framework {

class ZX;

// The radio's own steps. They are plain functions of the radio, not virtual;
// any of them may be null.
struct RadioSteps {
  // Post-install, once `graphics` exists and before the render thread starts. [panel thread]
  void (*installRadio)(ZX& radio);
  // Pre-initialise. [panel thread]
  void (*initializeRadio)(ZX& radio, panel::GaugeHeader* gauge);
  // Pre-update. [panel thread]
  void (*preUpdateRadio)(ZX& radio);
  // Pre-draw, when an update is due. [panel thread]
  void (*updateRadio)(ZX& radio);
  // Pre-draw, every time, with the elapsed simulation time. [panel thread]
  void (*advanceRadio)(ZX& radio, double simTime);
  // The virtual-cockpit face. [render thread]
  void (*drawVC)(ZX& radio, draw::Graphics& graphics);
  // The 2D face. [render thread]
  void (*draw2D)(ZX& radio, draw::Graphics& graphics);
};

class ZX {
 public:
  // redrawState values: the panel thread moves 0 to 1 and 2 to 0, the render
  // thread 1 to 2.
  static constexpr uint16_t UpdateDue = 0;
  static constexpr uint16_t DrawDue = 1;
  static constexpr uint16_t Drawn = 2;
  static constexpr int32_t VariantVC = 1;
  static constexpr int32_t Variant2D = 2;
  static constexpr uint32_t kRenderSleepMs = 30;

  // [panel thread]
  ZX(ModuleCore& module, const RadioSteps& steps);
  // Stops and joins a render thread that still runs, then frees `graphics`.
  // A derived class whose render thread may still run at its destruction is
  // deleted through DeleteRadio, so the thread ends before the derived
  // class's drawing resources go. [panel thread]
  virtual ~ZX();
  ZX(const ZX&) = delete;
  ZX& operator=(const ZX&) = delete;

  // The panel-service dispatch: post-install, pre-initialise, pre-update,
  // pre-draw and pre-kill; every other service is ignored. [panel thread]
  virtual void HandleService(panel::GaugeHeader* gauge, int32_t service);

  // Asks the render thread to end and waits for it, without a time limit;
  // returns at once when none runs. [panel thread]
  void StopRenderThread();

  ModuleCore& module;
  const RadioSteps& steps;

  // First element of the gauge's element list, refreshed at every pre-draw;
  // null until the first one. Non-null tells the render thread it may draw.
  std::atomic<panel::ElementHeader*> currentElement{nullptr};
  std::unique_ptr<draw::Graphics> graphics;
  std::atomic<uint16_t> redrawState{UpdateDue};
  intptr_t renderThread = -1;
  std::atomic<bool> stopRender{false};
  // Set with stopRender: ends the render thread's pause between passes.
  intptr_t stopSignal = -1;
  int32_t surfaceWidth = 0;
  int32_t surfaceHeight = 0;
  int32_t variant = 0;
  // The element whose device context carries `graphics`; null leaves the
  // gauge inert.
  panel::ElementHeader* staticElement = nullptr;
  // Passes of the render loop so far, so a host or test can tell the thread
  // has looked at the handshake.
  std::atomic<uint32_t> renderPasses{0};

 private:
  void PostInstall(panel::GaugeHeader* gauge);
  void PreDraw(panel::GaugeHeader* gauge);
  void RenderPass();
  static uint32_t RenderThreadProc(void* radio);
};

// Stops the radio's render thread, then deletes the radio through its virtual
// destructor. Null does nothing. [panel thread]
void DeleteRadio(ZX* radio);

// The first element of a gauge's element list; null when there is none. [any thread]
panel::ElementHeader* FirstElement(const panel::GaugeHeader* gauge);

}  // namespace framework
