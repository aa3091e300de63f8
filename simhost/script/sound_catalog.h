// Names the sounds the gauges play: the modules' sound buffers are known to
// the sound system only by the hash of their samples, so the catalog hashes
// the samples of every WAV file in the simulator's "Sound" folder.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace simhost::script {

class SoundCatalog {
 public:
  explicit SoundCatalog(std::string simRoot) : simRoot_(std::move(simRoot)) {}

  // The paths ("Sound\NAME.wav", as the gauges name them) of the files with
  // these samples; the folder is read again when the hash is new, since
  // gauges write sound files while they run. Empty when no file matches.
  // [panel thread]
  const std::vector<std::string>& PathsOf(uint64_t contentHash);

  // Whether two spellings name the same sound file (separators and case do
  // not matter). [any thread]
  static bool SamePath(const std::string& a, const std::string& b);

 private:
  void Scan();

  std::string simRoot_;
  std::map<uint64_t, std::vector<std::string>> paths_;
};

}  // namespace simhost::script
