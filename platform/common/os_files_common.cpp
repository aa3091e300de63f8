// File reading both backends share, on top of their OpenRegularFile.
#include <algorithm>

#include "platform/os.h"

namespace os {

bool ReadRegularFile(const char* path, size_t maxBytes, std::string* contents, bool* truncated) {
  contents->clear();
  *truncated = false;
  FILE* file = OpenRegularFile(path);
  if (file == nullptr) return false;
  char chunk[8192];
  while (contents->size() < maxBytes) {
    // Capped at the room left, so `contents` never exceeds `maxBytes`.
    const size_t want = std::min(sizeof chunk, maxBytes - contents->size());
    const size_t got = std::fread(chunk, 1, want, file);
    contents->append(chunk, got);
    // A short read means end of file or an error; ferror below tells them apart.
    if (got < want) break;
  }
  *truncated = contents->size() == maxBytes && std::fgetc(file) != EOF;
  // Asked before fclose ends the stream. On failure `contents` keeps the bytes read so far.
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

}  // namespace os
