// Sound-device seam, shaped like the device the gauge sound library was
// written for: devices by GUID, a cooperative level on the simulator's main
// window, a primary buffer with a format, and secondary buffers that are
// locked, filled, played, stopped, panned and restored. Result codes are the
// device's own (0 success, negative failure). All calls [panel thread].
#pragma once

#include <cstdint>
#include <memory>

namespace sounddev {

using Result = int32_t;
constexpr Result kOk = 0;
constexpr Result kFail = static_cast<Result>(0x80004005u);
constexpr Result kOutOfMemory = static_cast<Result>(0x8007000Eu);
constexpr Result kBufferLost = static_cast<Result>(0x88780096u);
constexpr Result kNoDriver = static_cast<Result>(0x88780078u);
constexpr Result kSuccessNoVirtualization = 0x0878000A;

struct Guid {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];
  bool operator==(const Guid&) const = default;
};

constexpr Guid kDefaultPlayback{0xDEF00000, 0x9C6D, 0x47ED, {0xAA, 0xF1, 0x4D, 0xDA, 0x8F, 0x2B, 0x5C, 0x03}};
constexpr Guid kDefaultVoicePlayback{0xDEF00002, 0x9C6D, 0x47ED, {0xAA, 0xF1, 0x4D, 0xDA, 0x8F, 0x2B, 0x5C, 0x03}};

// The wave format record, with room for a non-PCM format's extra bytes.
struct WaveFormat {
  uint16_t formatTag;
  uint16_t channels;
  uint32_t samplesPerSec;
  uint32_t avgBytesPerSec;
  uint16_t blockAlign;
  uint16_t bitsPerSample;
  uint16_t extraSize;
};

constexpr uint32_t kCooperativePriority = 2;
constexpr uint32_t kPrimaryBufferFlags = 0x11;    // primary buffer, 3D control
constexpr uint32_t kSecondaryBufferFlags = 0xE8;  // volume, pan, frequency, software
constexpr uint32_t kStatusPlaying = 1;
constexpr uint32_t kStatusBufferLost = 2;
constexpr int32_t kVolumeMax = 0;
constexpr int32_t kVolumeMin = -10000;

class Buffer {
 public:
  virtual ~Buffer() = default;  // releases the buffer
  virtual Result SetFormat(const WaveFormat& format) = 0;
  virtual Result Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2,
                      uint32_t* bytes2) = 0;
  virtual Result Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2) = 0;
  virtual Result Play(uint32_t priority, bool looping) = 0;
  virtual Result Stop() = 0;
  virtual Result SetCurrentPosition(uint32_t position) = 0;
  virtual Result SetVolume(int32_t volume) = 0;
  virtual Result SetPan(int32_t pan) = 0;
  virtual Result GetStatus(uint32_t* status) = 0;
  virtual Result Restore() = 0;
};

class Device {
 public:
  virtual ~Device() = default;  // releases the device
  // `window` is the simulator's main window (class "FS98MAIN"), null when absent.
  virtual Result SetCooperativeLevel(void* window, uint32_t level) = 0;
  virtual Result CreateBuffer(uint32_t flags, const WaveFormat* format, uint32_t bytes,
                              std::unique_ptr<Buffer>* out) = 0;
};

// The system behind the seam: creates devices and finds the main window.
class System {
 public:
  virtual ~System() = default;
  virtual Result CreateDevice(const Guid& guid, std::unique_ptr<Device>* out) = 0;
  virtual void* FindMainWindow() = 0;  // the window of class "FS98MAIN", or null
};

// The process's sound system: the platform's own unless a test or host set one.
System& CurrentSystem();
void SetSystem(System* system);  // null restores the platform's own

}  // namespace sounddev
