#include "sound/sound_library.h"

#include "platform/os.h"

constinit SoundLibraryState soundLibrary{};

cGaugeSoundClass* SoundList::Append() {
  cGaugeSoundClass* sound = new cGaugeSoundClass();
  sound->previous_ = soundLibrary.last;
  if (soundLibrary.last != nullptr) {
    soundLibrary.last->next_ = sound;
  } else {
    soundLibrary.first = sound;
  }
  soundLibrary.last = sound;
  return sound;
}

void SoundList::Unlink(cGaugeSoundClass* sound) {
  (sound->previous_ != nullptr ? sound->previous_->next_ : soundLibrary.first) = sound->next_;
  (sound->next_ != nullptr ? sound->next_->previous_ : soundLibrary.last) = sound->previous_;
  sound->next_ = sound->previous_ = nullptr;
}

void SoundList::DeleteAll() {
  while (soundLibrary.first != nullptr) delete soundLibrary.first;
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

void cGaugeSoundClass::SetWaitFunction(WaitFunction wait) { soundLibrary.wait = wait; }

bool cGaugeSoundClass::SoundDevicesReady() { return soundLibrary.soundDevicesReady; }

void cGaugeSoundClass::ShutdownSoundLibrary() {
  SoundList::DeleteAll();
  ReleaseSoundDevices();
  soundLibrary.wait = nullptr;
}
