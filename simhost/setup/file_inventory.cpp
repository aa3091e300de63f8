/*
 * Walks three folder trees of a run and keeps a size and change time for each regular file, keyed
 * by a root label and a backslash path. A caller takes one inventory before modules run and hands
 * it to WrittenSince afterwards, which walks again and compares. NativeOf turns a key back into a
 * real path, and DescribeFile reads the file through it. The keys hold labels only, so every call
 * about one run needs the same folders.
 */
#include "simhost/setup/file_inventory.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace simhost::setup {
namespace {

struct Root {
  const char* name;
  const std::string script::RunFolders::*folder;
};
constexpr Root kRoots[] = {{"Local", &script::RunFolders::localAppData},
                           {"Roaming", &script::RunFolders::appData},
                           {"Simulator", &script::RunFolders::simRoot}};

}  // namespace

FileInventory TakeInventory(const script::RunFolders& folders) {
  FileInventory inventory;
  for (const Root& root : kRoots) {
    const fs::path base = folders.*root.folder;
    std::error_code error;
    // An error ends the walk of this root alone, so a folder that does not exist adds no entries.
    for (auto it = fs::recursive_directory_iterator(base, error); !error && it != fs::end(it);
         it.increment(error)) {
      std::error_code ignored;
      if (!it->is_regular_file(ignored)) continue;
      std::string path = std::string(root.name) + "\\" + it->path().lexically_relative(base).string();
      for (char& c : path) {
        if (c == '/') c = '\\';
      }
      inventory[path] = {it->file_size(ignored),
                         static_cast<int64_t>(it->last_write_time(ignored).time_since_epoch().count())};
    }
  }
  return inventory;
}

std::vector<std::string> WrittenSince(const FileInventory& before, const script::RunFolders& folders) {
  std::vector<std::string> written;
  for (const auto& [path, stamp] : TakeInventory(folders)) {
    const auto was = before.find(path);
    // Only the new inventory is walked, so a file deleted since is not listed.
    if (was == before.end() || !(was->second == stamp)) written.push_back(path);
  }
  return written;
}

std::string NativeOf(const std::string& inventoryPath, const script::RunFolders& folders) {
  for (const Root& root : kRoots) {
    const std::string prefix = std::string(root.name) + "\\";
    // "Simulator\Sound\a.wav" matches the third root and becomes "Sound/a.wav" below simRoot.
    if (inventoryPath.compare(0, prefix.size(), prefix) != 0) continue;
    std::string relative = inventoryPath.substr(prefix.size());
    for (char& c : relative) {
      if (c == '\\') c = '/';
    }
    return (fs::path(folders.*root.folder) / relative).string();
  }
  return inventoryPath;
}

std::string DescribeFile(const std::string& inventoryPath, const script::RunFolders& folders) {
  std::ifstream file(NativeOf(inventoryPath, folders), std::ios::binary);
  uint64_t hash = 1469598103934665603ull;
  uintmax_t size = 0;
  for (std::istreambuf_iterator<char> it(file), end; it != end; ++it, ++size) {
    // The unsigned cast keeps a byte above 127 from spreading its sign into the upper bits.
    hash = (hash ^ static_cast<unsigned char>(*it)) * 1099511628211ull;
  }
  char text[64];
  std::snprintf(text, sizeof text, " %ju bytes, FNV-1a 0x%016llx", size,
                static_cast<unsigned long long>(hash));
  return inventoryPath + text;
}

}  // namespace simhost::setup
