// The files a run's gauges could write: everything below the local
// application-data, APPDATA and simulator folders, to tell afterwards which
// files the run wrote. [panel thread]
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "simhost/script/session.h"

namespace simhost::setup {

struct FileStamp {
  uintmax_t size = 0;
  int64_t changed = 0;  // the file system's time of the last change, in its own ticks
  bool operator==(const FileStamp&) const = default;
};

// By path in Windows form below its root ("Local\Velorin\...\N2.vlrd",
// "Roaming\...", "Simulator\Sound\..."), so runs on both systems name them alike.
using FileInventory = std::map<std::string, FileStamp>;

FileInventory TakeInventory(const script::RunFolders& folders);

// The files new or changed since `before`, in path order.
std::vector<std::string> WrittenSince(const FileInventory& before, const script::RunFolders& folders);

// The file of an inventory path. [any thread]
std::string NativeOf(const std::string& inventoryPath, const script::RunFolders& folders);

// "PATH N bytes, FNV-1a 0x...", the line a run logs for each file it wrote.
std::string DescribeFile(const std::string& inventoryPath, const script::RunFolders& folders);

}  // namespace simhost::setup
