// The stand-in's drawing surfaces on Windows: a memory device context over a
// bitmap, as the panel system gives a gauge element. GDI+ draws into the
// bitmap; each flush of a graphics made on it copies the pixels into the
// host's surface and counts the flush, which tells the host a draw is done.
// The system headers need this order.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <cstring>
#include <map>
#include <mutex>

#include "platform/win32/host/system_capture.h"
#include "platform/win32/host/winhost.h"

namespace winhost {
namespace {

namespace gp = Gdiplus;
namespace gpx = Gdiplus::DllExports;

struct Surface {
  panel::DrawingSurface* target;
  HBITMAP bitmap;
  HGDIOBJ previous;
  const uint32_t* bits;
};

// Surfaces by device context and the graphics made on them: the panel thread
// adds and removes, render threads look up at flush.
std::mutex registryLock;
std::map<HDC, Surface> surfaces;
std::map<void*, HDC> graphicsOn;

void CopyOut(const Surface& s) {
  panel::DrawingSurface& t = *s.target;
  for (int32_t y = 0; y < t.height; ++y) {
    std::memcpy(reinterpret_cast<uint8_t*>(t.pixels) + static_cast<ptrdiff_t>(y) * t.stride,
                s.bits + static_cast<ptrdiff_t>(y) * t.width, static_cast<size_t>(t.width) * 4);
  }
  __atomic_fetch_add(&t.flushCount, 1u, __ATOMIC_RELEASE);
  if (t.flushed != nullptr) t.flushed(t.flushedContext);
}

}  // namespace

void* CreateSurfaceContext(panel::DrawingSurface* surface) {
  if (surface == nullptr || surface->width <= 0 || surface->height <= 0) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = surface->width;
  info.bmiHeader.biHeight = -surface->height;  // rows top-down, as the surface keeps them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return nullptr;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr || bits == nullptr) {
    DeleteDC(dc);
    return nullptr;
  }
  std::memset(bits, 0, static_cast<size_t>(surface->width) * surface->height * 4);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  std::lock_guard lock(registryLock);
  surfaces[dc] = {surface, bitmap, previous, static_cast<const uint32_t*>(bits)};
  return dc;
}

void ReleaseSurfaceContext(void* deviceContext) {
  HDC dc = static_cast<HDC>(deviceContext);
  Surface s;
  {
    std::lock_guard lock(registryLock);
    auto it = surfaces.find(dc);
    if (it == surfaces.end()) return;
    s = it->second;
    surfaces.erase(it);
    std::erase_if(graphicsOn, [dc](const auto& entry) { return entry.second == dc; });
  }
  SelectObject(dc, s.previous);
  DeleteObject(s.bitmap);
  DeleteDC(dc);
}

int WINAPI CapturedGdipCreateFromHDC(HDC dc, void** graphics) {
  auto** out = reinterpret_cast<gp::GpGraphics**>(graphics);
  const gp::GpStatus status = gpx::GdipCreateFromHDC(dc, out);
  if (status == gp::Ok && out != nullptr && *out != nullptr) {
    std::lock_guard lock(registryLock);
    if (surfaces.count(dc) != 0) graphicsOn[*out] = dc;
  }
  return status;
}

int WINAPI CapturedGdipDeleteGraphics(void* graphics) {
  {
    std::lock_guard lock(registryLock);
    graphicsOn.erase(graphics);
  }
  return gpx::GdipDeleteGraphics(static_cast<gp::GpGraphics*>(graphics));
}

int WINAPI CapturedGdipFlush(void* graphics, int intention) {
  const gp::GpStatus status =
      gpx::GdipFlush(static_cast<gp::GpGraphics*>(graphics), static_cast<gp::FlushIntention>(intention));
  GdiFlush();
  std::lock_guard lock(registryLock);
  auto g = graphicsOn.find(graphics);
  if (g == graphicsOn.end()) return status;
  auto s = surfaces.find(g->second);
  if (s != surfaces.end()) CopyOut(s->second);
  return status;
}

std::string WritePng(const uint32_t* pixels, int32_t width, int32_t height, const std::string& path) {
  if (pixels == nullptr || width <= 0 || height <= 0) return "no image to write";
  // The encoders' list names the PNG encoder by its MIME type.
  UINT count = 0;
  UINT size = 0;
  if (gpx::GdipGetImageEncodersSize(&count, &size) != gp::Ok || size == 0)
    return "GDI+ lists no image encoders";
  std::string storage(size, '\0');
  auto* encoders = reinterpret_cast<gp::ImageCodecInfo*>(storage.data());
  if (gpx::GdipGetImageEncoders(count, size, encoders) != gp::Ok) return "GDI+ lists no image encoders";
  const CLSID* png = nullptr;
  for (UINT i = 0; i < count; ++i) {
    if (encoders[i].MimeType != nullptr && lstrcmpiW(encoders[i].MimeType, L"image/png") == 0) {
      png = &encoders[i].Clsid;
    }
  }
  if (png == nullptr) return "GDI+ has no PNG encoder";
  gp::GpBitmap* bitmap = nullptr;
  gp::GpStatus status =
      gpx::GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppPARGB,
                                     reinterpret_cast<BYTE*>(const_cast<uint32_t*>(pixels)), &bitmap);
  if (status != gp::Ok)
    return "cannot make an image of " + std::to_string(width) + " x " + std::to_string(height);
  std::wstring widePath(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0)),
                        L'\0');
  MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, widePath.data(), static_cast<int>(widePath.size()));
  status = gpx::GdipSaveImageToFile(bitmap, widePath.c_str(), png, nullptr);
  gpx::GdipDisposeImage(bitmap);
  if (status != gp::Ok) return "cannot write " + path + ": GDI+ status " + std::to_string(status);
  return "";
}

}  // namespace winhost
