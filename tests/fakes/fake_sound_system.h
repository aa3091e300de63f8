// A sound system for tests: records every call with its arguments, plays by
// the test's word (a buffer plays until FinishPlaying), and fails any call
// with a chosen code. Install it with sounddev::SetSystem. [panel thread]
#pragma once

#include <memory>
#include <vector>

#include "platform/sound_device.h"

namespace fakesound {

enum class Call {
  kCreateDevice,
  kReleaseDevice,
  kSetCooperativeLevel,
  kCreateBuffer,
  kReleaseBuffer,
  kSetFormat,
  kLock,
  kUnlock,
  kPlay,
  kStop,
  kSetCurrentPosition,
  kSetVolume,
  kSetPan,
  kGetStatus,
  kRestore,
  kFindMainWindow,
};

struct CallRecord {
  Call call;
  sounddev::Result result = sounddev::kOk;
  int device = 0;  // 1, 2, ... in creation order; 0 when none
  int buffer = 0;  // likewise
  sounddev::Guid guid{};
  void* window = nullptr;
  uint32_t value = 0;  // cooperative level, buffer flags, play priority, position or status
  bool hasFormat = false;
  sounddev::WaveFormat format{};
  std::vector<uint8_t> extra;  // the format's extra bytes
  uint32_t bytes = 0;          // buffer size, or bytes locked
  std::vector<uint8_t> data;   // unlock: the buffer's whole content afterwards
  int32_t volume = 0;
  int32_t pan = 0;
  bool looping = false;
};

struct DeviceState {
  int id = 0;
  sounddev::Guid guid{};
  bool released = false;
  uint32_t cooperativeLevel = 0;
  void* window = nullptr;
};

struct BufferState {
  int id = 0;
  int device = 0;
  uint32_t flags = 0;
  bool hasFormat = false;
  sounddev::WaveFormat format{};
  std::vector<uint8_t> extra;
  std::vector<uint8_t> data;
  int32_t volume = 0;
  int32_t pan = 0;
  bool playing = false;
  bool lost = false;
  uint32_t position = 0;
  int plays = 0;  // Play calls that started it
  bool released = false;
};

class FakeSoundSystem final : public sounddev::System {
 public:
  // The default playback and voice devices are present, and the main window.
  FakeSoundSystem();
  ~FakeSoundSystem() override;

  void AddDevice(const sounddev::Guid& guid);
  void RemoveDevice(const sounddev::Guid& guid);  // creating it then fails with kNoDriver
  void SetMainWindow(void* window);               // null: no main window

  // After `skip` calls of that kind go through, the next `times` return
  // `code` (every later one when `times` < 0). A failure code creates
  // nothing; a success code other than 0 still creates the device or buffer.
  void Fail(Call call, sounddev::Result code, int times = -1, int skip = 0);
  void ClearFailures();

  // The buffer played to its end: stopped, position back at 0.
  void FinishPlaying(int buffer);
  // The buffer lost its memory: status has the lost bit, play and lock fail
  // with kBufferLost, and a restore brings it back empty.
  void LoseBuffer(int buffer);

  const std::vector<CallRecord>& calls() const;
  std::vector<CallRecord> CallsOf(Call call) const;
  int Count(Call call) const;
  void ClearCalls();
  const std::vector<DeviceState>& devices() const;
  // Buffers by id, 1-based; released ones stay for inspection.
  BufferState& buffer(int id);
  int bufferCount() const;

  sounddev::Result CreateDevice(const sounddev::Guid& guid, std::unique_ptr<sounddev::Device>* out) override;
  void* FindMainWindow() override;

  struct State;

 private:
  std::shared_ptr<State> state_;  // shared with the devices and buffers handed out
};

// A distinct non-null window for tests that look at the cooperative level.
void* FakeMainWindow();

}  // namespace fakesound
