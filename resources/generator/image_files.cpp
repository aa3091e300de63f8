/*
 * Encodes a finished cairo surface as a PNG and computes a palette bitmap, each built whole in a
 * byte vector and handed to one file writer. For a PNG, each row is unpacked to plain channel
 * bytes, filtered against the row above it and appended to one buffer, which is then compressed in
 * one go and wrapped in chunks. PNG fields go out big-endian and bitmap fields little-endian, so
 * the two sets of Put helpers must not be mixed. Failures come back as false with a message in the
 * caller's string, which must not be null.
 */
#include "image_files.h"

#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace art {
namespace {

using Bytes = std::vector<unsigned char>;

// Appends the top byte first: 0x01020304 goes out as 01 02 03 04.
void PutBe32(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void PutLe16(Bytes& out, uint32_t v) {
  out.push_back(static_cast<unsigned char>(v));
  out.push_back(static_cast<unsigned char>(v >> 8));
}

// Low half first, so 1078 (0x436) goes out as 36 04 00 00.
void PutLe32(Bytes& out, uint32_t v) {
  PutLe16(out, v & 0xFFFF);
  PutLe16(out, v >> 16);
}

void PutChunk(Bytes& out, const char type[4], const Bytes& data) {
  PutBe32(out, static_cast<uint32_t>(data.size()));
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The checksum covers the type and the data but not the length, so it starts at typeAt, past the
  // four length bytes.
  const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  PutBe32(out, static_cast<uint32_t>(crc));
}

// Straight-alpha bytes of one row of a premultiplied ARGB32 surface.
void UnpackRow(const unsigned char* row, int width, PixelFormat format, unsigned char* out) {
  // Reading whole 32-bit values finds alpha in the top bits on either byte order, because cairo
  // stores ARGB32 in native order.
  const auto* pixels = reinterpret_cast<const uint32_t*>(row);
  for (int x = 0; x < width; ++x) {
    const uint32_t p = pixels[x];
    const unsigned a = p >> 24;
    unsigned c[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
    if (format == PixelFormat::Rgba) {
      // Divides the alpha back out, rounding to nearest: a stored 64 at alpha 128 gives (64 * 255
      // + 64) / 128 = 128. Alpha 0 is handled apart because it would divide by zero.
      for (unsigned& v : c) v = a == 0 ? 0 : (v * 255 + a / 2) / a;
      out[0] = static_cast<unsigned char>(c[0]);
      out[1] = static_cast<unsigned char>(c[1]);
      out[2] = static_cast<unsigned char>(c[2]);
      out[3] = static_cast<unsigned char>(a);
      out += 4;
    } else {
      // Premultiplied colour is the colour over black.
      out[0] = static_cast<unsigned char>(c[0]);
      out[1] = static_cast<unsigned char>(c[1]);
      out[2] = static_cast<unsigned char>(c[2]);
      out += 3;
    }
  }
}

// Picks whichever of left, above and upper left lies nearest to a + b - c; ties go to a, then b,
// and a decoder must break them the same way. For a = 10, b = 20, c = 12 the estimate is 18, so b
// wins at a distance of 2.
unsigned char Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<unsigned char>(a);
  return static_cast<unsigned char>(pb <= pc ? b : c);
}

// Filters one row with each of the five PNG filters and keeps the one with the
// smallest sum of absolute values, the usual adaptive choice.
void FilterRow(const unsigned char* cur, const unsigned char* prev, size_t length, int bpp, Bytes& out) {
  Bytes best, trial(length);
  // Scores are sums of absolute values, so -1 can only mean that no filter has been kept yet.
  long bestScore = -1;
  for (unsigned char filter = 0; filter < 5; ++filter) {
    long score = 0;
    for (size_t i = 0; i < length; ++i) {
      // Neighbours are one whole pixel back, so red is predicted from red. Those outside the image
      // count as 0: the left ones at the first pixel, the upper ones when prev is null.
      const int a = i >= static_cast<size_t>(bpp) ? cur[i - bpp] : 0;
      const int b = prev ? prev[i] : 0;
      const int c = prev && i >= static_cast<size_t>(bpp) ? prev[i - bpp] : 0;
      int predictor = 0;
      switch (filter) {
        case 1:
          predictor = a;
          break;
        case 2:
          predictor = b;
          break;
        case 3:
          predictor = (a + b) / 2;
          break;
        case 4:
          predictor = Paeth(a, b, c);
          break;
        default:
          break;
      }
      // The difference wraps modulo 256 and a decoder undoes it by adding: 5 - 10 is stored as
      // 251. The score reads that byte as signed, so it counts as 5 and not 251.
      trial[i] = static_cast<unsigned char>(cur[i] - predictor);
      score += std::abs(static_cast<signed char>(trial[i]));
    }
    // The strict comparison leaves ties with the lower filter number, so the choice is the same on
    // every run.
    if (bestScore < 0 || score < bestScore) {
      bestScore = score;
      // The filter number leads the row, which therefore takes length + 1 bytes.
      best.assign(1, filter);
      best.insert(best.end(), trial.begin(), trial.end());
    }
  }
  out.insert(out.end(), best.begin(), best.end());
}

bool WriteFile(const std::string& path, const Bytes& bytes, std::string* error) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file)
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a late failure such as a full disk shows in the
  // stream state before the test below.
  if (file) file.close();
  if (!file) {
    *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

bool WritePng(cairo_surface_t* surface, PixelFormat format, const std::string& path, std::string* error) {
  // Pending drawing must reach the pixel memory before that memory is read directly.
  cairo_surface_flush(surface);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
    *error = "image for " + path + " is not a valid ARGB32 surface";
    return false;
  }
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  // Rows lie stride bytes apart, which may be more than width * 4, so row addresses must be built
  // from the stride.
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int bpp = format == PixelFormat::Rgba ? 4 : 3;
  const size_t rowLength = static_cast<size_t>(width) * bpp;

  Bytes filtered;
  filtered.reserve((rowLength + 1) * height);
  Bytes previous, current(rowLength);
  for (int y = 0; y < height; ++y) {
    UnpackRow(data + static_cast<size_t>(y) * stride, width, format, current.data());
    FilterRow(current.data(), previous.empty() ? nullptr : previous.data(), rowLength, bpp, filtered);
    // The unfiltered row becomes the reference for the next one. After the first row the swap
    // leaves `current` empty, so it must be resized before UnpackRow writes to it again.
    previous.swap(current);
    current.resize(rowLength);
  }

  // Room for the worst case, as incompressible data can grow; compress2 then stores the real size
  // in packedSize and the buffer is cut to it.
  uLongf packedSize = compressBound(static_cast<uLong>(filtered.size()));
  Bytes packed(packedSize);
  if (compress2(packed.data(), &packedSize, filtered.data(), static_cast<uLong>(filtered.size()), 9) !=
      Z_OK) {
    *error = "cannot compress the pixels of " + path;
    return false;
  }
  packed.resize(packedSize);

  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  PutBe32(header, static_cast<uint32_t>(width));
  PutBe32(header, static_cast<uint32_t>(height));
  header.push_back(8);                                    // bits per channel
  header.push_back(format == PixelFormat::Rgba ? 6 : 2);  // colour type
  header.insert(header.end(), {0, 0, 0});                 // deflate, adaptive filter, no interlace
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", {});
  return WriteFile(path, png, error);
}

bool WriteStaticBitmap(const std::string& path, std::string* error) {
  constexpr uint32_t kColours = 256;
  // Bitmap rows are padded to a multiple of 4 bytes; a width of 480 already is one.
  constexpr uint32_t kRowBytes = (kStaticBitmapWidth + 3) / 4 * 4;
  // The file header, the info header and 256 four-byte palette entries come first: 14 + 40 + 1024
  // = 1078.
  constexpr uint32_t kPixelsAt = 14 + 40 + kColours * 4;
  constexpr uint32_t kPixelBytes = kRowBytes * kStaticBitmapHeight;

  Bytes bmp;
  bmp.push_back('B');
  bmp.push_back('M');
  PutLe32(bmp, kPixelsAt + kPixelBytes);
  PutLe32(bmp, 0);
  PutLe32(bmp, kPixelsAt);
  PutLe32(bmp, 40);
  PutLe32(bmp, kStaticBitmapWidth);
  PutLe32(bmp, kStaticBitmapHeight);  // positive: rows bottom-up
  PutLe16(bmp, 1);                    // planes
  PutLe16(bmp, 8);                    // bits per pixel
  PutLe32(bmp, 0);                    // no compression
  PutLe32(bmp, kPixelBytes);
  PutLe32(bmp, 2835);  // 72 dpi
  PutLe32(bmp, 2835);
  PutLe32(bmp, kColours);
  PutLe32(bmp, 0);
  // A ramp of the panel's dark greys; the radios overdraw the surface anyway.
  for (uint32_t i = 0; i < kColours; ++i) {
    // Runs from 20 to 60 in integer steps: entry 128 gives 20 + 5120 / 255 = 40.
    const auto grey = static_cast<unsigned char>(20 + i * 40 / 255);
    bmp.insert(bmp.end(), {grey, grey, static_cast<unsigned char>(grey + 2), 0});  // blue, green, red, 0
  }
  for (int row = 0; row < kStaticBitmapHeight; ++row) {
    // The first row written is the bottom one, y = 339 with index 0; the last is y = 0 with index
    // 255.
    const int y = kStaticBitmapHeight - 1 - row;  // top of the picture is lighter
    const auto index = static_cast<unsigned char>(255 - y * 255 / (kStaticBitmapHeight - 1));
    bmp.insert(bmp.end(), kRowBytes, index);
  }
  return WriteFile(path, bmp, error);
}

}  // namespace art
