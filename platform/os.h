// OS seam: folders, environment, INI reading, module resources, loaded-module
// exports, threads and signals, message box and debugger output. Paths arrive in Windows
// form ("Sound\SND2.wav"); the POSIX backend maps separators and finds
// existing files case-insensitively.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#if defined(_WIN32)
// <windows.h> maps these names to its A/W variants; the seam's own are meant.
#undef GetPrivateProfileString
#undef ReplaceFile
#endif

namespace os {

constexpr size_t kMaxPath = 260;

// The local application-data folder (not created), without a trailing
// separator; false when it cannot be found. [any thread]
bool LocalAppDataFolder(std::string* folder);

// The folder named by the environment variable "APPDATA" (POSIX: else the
// XDG configuration folder). [any thread]
bool AppDataFolder(std::string* folder);

// An environment variable; false when unset. [any thread]
bool GetEnv(const char* name, std::string* value);

// Private-profile string: sections and keys case-insensitive, `defaultValue`
// when the file, section or key is missing, the result bounded to
// `bufferSize` - 1 characters. Returns the number of characters copied. The
// POSIX backend reads only regular files, only their first kMaxProfileBytes
// (saying so on the debugger channel), and UTF-16 files with their
// byte-order mark as the system does; it keeps the last file it read, so
// the lookups of one service read a file once, and reads it again when it
// changed. [panel thread]
constexpr size_t kMaxProfileBytes = size_t{1} << 20;
size_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                               size_t bufferSize, const char* path);

// fopen on a Windows-style path; relative paths are taken from the current
// folder (the simulator's folder). [panel thread]
FILE* OpenFile(const char* path, const char* mode);
// Opens a regular file for reading; null for a missing file and for anything
// that is not a regular file (a folder, a FIFO, a device, a link to one),
// without ever blocking on it. [panel thread]
FILE* OpenRegularFile(const char* path);
// The first `maxBytes` of a regular file; `truncated` tells whether it held
// more. False when it is missing, not a regular file or unreadable.
// [panel thread]
bool ReadRegularFile(const char* path, size_t maxBytes, std::string* contents, bool* truncated);
// True when the file exists and is not a regular file. [panel thread]
bool ExistsButIsNotRegular(const char* path);
// True when the file exists and may not be written: no write permission, or
// the read-only attribute. [panel thread]
bool IsReadOnlyFile(const char* path);
// Deletes a file; true when it is gone afterwards (or was never there).
// [panel thread]
bool RemoveFile(const char* path);
// Renames over an existing file, atomically where the system allows. [panel thread]
bool ReplaceFile(const char* from, const char* to);
// The Windows-style path as the system spells it (separators, case). [any thread]
std::string NativePath(const char* path);

// The module's embedded resource of the given type and numeric id. The bytes
// live as long as the module. [any thread]
struct Resource {
  const void* data;
  size_t size;
};
bool FindModuleResource(void* moduleInstance, const char* type, int id, Resource* out);

// A module already loaded in the process, found without adding a reference.
// These four: [any thread]
struct LoadedModule {
  void* handle;
  uintptr_t base;  // the module's load address
};
bool FindLoadedModule(const char* name, LoadedModule* out);
void* ModuleExportByName(const LoadedModule& module, const char* name);
void* ModuleExportByOrdinal(const LoadedModule& module, uint16_t ordinal);
// True when a module of that name is loaded in the process.
bool IsModuleLoaded(const char* name);

// A thread running `proc(arg)`; -1 when it could not start. [panel thread]
using ThreadProc = uint32_t (*)(void* arg);
intptr_t StartThread(ThreadProc proc, void* arg);
// Waits without limit; returns at once for a thread that already ended. [panel thread]
void WaitThread(intptr_t thread);
void SleepMs(uint32_t ms);  // [any thread]

// A signal threads wait on, like a manual-reset event: once set it stays set
// (every wait returns at once) until reset. -1 when none could be made; a
// wait on -1 sleeps its whole time. [panel thread]
intptr_t CreateSignal();
void CloseSignal(intptr_t signal);  // [panel thread]
void SetSignal(intptr_t signal);    // [any thread]
void ResetSignal(intptr_t signal);  // [any thread]
// Waits up to `ms` for the signal; true when it is set. [any thread]
bool WaitSignal(intptr_t signal, uint32_t ms);

// Exclamation box with an OK button and no owner; waits until closed. [panel thread]
void MessageBoxOk(const char* text, const char* title);
void DebugOutput(const char* text);  // [any thread]
// A line on the standard error stream. [any thread]
void ErrorOutput(const char* text);

// System message text for a code, from the named module's table when
// `module` is not null; empty when there is none. [panel thread]
std::string SystemMessageText(uint32_t code, const char* module);

}  // namespace os
