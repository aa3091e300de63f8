#include "config/atomic_file.h"

#include "platform/os.h"

namespace config {

std::string AtomicFile::TemporaryName(const std::string& path, int n) {
  return n == 0 ? path + ".tmp" : path + "." + std::to_string(n) + ".tmp";
}

AtomicFile::AtomicFile(const char* path) : path_(path != nullptr ? path : "") {
  if (path_.empty()) return;
  for (int n = 0; n < kTemporaryNames && file_ == nullptr; ++n) {
    temporary_ = TemporaryName(path_, n);
    if (!os::RemoveFile(temporary_.c_str())) continue;  // a stale one that stays
    file_ = os::OpenFile(temporary_.c_str(), "wb");
  }
}

AtomicFile::~AtomicFile() {
  Abandon();
  if (finished_) os::RemoveFile(temporary_.c_str());  // finished, never replaced
}

bool AtomicFile::Write(const void* bytes, size_t count) {
  if (file_ == nullptr || !ok_) return false;
  ok_ = std::fwrite(bytes, 1, count, file_) == count;
  return ok_;
}

bool AtomicFile::Finish() {
  if (file_ == nullptr) return false;
  // A full disk shows at the flush or the close as often as at a write.
  bool written = ok_ && std::fflush(file_) == 0;
  written = std::fclose(file_) == 0 && written;
  file_ = nullptr;
  finished_ = written;
  if (!written) os::RemoveFile(temporary_.c_str());
  return written;
}

bool AtomicFile::Replace() {
  if (!finished_) return false;
  finished_ = false;
  if (!os::ReplaceFile(temporary_.c_str(), path_.c_str())) {
    os::RemoveFile(temporary_.c_str());
    return false;
  }
  // Stale temporaries of earlier runs go once a write got through.
  for (int n = 0; n < kTemporaryNames; ++n) os::RemoveFile(TemporaryName(path_, n).c_str());
  return true;
}

void AtomicFile::Abandon() {
  if (file_ == nullptr) return;
  std::fclose(file_);
  file_ = nullptr;
  os::RemoveFile(temporary_.c_str());
}

}  // namespace config
