/*
 * Joins paths for a run's files, reads and writes them whole, saves images as PNG and prints bytes
 * as hex for messages. The two writers answer in text: an empty string means success, anything
 * else says what failed and can be passed on as it is. Both create the target's folder first.
 * Nothing is kept between calls.
 */
#include "simhost/script/run_files.h"

#if defined(_WIN32)
#include "platform/win32/host/winhost.h"
#else
#include <cairo.h>
#endif

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/os.h"

namespace simhost::script {

std::string PathBelow(const std::string& folder, const std::string& relative) {
  return os::NativePath((folder + "/" + relative).c_str());
}

std::string WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  if (error) return "cannot create the folder of " + path + ": " + error.message();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so an error that shows up only then, such as a full
  // disk, is caught by the test below. The old contents are gone by this point, even if the write
  // failed.
  file.close();
  if (!file) return "cannot write " + path;
  return "";
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
  std::error_code error;
  // An empty regular file passes and gives an empty vector, which callers can tell from a missing
  // one.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return std::nullopt;
  return bytes;
}

std::string WritePng(const Image& image, const std::string& path) {
  // The count must match exactly, since the copying below reads width times height pixels.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
    return "the image to write is empty";
  }
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  if (error) return "cannot create the folder of " + path + ": " + error.message();
#if defined(_WIN32)
  return winhost::WritePng(image.pixels.data(), image.width, image.height, path);
#else
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return "cannot make an image of " + std::to_string(image.width) + " x " + std::to_string(image.height);
  }
  cairo_surface_flush(surface);
  unsigned char* rows = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int32_t y = 0; y < image.height; ++y) {
    // Copied row by row because Cairo's stride may be larger than width * 4.
    std::memcpy(rows + static_cast<ptrdiff_t>(y) * stride,
                &image.pixels[static_cast<size_t>(y) * image.width], static_cast<size_t>(image.width) * 4);
  }
  cairo_surface_mark_dirty(surface);
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) return "cannot write " + path + ": " + cairo_status_to_string(status);
  return "";
#endif
}

std::string Hex(const std::vector<uint8_t>& bytes, size_t limit) {
  std::string text;
  char digits[4];
  for (size_t i = 0; i < bytes.size() && i < limit; ++i) {
    // A space, two digits and the terminator just fill the four chars. With limit 2, the bytes 01
    // A0 FF become "01 A0 ...".
    std::snprintf(digits, sizeof digits, i == 0 ? "%02X" : " %02X", bytes[i]);
    text += digits;
  }
  if (bytes.size() > limit) text += " ...";
  return text.empty() ? "(no bytes)" : text;
}

}  // namespace simhost::script
