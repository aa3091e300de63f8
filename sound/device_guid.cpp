/*
 * Reads each hexadecimal field of a GUID text at a fixed offset; the braces and dashes between the
 * fields are not checked.
 */
#include "sound/device_guid.h"

#include <cstring>

namespace gaugesound {
namespace {

constexpr size_t kGuidTextLength = 38;
// Two digits per byte; the step from 22 to 25 passes the dash at 24.
constexpr size_t kByteFieldPositions[8] = {20, 22, 25, 27, 29, 31, 33, 35};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The hexadecimal number at the start of the field, up to its first non-digit.
uint32_t HexField(const char* text, size_t position, size_t length) {
  uint32_t value = 0;
  for (size_t i = position; i < position + length; ++i) {
    int digit = HexDigit(text[i]);
    // Keeps the digits before the bad one: "1G" gives 1, not 0x10, and a bad first character gives
    // 0.
    if (digit < 0) break;
    value = value << 4 | uint32_t(digit);
  }
  return value;
}

}  // namespace

sounddev::Guid ParseDeviceGuid(const char* text, const sounddev::Guid& fallback) {
  if (text == nullptr || std::strlen(text) != kGuidTextLength) return fallback;
  sounddev::Guid guid{
      HexField(text, 1, 8), uint16_t(HexField(text, 10, 4)), uint16_t(HexField(text, 15, 4)), {}};
  for (size_t i = 0; i < 8; ++i) guid.data4[i] = uint8_t(HexField(text, kByteFieldPositions[i], 2));
  return guid.data1 == 0 ? fallback : guid;
}

}  // namespace gaugesound
