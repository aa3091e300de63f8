// Any bytes as a WAV file: open, read the samples, rewind and read again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/riff_reader.h"

// Opens the input from memory and, if accepted, touches each extra format byte and reads the
// samples twice with a rewind after each pass.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  riff::WaveReader reader;
  if (reader.OpenMemory(data, size) != riff::kOk) return 0;
  const sounddev::WaveFormat* format = reader.format();
  // Being volatile, the sink keeps the compiler from dropping these reads.
  volatile uint32_t sink = format->channels + format->extraSize;
  for (uint16_t i = 0; i < format->extraSize; ++i) sink = sink + reader.extraBytes()[i];
  // Sized by what the file holds, not by the size it declares.
  std::vector<uint8_t> block(reader.dataBytesInFile());
  for (int pass = 0; pass < 2; ++pass) {
    uint32_t read = 0;
    reader.ReadData(block.data(), uint32_t(block.size()), &read);
    if (read > block.size()) __builtin_trap();
    reader.RewindData();
  }
  return 0;
}
