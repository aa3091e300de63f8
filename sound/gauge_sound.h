// The gauge sound library: WAV files loaded once per path into device
// buffers, played, stopped and released by the radios. Errors are shown to the
// user in a box titled "cGaugeSoundClass". All calls [panel thread].
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/sound_device.h"
#include "sound/riff_reader.h"
#include "sound/sound_library.h"

class cGaugeSoundClass : private SoundListLinks {
 public:
  // The sound for a path relative to the simulator's folder ("Sound\SND2.wav"),
  // or null. A path already loaded returns the same object with one more
  // reference; a path whose earlier load failed returns null again.
  static cGaugeSoundClass* LoadSound(const char* path);
  // Forgets an earlier failed load of the path, so the next LoadSound tries
  // the file again: for a file the module has just written anew. A loaded
  // sound of that path is left as it is.
  static void ForgetFailedLoad(const char* path);
  // True for a non-null pointer to a sound of the library's list.
  static bool IsKnownSound(const cGaugeSoundClass* sound);

  // Plays once from the current position. The volume (-10000..0) and pan
  // (-10000..10000) apply only when inside their ranges.
  int32_t Play(int32_t volume, int32_t pan);
  // Sets the buffer to the volume clamped to -10000..0, remembering it unclamped.
  int32_t SetVolume(int32_t volume);
  bool IsPlaying();
  int32_t Stop(bool rewind);
  // Drops one reference; the last one stops and frees the sound.
  void ReleaseSound();

  int32_t volume() const { return volume_; }
  const std::string& fileName() const { return fileName_; }
  int32_t referenceCount() const { return referenceCount_; }
  bool loaded() const { return loaded_; }

  // Sets up the primary and voice devices from the device configuration file
  // under the "APPDATA" folder. Run by the first load; a failure is reported
  // and leaves the devices not ready, so the next load tries again.
  static sounddev::Result InitSoundDevices();
  static bool SoundDevicesReady();

  // The message box for a failure `code` at `location` (the numbers of the
  // error table), naming `fileName` (empty for device errors).
  static void ShowSoundError(int32_t code, int32_t location, const char* fileName);
  // The multimedia error text for a code; "MMSystem - Unspecified Error" for
  // codes outside the table.
  static const char* MmErrorText(uint32_t code);

  // Frees every sound still listed (failed loads included), releases both
  // devices and forgets the wait function, so an unloaded module leaves
  // nothing behind. Call at the end of module de-init.
  static void ShutdownSoundLibrary();

  // The waits (ms) between primary-buffer attempts and between restores of
  // a lost buffer; null restores os::SleepMs. Lets tests count the waits
  // instead of sleeping.
  using WaitFunction = SoundWaitFunction;
  static void SetWaitFunction(WaitFunction wait);

  cGaugeSoundClass(const cGaugeSoundClass&) = delete;
  cGaugeSoundClass& operator=(const cGaugeSoundClass&) = delete;

 private:
  cGaugeSoundClass() = default;
  ~cGaugeSoundClass();

  bool FillBuffer();
  sounddev::Result RestoreIfLost();

  int32_t volume_ = 0;
  std::u16string wideFileName_;
  std::string fileName_;
  int32_t referenceCount_ = 0;
  std::unique_ptr<sounddev::Buffer> buffer_;
  riff::WaveReader wave_;
  uint32_t bufferBytes_ = 0;
  bool loaded_ = false;
};
