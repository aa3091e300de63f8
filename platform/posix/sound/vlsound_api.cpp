// The device and buffer calls of the POSIX sound system.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "platform/posix/sound/vlsound.h"
#include "platform/posix/sound/vlsound_engine.h"
#include "platform/posix/sound/vlsound_host.h"

using sounddev::Result;
using vlsound::Engine;
using vlsound::hostSettings;

namespace {

// These codes leave through the int32_t results of the exported calls, so callers compare them as
// numbers.
constexpr Result kInvalidParam = static_cast<Result>(0x80070057u);
constexpr Result kInvalidCall = static_cast<Result>(0x88780032u);
constexpr Result kBadFormat = static_cast<Result>(0x88780064u);
constexpr uint32_t kPrimaryBufferFlag = 0x1;
// The largest frame that IsPlayableFormat accepts is 4 bytes (stereo, 16 bits), so this minimum
// leaves at least one whole frame to load.
constexpr uint32_t kMinBufferBytes = 4;
constexpr uint32_t kMaxBufferBytes = 0x0FFFFFFF;
constexpr uint32_t kMinRate = 100;
constexpr uint32_t kMaxRate = 200000;
constexpr int32_t kPanMax = 10000;
constexpr uint16_t kFormatPcm = 1;

// A token that stands for the simulator's main window.
constinit char mainWindowToken = 0;
// Raised before it is used, so the first secondary buffer gets 1; a primary buffer keeps id 0.
constinit uint32_t lastBufferId = 0;

bool IsDefaultDevice(const sounddev::Guid& guid) {
  return guid == sounddev::kDefaultPlayback || guid == sounddev::kDefaultVoicePlayback ||
         guid == sounddev::Guid{};
}

// The blockAlign test ties the frame size to the other fields: stereo at 16 bits must give 2 * 16
// / 8 = 4. It also rules out zero, which matters because later calls divide by blockAlign.
bool IsPlayableFormat(const sounddev::WaveFormat& format) {
  return format.formatTag == kFormatPcm && (format.channels == 1 || format.channels == 2) &&
         (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
         format.blockAlign == format.channels * format.bitsPerSample / 8 &&
         format.samplesPerSec >= kMinRate && format.samplesPerSec <= kMaxRate;
}

// Runs a call; nothing thrown inside reaches the caller.
template <typename Call>
Result Guarded(Call call) {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    // A failed allocation keeps its own result; whatever else is thrown becomes the general
    // failure.
    return sounddev::kOutOfMemory;
  } catch (...) {
    return sounddev::kFail;
  }
}

}  // namespace

struct vlsound_Device {
  bool cooperative = false;
};

// A primary buffer holds no voice and no data, so each call must test `primary` before it touches
// `voice`. A secondary buffer owns both, and volume and pan are kept here as the caller gave them,
// not as the voice's gain and pan.
struct vlsound_Buffer {
  bool primary = false;
  uint32_t id = 0;
  sounddev::WaveFormat format{};
  std::vector<uint8_t> data;
  std::unique_ptr<vlsound::Voice> voice;
  int32_t volume = 0;
  int32_t pan = 0;
  uint64_t contentHash = 0;
  bool locked = false;

  // Setters call this after they have stored an accepted value, so the event carries the state
  // after the call; a refused value leaves the old one in it. The event lives on this stack frame,
  // so an observer that wants to keep it must copy it.
  void Report(int32_t kind, Result result, bool wasPlaying, uint32_t position = 0) const {
    if (hostSettings.observer == nullptr) return;
    const vlsound_Event event{kind, result, id, volume, pan, position, wasPlaying ? 1 : 0, contentHash};
    hostSettings.observer(&event, hostSettings.observerContext);
  }
};

// A null guid is accepted as the default device. A machine without sound output is no failure
// here: the engine starts all the same and gives out voices that only keep time.
VLSOUND_API int32_t vlsound_CreateDevice(const sounddev::Guid* guid, vlsound_Device** out) {
  if (out == nullptr) return kInvalidParam;
  *out = nullptr;
  if (guid != nullptr && !IsDefaultDevice(*guid)) return sounddev::kNoDriver;
  return Guarded([&] {
    Engine::Get();
    *out = new vlsound_Device();
    // Counted last, so a throw from the engine or the allocation leaves the count alone.
    // vlsound_SetMode refuses to work while this count is above zero.
    ++vlsound::openDevices;
    return sounddev::kOk;
  });
}

VLSOUND_API void vlsound_ReleaseDevice(vlsound_Device* device) {
  if (device == nullptr) return;
  delete device;
  --vlsound::openDevices;
}

VLSOUND_API int32_t vlsound_SetCooperativeLevel(vlsound_Device* device, void* window, uint32_t level) {
  if (device == nullptr || window == nullptr || level == 0) return kInvalidParam;
  device->cooperative = true;
  return sounddev::kOk;
}

// The device is only checked for null; the buffer keeps no link to it and is counted separately.
// Parameters are checked before anything is allocated, and `*out` stays null unless the whole
// creation succeeds.
VLSOUND_API int32_t vlsound_CreateBuffer(vlsound_Device* device, uint32_t flags,
                                         const sounddev::WaveFormat* format, uint32_t bytes,
                                         vlsound_Buffer** out) {
  if (out == nullptr) return kInvalidParam;
  *out = nullptr;
  if (device == nullptr) return kInvalidParam;
  const bool primary = (flags & kPrimaryBufferFlag) != 0;
  // A primary buffer takes its format later, through vlsound_SetFormat, and never has bytes of its
  // own.
  if (primary && (format != nullptr || bytes != 0)) return kInvalidParam;
  if (!primary) {
    if (format == nullptr || bytes < kMinBufferBytes || bytes > kMaxBufferBytes) return kInvalidParam;
    if (!IsPlayableFormat(*format)) return kBadFormat;
  }
  return Guarded([&] {
    auto buffer = std::make_unique<vlsound_Buffer>();
    buffer->primary = primary;
    if (!primary) {
      buffer->format = *format;
      buffer->format.extraSize = 0;
      // Silence is the middle value 0x80 for unsigned 8-bit samples and 0 for signed 16-bit ones,
      // so a buffer played before it is filled makes no noise.
      buffer->data.assign(bytes, format->bitsPerSample == 8 ? 0x80 : 0);
      buffer->voice = Engine::Get().NewVoice();
      // Only whole frames go to the voice: 1003 bytes of 4-byte frames load as 1003 / 4 * 4 =
      // 1000. The hash below still covers all 1003.
      buffer->voice->Load(buffer->format, buffer->data.data(),
                          bytes / format->blockAlign * format->blockAlign);
      buffer->contentHash = vlsound_HashPcm(buffer->data.data(), bytes);
      // Taken after the steps that can throw, so a failed creation uses up no id.
      buffer->id = ++lastBufferId;
    }
    *out = buffer.release();
    ++vlsound::openBuffers;
    return sounddev::kOk;
  });
}

VLSOUND_API void vlsound_ReleaseBuffer(vlsound_Buffer* buffer) {
  if (buffer == nullptr) return;
  delete buffer;
  --vlsound::openBuffers;
}

// Only a primary buffer accepts a new format. It is stored and nothing more; the mixer's rate and
// the secondary buffers stay as they are.
VLSOUND_API int32_t vlsound_SetFormat(vlsound_Buffer* buffer, const sounddev::WaveFormat* format) {
  if (buffer == nullptr || format == nullptr) return kInvalidParam;
  if (!buffer->primary) return kInvalidCall;
  if (!IsPlayableFormat(*format)) return kBadFormat;
  buffer->format = *format;
  return sounddev::kOk;
}

// Hands out pointers straight into the buffer's own bytes. What is written there reaches the voice
// and the content hash only when vlsound_Unlock runs, and a second lock before that is refused.
VLSOUND_API int32_t vlsound_Lock(vlsound_Buffer* buffer, uint32_t offset, uint32_t bytes, void** part1,
                                 uint32_t* bytes1, void** part2, uint32_t* bytes2) {
  if (buffer == nullptr || part1 == nullptr || bytes1 == nullptr) return kInvalidParam;
  if (buffer->primary || buffer->locked) return kInvalidCall;
  const uint32_t size = uint32_t(buffer->data.size());
  // An offset below the size keeps `size - offset` from underflowing, and a length within the size
  // keeps the wrapped part from running into the first. With size 1000, offset 900 and 300 bytes,
  // part one is 100 bytes at 900 and part two is 200 bytes at 0.
  if (offset >= size || bytes == 0 || bytes > size) return kInvalidParam;
  // A lock past the end wraps around to the start, as in a ring.
  const uint32_t first = std::min(bytes, size - offset);
  *part1 = buffer->data.data() + offset;
  *bytes1 = first;
  if (part2 != nullptr) *part2 = first < bytes ? buffer->data.data() : nullptr;
  if (bytes2 != nullptr) *bytes2 = bytes - first;
  if (first < bytes && (part2 == nullptr || bytes2 == nullptr)) return kInvalidParam;
  // Set after the last check, so a refused lock needs no unlock.
  buffer->locked = true;
  return sounddev::kOk;
}

// The byte counts and the second pointer are ignored, because the whole buffer is loaded again
// whatever was changed. Only the first pointer is checked, and a wrong one leaves the buffer
// locked.
VLSOUND_API int32_t vlsound_Unlock(vlsound_Buffer* buffer, void* part1, uint32_t, void*, uint32_t) {
  if (buffer == nullptr || !buffer->locked) return kInvalidCall;
  if (part1 < static_cast<void*>(buffer->data.data()) ||
      part1 >= static_cast<void*>(buffer->data.data() + buffer->data.size())) {
    return kInvalidParam;
  }
  // Cleared before the guarded work, so the buffer can be locked again even if that work throws.
  buffer->locked = false;
  return Guarded([&] {
    const uint32_t size = uint32_t(buffer->data.size());
    buffer->contentHash = vlsound_HashPcm(buffer->data.data(), size);
    // Loading stops the voice and puts it back at the start, so a sound that was playing needs a
    // new vlsound_Play.
    buffer->voice->Load(buffer->format, buffer->data.data(),
                        size / buffer->format.blockAlign * buffer->format.blockAlign);
    buffer->voice->SetGain(float(std::pow(10.0, buffer->volume / 2000.0)));
    buffer->voice->SetPan(float(buffer->pan) / kPanMax);
    return sounddev::kOk;
  });
}

// The priority is ignored. A primary buffer reports success without doing anything, since it has
// no voice to start.
VLSOUND_API int32_t vlsound_Play(vlsound_Buffer* buffer, uint32_t, int looping) {
  if (buffer == nullptr) return kInvalidParam;
  if (buffer->primary) return sounddev::kOk;
  // Must be read before the voice is started, or the event would always say that it was playing.
  const bool wasPlaying = buffer->voice->Playing();
  buffer->voice->Play(looping != 0);
  buffer->Report(VLSOUND_EVENT_PLAY, sounddev::kOk, wasPlaying);
  return sounddev::kOk;
}

VLSOUND_API int32_t vlsound_Stop(vlsound_Buffer* buffer) {
  if (buffer == nullptr) return kInvalidParam;
  if (buffer->primary) return sounddev::kOk;
  const bool wasPlaying = buffer->voice->Playing();
  buffer->voice->Pause();
  buffer->Report(VLSOUND_EVENT_STOP, sounddev::kOk, wasPlaying);
  return sounddev::kOk;
}

// The observer is told the position exactly as requested, also when it is refused; the voice gets
// it rounded down to a frame.
VLSOUND_API int32_t vlsound_SetCurrentPosition(vlsound_Buffer* buffer, uint32_t position) {
  if (buffer == nullptr) return kInvalidParam;
  if (buffer->primary) return kInvalidCall;
  const bool wasPlaying = buffer->voice->Playing();
  Result result = kInvalidParam;
  if (position < buffer->data.size()) {
    // With 4-byte frames, a request for byte 10 becomes 10 / 4 * 4 = 8, so playback cannot start
    // in the middle of a sample.
    buffer->voice->SetPosition(position / buffer->format.blockAlign * buffer->format.blockAlign);
    result = sounddev::kOk;
  }
  buffer->Report(VLSOUND_EVENT_SET_POSITION, result, wasPlaying, position);
  return result;
}

VLSOUND_API int32_t vlsound_SetVolume(vlsound_Buffer* buffer, int32_t volume) {
  if (buffer == nullptr) return kInvalidParam;
  if (buffer->primary) return kInvalidCall;
  const bool wasPlaying = buffer->voice->Playing();
  Result result = kInvalidParam;
  if (volume >= sounddev::kVolumeMin && volume <= sounddev::kVolumeMax) {
    buffer->volume = volume;
    // Volume counts hundredths of a decibel: 0 gives gain 1, -600 about 0.5 and -2000 gives 0.1.
    buffer->voice->SetGain(float(std::pow(10.0, volume / 2000.0)));
    result = sounddev::kOk;
  }
  buffer->Report(VLSOUND_EVENT_SET_VOLUME, result, wasPlaying);
  return result;
}

VLSOUND_API int32_t vlsound_SetPan(vlsound_Buffer* buffer, int32_t pan) {
  if (buffer == nullptr) return kInvalidParam;
  if (buffer->primary) return kInvalidCall;
  const bool wasPlaying = buffer->voice->Playing();
  Result result = kInvalidParam;
  if (pan >= -kPanMax && pan <= kPanMax) {
    buffer->pan = pan;
    // Scales -10000..10000 to the voice's -1..1, so -5000 becomes -0.5.
    buffer->voice->SetPan(float(pan) / kPanMax);
    result = sounddev::kOk;
  }
  buffer->Report(VLSOUND_EVENT_SET_PAN, result, wasPlaying);
  return result;
}

// A primary buffer always reports as not playing.
VLSOUND_API int32_t vlsound_GetStatus(vlsound_Buffer* buffer, uint32_t* status) {
  if (buffer == nullptr || status == nullptr) return kInvalidParam;
  *status = !buffer->primary && buffer->voice->Playing() ? sounddev::kStatusPlaying : 0;
  return sounddev::kOk;
}

// Buffers here live in ordinary memory and are never lost.
VLSOUND_API int32_t vlsound_Restore(vlsound_Buffer* buffer) {
  return buffer == nullptr ? kInvalidParam : sounddev::kOk;
}

// The token's address is merely a non-null value that vlsound_SetCooperativeLevel accepts; no
// window lies behind it.
VLSOUND_API void* vlsound_FindMainWindow(void) {
  return hostSettings.mainWindowAbsent ? nullptr : &mainWindowToken;
}
