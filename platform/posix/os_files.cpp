// Windows-style paths on a case-sensitive file system, and private-profile
// reading through the portable INI reader.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/common/ini_reader.h"
#include "platform/os.h"
#include "platform/posix/system/vlsystem.h"

namespace os {
namespace {

std::string Join(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// The entry of `folder` whose name equals `name` ignoring ASCII case; the
// first in byte order when several do, so the choice does not depend on the
// directory's order.
std::optional<std::string> FindIgnoringCase(const std::string& folder, std::string_view name) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> best;
  const std::string wanted(name);
  while (const dirent* entry = readdir(dir)) {
    if (strcasecmp(entry->d_name, wanted.c_str()) != 0) continue;
    if (!best || std::strcmp(entry->d_name, best->c_str()) < 0) best = entry->d_name;
  }
  closedir(dir);
  return best;
}

bool IsLocked(const std::string& native) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::weakly_canonical(native, error);
  return !error && vlsystem_FileLocked(absolute.string().c_str()) != 0;
}

}  // namespace

std::string NativePath(const char* path) {
  if (path == nullptr) return {};
  std::string given(path);
  for (char& c : given) {
    if (c == '\\') c = '/';
  }
  const bool absolute = !given.empty() && given.front() == '/';
  const bool trailingSeparator = given.size() > 1 && given.back() == '/';

  std::string resolved = absolute ? "/" : "";
  bool resolving = true;  // false once a component does not exist
  std::string_view rest(given);
  while (!rest.empty()) {
    const size_t cut = rest.find('/');
    const std::string_view component = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    if (component.empty()) continue;
    std::string name(component);
    if (resolving && component != "." && component != ".." && !Exists(Join(resolved, component))) {
      if (std::optional<std::string> match = FindIgnoringCase(resolved, component)) {
        name = *match;
      } else {
        resolving = false;
      }
    }
    resolved = Join(resolved, name);
  }
  if (trailingSeparator && !resolved.empty() && resolved.back() != '/') resolved += '/';
  return resolved;
}

FILE* OpenFile(const char* path, const char* mode) {
  if (path == nullptr || mode == nullptr) return nullptr;
  const std::string native = NativePath(path);
  const bool writing = std::strpbrk(mode, "wa+") != nullptr;
  if (writing && vlsystem_DiskFull() != 0) {
    // The file is made, as on a full disk, but no byte reaches it.
    FILE* made = std::fopen(native.c_str(), mode);
    if (made == nullptr) return nullptr;
    std::fclose(made);
    return std::fopen("/dev/full", mode);
  }
  return std::fopen(native.c_str(), mode);
}

bool ReplaceFile(const char* from, const char* to) {
  if (from == nullptr || to == nullptr) return false;
  const std::string target = NativePath(to);
  if (IsLocked(target)) return false;
  return std::rename(NativePath(from).c_str(), target.c_str()) == 0;
}

FILE* OpenRegularFile(const char* path) {
  if (path == nullptr) return nullptr;
  // Non-blocking, so a FIFO in the file's place cannot hang the open.
  const int fd = open(NativePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
    close(fd);
    return nullptr;
  }
  FILE* file = fdopen(fd, "rb");
  if (file == nullptr) close(fd);
  return file;
}

bool ExistsButIsNotRegular(const char* path) {
  struct stat info;
  return path != nullptr && stat(NativePath(path).c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

bool IsReadOnlyFile(const char* path) {
  struct stat info;
  // The permission bits, not access(): a process with every right (root)
  // must still leave a file its user made read-only.
  return path != nullptr && stat(NativePath(path).c_str(), &info) == 0 && (info.st_mode & 0222) == 0;
}

bool RemoveFile(const char* path) {
  if (path == nullptr) return false;
  const std::string native = NativePath(path);
  if (IsLocked(native)) return false;
  return unlink(native.c_str()) == 0 || errno == ENOENT;
}

namespace {

// The last profile file read, as the reader takes it, and what identified
// it: a service that looks up several keys reads the file once, and a file
// that changed in between (another size, time or file) is read again. A file
// changed within the last seconds is not kept: a rewrite of the same size
// within the file system's time resolution would not show.
struct ProfileFile {
  std::string path;
  dev_t device;
  ino_t inode;
  off_t size;
  timespec changed;
  std::string text;
  bool valid;
};
ProfileFile lastProfile{};

bool SameFile(const ProfileFile& file, const std::string& path, const struct stat& info) {
  return file.valid && file.path == path && file.device == info.st_dev && file.inode == info.st_ino &&
         file.size == info.st_size && file.changed.tv_sec == info.st_mtim.tv_sec &&
         file.changed.tv_nsec == info.st_mtim.tv_nsec;
}

// [panel thread]
const std::string& ProfileText(const char* path) {
  const std::string native = NativePath(path);
  struct stat info;
  if (stat(native.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    lastProfile = {};
    return lastProfile.text;  // a missing file, or something else in its place, reads as empty
  }
  if (SameFile(lastProfile, native, info)) return lastProfile.text;
  std::string contents;
  bool truncated = false;
  if (!ReadRegularFile(path, kMaxProfileBytes, &contents, &truncated)) contents.clear();
  if (truncated) {
    const std::string line =
        std::string("profile file longer than 1 MiB, the rest is ignored: ") + path + "\n";
    DebugOutput(line.c_str());
  }
  lastProfile = {native,       info.st_dev,  info.st_ino,
                 info.st_size, info.st_mtim, ini::ProfileText(std::move(contents)),
                 true};
  return lastProfile.text;
}

}  // namespace

size_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                               size_t bufferSize, const char* path) {
  if (path == nullptr)
    return ini::GetProfileString(nullptr, 0, section, key, defaultValue, buffer, bufferSize);
  const std::string& text = ProfileText(path);
  return ini::GetProfileString(text.data(), text.size(), section, key, defaultValue, buffer, bufferSize);
}

}  // namespace os
