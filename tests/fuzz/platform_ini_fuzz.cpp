// INI lookups over arbitrary bytes: the first two lines of the input pick the
// section and key, the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/common/ini_reader.h"

// Splits the input at its first two newlines and runs three lookups per buffer size: one value,
// the section list and the key list. Input with fewer than two newlines is dropped. The names
// travel as C strings, so a NUL byte cuts them short, while the file goes with its length and may
// hold NULs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t first = input.find('\n');
  const size_t second = first == std::string::npos ? std::string::npos : input.find('\n', first + 1);
  if (second == std::string::npos) return 0;
  const std::string section = input.substr(0, first);
  const std::string key = input.substr(first + 1, second - first - 1);
  const std::string file = input.substr(second + 1);
  char buffer[32];
  for (size_t bufferSize : {size_t{1}, size_t{2}, sizeof buffer}) {
    const size_t n = ini::GetProfileString(file.data(), file.size(), section.c_str(), key.c_str(), "default",
                                           buffer, bufferSize);
    if (n >= bufferSize || std::strlen(buffer) != n) __builtin_trap();
    const size_t listed =
        ini::GetProfileString(file.data(), file.size(), nullptr, nullptr, nullptr, buffer, bufferSize);
    // The limit comes to bufferSize - 1, so 31 for 32 bytes; testing it first keeps the index
    // inside the buffer.
    if (bufferSize >= 2 && (listed > bufferSize - 2 + 1 || buffer[listed] != '\0')) __builtin_trap();
    ini::GetProfileString(file.data(), file.size(), section.c_str(), nullptr, nullptr, buffer, bufferSize);
  }
  return 0;
}
