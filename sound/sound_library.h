// The sound library's module-wide state: the list of sounds and the devices.
// Constant-initialised, so a freshly loaded module starts without devices.
#pragma once

#include "platform/sound_device.h"
#include "sound/gauge_sound.h"

struct SoundLibraryState {
  cGaugeSoundClass* first;
  cGaugeSoundClass* last;
  sounddev::Device* primaryDevice;  // owned
  sounddev::Device* voiceDevice;    // owned; no sound plays on it
  bool soundDevicesReady;
  cGaugeSoundClass::WaitFunction wait;
};

extern constinit SoundLibraryState soundLibrary;

// The list operations, with access to the links.
struct SoundList {
  static cGaugeSoundClass* Append();
  static void Unlink(cGaugeSoundClass* sound);
  static void DeleteAll();
};

void ReleaseSoundDevices();
void SoundWait(uint32_t milliseconds);
