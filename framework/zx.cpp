#include "framework/zx.h"

#include "platform/os.h"

namespace framework {

panel::ElementHeader* FirstElement(const panel::GaugeHeader* gauge) {
  if (gauge == nullptr || gauge->elementsList == nullptr) return nullptr;
  return gauge->elementsList[0];
}

void DeleteRadio(ZX* radio) {
  if (radio == nullptr) return;
  radio->StopRenderThread();
  delete radio;
}

ZX::ZX(ModuleCore& module, const RadioSteps& steps)
    : module(module), steps(steps), stopSignal(os::CreateSignal()) {}

ZX::~ZX() {
  // Deleted without a pre-kill first: the thread must not go on drawing into
  // freed memory.
  StopRenderThread();
  os::CloseSignal(stopSignal);
  graphics.reset();
}

void ZX::HandleService(panel::GaugeHeader* gauge, int32_t service) {
  switch (service) {
    case panel::kServicePostInstall:
      PostInstall(gauge);
      break;
    case panel::kServicePreInitialize:
      if (steps.initializeRadio) steps.initializeRadio(*this, gauge);
      break;
    case panel::kServicePreUpdate:
      if (steps.preUpdateRadio) steps.preUpdateRadio(*this);
      break;
    case panel::kServicePreDraw:
      PreDraw(gauge);
      break;
    case panel::kServicePreKill:
      StopRenderThread();
      break;
    default:
      break;
  }
}

void ZX::StopRenderThread() {
  stopRender.store(true, std::memory_order_release);
  // Ends the render thread's pause at once, so a gauge closes without
  // waiting out the rest of it.
  os::SetSignal(stopSignal);
  // The handle stays: waiting on an ended thread again returns at once.
  if (renderThread != -1) os::WaitThread(renderThread);
}

void ZX::PostInstall(panel::GaugeHeader* gauge) {
  staticElement = nullptr;
  panel::ElementHeader* element = FirstElement(gauge);
  panel::ElementImage* image = element != nullptr ? element->image : nullptr;
  const panel::PixPoint size = image != nullptr ? image->dim : panel::PixPoint{0, 0};
  const bool hasSize = size.x != 0 && size.y != 0;

  if (image != nullptr && image->deviceContext != nullptr) {
    staticElement = element;
    StopRenderThread();
    stopRender.store(false, std::memory_order_release);
    os::ResetSignal(stopSignal);

    graphics = draw::CreateGraphicsOnDeviceContext(image->deviceContext);
    if (graphics) {
      // Each setter keeps its own failure in the graphics object; all run.
      graphics->SetTextRenderingHint(draw::kTextRenderingHintAntiAlias);
      graphics->SetCompositingMode(draw::kCompositingModeSourceOver);
      graphics->SetInterpolationMode(draw::kInterpolationModeHighQualityBicubic);
      graphics->SetSmoothingMode(draw::kSmoothingModeAntiAlias);
    }
    if (steps.installRadio) steps.installRadio(*this);

    // The size is stored before the thread starts, so it never races a draw.
    if (hasSize) {
      surfaceWidth = size.x;
      surfaceHeight = size.y;
    }
    renderThread = os::StartThread(&ZX::RenderThreadProc, this);
    return;
  }
  if (hasSize) {
    surfaceWidth = size.x;
    surfaceHeight = size.y;
  }
}

void ZX::PreDraw(panel::GaugeHeader* gauge) {
  if (staticElement == nullptr) return;
  panel::ElementHeader* element = FirstElement(gauge);
  currentElement.store(element, std::memory_order_release);

  const uint16_t state = redrawState.load(std::memory_order_acquire);
  // While a draw is due the update waits, so a draw never sees half an update.
  if ((state == UpdateDue || state == Drawn) && steps.updateRadio) steps.updateRadio(*this);

  if (redrawState.load(std::memory_order_acquire) == UpdateDue) {
    redrawState.store(DrawDue, std::memory_order_release);
  }
  if (redrawState.load(std::memory_order_acquire) == Drawn) {
    // Clearing the on-screen flag makes the panel system show the new drawing.
    if (element != nullptr) element->imageFlags &= ~panel::kImageOnScreen;
    redrawState.store(UpdateDue, std::memory_order_release);
  }

  // Without the scheduler's clock there is no simulation time to advance by,
  // so the time-driven steps are skipped.
  if (module.getElapsedSimTime != nullptr && steps.advanceRadio) {
    steps.advanceRadio(*this, module.getElapsedSimTime());
  }
}

void ZX::RenderPass() {
  if (currentElement.load(std::memory_order_acquire) == nullptr) return;
  if (redrawState.load(std::memory_order_acquire) != DrawDue) return;
  if (graphics) {
    try {
      if (variant == VariantVC && steps.drawVC) steps.drawVC(*this, *graphics);
      if (variant == Variant2D && steps.draw2D) steps.draw2D(*this, *graphics);
    } catch (...) {
      // Nothing may leave the thread; a failed drawing is handed over as it is.
    }
  }
  redrawState.store(Drawn, std::memory_order_release);
  // Flushing after the store: a host that waits for the flush then sees
  // Drawn at its next pre-draw.
  if (graphics) graphics->Flush();
}

uint32_t ZX::RenderThreadProc(void* radio) {
  ZX& self = *static_cast<ZX*>(radio);
  if (self.stopRender.load(std::memory_order_acquire)) return 0;
  do {
    self.RenderPass();
    self.renderPasses.fetch_add(1, std::memory_order_acq_rel);
    // The 30 ms pause, cut short by a stop request.
    os::WaitSignal(self.stopSignal, kRenderSleepMs);
  } while (!self.stopRender.load(std::memory_order_acquire));
  return 0;
}

}  // namespace framework
