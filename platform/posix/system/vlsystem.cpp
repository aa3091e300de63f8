/*
 * Sends message boxes, debug lines and error lines to callbacks a host installs or to the standard
 * error stream, and stores simulated disk faults. Three state blocks each have their own mutex,
 * held by the functions here while they read or change that block. A sink is called under its
 * block's mutex, so a slow sink holds up other threads that use the same block. The faults are
 * just stored and reported: nothing here touches a file.
 */
#define VLSYSTEM_BUILDING
#include "platform/posix/system/vlsystem.h"

#include <pthread.h>

#include <cstdio>
#include <cstring>

namespace {

// Held while a sink runs, so replacing the sinks waits for calls in flight;
// recursive, so a sink may report through this library itself.
struct Sinks {
  pthread_mutex_t lock;
  vlsystem_MessageBoxSink messageBox;
  vlsystem_DebugOutputSink debugOutput;
  void* context;
};

// Constant initialisation makes the mutex usable even for a call from another static constructor.
constinit Sinks sinks = {PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP, nullptr, nullptr, nullptr};

// Apart from Sinks, so an error line need not wait for a message box sink that is still open.
struct ErrorSink {
  pthread_mutex_t lock;
  vlsystem_DebugOutputSink errorOutput;
  void* context;
};
constinit ErrorSink errorSink = {PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP, nullptr, nullptr};

constexpr int kMaxLockedFiles = 16;
constexpr size_t kMaxLockedPath = 1024;
struct Faults {
  pthread_mutex_t lock;
  bool diskFull;
  // An empty string marks a free slot, so the zeroed table starts out all free.
  char locked[kMaxLockedFiles][kMaxLockedPath];
};
constinit Faults faults = {PTHREAD_MUTEX_INITIALIZER, false, {}};

const char* OrEmpty(const char* s) { return s != nullptr ? s : ""; }

}  // namespace

void vlsystem_MessageBox(const char* text, const char* title) {
  pthread_mutex_lock(&sinks.lock);
  if (sinks.messageBox != nullptr) {
    sinks.messageBox(OrEmpty(text), OrEmpty(title), sinks.context);
  } else {
    std::fprintf(stderr, "[%s] %s\n", OrEmpty(title), OrEmpty(text));
  }
  pthread_mutex_unlock(&sinks.lock);
}

void vlsystem_DebugOutput(const char* text) {
  pthread_mutex_lock(&sinks.lock);
  if (sinks.debugOutput != nullptr) {
    sinks.debugOutput(OrEmpty(text), sinks.context);
  } else {
    const char* t = OrEmpty(text);
    const size_t n = std::strlen(t);
    // "a" gains a newline and "a\n" does not; n > 0 keeps empty text from reading before its
    // start.
    std::fprintf(stderr, "[debug] %s%s", t, n > 0 && t[n - 1] == '\n' ? "" : "\n");
  }
  pthread_mutex_unlock(&sinks.lock);
}

void vlsystem_SetSinks(vlsystem_MessageBoxSink messageBox, vlsystem_DebugOutputSink debugOutput,
                       void* context) {
  pthread_mutex_lock(&sinks.lock);
  sinks.messageBox = messageBox;
  sinks.debugOutput = debugOutput;
  sinks.context = context;
  pthread_mutex_unlock(&sinks.lock);
}

void vlsystem_ErrorOutput(const char* text) {
  const char* t = OrEmpty(text);
  const size_t n = std::strlen(t);
  // Printed before taking the lock, so the line appears even while a sink blocks.
  std::fprintf(stderr, "%s%s", t, n > 0 && t[n - 1] == '\n' ? "" : "\n");
  pthread_mutex_lock(&errorSink.lock);
  if (errorSink.errorOutput != nullptr) errorSink.errorOutput(t, errorSink.context);
  pthread_mutex_unlock(&errorSink.lock);
}

void vlsystem_SetErrorSink(vlsystem_DebugOutputSink errorOutput, void* context) {
  pthread_mutex_lock(&errorSink.lock);
  errorSink.errorOutput = errorOutput;
  errorSink.context = context;
  pthread_mutex_unlock(&errorSink.lock);
}

int vlsystem_SetDiskFull(int full) {
  pthread_mutex_lock(&faults.lock);
  faults.diskFull = full != 0;
  pthread_mutex_unlock(&faults.lock);
  return 1;
}

int vlsystem_DiskFull(void) {
  pthread_mutex_lock(&faults.lock);
  const int full = faults.diskFull ? 1 : 0;
  pthread_mutex_unlock(&faults.lock);
  return full;
}

int vlsystem_SetFileLocked(const char* absolutePath, int locked) {
  const char* path = OrEmpty(absolutePath);
  // The longest path that fits is 1023 bytes plus its terminator.
  if (*path == '\0' || std::strlen(path) >= kMaxLockedPath) return 0;
  pthread_mutex_lock(&faults.lock);
  int done = 0;
  for (auto& entry : faults.locked) {
    // Clearing first keeps a path locked twice in one slot, and is all that unlocking needs;
    // unlocking an unknown path still returns 1.
    if (std::strcmp(entry, path) == 0) entry[0] = '\0';
  }
  if (locked == 0) {
    done = 1;
  } else {
    for (auto& entry : faults.locked) {
      if (entry[0] != '\0') continue;
      std::strcpy(entry, path);
      done = 1;
      break;
    }
  }
  pthread_mutex_unlock(&faults.lock);
  return done;
}

int vlsystem_FileLocked(const char* absolutePath) {
  const char* path = OrEmpty(absolutePath);
  pthread_mutex_lock(&faults.lock);
  int found = 0;
  for (const auto& entry : faults.locked) {
    // The first test keeps an empty or null path from matching a free slot.
    if (entry[0] != '\0' && std::strcmp(entry, path) == 0) found = 1;
  }
  pthread_mutex_unlock(&faults.lock);
  return found;
}
