// Message boxes of the sound library, shown as dialogs on the main thread;
// a box from another thread waits there until it has been dismissed.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace bench {

class Dialogs {
 public:
  explicit Dialogs(std::thread::id mainThread) : main_(mainThread) {}
  void SetWindow(SDL_Window* window) { window_ = window; }
  // [any thread]
  void Show(const std::string& text, const std::string& title);
  // [main thread]
  void ShowWaiting();

 private:
  std::thread::id main_;
  SDL_Window* window_ = nullptr;
  std::mutex mutex_;
  std::condition_variable shown_;
  std::deque<std::pair<std::string, std::string>> waiting_;
  uint64_t queued_ = 0, done_ = 0;
};

}  // namespace bench
