// Message boxes, debugger output and the local application-data folder of the
// modules the stand-in loads, and the sinks of vlsystem.h that receive them.
#include "platform/win32/host/system_capture.h"

// The system headers need this order.
// clang-format off
#include <windows.h>
#include <shlobj.h>
// clang-format on

#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/posix/system/vlsystem.h"

namespace winhost {
namespace {

// Held while a sink runs, so replacing the sinks waits for calls in flight;
// recursive, so a sink may report through this library itself.
std::recursive_mutex sinkLock;
vlsystem_MessageBoxSink messageBoxSink = nullptr;
vlsystem_DebugOutputSink debugOutputSink = nullptr;
void* sinkContext = nullptr;
vlsystem_DebugOutputSink errorOutputSink = nullptr;
void* errorContext = nullptr;

const char* OrEmpty(const char* s) { return s != nullptr ? s : ""; }

constexpr int kFolderIdMask = 0xFF;
constexpr int kLocalAppDataFolderId = 0x1C;

}  // namespace

int WINAPI CapturedMessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT) {
  vlsystem_MessageBox(text, caption);
  return IDOK;
}

void WINAPI CapturedOutputDebugStringA(LPCSTR text) { vlsystem_DebugOutput(text); }

HRESULT WINAPI CapturedSHGetFolderPathA(HWND window, int folder, HANDLE token, DWORD flags, LPSTR path) {
  if ((folder & kFolderIdMask) == kLocalAppDataFolderId && path != nullptr) {
    char value[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA("LOCALAPPDATA", value, sizeof value);
    if (n > 0 && n < sizeof value) {
      std::memcpy(path, value, n + 1);
      return S_OK;
    }
  }
  return SHGetFolderPathA(window, folder, token, flags, path);
}

}  // namespace winhost

void vlsystem_MessageBox(const char* text, const char* title) {
  std::lock_guard lock(winhost::sinkLock);
  if (winhost::messageBoxSink != nullptr) {
    winhost::messageBoxSink(winhost::OrEmpty(text), winhost::OrEmpty(title), winhost::sinkContext);
  } else {
    std::fprintf(stderr, "[%s] %s\n", winhost::OrEmpty(title), winhost::OrEmpty(text));
  }
}

void vlsystem_DebugOutput(const char* text) {
  std::lock_guard lock(winhost::sinkLock);
  if (winhost::debugOutputSink != nullptr) {
    winhost::debugOutputSink(winhost::OrEmpty(text), winhost::sinkContext);
  } else {
    const char* t = winhost::OrEmpty(text);
    const size_t n = std::strlen(t);
    std::fprintf(stderr, "[debug] %s%s", t, n > 0 && t[n - 1] == '\n' ? "" : "\n");
  }
}

void vlsystem_SetSinks(vlsystem_MessageBoxSink messageBox, vlsystem_DebugOutputSink debugOutput,
                       void* context) {
  std::lock_guard lock(winhost::sinkLock);
  winhost::messageBoxSink = messageBox;
  winhost::debugOutputSink = debugOutput;
  winhost::sinkContext = context;
}

void vlsystem_ErrorOutput(const char* text) {
  const char* t = winhost::OrEmpty(text);
  const size_t n = std::strlen(t);
  std::fprintf(stderr, "%s%s", t, n > 0 && t[n - 1] == '\n' ? "" : "\n");
  std::lock_guard lock(winhost::sinkLock);
  if (winhost::errorOutputSink != nullptr) winhost::errorOutputSink(t, winhost::errorContext);
}

void vlsystem_SetErrorSink(vlsystem_DebugOutputSink errorOutput, void* context) {
  std::lock_guard lock(winhost::sinkLock);
  winhost::errorOutputSink = errorOutput;
  winhost::errorContext = context;
}

// The modules' files go through the C runtime here, which the stand-in does
// not take over: no fault can be set, and a script that asks is told so.
int vlsystem_SetDiskFull(int) { return -1; }
int vlsystem_DiskFull(void) { return 0; }
int vlsystem_SetFileLocked(const char*, int) { return -1; }
int vlsystem_FileLocked(const char*) { return 0; }
