// The sound library's module-wide state: the list of sounds and the devices.
// Constant-initialised, so a freshly loaded module starts without devices.
// It knows sounds only by their links, so the sound class builds on it and
// not the other way round. All [panel thread].
#pragma once

#include <cstdint>

#include "platform/sound_device.h"

// A sound's place in the library's list.
struct SoundListLinks {
  SoundListLinks* next = nullptr;
  SoundListLinks* previous = nullptr;
};

using SoundWaitFunction = void (*)(uint32_t milliseconds);

struct SoundLibraryState {
  SoundListLinks* first;
  SoundListLinks* last;
  sounddev::Device* primaryDevice;  // owned
  sounddev::Device* voiceDevice;    // owned; no sound plays on it
  bool soundDevicesReady;
  SoundWaitFunction wait;
};

extern constinit SoundLibraryState soundLibrary;

void AppendToSoundList(SoundListLinks* sound);
void UnlinkFromSoundList(SoundListLinks* sound);

void ReleaseSoundDevices();
// The library's wait, os::SleepMs unless a test set its own.
void SoundWait(uint32_t milliseconds);
