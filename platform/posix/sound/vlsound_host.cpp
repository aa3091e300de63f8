// The host's calls of the POSIX sound system.
#include "platform/posix/sound/vlsound_host.h"

#include <cstdio>
#include <vector>

#include "platform/posix/sound/vlsound_engine.h"

using vlsound::Engine;
using vlsound::hostSettings;

namespace {

// Writes the low byte first whatever the machine's own byte order: 22050 (0x5622) in four bytes
// becomes 22 56 00 00.
void PutLe(std::vector<uint8_t>* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(uint8_t(value >> (8 * i)));
}

// Closes the mixer when the library is unloaded, so no output device stays open.
__attribute__((destructor)) void CloseEngineAtUnload() { Engine::Drop(); }

}  // namespace

VLSOUND_API int vlsound_SetMode(int mode) {
  if (mode != VLSOUND_LIVE && mode != VLSOUND_LOOPBACK && mode != VLSOUND_SILENT) return 0;
  // Open buffers hold voices that belong to the running engine, so it may be dropped only when
  // both counts are zero.
  if (vlsound::openDevices > 0 || vlsound::openBuffers > 0) return 0;
  // The next Engine::Get builds a new engine with the mode stored below.
  Engine::Drop();
  hostSettings.mode = mode;
  return 1;
}

VLSOUND_API int vlsound_Mode(void) { return hostSettings.mode; }

VLSOUND_API int vlsound_LiveAvailable(void) {
  if (hostSettings.mode != VLSOUND_LIVE) return 0;
  try {
    // Asking starts the engine if none is running, so this call may open the output device.
    return Engine::Get().hasOutput() ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

VLSOUND_API uint64_t vlsound_Render(double seconds) {
  if (hostSettings.mode == VLSOUND_LIVE) return 0;
  // The mixdown starts with the run, before the first sound exists.
  try {
    return Engine::Get().Render(seconds);
  } catch (...) {
    return 0;
  }
}

VLSOUND_API uint64_t vlsound_MixdownFrames(void) {
  const Engine* engine = Engine::Current();
  return engine == nullptr ? 0 : engine->mixdown().size() / vlsound::kMixdownChannels;
}

VLSOUND_API int vlsound_WriteMixdown(const char* path) {
  if (path == nullptr) return 0;
  try {
    const Engine* engine = Engine::Current();
    // Stands in when no engine is running, so the result is a valid file with no samples. It is
    // declared outside the expression because `samples` refers to it.
    const std::vector<int16_t> none;
    const std::vector<int16_t>& samples = engine != nullptr ? engine->mixdown() : none;
    const uint32_t dataBytes = uint32_t(samples.size() * sizeof(int16_t));
    const uint32_t blockAlign = vlsound::kMixdownChannels * sizeof(int16_t);
    std::vector<uint8_t> header;
    header.insert(header.end(), {'R', 'I', 'F', 'F'});
    // The header is 44 bytes and this size leaves out the first 8, hence 36 plus the data.
    PutLe(&header, 36 + dataBytes, 4);
    header.insert(header.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(&header, 16, 4);
    PutLe(&header, 1, 2);
    PutLe(&header, vlsound::kMixdownChannels, 2);
    PutLe(&header, vlsound::kMixdownRate, 4);
    // Bytes per second: 22050 frames of 4 bytes make 88200.
    PutLe(&header, vlsound::kMixdownRate * blockAlign, 4);
    PutLe(&header, blockAlign, 2);
    PutLe(&header, 16, 2);
    header.insert(header.end(), {'d', 'a', 't', 'a'});
    PutLe(&header, dataBytes, 4);

    std::vector<uint8_t> data;
    data.reserve(dataBytes);
    // The cast keeps the bit pattern of negative samples: -2 becomes 0xFFFE and is written as FE
    // FF.
    for (int16_t sample : samples) PutLe(&data, uint16_t(sample), 2);

    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return 0;
    bool written = std::fwrite(header.data(), 1, header.size(), file) == header.size() &&
                   std::fwrite(data.data(), 1, data.size(), file) == data.size();
    // fclose comes first in the condition so that the file is closed even after a short write, and
    // its result counts because buffered data may fail only then.
    written = std::fclose(file) == 0 && written;
    return written ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

// Stored as absence, so settings that start as zero mean the window is there.
VLSOUND_API void vlsound_SetMainWindowPresent(int present) { hostSettings.mainWindowAbsent = present == 0; }

VLSOUND_API void vlsound_SetObserver(vlsound_Observer observer, void* context) {
  hostSettings.observer = observer;
  hostSettings.observerContext = context;
}

VLSOUND_API uint64_t vlsound_HashPcm(const void* data, size_t size) {
  constexpr uint64_t kOffsetBasis = 0xCBF29CE484222325ull;
  constexpr uint64_t kPrime = 0x100000001B3ull;
  uint64_t hash = kOffsetBasis;
  const auto* bytes = static_cast<const uint8_t*>(data);
  // The product wraps modulo 2^64, as the hash expects. With a size of zero the loop never reads
  // `data` and the result is the starting value.
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kPrime;
  return hash;
}
