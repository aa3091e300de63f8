// Folders and environment. The Windows variables win, so a run can point the
// gauges at scratch folders the same way on every system.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/os.h"

namespace os {
namespace {

// Unset and empty variables count as absent, as XDG readers treat them.
bool NonEmptyEnv(const char* name, std::string* value) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == '\0') return false;
  *value = v;
  return true;
}

bool HomeFolder(std::string* home) {
  if (NonEmptyEnv("HOME", home)) return true;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr || *found->pw_dir == '\0') {
    return false;
  }
  *home = found->pw_dir;
  return true;
}

void StripTrailingSeparators(std::string* folder) {
  while (folder->size() > 1 && (folder->back() == '/' || folder->back() == '\\')) folder->pop_back();
}

bool Folder(const char* windowsVariable, const char* xdgVariable, const char* homeRelative,
            std::string* folder) {
  if (folder == nullptr) return false;
  std::string found;
  if (!NonEmptyEnv(windowsVariable, &found) && !NonEmptyEnv(xdgVariable, &found)) {
    if (!HomeFolder(&found)) return false;
    StripTrailingSeparators(&found);
    found += homeRelative;
  }
  StripTrailingSeparators(&found);
  *folder = found;
  return true;
}

}  // namespace

bool LocalAppDataFolder(std::string* folder) {
  return Folder("LOCALAPPDATA", "XDG_DATA_HOME", "/.local/share", folder);
}

bool AppDataFolder(std::string* folder) { return Folder("APPDATA", "XDG_CONFIG_HOME", "/.config", folder); }

bool GetEnv(const char* name, std::string* value) {
  if (name == nullptr || value == nullptr) return false;
  const char* v = std::getenv(name);
  if (v == nullptr) return false;
  *value = v;
  return true;
}

}  // namespace os
