// Signals with manual-reset event semantics over a mutex and a condition
// variable on the monotonic clock, so a change of the wall clock neither
// shortens nor stretches a wait.
#include <pthread.h>

#include <cerrno>
#include <ctime>
#include <new>

#include "platform/os.h"

namespace os {
namespace {

// A handle is this struct's address. `set` is guarded by `lock` and stays true until ResetSignal,
// so a wait begun after SetSignal returns at once too.
struct Signal {
  pthread_mutex_t lock;
  pthread_cond_t changed;
  bool set;
};

Signal* SignalOf(intptr_t handle) {
  return handle == -1 || handle == 0 ? nullptr : reinterpret_cast<Signal*>(handle);
}

// 2750 ms from 10.6 s gives 12 s and 1350000000 ns, carried to 13 s and 350000000 ns;
// pthread_cond_timedwait rejects a nanosecond field of a full second or more.
timespec Deadline(uint32_t ms) {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  t.tv_sec += static_cast<time_t>(ms / 1000);
  t.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
  if (t.tv_nsec >= 1000000000L) {
    t.tv_sec += 1;
    t.tv_nsec -= 1000000000L;
  }
  return t;
}

}  // namespace

intptr_t CreateSignal() {
  auto* signal = new (std::nothrow) Signal{};
  if (signal == nullptr) return -1;
  pthread_condattr_t attributes;
  bool ok = pthread_condattr_init(&attributes) == 0;
  // Must be the clock Deadline reads; by default a condition variable measures timeouts on the
  // wall clock.
  ok = ok && pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC) == 0 &&
       pthread_cond_init(&signal->changed, &attributes) == 0;
  pthread_condattr_destroy(&attributes);
  if (!ok) {
    delete signal;
    return -1;
  }
  if (pthread_mutex_init(&signal->lock, nullptr) != 0) {
    pthread_cond_destroy(&signal->changed);
    delete signal;
    return -1;
  }
  return reinterpret_cast<intptr_t>(signal);
}

// No thread may still be waiting on the handle, since its memory is freed here.
void CloseSignal(intptr_t handle) {
  Signal* signal = SignalOf(handle);
  if (signal == nullptr) return;
  pthread_cond_destroy(&signal->changed);
  pthread_mutex_destroy(&signal->lock);
  delete signal;
}

void SetSignal(intptr_t handle) {
  Signal* signal = SignalOf(handle);
  if (signal == nullptr) return;
  pthread_mutex_lock(&signal->lock);
  signal->set = true;
  pthread_cond_broadcast(&signal->changed);
  pthread_mutex_unlock(&signal->lock);
}

void ResetSignal(intptr_t handle) {
  Signal* signal = SignalOf(handle);
  if (signal == nullptr) return;
  pthread_mutex_lock(&signal->lock);
  signal->set = false;
  pthread_mutex_unlock(&signal->lock);
}

bool WaitSignal(intptr_t handle, uint32_t ms) {
  Signal* signal = SignalOf(handle);
  if (signal == nullptr) {
    // Without a signal the given time still passes, so a caller looping on the wait does not spin.
    SleepMs(ms);
    return false;
  }
  const timespec deadline = Deadline(ms);
  pthread_mutex_lock(&signal->lock);
  // The deadline is absolute, so a spurious wakeup waits only for the time left; 0 ms just polls
  // `set`.
  while (!signal->set) {
    if (pthread_cond_timedwait(&signal->changed, &signal->lock, &deadline) == ETIMEDOUT) break;
  }
  const bool set = signal->set;
  pthread_mutex_unlock(&signal->lock);
  return set;
}

}  // namespace os
