/*
 * Loads WAV files into device buffers, one object per path, and plays them. LoadSound first
 * searches the shared library list; for a new path it appends an object, opens the file, creates
 * the buffer and has FillBuffer copy the samples. The wave reader stays open after a load, because
 * RestoreIfLost fills the buffer again from it when the device has lost the contents. The
 * destructor takes an object off the list, whether the last ReleaseSound, ForgetFailedLoad or
 * ShutdownSoundLibrary deletes it.
 */
#include "sound/gauge_sound.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "platform/os.h"
#include "sound/sound_library.h"

namespace {

using sounddev::Result;

constexpr int32_t kLocationOpen = 5;
constexpr int32_t kLocationCreateBuffer = 6;
constexpr int32_t kLocationOutOfMemory = 7;
constexpr int32_t kLocationRead = 8;
constexpr int32_t kLocationLock = 9;
constexpr int32_t kPanLeft = -10000;
constexpr int32_t kPanRight = 10000;
// A buffer that can never be restored must not stall the panel thread:
// at most about a second of tries.
constexpr int kRestoreAttempts = 100;
constexpr uint32_t kRestoreRetryMs = 10;

bool Failed(Result result) { return result < 0; }

// The path as the system's wide text: UTF-8 where it is valid, else each
// byte as its Latin-1 character.
std::u16string WidePath(const char* path) {
  std::u16string wide;
  const auto* p = reinterpret_cast<const unsigned char*>(path);
  while (*p != 0) {
    unsigned char lead = *p;
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one,
    // such as a stray continuation byte.
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (int i = 1; i < length; ++i) {
      // The terminating zero fails this test too, so a sequence cut off by the end of the path is
      // never read past it.
      if ((p[i] & 0xC0) != 0x80) {
        length = 0;
        break;
      }
      code = code << 6 | (p[i] & 0x3F);
    }
    if (length == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      // Only the lead byte is consumed, so decoding resumes at the very next byte: 0xE9 before a
      // "." becomes U+00E9 and the dot survives.
      wide.push_back(char16_t(lead));
      ++p;
      continue;
    }
    if (code >= 0x10000) {
      // Surrogate pair: U+1F600 less 0x10000 is 0xF600, which gives 0xD83D and 0xDE00.
      wide.push_back(char16_t(0xD800 + ((code - 0x10000) >> 10)));
      wide.push_back(char16_t(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      wide.push_back(char16_t(code));
    }
    p += length;
  }
  return wide;
}

// Folds ASCII and Latin-1 letters only; other characters must match exactly. 0xF7 is the division
// sign, and 0xFF is left out because its capital lies outside Latin-1.
char16_t FoldCase(char16_t c) {
  if (c >= u'a' && c <= u'z') return char16_t(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return char16_t(c - 0x20);
  return c;
}

bool SamePath(const std::u16string& a, const std::u16string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
           return FoldCase(x) == FoldCase(y);
         });
}

}  // namespace

cGaugeSoundClass::~cGaugeSoundClass() {
  if (buffer_ && IsPlaying()) buffer_->Stop();
  wave_.Close();
  buffer_.reset();
  UnlinkFromSoundList(this);
}

cGaugeSoundClass* cGaugeSoundClass::LoadSound(const char* path) {
  if (path == nullptr) return nullptr;
  std::u16string wide = WidePath(path);
  // The limit counts UTF-16 units. A path refused here gets no list entry, so each later try shows
  // the error again.
  if (wide.size() >= os::kMaxPath) {
    ShowSoundError(riff::kPathNotFound, kLocationOpen, path);
    return nullptr;
  }
  if (!soundLibrary.soundDevicesReady) InitSoundDevices();

  for (SoundListLinks* links = soundLibrary.first; links != nullptr; links = links->next) {
    auto* sound = static_cast<cGaugeSoundClass*>(links);
    if (!SamePath(sound->wideFileName_, wide)) continue;
    // A listed object that is not loaded is an earlier failure: no reference is added and no
    // second error is shown.
    if (!sound->loaded_) return nullptr;
    ++sound->referenceCount_;
    return sound;
  }

  // A failed load keeps its object in the list, so its path fails at once later.
  auto* sound = new cGaugeSoundClass();
  AppendToSoundList(sound);
  sound->wideFileName_ = std::move(wide);
  sound->fileName_ = path;

  Result result = sound->wave_.OpenFile(path);
  if (result != riff::kOk) {
    ShowSoundError(result, kLocationOpen, path);
    return nullptr;
  }
  sounddev::Device* device = soundLibrary.primaryDevice;
  if (device == nullptr) {
    sound->wave_.Close();
    return nullptr;
  }
  result = device->CreateBuffer(sounddev::kSecondaryBufferFlags, sound->wave_.format(),
                                sound->wave_.dataSize(), &sound->buffer_);
  // Success without a buffer counts as a failure too, and is reported as kFail.
  if (Failed(result) || !sound->buffer_) {
    sound->buffer_.reset();
    sound->wave_.Close();
    ShowSoundError(Failed(result) ? result : sounddev::kFail, kLocationCreateBuffer, path);
    return nullptr;
  }
  sound->referenceCount_ = 1;
  // Must be set before FillBuffer, which takes its size from here.
  sound->bufferBytes_ = sound->wave_.dataSize();
  if (!sound->FillBuffer()) {
    sound->buffer_.reset();
    sound->wave_.Close();
    return nullptr;
  }
  // Set last, since the list search above hands out only objects with this flag.
  sound->loaded_ = true;
  return sound;
}

void cGaugeSoundClass::ForgetFailedLoad(const char* path) {
  if (path == nullptr) return;
  const std::u16string wide = WidePath(path);
  for (SoundListLinks* links = soundLibrary.first; links != nullptr; links = links->next) {
    auto* sound = static_cast<cGaugeSoundClass*>(links);
    if (SamePath(sound->wideFileName_, wide) && !sound->loaded_) {
      // The destructor unlinks the object, so the walk must end here. LoadSound lists a path only
      // once, so there is no second match to look for.
      delete sound;
      return;
    }
  }
}

// Compares addresses without reading through the pointer, so it can be asked about a sound that
// may already be freed.
bool cGaugeSoundClass::IsKnownSound(const cGaugeSoundClass* sound) {
  if (sound == nullptr) return false;
  for (const SoundListLinks* known = soundLibrary.first; known != nullptr; known = known->next) {
    if (known == sound) return true;
  }
  return false;
}

// Reads all samples into a temporary block before locking, so a file error leaves the device
// buffer untouched. Runs at load and again after a restore.
bool cGaugeSoundClass::FillBuffer() {
  // Tested before the allocation, so a header that declares more data than the file holds cannot
  // ask for a huge block.
  if (wave_.dataBytesInFile() < bufferBytes_) {
    ShowSoundError(sounddev::kFail, kLocationRead, fileName_.c_str());
    return false;
  }
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[bufferBytes_ > 0 ? bufferBytes_ : 1]);
  if (!block) {
    ShowSoundError(sounddev::kOutOfMemory, kLocationOutOfMemory, fileName_.c_str());
    return false;
  }
  uint32_t read = 0;
  Result result = wave_.ReadData(block.get(), bufferBytes_, &read);
  if (result == riff::kOk && read < bufferBytes_) result = sounddev::kFail;
  // Leaves the reader at the first sample, where a later refill has to start.
  if (result == riff::kOk) result = wave_.RewindData();
  if (result != riff::kOk) {
    ShowSoundError(result, kLocationRead, fileName_.c_str());
    return false;
  }

  void* part1 = nullptr;
  void* part2 = nullptr;
  uint32_t bytes1 = 0;
  uint32_t bytes2 = 0;
  result = buffer_->Lock(0, bufferBytes_, &part1, &bytes1, &part2, &bytes2);
  if (Failed(result)) {
    ShowSoundError(result, kLocationLock, fileName_.c_str());
    return false;
  }
  // The lock may return the region in two parts. Clamping keeps the copies inside the block: with
  // 1000 bytes and parts of 600 and 600, the second is cut to 400.
  bytes1 = std::min(bytes1, bufferBytes_);
  bytes2 = std::min(bytes2, bufferBytes_ - bytes1);
  if (part1 != nullptr) std::memcpy(part1, block.get(), bytes1);
  if (part2 != nullptr) std::memcpy(part2, block.get() + bytes1, bytes2);
  result = buffer_->Unlock(part1, bytes1, part2, bytes2);
  if (Failed(result)) {
    ShowSoundError(result, kLocationLock, fileName_.c_str());
    return false;
  }
  return true;
}

Result cGaugeSoundClass::RestoreIfLost() {
  uint32_t status = 0;
  // A failed status query counts as not lost, so Play carries on and returns the buffer's own
  // result.
  if (Failed(buffer_->GetStatus(&status)) || (status & sounddev::kStatusBufferLost) == 0)
    return sounddev::kOk;
  Result result = sounddev::kBufferLost;
  for (int attempt = 0; attempt < kRestoreAttempts; ++attempt) {
    result = buffer_->Restore();
    if (!Failed(result)) break;
    // Only a buffer that is still lost is worth waiting for; other errors use up their tries
    // without a pause.
    if (result == sounddev::kBufferLost) SoundWait(kRestoreRetryMs);
  }
  if (Failed(result)) return result;
  return FillBuffer() ? sounddev::kOk : sounddev::kFail;
}

int32_t cGaugeSoundClass::Play(int32_t volume, int32_t pan) {
  if (!buffer_) return sounddev::kFail;
  Result result = RestoreIfLost();
  if (Failed(result)) return result;
  // An out-of-range volume leaves both the buffer's level and the remembered one as they were.
  if (volume >= sounddev::kVolumeMin && volume <= sounddev::kVolumeMax) {
    volume_ = volume;
    buffer_->SetVolume(volume);
  }
  if (pan >= kPanLeft && pan <= kPanRight) buffer_->SetPan(pan);
  return buffer_->Play(0, false);
}

int32_t cGaugeSoundClass::SetVolume(int32_t volume) {
  if (!buffer_) return sounddev::kFail;
  volume_ = volume;
  return buffer_->SetVolume(std::clamp(volume, sounddev::kVolumeMin, sounddev::kVolumeMax));
}

bool cGaugeSoundClass::IsPlaying() {
  if (!buffer_) return false;
  uint32_t status = 0;
  return !Failed(buffer_->GetStatus(&status)) && (status & sounddev::kStatusPlaying) != 0;
}

int32_t cGaugeSoundClass::Stop(bool rewind) {
  if (!buffer_) return sounddev::kFail;
  Result result = buffer_->Stop();
  if (rewind) {
    // The rewind is tried even when the stop failed; the first failure is the one returned.
    Result rewound = buffer_->SetCurrentPosition(0);
    if (!Failed(result)) result = rewound;
  }
  return result;
}

void cGaugeSoundClass::ReleaseSound() {
  // The object may be gone after this line, so nothing may touch its members.
  if (--referenceCount_ <= 0) delete this;
}

void cGaugeSoundClass::SetWaitFunction(WaitFunction wait) { soundLibrary.wait = wait; }

bool cGaugeSoundClass::SoundDevicesReady() { return soundLibrary.soundDevicesReady; }

// Each delete moves the list head on through the destructor, which ends the loop. The buffers go
// before the devices that created them.
void cGaugeSoundClass::ShutdownSoundLibrary() {
  while (soundLibrary.first != nullptr) delete static_cast<cGaugeSoundClass*>(soundLibrary.first);
  ReleaseSoundDevices();
  soundLibrary.wait = nullptr;
}
