// The frame's steps of a radio object, written once: each radio supplies its
// functions on the module-wide state and a face-state copy, and the kit makes
// the `RadioSteps` the frame calls.
#pragma once

#include "framework/zx.h"
#include "platform/panel.h"

namespace radiokit {

// `Radio` derives from framework::ZX, names its module-wide state `state`
// and has `KeepFace()`, which copies what its faces draw from while its
// render thread waits. Any of the functions may be null.
template <typename Radio, typename State>
struct RadioFunctions {
  void (*initialize)(State& state, const panel::GaugeHeader* gauge);
  void (*preUpdate)(State& state);
  void (*update)(State& state);
  void (*advance)(State& state, double simTime);
  // Post-install, on the radio object itself (its images), before its render
  // thread starts.
  void (*install)(Radio& radio) = nullptr;
};

template <typename Radio, typename State, const RadioFunctions<Radio, State>& kFunctions>
struct StepsOf {
  static Radio& Of(framework::ZX& radio) { return static_cast<Radio&>(radio); }
  // [panel thread], each of them.
  static void Install(framework::ZX& radio) {
    if (kFunctions.install != nullptr) kFunctions.install(Of(radio));
  }
  static void Initialize(framework::ZX& radio, panel::GaugeHeader* gauge) {
    if (kFunctions.initialize != nullptr) kFunctions.initialize(Of(radio).state, gauge);
  }
  static void PreUpdate(framework::ZX& radio) {
    if (kFunctions.preUpdate != nullptr) kFunctions.preUpdate(Of(radio).state);
  }
  static void Update(framework::ZX& radio) {
    if (kFunctions.update != nullptr) kFunctions.update(Of(radio).state);
    Of(radio).KeepFace();
  }
  static void Advance(framework::ZX& radio, double simTime) {
    if (kFunctions.advance != nullptr) kFunctions.advance(Of(radio).state, simTime);
  }

  static constexpr framework::RadioSteps Make(void (*drawVC)(framework::ZX&, draw::Graphics&),
                                              void (*draw2D)(framework::ZX&, draw::Graphics&)) {
    return {.installRadio = kFunctions.install != nullptr ? &Install : nullptr,
            .initializeRadio = &Initialize,
            .preUpdateRadio = &PreUpdate,
            .updateRadio = &Update,
            .advanceRadio = &Advance,
            .drawVC = drawVC,
            .draw2D = draw2D};
  }
};

// A hook with a context pointer (the client rules' look-up and restart) on
// the module-wide state. [panel thread]
template <typename State, void (*kFunction)(State&)>
void ContextHook(void* context) {
  kFunction(*static_cast<State*>(context));
}

}  // namespace radiokit
