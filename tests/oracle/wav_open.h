// Opening a WAV file and filling a buffer from it as the sound library does,
// on our RIFF reader: the codes it would show at locations 5 and 8.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/sound_device.h"
#include "sound/riff_reader.h"

namespace oracle {

struct OpenAndFill {
  int32_t open = 0;
  int32_t fill = 0;
};

inline OpenAndFill OpenAndFillWithOurReader(const char* path) {
  riff::WaveReader reader;
  OpenAndFill result;
  result.open = reader.OpenFile(path);
  if (result.open != riff::kOk) return result;
  // The library fills the buffer of the declared size; a file that holds
  // less fails before any read.
  if (reader.dataBytesInFile() < reader.dataSize()) {
    result.fill = sounddev::kFail;
    return result;
  }
  std::vector<uint8_t> block(reader.dataSize() + 1);
  uint32_t read = 0;
  result.fill = reader.ReadData(block.data(), reader.dataSize(), &read);
  if (result.fill == riff::kOk && read < reader.dataSize()) result.fill = sounddev::kFail;
  if (result.fill == riff::kOk) result.fill = reader.RewindData();
  return result;
}

}  // namespace oracle
