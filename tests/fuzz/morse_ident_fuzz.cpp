// Any bytes as a station's identifier, as the audio panel takes it (at most
// its stored bound): the units, the patterns and the WAV header it would
// write must agree, and the header must open as the file it describes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "radios/audio_panel/module_state.h"
#include "radios/audio_panel/morse.h"
#include "sound/riff_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view ident(reinterpret_cast<const char*>(data),
                               size < za50::kIdentBound ? size : za50::kIdentBound);
  // Dot 1, dash 3, a unit after each symbol; 3 between characters and 7
  // after the last, each counting the symbol's own gap.
  uint32_t expected = 4;
  for (const char c : ident) {
    const std::string_view pattern = za50::MorsePattern(static_cast<unsigned char>(c));
    const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (pattern.empty() == letterOrDigit || pattern.size() > 5) __builtin_trap();
    for (const char symbol : pattern) {
      if (symbol != '.' && symbol != '-') __builtin_trap();
      expected += (symbol == '-' ? 3 : 1) + 1;
    }
    expected += 2;
  }
  const uint32_t units = za50::MorseUnits(ident);
  if (units != expected) __builtin_trap();

  uint8_t header[za50::kWavHeaderBytes];
  za50::MorseHeader(units, header);
  riff::WaveReader reader;
  if (reader.OpenMemory(header, sizeof header) != riff::kOk) __builtin_trap();
  if (reader.dataSize() != units * za50::kUnitBytes || reader.format()->channels != za50::kMorseChannels ||
      reader.format()->samplesPerSec != za50::kMorseSampleRate || reader.format()->bitsPerSample != 16)
    __builtin_trap();
  if (za50::MorseFileBytes(units) != sizeof header + reader.dataSize()) __builtin_trap();
  return 0;
}
