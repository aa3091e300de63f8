// Feeds arbitrary bytes to the saved-state reader with both records in use
// (33 floats; the transponder's id, ignored floats and VFR code) and checks
// that a record read whole writes back to the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "config/radio_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);

  float channels[33] = {};
  const auto channelFields = config::FloatFields(channels);
  const size_t channelsRead = config::DecodeStateRecord(bytes, channelFields);
  if (channelsRead != std::min<size_t>(size / 4, 33)) std::abort();
  if (channelsRead == 33) {
    const std::vector<uint8_t> again = config::EncodeStateRecord(channelFields);
    if (again.size() != 132 || std::memcmp(again.data(), data, 132) != 0) std::abort();
  }

  char flightId[8] = {};
  char vfrCode[4] = {};
  const float ignored = 0.0f;
  const config::StateField transponder[] = {
      config::BytesField(flightId, 8),   config::SavedFloatField(&ignored), config::SavedFloatField(&ignored),
      config::SavedFloatField(&ignored), config::SavedFloatField(&ignored), config::BytesField(vfrCode, 4)};
  config::DecodeStateRecord(bytes, transponder);
  if (size >= 8 && std::memcmp(flightId, data, 8) != 0) std::abort();
  if (size >= 28 && std::memcmp(vfrCode, data + 24, 4) != 0) std::abort();
  return 0;
}
