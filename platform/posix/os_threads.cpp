// Threads with Windows handle semantics over pthreads: a handle may be waited
// on more than once, and waiting on an ended thread returns at once.
#include <pthread.h>

#include <cerrno>
#include <ctime>
#include <new>

#include "platform/os.h"

namespace os {
namespace {

constexpr uint32_t kMaxThreads = 64;
constexpr uint32_t kIndexBits = 8;
constexpr uint32_t kGenerationMask = 0x7FFFFF;  // keeps handles positive in 32 bits

enum class SlotState : uint8_t { kFree, kRunning, kJoining };

// A handle names a slot and the slot's generation, so a handle whose thread
// was joined (and whose slot may since serve another thread) is recognised.
struct Slot {
  pthread_t thread;
  uint32_t generation;
  SlotState state;
};

struct Threads {
  pthread_mutex_t lock;
  pthread_cond_t joined;
  Slot slots[kMaxThreads];
};

constinit Threads threads = {PTHREAD_MUTEX_INITIALIZER, PTHREAD_COND_INITIALIZER, {}};

struct Start {
  ThreadProc proc;
  void* arg;
};

void* Run(void* data) {
  const Start start = *static_cast<Start*>(data);
  delete static_cast<Start*>(data);
  start.proc(start.arg);
  return nullptr;
}

intptr_t HandleOf(uint32_t index, uint32_t generation) {
  return static_cast<intptr_t>((generation << kIndexBits) | index);
}

}  // namespace

intptr_t StartThread(ThreadProc proc, void* arg) {
  if (proc == nullptr) return -1;
  Start* start = new (std::nothrow) Start{proc, arg};
  if (start == nullptr) return -1;
  intptr_t handle = -1;
  pthread_mutex_lock(&threads.lock);
  for (uint32_t i = 0; i < kMaxThreads; ++i) {
    Slot& slot = threads.slots[i];
    if (slot.state != SlotState::kFree) continue;
    if (pthread_create(&slot.thread, nullptr, Run, start) != 0) break;
    start = nullptr;
    slot.generation = (slot.generation + 1) & kGenerationMask;
    if (slot.generation == 0) slot.generation = 1;
    slot.state = SlotState::kRunning;
    handle = HandleOf(i, slot.generation);
    break;
  }
  pthread_mutex_unlock(&threads.lock);
  delete start;  // left when no thread took it
  return handle;
}

void WaitThread(intptr_t thread) {
  if (thread <= 0) return;
  const uint32_t index = static_cast<uint32_t>(thread) & ((1u << kIndexBits) - 1);
  const uint32_t generation = static_cast<uint32_t>(thread >> kIndexBits);
  if (index >= kMaxThreads) return;
  Slot& slot = threads.slots[index];
  pthread_mutex_lock(&threads.lock);
  if (slot.generation == generation && slot.state == SlotState::kRunning) {
    slot.state = SlotState::kJoining;
    const pthread_t joining = slot.thread;
    pthread_mutex_unlock(&threads.lock);
    pthread_join(joining, nullptr);
    pthread_mutex_lock(&threads.lock);
    slot.state = SlotState::kFree;
    pthread_cond_broadcast(&threads.joined);
  } else {
    // Another waiter is joining this thread: wait with it.
    while (slot.generation == generation && slot.state == SlotState::kJoining) {
      pthread_cond_wait(&threads.joined, &threads.lock);
    }
  }
  pthread_mutex_unlock(&threads.lock);
}

void SleepMs(uint32_t ms) {
  timespec left{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace os
