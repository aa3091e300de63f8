// The OS seam on Win32: every call is the system's own, so a module behaves
// in a simulator exactly as the calls it makes there.
// The system headers need this order.
// clang-format off
#include <windows.h>
#include <shlobj.h>
// clang-format on

#include <io.h>

#include <cstdio>
#include <memory>

#include "platform/os.h"

namespace os {
namespace {

constexpr int kLocalAppDataFolderId = 0x1C;  // local application data

// Carries a procedure and its argument through CreateThread's single pointer. StartThread
// allocates it; the new thread owns it from then on.
struct ThreadStart {
  ThreadProc proc;
  void* arg;
};

// CreateThread wants a stdcall routine; the seam's procedure is a plain one.
DWORD WINAPI RunThread(void* start) {
  // Frees the record when the procedure returns.
  std::unique_ptr<ThreadStart> s(static_cast<ThreadStart*>(start));
  return s->proc(s->arg);
}

}  // namespace

bool LocalAppDataFolder(std::string* folder) {
  char path[MAX_PATH] = {};
  // Without CSIDL_FLAG_CREATE: the folder is looked up, never made.
  if (FAILED(SHGetFolderPathA(nullptr, kLocalAppDataFolderId, nullptr, SHGFP_TYPE_CURRENT, path)))
    return false;
  *folder = path;
  while (!folder->empty() && (folder->back() == '\\' || folder->back() == '/')) folder->pop_back();
  // A path of separators alone is trimmed to nothing and counts as not found.
  return !folder->empty();
}

// Reads the environment rather than asking the shell, and trims no trailing separators. A variable
// that is set but empty gives true and an empty string.
bool AppDataFolder(std::string* folder) { return GetEnv("APPDATA", folder); }

// False only when the variable does not exist. A value of 300 characters makes the first call
// return 301; the buffer grows to 301, the second call returns 300, and the string is cut to that
// length. It loops because the value may grow between two calls.
bool GetEnv(const char* name, std::string* value) {
  std::string buffer(256, '\0');
  for (;;) {
    // Zero comes back for a missing variable and for an empty one, and only the last error tells
    // them apart. An old error left in place could make an empty variable look missing.
    SetLastError(ERROR_SUCCESS);
    const DWORD n = GetEnvironmentVariableA(name, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) {
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return false;
      value->clear();  // set but empty
      return true;
    }
    if (n < buffer.size()) {
      buffer.resize(n);
      *value = std::move(buffer);
      return true;
    }
    buffer.resize(n);  // n counts the terminator when the buffer was short
  }
}

size_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                               size_t bufferSize, const char* path) {
  if (buffer == nullptr || bufferSize == 0) return 0;
  // Clamped rather than cut to 32 bits: a size of 0x100000010 would otherwise reach the system as
  // 0x10.
  const DWORD size = bufferSize > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<DWORD>(bufferSize);
  return GetPrivateProfileStringA(section, key, defaultValue, buffer, size, path);
}

FILE* OpenFile(const char* path, const char* mode) { return std::fopen(path, mode); }

// Tests twice: by attributes before opening, then by the type of the opened handle. A missing file
// passes the first test and fails in fopen. The caller closes the result.
FILE* OpenRegularFile(const char* path) {
  if (path == nullptr || ExistsButIsNotRegular(path)) return nullptr;
  FILE* file = std::fopen(path, "rb");
  // A device name ("NUL", "COM1") opens as a character device, not a disk file.
  if (file != nullptr &&
      GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))) != FILE_TYPE_DISK) {
    std::fclose(file);
    return nullptr;
  }
  return file;
}

// False also for a path that does not exist, so false alone does not promise a regular file.
bool ExistsButIsNotRegular(const char* path) {
  if (path == nullptr) return false;
  const DWORD attributes = GetFileAttributesA(path);
  // INVALID_FILE_ATTRIBUTES has every bit set; without this comparison a missing path would look
  // like a directory.
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0;
}

bool IsReadOnlyFile(const char* path) {
  if (path == nullptr) return false;
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool RemoveFile(const char* path) {
  if (path == nullptr) return false;
  if (DeleteFileA(path)) return true;
  const DWORD error = GetLastError();
  // The goal is that the file is gone, so one that was already missing counts as removed. Other
  // errors, such as a file in use, give false.
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Copying is not allowed here, so both paths must lie on the same volume. Write-through holds the
// return until the move has reached the disk.
bool ReplaceFile(const char* from, const char* to) {
  return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

std::string NativePath(const char* path) { return path == nullptr ? std::string() : std::string(path); }

// The data points into the module's own image: nothing is to be freed, and it is good only while
// the module stays loaded. The output is written only on success.
bool FindModuleResource(void* moduleInstance, const char* type, int id, Resource* out) {
  const HMODULE module = static_cast<HMODULE>(moduleInstance);
  // Bitmaps are the system's own resource type; everything else is named.
  const bool bitmap = type != nullptr && lstrcmpiA(type, "BITMAP") == 0;
  // System types are looked up by number, and 2 is RT_BITMAP; the text "BITMAP" would search for a
  // custom type of that name.
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), bitmap ? MAKEINTRESOURCEA(2) : type);
  if (found == nullptr) return false;
  const DWORD size = SizeofResource(module, found);
  // An empty resource is treated as not found.
  HGLOBAL loaded = size == 0 ? nullptr : LoadResource(module, found);
  const void* data = loaded == nullptr ? nullptr : LockResource(loaded);
  if (data == nullptr) return false;
  out->data = data;
  out->size = size;
  return true;
}

// The handle is good only as long as something else keeps the module loaded.
bool FindLoadedModule(const char* name, LoadedModule* out) {
  HMODULE module = GetModuleHandleA(name);  // adds no reference
  if (module == nullptr) return false;
  out->handle = module;
  out->base = reinterpret_cast<uintptr_t>(module);
  return true;
}

void* ModuleExportByName(const LoadedModule& module, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module.handle), name));
}

// The ordinal travels in the low word of the name pointer with the rest zero, which is how
// GetProcAddress tells it from a name.
void* ModuleExportByOrdinal(const LoadedModule& module, uint16_t ordinal) {
  return reinterpret_cast<void*>(
      GetProcAddress(static_cast<HMODULE>(module.handle), MAKEINTRESOURCEA(ordinal)));
}

bool IsModuleLoaded(const char* name) { return GetModuleHandleA(name) != nullptr; }

intptr_t StartThread(ThreadProc proc, void* arg) {
  auto* start = new ThreadStart{proc, arg};
  HANDLE thread = CreateThread(nullptr, 0, RunThread, start, 0, nullptr);
  if (thread == nullptr) {
    // No thread took the record over, so it is still owned here.
    delete start;
    return -1;
  }
  // The handle stays open: a later wait on an ended thread must return at
  // once rather than wait on a recycled handle value.
  return reinterpret_cast<intptr_t>(thread);
}

void WaitThread(intptr_t thread) {
  // StartThread's failure value must not reach the wait: as a handle, -1 means the current
  // process, and waiting for that would never end.
  if (thread == -1 || thread == 0) return;
  WaitForSingleObject(reinterpret_cast<HANDLE>(thread), INFINITE);
}

void SleepMs(uint32_t ms) { Sleep(ms); }

// A manual-reset event, unset at first: once set it lets every waiter through until ResetSignal.
// The -1 of a failure is accepted by the other signal functions.
intptr_t CreateSignal() {
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return event != nullptr ? reinterpret_cast<intptr_t>(event) : -1;
}

void CloseSignal(intptr_t signal) {
  if (signal != -1 && signal != 0) CloseHandle(reinterpret_cast<HANDLE>(signal));
}

void SetSignal(intptr_t signal) {
  if (signal != -1 && signal != 0) SetEvent(reinterpret_cast<HANDLE>(signal));
}

void ResetSignal(intptr_t signal) {
  if (signal != -1 && signal != 0) ResetEvent(reinterpret_cast<HANDLE>(signal));
}

// True only when the signal is set; a timeout gives false. Without a signal it still sleeps the
// full time, so a loop that polls with a nonzero wait does not spin. 0xFFFFFFFF means no time
// limit in both branches.
bool WaitSignal(intptr_t signal, uint32_t ms) {
  if (signal == -1 || signal == 0) {
    Sleep(ms);
    return false;
  }
  return WaitForSingleObject(reinterpret_cast<HANDLE>(signal), ms) == WAIT_OBJECT_0;
}

void MessageBoxOk(const char* text, const char* title) {
  MessageBoxA(nullptr, text == nullptr ? "" : text, title == nullptr ? "" : title,
              MB_ICONEXCLAMATION | MB_OK);
}

void DebugOutput(const char* text) { OutputDebugStringA(text == nullptr ? "" : text); }

void ErrorOutput(const char* text) {
  std::fputs(text == nullptr ? "" : text, stderr);
  // Pushes the text out now, in case the process ends soon after.
  std::fflush(stderr);
}

// Empty when the named module is not loaded or no message is found. A line break at the end of the
// message is kept.
std::string SystemMessageText(uint32_t code, const char* module) {
  // No arguments are passed, so placeholders such as %1 must stay as plain text.
  DWORD flags = FORMAT_MESSAGE_IGNORE_INSERTS;
  HMODULE source = nullptr;
  if (module != nullptr) {
    source = GetModuleHandleA(module);
    if (source == nullptr) return {};
    flags |= FORMAT_MESSAGE_FROM_HMODULE;
  } else {
    flags |= FORMAT_MESSAGE_FROM_SYSTEM;
  }
  char text[512] = {};
  const DWORD n = FormatMessageA(flags, source, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text,
                                 sizeof text, nullptr);
  return std::string(text, n);
}

}  // namespace os
