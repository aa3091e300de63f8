/*
 * Reads one flag from an INI-style file: the gauge's string names the section, and the text found
 * goes through a saturating conversion.
 */
#include "config/assignment.h"

#include <cstring>
#include <limits>
#include <string>

#include "config/radio_files.h"
#include "platform/os.h"

namespace config {
namespace {

// Room for "-2147483648", the longest int32 in plain form.
constexpr size_t kValueCharacters = 11;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

int32_t ToInteger(const char* text) {
  if (text == nullptr) return 0;
  while (IsSpace(*text)) ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  int64_t value = 0;
  // One above the int32 maximum, so that -2147483648 can still be reached. Digits past this bound
  // are skipped, which keeps the int64 from overflowing however long the number is.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (; *text >= '0' && *text <= '9'; ++text) {
    if (value < kLimit) value = value * 10 + (*text - '0');
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

bool ReadAssignment(const GaugeParameters& parameters, const char* key) {
  std::string path;
  if (!RadiosFilePath(kAssignmentFile, &path)) return false;
  const std::string section(parameters.text, strnlen(parameters.text, kGaugeParametersSize));
  char value[kValueCharacters + 1];
  os::GetPrivateProfileString(section.c_str(), key, "0", value, sizeof value, path.c_str());
  return ToInteger(value) != 0;
}

}  // namespace config
