/*
 * Plays the part of the sound system for tests without making sound: calls change plain state
 * structs and append a CallRecord to a shared log. Most calls take one path: fill a record, let
 * Begin put in an injected result, change the device or buffer state if that result is not
 * negative, then log the record. The system and the devices and buffers it hands out share one
 * State by shared_ptr, so those objects may outlive the system and still log their release.
 * Releases and FindMainWindow bypass Begin, so Fail does not touch them. Nothing here locks, so
 * calls must not overlap between threads.
 */
#include "tests/fakes/fake_sound_system.h"

#include <algorithm>
#include <cstring>

namespace fakesound {

using sounddev::Result;

namespace {

// Only its address is used, as a non-null window pointer that no other object shares.
char mainWindow;

struct Failure {
  Call call;
  Result code;
  int remaining;  // < 0: every call
  int skip;
};

}  // namespace

struct FakeSoundSystem::State {
  std::vector<sounddev::Guid> present{sounddev::kDefaultPlayback, sounddev::kDefaultVoicePlayback};
  void* window = &mainWindow;
  std::vector<Failure> failures;
  std::vector<CallRecord> calls;
  // In both lists the entry for an id sits at index id - 1. Entries are marked released but not
  // erased, since removing one would shift the ids after it.
  std::vector<DeviceState> devices;
  std::vector<BufferState> buffers;

  // The injected result for this call, recorded with it.
  Result Begin(CallRecord* record) {
    // The first rule for this kind of call decides alone; later ones wait until it is erased. With
    // times 2 and skip 1, the first call passes (skip 1 to 0), the second and third return the
    // code (remaining 2, 1, 0, rule erased) and the fourth passes.
    for (auto it = failures.begin(); it != failures.end(); ++it) {
      if (it->call != record->call) continue;
      if (it->skip > 0) {
        --it->skip;
        return sounddev::kOk;
      }
      record->result = it->code;
      // A negative count fails the first test and is not decremented, so such a rule stays until
      // ClearFailures. The erase ends the iterator's life, so the result is returned from the
      // record.
      if (it->remaining > 0 && --it->remaining == 0) failures.erase(it);
      return record->result;
    }
    return sounddev::kOk;
  }
  // The logged result is also what the caller gets back, so a method that finds an error of its
  // own must store it in record.result first.
  Result Record(CallRecord record) {
    calls.push_back(std::move(record));
    return calls.back().result;
  }
};

namespace {

using State = FakeSoundSystem::State;

void RecordFormat(const sounddev::WaveFormat& format, bool withExtra, CallRecord* record) {
  record->hasFormat = true;
  record->format = format;
  // Copying the struct takes only its fixed part. The caller's memory must really extend extraSize
  // bytes past it, because they are read here.
  if (withExtra && format.extraSize > 0) {
    // The extra bytes follow the record in memory.
    const auto* extra = reinterpret_cast<const uint8_t*>(&format) + sizeof(sounddev::WaveFormat);
    record->extra.assign(extra, extra + format.extraSize);
  }
}

class FakeBuffer final : public sounddev::Buffer {
 public:
  FakeBuffer(std::shared_ptr<State> state, int id) : state_(std::move(state)), id_(id) {}
  ~FakeBuffer() override {
    // The record is built before the flags change, and the BufferState stays behind so a test can
    // inspect it after the release.
    CallRecord record = Make(Call::kReleaseBuffer);
    state().released = true;
    state().playing = false;
    state_->Record(std::move(record));
  }

  Result SetFormat(const sounddev::WaveFormat& format) override {
    CallRecord record = Make(Call::kSetFormat);
    RecordFormat(format, true, &record);
    if (state_->Begin(&record) >= 0) {
      state().hasFormat = true;
      state().format = format;
      state().extra = record.extra;
    }
    return state_->Record(std::move(record));
  }
  Result Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2,
              uint32_t* bytes2) override {
    CallRecord record = Make(Call::kLock);
    record.value = offset;
    record.bytes = bytes;
    Result result = state_->Begin(&record);
    BufferState& buffer = state();
    const uint32_t size = uint32_t(buffer.data.size());
    // An injected failure takes precedence; the fake's own checks run only while the result is
    // still a success. On failure the out parameters are left unwritten.
    if (result >= 0 && buffer.lost) result = record.result = sounddev::kBufferLost;
    if (result >= 0 && (offset >= size || bytes == 0 || bytes > size))
      result = record.result = sounddev::kFail;
    if (result >= 0) {
      // The buffer is treated as a ring. With 100 bytes of data, offset 80 and 50 bytes asked,
      // first is 20: part one is the 20 bytes from 80, part two the 30 bytes from the start.
      const uint32_t first = std::min(bytes, size - offset);
      *part1 = buffer.data.data() + offset;
      *bytes1 = first;
      if (part2 != nullptr) *part2 = first < bytes ? buffer.data.data() : nullptr;
      if (bytes2 != nullptr) *bytes2 = bytes - first;
    }
    return state_->Record(std::move(record));
  }
  Result Unlock(void*, uint32_t bytes1, void*, uint32_t bytes2) override {
    CallRecord record = Make(Call::kUnlock);
    record.bytes = bytes1 + bytes2;
    state_->Begin(&record);
    // Lock hands out pointers straight into the data, so there is nothing to copy back and the
    // pointers are ignored. The snapshot is taken even when a failure is injected, and later
    // writes do not alter it.
    record.data = state().data;
    return state_->Record(std::move(record));
  }
  Result Play(uint32_t priority, bool looping) override {
    CallRecord record = Make(Call::kPlay);
    record.value = priority;
    record.looping = looping;
    Result result = state_->Begin(&record);
    if (result >= 0 && state().lost) result = record.result = sounddev::kBufferLost;
    // Playing a buffer that already plays succeeds and is logged, but does not count as another
    // start.
    if (result >= 0 && !state().playing) {
      state().playing = true;
      ++state().plays;
    }
    return state_->Record(std::move(record));
  }
  Result Stop() override {
    CallRecord record = Make(Call::kStop);
    if (state_->Begin(&record) >= 0) state().playing = false;
    return state_->Record(std::move(record));
  }
  Result SetCurrentPosition(uint32_t position) override {
    CallRecord record = Make(Call::kSetCurrentPosition);
    record.value = position;
    if (state_->Begin(&record) >= 0) state().position = position;
    return state_->Record(std::move(record));
  }
  Result SetVolume(int32_t volume) override {
    CallRecord record = Make(Call::kSetVolume);
    // Replaces the current volume that Make filled in. A failed call therefore logs the volume
    // asked for while the buffer keeps its old one.
    record.volume = volume;
    if (state_->Begin(&record) >= 0) state().volume = volume;
    return state_->Record(std::move(record));
  }
  Result SetPan(int32_t pan) override {
    CallRecord record = Make(Call::kSetPan);
    record.pan = pan;
    if (state_->Begin(&record) >= 0) state().pan = pan;
    return state_->Record(std::move(record));
  }
  Result GetStatus(uint32_t* status) override {
    CallRecord record = Make(Call::kGetStatus);
    if (state_->Begin(&record) >= 0) {
      *status =
          (state().playing ? sounddev::kStatusPlaying : 0) | (state().lost ? sounddev::kStatusBufferLost : 0);
      record.value = *status;
    }
    return state_->Record(std::move(record));
  }
  Result Restore() override {
    CallRecord record = Make(Call::kRestore);
    // A buffer that is not lost keeps its content; a lost one is zeroed at its old size.
    if (state_->Begin(&record) >= 0 && state().lost) {
      state().lost = false;
      std::fill(state().data.begin(), state().data.end(), 0);
    }
    return state_->Record(std::move(record));
  }

 private:
  // Looked up on each use, because creating another buffer can reallocate the vector and leave a
  // stored reference dangling.
  BufferState& state() { return state_->buffers[size_t(id_ - 1)]; }
  CallRecord Make(Call call) {
    CallRecord record{call};
    record.buffer = id_;
    record.device = state().device;
    record.volume = state().volume;
    record.pan = state().pan;
    return record;
  }

  std::shared_ptr<State> state_;
  int id_;
};

class FakeDevice final : public sounddev::Device {
 public:
  FakeDevice(std::shared_ptr<State> state, int id) : state_(std::move(state)), id_(id) {}
  ~FakeDevice() override {
    CallRecord record{Call::kReleaseDevice};
    record.device = id_;
    state_->devices[size_t(id_ - 1)].released = true;
    state_->Record(std::move(record));
  }
  Result SetCooperativeLevel(void* window, uint32_t level) override {
    CallRecord record{Call::kSetCooperativeLevel};
    record.device = id_;
    record.window = window;
    record.value = level;
    if (state_->Begin(&record) >= 0) {
      state_->devices[size_t(id_ - 1)].cooperativeLevel = level;
      state_->devices[size_t(id_ - 1)].window = window;
    }
    return state_->Record(std::move(record));
  }
  Result CreateBuffer(uint32_t flags, const sounddev::WaveFormat* format, uint32_t bytes,
                      std::unique_ptr<sounddev::Buffer>* out) override {
    CallRecord record{Call::kCreateBuffer};
    record.device = id_;
    record.value = flags;
    record.bytes = bytes;
    if (format != nullptr) RecordFormat(*format, true, &record);
    Result result = state_->Begin(&record);
    if (result >= 0) {
      BufferState buffer;
      // Ids start at 1: with two buffers present the new one gets id 3 and goes to index 2. A
      // failed call uses up no id.
      buffer.id = int(state_->buffers.size()) + 1;
      buffer.device = id_;
      buffer.flags = flags;
      buffer.hasFormat = record.hasFormat;
      buffer.format = record.format;
      buffer.extra = record.extra;
      buffer.data.assign(bytes, 0);
      state_->buffers.push_back(std::move(buffer));
      record.buffer = int(state_->buffers.size());
      // If out already holds a fake buffer, the reset destroys it here, so its release is logged
      // before this creation.
      out->reset(new FakeBuffer(state_, record.buffer));
    }
    return state_->Record(std::move(record));
  }

 private:
  std::shared_ptr<State> state_;
  int id_;
};

}  // namespace

FakeSoundSystem::FakeSoundSystem() : state_(std::make_shared<State>()) {}
FakeSoundSystem::~FakeSoundSystem() = default;

void FakeSoundSystem::AddDevice(const sounddev::Guid& guid) { state_->present.push_back(guid); }

void FakeSoundSystem::RemoveDevice(const sounddev::Guid& guid) { std::erase(state_->present, guid); }

void FakeSoundSystem::SetMainWindow(void* window) { state_->window = window; }

void FakeSoundSystem::Fail(Call call, Result code, int times, int skip) {
  // A rule with a count of 0 would not be erased by Begin and would act like an endless one, so it
  // is not stored.
  if (times != 0) state_->failures.push_back({call, code, times, skip});
}

void FakeSoundSystem::ClearFailures() { state_->failures.clear(); }

// Changes the state without logging, since reaching the end is not a call. Stop, by contrast,
// leaves the position alone.
void FakeSoundSystem::FinishPlaying(int id) {
  buffer(id).playing = false;
  buffer(id).position = 0;
}

void FakeSoundSystem::LoseBuffer(int id) { buffer(id).lost = true; }

const std::vector<CallRecord>& FakeSoundSystem::calls() const { return state_->calls; }

std::vector<CallRecord> FakeSoundSystem::CallsOf(Call call) const {
  std::vector<CallRecord> found;
  for (const CallRecord& record : state_->calls) {
    if (record.call == call) found.push_back(record);
  }
  return found;
}

int FakeSoundSystem::Count(Call call) const {
  return int(std::count_if(state_->calls.begin(), state_->calls.end(),
                           [call](const CallRecord& record) { return record.call == call; }));
}

void FakeSoundSystem::ClearCalls() { state_->calls.clear(); }

const std::vector<DeviceState>& FakeSoundSystem::devices() const { return state_->devices; }

// An id out of range, 0 included, throws std::out_of_range. The reference holds only until the
// next buffer is created.
BufferState& FakeSoundSystem::buffer(int id) { return state_->buffers.at(size_t(id - 1)); }

int FakeSoundSystem::bufferCount() const { return int(state_->buffers.size()); }

Result FakeSoundSystem::CreateDevice(const sounddev::Guid& guid, std::unique_ptr<sounddev::Device>* out) {
  CallRecord record{Call::kCreateDevice};
  record.guid = guid;
  Result result = state_->Begin(&record);
  // An injected failure code wins over kNoDriver, and an injected success code does not make an
  // absent device available.
  if (result >= 0 &&
      std::find(state_->present.begin(), state_->present.end(), guid) == state_->present.end()) {
    result = record.result = sounddev::kNoDriver;
  }
  if (result >= 0) {
    state_->devices.push_back({int(state_->devices.size()) + 1, guid});
    record.device = int(state_->devices.size());
    out->reset(new FakeDevice(state_, record.device));
  }
  return state_->Record(std::move(record));
}

void* FakeSoundSystem::FindMainWindow() {
  CallRecord record{Call::kFindMainWindow};
  record.window = state_->window;
  state_->Record(record);
  return state_->window;
}

void* FakeMainWindow() { return &mainWindow; }

}  // namespace fakesound
