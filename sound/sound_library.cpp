/*
 * Keeps the shared sound state: a doubly linked list of sounds, two owned devices and a
 * replaceable wait. List changes update the neighbours' links or, at either end, the first and
 * last pointers. Releasing the devices deletes them but leaves the list alone.
 */
#include "sound/sound_library.h"

#include "platform/os.h"

constinit SoundLibraryState soundLibrary{};

void AppendToSoundList(SoundListLinks* sound) {
  sound->previous = soundLibrary.last;
  sound->next = nullptr;
  (soundLibrary.last != nullptr ? soundLibrary.last->next : soundLibrary.first) = sound;
  soundLibrary.last = sound;
}

// The sound must be in the list: one with two null links is taken for the only entry, and both
// list ends become null.
void UnlinkFromSoundList(SoundListLinks* sound) {
  (sound->previous != nullptr ? sound->previous->next : soundLibrary.first) = sound->next;
  (sound->next != nullptr ? sound->next->previous : soundLibrary.last) = sound->previous;
  sound->next = sound->previous = nullptr;
}

void ReleaseSoundDevices() {
  delete soundLibrary.voiceDevice;
  soundLibrary.voiceDevice = nullptr;
  delete soundLibrary.primaryDevice;
  soundLibrary.primaryDevice = nullptr;
  soundLibrary.soundDevicesReady = false;
}

void SoundWait(uint32_t milliseconds) {
  if (soundLibrary.wait != nullptr) {
    soundLibrary.wait(milliseconds);
  } else {
    os::SleepMs(milliseconds);
  }
}
