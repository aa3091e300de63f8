// Bitmaps decoded from PNG bytes in memory into Cairo image surfaces.
#include <cairo.h>

#include <cstring>
#include <new>

#include "platform/draw.h"

namespace draw {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Far beyond any face image; refuses headers that would make the decoder
// allocate gigabytes.
constexpr uint64_t kMaxPixels = uint64_t{1} << 26;

// The bytes not yet decoded. The buffer is borrowed, so it must stay valid until the decoder
// returns.
struct Reader {
  const unsigned char* next;
  size_t left;
};

// Cairo's stream callback: hands over exactly `length` bytes or fails with nothing consumed, so
// truncated data ends in a read error.
cairo_status_t Read(void* closure, unsigned char* data, unsigned int length) {
  Reader& reader = *static_cast<Reader*>(closure);
  if (length > reader.left) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, reader.next, length);
  reader.next += length;
  reader.left -= length;
  return CAIRO_STATUS_SUCCESS;
}

// Each byte is widened before its shift, so a top byte of 0x80 or more cannot overflow int; 00 00
// 01 02 gives 258.
uint32_t BigEndian32(const unsigned char* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

// The signature and the header chunk's size, before the decoder runs.
Status CheckHeader(const unsigned char* bytes, size_t size) {
  constexpr size_t kHeaderEnd = 8 + 8 + 13;  // signature, chunk length and type, IHDR data
  // The size test comes first: it keeps the compares and the reads at offsets 16 to 23 inside the
  // buffer.
  if (size < kHeaderEnd || std::memcmp(bytes, kPngSignature, sizeof kPngSignature) != 0 ||
      std::memcmp(bytes + 12, "IHDR", 4) != 0) {
    return UnknownImageFormat;
  }
  const uint64_t width = BigEndian32(bytes + 16);
  const uint64_t height = BigEndian32(bytes + 20);
  if (width == 0 || height == 0) return UnknownImageFormat;
  // The product is 64-bit, so it cannot wrap: 8192 by 8192 is exactly the limit and passes, 8192
  // by 8193 does not.
  return width * height > kMaxPixels ? OutOfMemory : Ok;
}

}  // namespace

std::unique_ptr<Bitmap> Bitmap::FromPng(const void* bytes, size_t size, Status* status) {
  Status result = bytes == nullptr || size == 0 ? InvalidParameter
                                                : CheckHeader(static_cast<const unsigned char*>(bytes), size);
  std::unique_ptr<Bitmap> bitmap;
  if (result == Ok) {
    Reader reader{static_cast<const unsigned char*>(bytes), size};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(Read, &reader);
    const cairo_status_t decoded = cairo_surface_status(surface);
    if (decoded == CAIRO_STATUS_SUCCESS) bitmap.reset(new (std::nothrow) Bitmap());
    // On success the bitmap takes over the surface and its destructor releases it. A failed decode
    // still returns a surface object, which has to be destroyed too.
    if (bitmap != nullptr) {
      bitmap->native_ = surface;
      bitmap->width_ = cairo_image_surface_get_width(surface);
      bitmap->height_ = cairo_image_surface_get_height(surface);
    } else {
      cairo_surface_destroy(surface);
      // A successful decode on this branch means that allocating the Bitmap failed.
      result = decoded == CAIRO_STATUS_SUCCESS || decoded == CAIRO_STATUS_NO_MEMORY ? OutOfMemory
                                                                                    : UnknownImageFormat;
    }
  }
  if (status != nullptr) *status = result;
  return bitmap;
}

Bitmap::~Bitmap() {
  if (native_ != nullptr) cairo_surface_destroy(static_cast<cairo_surface_t*>(native_));
}

}  // namespace draw
