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

constinit Sinks sinks = {PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP, nullptr, nullptr, nullptr};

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
