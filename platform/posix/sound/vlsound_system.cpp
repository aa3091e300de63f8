// The modules' side of the POSIX sound system: the sound-device seam over
// the shared library's plain calls, so no C++ object crosses the boundary.
#include <memory>

#include "platform/posix/sound/vlsound.h"
#include "platform/sound_device.h"

namespace sounddev {
namespace {

// Owns one library handle and passes each call on to it. The result codes come back unchanged, so
// the checks and rules live in the library alone.
class VlsoundBuffer final : public Buffer {
 public:
  explicit VlsoundBuffer(vlsound_Buffer* handle) : handle_(handle) {}
  // The handle goes back to the library that allocated it, which also lowers the count of open
  // buffers.
  ~VlsoundBuffer() override { vlsound_ReleaseBuffer(handle_); }
  Result SetFormat(const WaveFormat& format) override { return vlsound_SetFormat(handle_, &format); }
  Result Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2,
              uint32_t* bytes2) override {
    return vlsound_Lock(handle_, offset, bytes, part1, bytes1, part2, bytes2);
  }
  Result Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2) override {
    return vlsound_Unlock(handle_, part1, bytes1, part2, bytes2);
  }
  Result Play(uint32_t priority, bool looping) override {
    // The library's plain interface takes an int here, so the bool is turned into 1 or 0.
    return vlsound_Play(handle_, priority, looping ? 1 : 0);
  }
  Result Stop() override { return vlsound_Stop(handle_); }
  Result SetCurrentPosition(uint32_t position) override {
    return vlsound_SetCurrentPosition(handle_, position);
  }
  Result SetVolume(int32_t volume) override { return vlsound_SetVolume(handle_, volume); }
  Result SetPan(int32_t pan) override { return vlsound_SetPan(handle_, pan); }
  Result GetStatus(uint32_t* status) override { return vlsound_GetStatus(handle_, status); }
  Result Restore() override { return vlsound_Restore(handle_); }

 private:
  vlsound_Buffer* handle_;
};

class VlsoundDevice final : public Device {
 public:
  explicit VlsoundDevice(vlsound_Device* handle) : handle_(handle) {}
  ~VlsoundDevice() override { vlsound_ReleaseDevice(handle_); }
  Result SetCooperativeLevel(void* window, uint32_t level) override {
    return vlsound_SetCooperativeLevel(handle_, window, level);
  }
  // The handle starts as null and is set only by a successful creation. On failure `*out`
  // therefore keeps what it held and the caller must look at the result.
  Result CreateBuffer(uint32_t flags, const WaveFormat* format, uint32_t bytes,
                      std::unique_ptr<Buffer>* out) override {
    vlsound_Buffer* handle = nullptr;
    Result result = vlsound_CreateBuffer(handle_, flags, format, bytes, &handle);
    if (handle != nullptr) out->reset(new VlsoundBuffer(handle));
    return result;
  }

 private:
  vlsound_Device* handle_;
};

// Holds no state of its own: every device it makes owns its handle, and the engine behind them is
// shared inside the library.
class VlsoundSystem final : public System {
 public:
  Result CreateDevice(const Guid& guid, std::unique_ptr<Device>* out) override {
    vlsound_Device* handle = nullptr;
    Result result = vlsound_CreateDevice(&guid, &handle);
    if (handle != nullptr) out->reset(new VlsoundDevice(handle));
    return result;
  }
  void* FindMainWindow() override { return vlsound_FindMainWindow(); }
};

constinit System* platformSystem = nullptr;  // made on first use, freed at unload
// Borrowed from whoever called SetSystem and never deleted here, unlike platformSystem.
constinit System* chosenSystem = nullptr;

__attribute__((destructor)) void FreePlatformSystem() {
  delete platformSystem;
  // Reset so that a later CurrentSystem call would make a new system, not use the deleted one.
  platformSystem = nullptr;
}

}  // namespace

// A chosen system wins over the platform's own, which is not even created while one is set.
System& CurrentSystem() {
  if (chosenSystem != nullptr) return *chosenSystem;
  if (platformSystem == nullptr) platformSystem = new VlsoundSystem();
  return *platformSystem;
}

// Null brings back the platform's system. The one passed in must outlive its use here, and devices
// already made by another system are not affected.
void SetSystem(System* system) { chosenSystem = system; }

}  // namespace sounddev
