// The stand-in simulator's side of the Windows system. A module loaded by the
// stand-in calls the real system (GDI+, DirectSound, Win32), as it would in a
// simulator; the stand-in redirects the few calls it must see or steer:
// - MessageBoxA and OutputDebugStringA reach the sinks of vlsystem.h (a box
//   never waits for a user);
// - SHGetFolderPathA answers the local application-data folder from the
//   LOCALAPPDATA environment variable when it is set, so a run can use its
//   own scratch folders;
// - the GDI+ graphics a module makes on a stand-in surface copies the pixels
//   into the surface at each flush and counts the flush;
// - DirectSoundCreate8 hands out devices whose buffers report to the
//   observer of vlsound_host.h and, in the silent mode, play on the host's
//   clock.
#pragma once

#include <cstdint>
#include <string>

#include "platform/panel.h"

namespace winhost {

// Starts GDI+ for the process and creates the simulator's main window (class
// "FS98MAIN"), once. The process's panel thread calls it before the first
// module loads. [panel thread]
void StartSystem();

// Redirects the calls listed above in a module just loaded, before its
// module init runs. "" or what went wrong. [panel thread]
std::string PatchModule(void* module);

// A memory device context over a 32-bit top-down bitmap of the surface's
// size, for an element's image; null when the system refuses one. The
// surface must outlive it. [panel thread]
void* CreateSurfaceContext(panel::DrawingSurface* surface);
void ReleaseSurfaceContext(void* deviceContext);  // [panel thread]

// Writes premultiplied ARGB pixels as a PNG file through GDI+. "" or what
// went wrong. [panel thread]
std::string WritePng(const uint32_t* pixels, int32_t width, int32_t height, const std::string& path);

}  // namespace winhost
