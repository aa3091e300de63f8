// The operating-system stand-in that every module and the host share: the
// message box and the debugger output channel. A host installs sinks to
// capture them (a run's log); without sinks they go to the standard error
// stream. Plain C interface, so it crosses module boundaries.
#pragma once

#if defined(VLSYSTEM_BUILDING)
#define VLSYSTEM_API extern "C" __attribute__((visibility("default")))
#else
#define VLSYSTEM_API extern "C"
#endif

// `context` is the pointer given to vlsystem_SetSinks.
typedef void (*vlsystem_MessageBoxSink)(const char* text, const char* title, void* context);
typedef void (*vlsystem_DebugOutputSink)(const char* text, void* context);

// A box with an OK button: handed to the sink, else printed to the standard
// error stream as "[title] text". Returns once it is dismissed. Null strings
// count as empty. [any thread]
VLSYSTEM_API void vlsystem_MessageBox(const char* text, const char* title);

// A line on the debugger output channel: handed to the sink, else printed to
// the standard error stream after "[debug] ". [any thread]
VLSYSTEM_API void vlsystem_DebugOutput(const char* text);

// A line on the standard error stream: printed there, and also handed to the
// error sink when one is set. [any thread]
VLSYSTEM_API void vlsystem_ErrorOutput(const char* text);
// Replaces the error sink (null: none). [any thread]
VLSYSTEM_API void vlsystem_SetErrorSink(vlsystem_DebugOutputSink errorOutput, void* context);

// Faults a host sets so that the gauges' error paths can be tried: with the
// disk full, every file opened for writing takes no bytes (its writes or
// its flush fail); a locked file (an absolute path) cannot be replaced or
// removed, as a file another program holds open. At most 16 locked files.
// The setters return 1, 0 when no more files can be locked, and -1 where
// the modules' file layer cannot be made to fail (the Windows stand-in).
// [any thread]
VLSYSTEM_API int vlsystem_SetDiskFull(int full);
VLSYSTEM_API int vlsystem_DiskFull(void);
VLSYSTEM_API int vlsystem_SetFileLocked(const char* absolutePath, int locked);
VLSYSTEM_API int vlsystem_FileLocked(const char* absolutePath);

// Replaces both sinks (null: back to the standard error stream). When it
// returns, no call is running in or will reach the previous sinks, so their
// context may be released. A sink may call back into this library. [any thread]
VLSYSTEM_API void vlsystem_SetSinks(vlsystem_MessageBoxSink messageBox, vlsystem_DebugOutputSink debugOutput,
                                    void* context);
