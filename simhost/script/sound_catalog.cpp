/*
 * Finds which sound files hold given samples, keyed by a hash of those samples. A lookup of a hash
 * the map lacks reads the folder again. Each completed scan replaces the whole map, so references
 * returned earlier must not be kept across lookups.
 */
#include "simhost/script/sound_catalog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/posix/sound/vlsound_host.h"
#include "simhost/core/text.h"
#include "sound/riff_reader.h"

namespace simhost::script {
namespace {

bool IsWav(const std::filesystem::path& path) { return EqualsIgnoreCase(path.extension().string(), ".wav"); }

}  // namespace

const std::vector<std::string>& SoundCatalog::PathsOf(uint64_t contentHash) {
  if (!paths_.contains(contentHash)) Scan();
  // With no match, operator[] stores an empty list, so asking for this hash again starts no scan
  // until one for another hash replaces the map.
  return paths_[contentHash];
}

bool SoundCatalog::SamePath(const std::string& a, const std::string& b) {
  auto separators = [](std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
  };
  return EqualsIgnoreCase(separators(a), separators(b));
}

void SoundCatalog::Scan() {
  std::error_code error;
  std::filesystem::path folder;
  for (const auto& entry : std::filesystem::directory_iterator(simRoot_, error)) {
    if (EqualsIgnoreCase(entry.path().filename().string(), "Sound") && entry.is_directory())
      folder = entry.path();
  }
  if (folder.empty()) return;
  std::map<uint64_t, std::vector<std::string>> paths;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!entry.is_regular_file() || !IsWav(entry.path())) continue;
    riff::WaveReader reader;
    if (reader.OpenFile(entry.path().string().c_str()) != riff::kOk) continue;
    std::vector<uint8_t> samples(reader.dataBytesInFile());
    uint32_t read = 0;
    if (reader.ReadData(samples.data(), static_cast<uint32_t>(samples.size()), &read) != riff::kOk) continue;
    // Hash just the bytes delivered, which may be fewer than the header announced.
    samples.resize(read);
    const std::string path = folder.filename().string() + "\\" + entry.path().filename().string();
    paths[vlsound_HashPcm(samples.data(), samples.size())].push_back(path);
  }
  // Directory order is unspecified; sorting gives files with identical samples a stable order.
  for (auto& [hash, names] : paths) std::sort(names.begin(), names.end());
  paths_ = std::move(paths);
}

}  // namespace simhost::script
