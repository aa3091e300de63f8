// The host's side of the POSIX sound system: how sounds are heard (live,
// mixed down to a file, or not at all), the clock of a headless run, and an
// observer of what the gauges do with their sounds. All calls [panel thread],
// the thread that runs the modules.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/posix/sound/vlsound.h"

enum vlsound_Mode {
  // The default output device. Without one, sounds still play silently on
  // the wall clock (ask vlsound_LiveAvailable).
  VLSOUND_LIVE = 0,
  // Mixed in memory at 22050 Hz, stereo, 16 bits as the host renders
  // (vlsound_Render), for vlsound_WriteMixdown.
  VLSOUND_LOOPBACK = 1,
  // No output; sounds play on the clock that vlsound_Render advances.
  VLSOUND_SILENT = 2,
};

// Chooses the mode; 0 (and nothing changes) while any device or buffer is
// open. Starting a mode drops what an earlier one rendered.
VLSOUND_API int vlsound_SetMode(int mode);
VLSOUND_API int vlsound_Mode(void);
// 1 when live mode has an output device open (opens it on first ask).
VLSOUND_API int vlsound_LiveAvailable(void);

// Advances the clock of the loopback and silent modes by `seconds` of
// simulated time and mixes that much in loopback mode; call after each
// simulated frame. Returns the frames mixed (0 in the other modes).
VLSOUND_API uint64_t vlsound_Render(double seconds);
// Frames mixed so far in loopback mode.
VLSOUND_API uint64_t vlsound_MixdownFrames(void);
// Writes everything mixed so far as a 22050 Hz stereo 16-bit WAV file (a
// native path); 0 when the file cannot be written.
VLSOUND_API int vlsound_WriteMixdown(const char* path);

// Whether the simulator's main window exists for the cooperative level
// (default 1); 0 lets a host try the devices' failure path.
VLSOUND_API void vlsound_SetMainWindowPresent(int present);

enum vlsound_EventKind {
  VLSOUND_EVENT_PLAY = 1,
  VLSOUND_EVENT_STOP = 2,
  VLSOUND_EVENT_SET_VOLUME = 3,
  VLSOUND_EVENT_SET_PAN = 4,
  VLSOUND_EVENT_SET_POSITION = 5,
};

struct vlsound_Event {
  int32_t kind;          // vlsound_EventKind
  int32_t result;        // what the call returned
  uint32_t bufferId;     // 1, 2, ... in creation order, never reused
  int32_t volume;        // the buffer's volume after the call
  int32_t pan;           // the buffer's pan after the call
  uint32_t position;     // SET_POSITION: the new position in bytes
  int32_t wasPlaying;    // 1 when the buffer was playing before the call
  uint64_t contentHash;  // vlsound_HashPcm of the samples filled at the last unlock
};

// Called after every play, stop, volume, pan and position call on a
// secondary buffer; null stops the reports.
typedef void (*vlsound_Observer)(const vlsound_Event* event, void* context);
VLSOUND_API void vlsound_SetObserver(vlsound_Observer observer, void* context);

// FNV-1a 64 of the bytes: hash a WAV file's "data" chunk to name the sound
// that an event's contentHash reports. [any thread]
VLSOUND_API uint64_t vlsound_HashPcm(const void* data, size_t size);
