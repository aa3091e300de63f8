// The POSIX sound system, a shared library that every module and the host
// share (the stand-in for the system's sound library): devices and buffers
// behind plain C calls, mixed through OpenAL Soft. The modules reach it
// through sounddev::CurrentSystem(); the host configures it through
// vlsound_host.h. Result codes are the sound-device seam's. All calls
// [panel thread].
#pragma once

#include <cstdint>

#include "platform/sound_device.h"

#if defined(VLSOUND_BUILDING)
#define VLSOUND_API extern "C" __attribute__((visibility("default")))
#else
#define VLSOUND_API extern "C"
#endif

struct vlsound_Device;
struct vlsound_Buffer;

// The default playback and voice devices (or a null GUID) open; any other
// GUID names no device here and fails with sounddev::kNoDriver.
VLSOUND_API int32_t vlsound_CreateDevice(const sounddev::Guid* guid, vlsound_Device** out);
// Buffers created on the device stay usable until released themselves.
VLSOUND_API void vlsound_ReleaseDevice(vlsound_Device* device);
VLSOUND_API int32_t vlsound_SetCooperativeLevel(vlsound_Device* device, void* window, uint32_t level);
// The primary buffer (flags with bit 0) takes no format and no size; a
// secondary buffer needs PCM, 8 or 16 bits, one or two channels.
VLSOUND_API int32_t vlsound_CreateBuffer(vlsound_Device* device, uint32_t flags,
                                         const sounddev::WaveFormat* format, uint32_t bytes,
                                         vlsound_Buffer** out);
VLSOUND_API void vlsound_ReleaseBuffer(vlsound_Buffer* buffer);

VLSOUND_API int32_t vlsound_SetFormat(vlsound_Buffer* buffer, const sounddev::WaveFormat* format);
VLSOUND_API int32_t vlsound_Lock(vlsound_Buffer* buffer, uint32_t offset, uint32_t bytes, void** part1,
                                 uint32_t* bytes1, void** part2, uint32_t* bytes2);
// Hands the written samples to the mixer.
VLSOUND_API int32_t vlsound_Unlock(vlsound_Buffer* buffer, void* part1, uint32_t bytes1, void* part2,
                                   uint32_t bytes2);
// Starts from the current position; a playing buffer plays on undisturbed.
VLSOUND_API int32_t vlsound_Play(vlsound_Buffer* buffer, uint32_t priority, int looping);
// Pauses at the current position.
VLSOUND_API int32_t vlsound_Stop(vlsound_Buffer* buffer);
VLSOUND_API int32_t vlsound_SetCurrentPosition(vlsound_Buffer* buffer, uint32_t position);
// Hundredths of a decibel, -10000..0.
VLSOUND_API int32_t vlsound_SetVolume(vlsound_Buffer* buffer, int32_t volume);
// -10000 (left) .. 10000 (right).
VLSOUND_API int32_t vlsound_SetPan(vlsound_Buffer* buffer, int32_t pan);
VLSOUND_API int32_t vlsound_GetStatus(vlsound_Buffer* buffer, uint32_t* status);
VLSOUND_API int32_t vlsound_Restore(vlsound_Buffer* buffer);

// The simulator's main window as the cooperative level wants it: a token
// while the host says the window exists (the default), else null.
VLSOUND_API void* vlsound_FindMainWindow(void);
