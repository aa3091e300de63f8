// The sound-device seam on DirectSound. The seam mirrors the device, so each
// call is a thin forward with the device's own result codes.
// The system headers need this order.
// clang-format off
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>
// clang-format on

#include <cstring>
#include <vector>

#include "platform/sound_device.h"

namespace sounddev {
namespace {

// CreateDevice copies one into the other byte by byte.
static_assert(sizeof(Guid) == sizeof(GUID));
static_assert(offsetof(WaveFormat, extraSize) == offsetof(WAVEFORMATEX, cbSize));

// The device's format record. The seam's record is followed in memory by a
// non-PCM format's extra bytes; the device wants them right after cbSize.
std::vector<BYTE> DeviceFormat(const WaveFormat& format) {
  // WAVEFORMATEX is packed to 18 bytes, so a format with 32 extra bytes takes 50.
  std::vector<BYTE> bytes(sizeof(WAVEFORMATEX) + format.extraSize);
  WAVEFORMATEX f{};
  f.wFormatTag = format.formatTag;
  f.nChannels = format.channels;
  f.nSamplesPerSec = format.samplesPerSec;
  f.nAvgBytesPerSec = format.avgBytesPerSec;
  f.nBlockAlign = format.blockAlign;
  f.wBitsPerSample = format.bitsPerSample;
  f.cbSize = format.extraSize;
  std::memcpy(bytes.data(), &f, sizeof f);
  if (format.extraSize > 0) {
    // Reads past the record itself, so the caller must keep extraSize bytes directly behind it. A
    // WaveFormat copied on its own loses them and must not keep a nonzero count.
    const auto* extra = reinterpret_cast<const BYTE*>(&format) + sizeof(WaveFormat);
    std::memcpy(bytes.data() + sizeof f, extra, format.extraSize);
  }
  return bytes;
}

// Takes over the reference it is given without adding one, and gives it back on destruction. The
// pointer must not be null, as no method tests it.
class DirectSoundBuffer final : public Buffer {
 public:
  explicit DirectSoundBuffer(IDirectSoundBuffer* buffer) : buffer_(buffer) {}
  ~DirectSoundBuffer() override { buffer_->Release(); }

  Result SetFormat(const WaveFormat& format) override {
    std::vector<BYTE> f = DeviceFormat(format);
    return buffer_->SetFormat(reinterpret_cast<const WAVEFORMATEX*>(f.data()));
  }
  // The buffer is circular, so a range that runs past its end comes back in two parts: in a buffer
  // of 1000 bytes, 300 bytes from offset 900 give parts of 100 and 200. Hand both parts to Unlock
  // with the sizes actually written. The local counts let a caller pass null for either size.
  Result Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2,
              uint32_t* bytes2) override {
    DWORD n1 = 0;
    DWORD n2 = 0;
    const HRESULT hr = buffer_->Lock(offset, bytes, part1, &n1, part2, part2 == nullptr ? nullptr : &n2, 0);
    if (bytes1 != nullptr) *bytes1 = n1;
    if (bytes2 != nullptr) *bytes2 = n2;
    return hr;
  }
  Result Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2) override {
    return buffer_->Unlock(part1, bytes1, part2, bytes2);
  }
  Result Play(uint32_t priority, bool looping) override {
    // The first argument is reserved and must be zero.
    return buffer_->Play(0, priority, looping ? DSBPLAY_LOOPING : 0);
  }
  Result Stop() override { return buffer_->Stop(); }
  Result SetCurrentPosition(uint32_t position) override { return buffer_->SetCurrentPosition(position); }
  Result SetVolume(int32_t volume) override { return buffer_->SetVolume(volume); }
  Result SetPan(int32_t pan) override { return buffer_->SetPan(pan); }
  Result GetStatus(uint32_t* status) override {
    DWORD s = 0;
    const HRESULT hr = buffer_->GetStatus(&s);
    if (status != nullptr) *status = s;
    return hr;
  }
  Result Restore() override { return buffer_->Restore(); }

 private:
  IDirectSoundBuffer* buffer_;
};

class DirectSoundDevice final : public Device {
 public:
  explicit DirectSoundDevice(IDirectSound8* device) : device_(device) {}
  ~DirectSoundDevice() override { device_->Release(); }

  Result SetCooperativeLevel(void* window, uint32_t level) override {
    return device_->SetCooperativeLevel(static_cast<HWND>(window), level);
  }

  // The output is set only on success. A null format is passed on as null, which is what
  // DirectSound requires for the primary buffer.
  Result CreateBuffer(uint32_t flags, const WaveFormat* format, uint32_t bytes,
                      std::unique_ptr<Buffer>* out) override {
    // Declared out here because the descriptor points into these bytes until CreateSoundBuffer
    // returns.
    std::vector<BYTE> f;
    if (format != nullptr) f = DeviceFormat(*format);
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = flags;
    desc.dwBufferBytes = bytes;
    desc.lpwfxFormat = f.empty() ? nullptr : reinterpret_cast<WAVEFORMATEX*>(f.data());
    IDirectSoundBuffer* buffer = nullptr;
    const HRESULT hr = device_->CreateSoundBuffer(&desc, &buffer, nullptr);
    // A success code without a buffer becomes a failure, so a caller that tests only the result
    // never meets an empty output.
    if (FAILED(hr) || buffer == nullptr) return FAILED(hr) ? hr : kFail;
    *out = std::make_unique<DirectSoundBuffer>(buffer);
    return hr;
  }

 private:
  IDirectSound8* device_;
};

class DirectSoundSystem final : public System {
 public:
  Result CreateDevice(const Guid& guid, std::unique_ptr<Device>* out) override {
    GUID id;
    // The two types are unrelated to the compiler, so the bytes are copied rather than the pointer
    // cast.
    std::memcpy(&id, &guid, sizeof id);
    IDirectSound8* device = nullptr;
    const HRESULT hr = DirectSoundCreate8(&id, &device, nullptr);
    if (FAILED(hr) || device == nullptr) return FAILED(hr) ? hr : kFail;
    *out = std::make_unique<DirectSoundDevice>(device);
    return hr;
  }

  // Searches the top-level windows of the whole desktop by class name, not just this process's
  // own; null when there is none.
  void* FindMainWindow() override { return FindWindowA("FS98MAIN", nullptr); }
};

constinit System* platformSystem = nullptr;  // made on first use, freed at unload
// Borrowed: whoever set it keeps ownership, so unloading frees only the platform's system.
constinit System* chosenSystem = nullptr;

__attribute__((destructor)) void FreePlatformSystem() {
  delete platformSystem;
  platformSystem = nullptr;
}

}  // namespace

// A chosen system wins over the platform's, which is not even created while one is set. Creation
// takes no lock, so first use must not happen on two threads at once.
System& CurrentSystem() {
  if (chosenSystem != nullptr) return *chosenSystem;
  if (platformSystem == nullptr) platformSystem = new DirectSoundSystem();
  return *platformSystem;
}

// Null goes back to the platform's system. The object must stay alive until it is replaced here.
void SetSystem(System* system) { chosenSystem = system; }

}  // namespace sounddev
