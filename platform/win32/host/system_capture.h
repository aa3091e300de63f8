// The replacements of the system calls the stand-in takes over from the
// modules it loads (import_patch.h puts them in place).
#pragma once

// The system headers need this order.
// clang-format off
#include <windows.h>
#include <unknwn.h>
// clang-format on

namespace winhost {

// Hands the box to vlsystem_MessageBox and answers OK at once. [any thread]
int WINAPI CapturedMessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
// Hands the line to vlsystem_DebugOutput. [any thread]
void WINAPI CapturedOutputDebugStringA(LPCSTR text);
// The local application-data folder from LOCALAPPDATA when that is set;
// everything else from the system. [any thread]
HRESULT WINAPI CapturedSHGetFolderPathA(HWND window, int folder, HANDLE token, DWORD flags, LPSTR path);

// GDI+ on the stand-in's surfaces (surfaces.cpp). [panel thread] for create
// and delete, [render thread] for flush.
int WINAPI CapturedGdipCreateFromHDC(HDC dc, void** graphics);
int WINAPI CapturedGdipDeleteGraphics(void* graphics);
int WINAPI CapturedGdipFlush(void* graphics, int intention);

// DirectSound devices whose buffers report to the sound observer
// (sound_capture.cpp). [panel thread]
HRESULT WINAPI CapturedDirectSoundCreate8(LPCGUID device, void** out, IUnknown* outer);

}  // namespace winhost
