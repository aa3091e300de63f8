// What a radio module's definition is made of, written once on the module's
// one instance of its module-wide state: the two radio objects' factories and
// the client message routine that lets nothing leave the module.
#pragma once

#include <cstdint>
#include <span>

#include "framework/module.h"
#include "platform/simclient.h"

namespace radiokit {

// Names a module's gauges and its 2D face.
struct ModuleFace {
  const char* vcGaugeName;  // the model name; also the client's name
  const char* gauge2DName;
  uint32_t size2DMm;
  const panel::MouseRect* mouseRects2D;
};

template <class State, State& kState, class VcRadio, class Radio2D,
          void (*kHandleSimMessage)(State&, const simclient::Recv*, uint32_t)>
struct ModuleParts {
  // [panel thread], each of them.
  static framework::ZX* CreateVC(framework::ModuleCore&) { return new VcRadio(kState); }
  static framework::ZX* Create2D(framework::ModuleCore&) { return new Radio2D(kState); }
  static void SIMCLIENT_CALL OnSimMessage(simclient::Recv* message, uint32_t size, void*) {
    try {
      kHandleSimMessage(kState, message, size);
    } catch (...) {
      // Nothing may leave the module; the message is dropped.
    }
  }

  // The module's definition, with its sounds loaded in this order.
  static constexpr framework::ModuleDefinition Definition(const ModuleFace& face,
                                                          std::span<const char* const> sounds) {
    return {.core = &kState.core,
            .vcGaugeName = face.vcGaugeName,
            .gauge2DName = face.gauge2DName,
            .size2DMm = face.size2DMm,
            .soundPaths = sounds.data(),
            .soundCount = static_cast<uint32_t>(sounds.size()),
            .onSimMessage = &OnSimMessage,
            .createVC = &CreateVC,
            .create2D = &Create2D,
            .mouseRects2D = face.mouseRects2D};
  }
};

}  // namespace radiokit
