/*
 * Shows a box directly on the main thread; other threads queue theirs and block until ShowWaiting,
 * called on the main thread, has shown it.
 */
#include "apps/bench/dialogs.h"

namespace bench {

void Dialogs::Show(const std::string& text, const std::string& title) {
  if (std::this_thread::get_id() == main_) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), window_);
    return;
  }
  std::unique_lock lock(mutex_);
  const uint64_t ticket = ++queued_;
  waiting_.push_back({text, title});
  shown_.wait(lock, [&] { return done_ >= ticket; });
}

void Dialogs::ShowWaiting() {
  std::unique_lock lock(mutex_);
  while (!waiting_.empty()) {
    auto [text, title] = waiting_.front();
    waiting_.pop_front();
    // Unlocked while the dialog is open, so other threads can still queue boxes.
    lock.unlock();
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), window_);
    lock.lock();
    ++done_;
    shown_.notify_all();
  }
}

}  // namespace bench
