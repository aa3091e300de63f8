/*
 * Prepares the process as loaded modules expect to find it and redirects some of their imported
 * calls. StartSystem starts GDI+ and makes the main window once; PatchModule passes a module and
 * the hook table to PatchImports. A wish about the window may come before or after the start,
 * since it is stored first and applied at once only when the system is already up.
 */
#include "platform/win32/host/winhost.h"

// The system headers need this order.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <iterator>

#include "platform/posix/sound/vlsound_host.h"
#include "platform/win32/host/import_patch.h"
#include "platform/win32/host/system_capture.h"

namespace winhost {
namespace {

constexpr const char* kMainWindowClass = "FS98MAIN";

bool started = false;
bool mainWindowWanted = true;
HWND mainWindow = nullptr;

// Asking twice for the same state does nothing. Both directions must run on one thread, because
// Windows lets only the creating thread destroy a window.
void ShowMainWindow(bool present) {
  if (present && mainWindow == nullptr) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kMainWindowClass;
    RegisterClassA(&windowClass);  // fails harmlessly when already registered
    // Never shown: the device's cooperative level only needs it to exist.
    mainWindow = CreateWindowExA(0, kMainWindowClass, "simhost", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr,
                                 nullptr, windowClass.hInstance, nullptr);
  } else if (!present && mainWindow != nullptr) {
    DestroyWindow(mainWindow);
    // Without this a later request would take the destroyed window for a living one.
    mainWindow = nullptr;
  }
}

// The casts drop all type checking, so each replacement must keep the calling convention and
// parameters of the function it stands in for.
const ImportHook kHooks[] = {
    {"user32.dll", "MessageBoxA", reinterpret_cast<void*>(&CapturedMessageBoxA)},
    {"kernel32.dll", "OutputDebugStringA", reinterpret_cast<void*>(&CapturedOutputDebugStringA)},
    {"shell32.dll", "SHGetFolderPathA", reinterpret_cast<void*>(&CapturedSHGetFolderPathA)},
    {"gdiplus.dll", "GdipCreateFromHDC", reinterpret_cast<void*>(&CapturedGdipCreateFromHDC)},
    {"gdiplus.dll", "GdipDeleteGraphics", reinterpret_cast<void*>(&CapturedGdipDeleteGraphics)},
    {"gdiplus.dll", "GdipFlush", reinterpret_cast<void*>(&CapturedGdipFlush)},
    {"dsound.dll", "DirectSoundCreate8", reinterpret_cast<void*>(&CapturedDirectSoundCreate8)},
};

}  // namespace

void StartSystem() {
  if (started) return;
  started = true;
  // The simulator starts GDI+ for its gauges and never stops it before exit.
  Gdiplus::GdiplusStartupInput input;
  // Only GdiplusShutdown would need the token, so it is not kept.
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
  ShowMainWindow(mainWindowWanted);
}

std::string PatchModule(void* module) { return PatchImports(module, kHooks, std::size(kHooks)); }

}  // namespace winhost

void vlsound_SetMainWindowPresent(int present) {
  winhost::mainWindowWanted = present != 0;
  if (winhost::started) winhost::ShowMainWindow(winhost::mainWindowWanted);
}
