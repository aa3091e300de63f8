// A module for the backend tests: it carries resources, exports by name and
// ordinal, and makes the system calls the stand-in redirects, through its own
// imports, as a gauge module does.
// The system headers need this order.
// clang-format off
#include <windows.h>
#include <mmsystem.h>
#include <objidl.h>
#include <dsound.h>
#include <gdiplus.h>
#include <shlobj.h>
// clang-format on

namespace {

HMODULE self = nullptr;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD, LPVOID) {
  self = instance;
  return TRUE;
}

extern "C" __declspec(dllexport) HMODULE TestModuleInstance() { return self; }

extern "C" __declspec(dllexport) int TestModuleAnswer() { return 42; }

extern "C" __declspec(dllexport) int TestModuleShowBox(const char* text, const char* title) {
  return MessageBoxA(nullptr, text, title, MB_ICONEXCLAMATION | MB_OK);
}

extern "C" __declspec(dllexport) void TestModuleDebugOutput(const char* text) { OutputDebugStringA(text); }

extern "C" __declspec(dllexport) HRESULT TestModuleLocalAppData(char* path) {
  return SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path);
}

extern "C" __declspec(dllexport) HRESULT TestModuleCreateSoundDevice(IDirectSound8** device) {
  return DirectSoundCreate8(nullptr, device, nullptr);
}

// Fills the whole device context with one colour through GDI+, then flushes.
extern "C" __declspec(dllexport) int TestModuleFill(HDC dc, unsigned color) {
  namespace gpx = Gdiplus::DllExports;
  Gdiplus::GpGraphics* graphics = nullptr;
  Gdiplus::GpStatus status = gpx::GdipCreateFromHDC(dc, &graphics);
  if (status != Gdiplus::Ok) return status;
  status = gpx::GdipGraphicsClear(graphics, color);
  if (status == Gdiplus::Ok) status = gpx::GdipFlush(graphics, Gdiplus::FlushIntentionSync);
  gpx::GdipDeleteGraphics(graphics);
  return status;
}
