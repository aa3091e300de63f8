// A file written whole or not at all: the bytes go to a temporary beside it,
// which replaces the file only once every write, the flush and the close
// succeeded. Otherwise the temporary is removed and the file stays as it was.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace config {

class AtomicFile {
 public:
  // "<file>.tmp", then "<file>.1.tmp" to "<file>.9.tmp": a stale temporary
  // that cannot be removed moves a write on to the next name instead of
  // blocking it.
  static constexpr int kTemporaryNames = 10;
  static std::string TemporaryName(const std::string& path, int n);  // [any thread]

  // Opens a fresh temporary for `path` (Windows-style, as os::OpenFile takes
  // it). [panel thread]
  explicit AtomicFile(const char* path);
  // Abandons an uncommitted file: closes and removes the temporary.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  // False from the first failed write on; later writes do nothing.
  bool Write(const void* bytes, size_t count);
  // Flushes, closes and replaces the file; false (and the file untouched)
  // when anything failed. Once only.
  bool Commit() { return Finish() && Replace(); }
  // The two halves of Commit, for a caller that must let go of the file in
  // between (a sound reading it keeps it open, and Windows replaces no open
  // file): Finish flushes and closes the temporary, Replace puts it in
  // place and removes stale temporaries of earlier runs. A failure of
  // either removes the temporary.
  bool Finish();
  bool Replace();

 private:
  void Abandon();

  std::string path_;
  std::string temporary_;
  FILE* file_ = nullptr;
  bool ok_ = true;
  bool finished_ = false;  // closed whole, not yet replaced
};

}  // namespace config
