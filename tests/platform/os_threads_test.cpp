#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/os.h"

namespace {

// A thread body that runs until released.
struct Gate {
  std::mutex lock;
  std::condition_variable changed;
  bool open = false;
  std::atomic<int> finished{0};

  static uint32_t Run(void* arg) {
    Gate& gate = *static_cast<Gate*>(arg);
    std::unique_lock<std::mutex> hold(gate.lock);
    gate.changed.wait(hold, [&] { return gate.open; });
    gate.finished.fetch_add(1);
    return 0;
  }
  void Open() {
    std::lock_guard<std::mutex> hold(lock);
    open = true;
    changed.notify_all();
  }
};

TEST(Threads, WaitJoinsOnceAndReturnsAtOnceAfterwards) {
  Gate gate;
  const intptr_t thread = os::StartThread(Gate::Run, &gate);
  ASSERT_NE(thread, -1);
  gate.Open();
  os::WaitThread(thread);
  EXPECT_EQ(gate.finished.load(), 1);
  os::WaitThread(thread);  // already joined
  os::WaitThread(-1);
  os::WaitThread(0);
  os::WaitThread(123456789);
}

TEST(Threads, StaleHandleDoesNotWaitForTheSlotsNextThread) {
  Gate first;
  first.Open();
  const intptr_t old = os::StartThread(Gate::Run, &first);
  ASSERT_NE(old, -1);
  os::WaitThread(old);
  // Later threads may reuse the slot; the old handle still names the old thread.
  Gate held;
  std::vector<intptr_t> running;
  for (int i = 0; i < 4; ++i) running.push_back(os::StartThread(Gate::Run, &held));
  for (intptr_t t : running) ASSERT_NE(t, -1);
  for (intptr_t t : running) EXPECT_NE(t, old);
  os::WaitThread(old);  // would hang if it waited for a held thread
  EXPECT_EQ(held.finished.load(), 0);
  held.Open();
  for (intptr_t t : running) os::WaitThread(t);
  EXPECT_EQ(held.finished.load(), 4);
}

TEST(Threads, TwoWaitersOnOneThreadBothReturnAfterIt) {
  Gate gate;
  const intptr_t thread = os::StartThread(Gate::Run, &gate);
  ASSERT_NE(thread, -1);
  std::atomic<int> returned{0};
  std::thread a([&] {
    os::WaitThread(thread);
    EXPECT_EQ(gate.finished.load(), 1);
    returned.fetch_add(1);
  });
  std::thread b([&] {
    os::WaitThread(thread);
    EXPECT_EQ(gate.finished.load(), 1);
    returned.fetch_add(1);
  });
  gate.Open();
  a.join();
  b.join();
  EXPECT_EQ(returned.load(), 2);
}

TEST(Threads, NoProcedureNoThread) { EXPECT_EQ(os::StartThread(nullptr, nullptr), -1); }

// A set signal ends a wait however long it was to last, and stays set until
// reset; the waits here would otherwise outlast any test run.
TEST(Signals, SetEndsEveryWaitUntilReset) {
  const intptr_t signal = os::CreateSignal();
  ASSERT_NE(signal, -1);
  EXPECT_FALSE(os::WaitSignal(signal, 0));
  struct Waiter {
    intptr_t signal;
    std::atomic<int> woken{0};
    static uint32_t Run(void* arg) {
      auto& w = *static_cast<Waiter*>(arg);
      if (os::WaitSignal(w.signal, 3600 * 1000)) w.woken.fetch_add(1);
      return 0;
    }
  } waiter{signal};
  const intptr_t a = os::StartThread(&Waiter::Run, &waiter);
  const intptr_t b = os::StartThread(&Waiter::Run, &waiter);
  ASSERT_NE(a, -1);
  ASSERT_NE(b, -1);
  os::SetSignal(signal);
  os::WaitThread(a);
  os::WaitThread(b);
  EXPECT_EQ(waiter.woken.load(), 2);
  EXPECT_TRUE(os::WaitSignal(signal, 3600 * 1000));  // still set
  os::ResetSignal(signal);
  EXPECT_FALSE(os::WaitSignal(signal, 1));
  os::CloseSignal(signal);
  // Without a signal a wait only pauses.
  EXPECT_FALSE(os::WaitSignal(-1, 1));
  os::SetSignal(-1);
  os::CloseSignal(-1);
}

}  // namespace
