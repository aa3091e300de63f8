/*
 * Brings a gauge module's shared state up and down and routes gauge services to radio objects.
 * ModuleInit fills the core that the definition points to, HandleGaugeCallback then creates,
 * serves and deletes one radio per gauge header, and ModuleDeinit releases what init and the fonts
 * acquired. The header's user data is the only link kept here between a gauge and its radio.
 */
#include "framework/module.h"

#include "framework/elapsed_time.h"
#include "framework/fonts.h"
#include "framework/zx.h"
#include "sound/gauge_sound.h"

#if !defined(_WIN32)
#include <dlfcn.h>
#endif

namespace framework {
namespace {

// There is no library entry point outside Windows: the module's instance is
// the load address of the module that holds this code.
void RecordModuleInstance(ModuleCore& module) {
#if !defined(_WIN32)
  // The address of any function in this module would do; dladdr returns 0 on failure, and the
  // instance then keeps its value.
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&RecordModuleInstance), &info) != 0)
    module.moduleInstance = info.dli_fbase;
#else
  (void)module;  // DllMain records it
#endif
}

void OpenClient(ModuleCore& module, const ModuleDefinition& definition) {
  module.client = nullptr;
  module.simClient.lastResult =
      SimConnect_Open(&module.client, definition.vcGaugeName, nullptr, 0, nullptr, 0);
  // A negative result is a failed open; returning here keeps that code in lastResult instead of
  // overwriting it with the dispatch result.
  if (module.simClient.lastResult < 0 || definition.onSimMessage == nullptr) return;
  module.simClient.lastResult = SimConnect_CallDispatch(module.client, definition.onSimMessage, nullptr);
}

void CloseClient(ModuleCore& module) {
  // A failed open left no connection to close.
  if (module.client == nullptr) return;
  module.simClient.lastResult = SimConnect_Close(module.client);
  module.client = nullptr;
}

void LoadSounds(ModuleCore& module, const ModuleDefinition& definition) {
  if (definition.prepareSounds != nullptr) definition.prepareSounds();
  // Clamped to the slots in the core: a definition with 10 sounds would load the first 8.
  const uint32_t count = definition.soundCount < kMaxModuleSounds ? definition.soundCount : kMaxModuleSounds;
  for (uint32_t i = 0; i < count; ++i)
    module.sounds[i] = cGaugeSoundClass::LoadSound(definition.soundPaths[i]);
  module.soundCount = count;
}

void ReleaseSounds(ModuleCore& module) {
  // Walks every slot, not just soundCount of them; a null slot is an unused one or a failed load.
  for (cGaugeSoundClass*& sound : module.sounds) {
    if (sound == nullptr) continue;
    // A sound the library no longer knows is not touched again.
    if (cGaugeSoundClass::IsKnownSound(sound)) {
      if (sound->IsPlaying()) sound->Stop(true);
      sound->ReleaseSound();
    }
    sound = nullptr;
  }
  module.soundCount = 0;
}

}  // namespace

void ModuleInit(const ModuleDefinition& definition, const panel::ImportTableRecord& importTable) {
  ModuleCore& module = *definition.core;
  // Until this is set, the standard routines in module_records.h find no host and do nothing.
  module.host = static_cast<const panel::HostFunctionTable*>(importTable.panels.pointer);
  RecordModuleInstance(module);
  OpenClient(module, definition);
  LoadSounds(module, definition);
  module.getElapsedSimTime = FindElapsedSimTime();
}

void ModuleDeinit(const ModuleDefinition& definition) {
  ModuleCore& module = *definition.core;
  CloseClient(module);
  // Sounds are checked, stopped and released through the sound library, so this comes before its
  // shutdown below.
  ReleaseSounds(module);
  ReleaseModuleFonts(module);
  cGaugeSoundClass::ShutdownSoundLibrary();
  module.getElapsedSimTime = nullptr;
}

ZX* RadioOf(const panel::GaugeHeader* gauge) {
  return gauge != nullptr ? reinterpret_cast<ZX*>(gauge->userData) : nullptr;
}

void HandleGaugeCallback(ModuleCore& module, RadioFactory create, int32_t variant, panel::GaugeHeader* gauge,
                         int32_t service) {
  if (gauge == nullptr) return;
  switch (service) {
    case panel::kServiceConnectToWindow: {
      // A second connect without a disconnect replaces the object.
      DeleteRadio(RadioOf(gauge));
      // Cleared before the factory runs: if it returns null or throws, the header must not keep a
      // pointer to the deleted radio.
      gauge->userData = 0;
      ZX* radio = create != nullptr ? create(module) : nullptr;
      if (radio == nullptr) return;
      radio->variant = variant;
      radio->staticElement = FirstElement(gauge);
      gauge->userData = reinterpret_cast<uintptr_t>(radio);
      break;
    }
    case panel::kServiceDisconnect:
      DeleteRadio(RadioOf(gauge));
      gauge->userData = 0;
      break;
    default:
      // A service that arrives before connect or after disconnect finds no radio and is dropped.
      if (ZX* radio = RadioOf(gauge)) radio->HandleService(gauge, service);
      break;
  }
}

}  // namespace framework
