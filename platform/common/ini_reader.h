// Private-profile (INI) lookup over the bytes of a file, with the behaviour
// gauges rely on from the Windows call:
// - sections "[name]" and "key=value" lines; names compare case-insensitively
//   (ASCII); white space around names and values is ignored, and one pair of
//   matching quotes around a value is removed;
// - lines starting with ';' are comments; LF, CRLF and CR all end lines; a
//   line without '=' sets nothing; a leading UTF-8 byte-order mark is skipped;
// - the first section of a name is the one searched, and its first line of a
//   key wins; a section without a name ("[]") is never found;
// - a missing section or key gives `defaultValue` (null: empty) without its
//   trailing blanks.
// The result is cut to `bufferSize` - 1 characters and always terminated.
// A null `section` lists the section names and a null `key` the section's
// keys instead, each as often as it stands in the file: each name ends with
// '\0' and the list with a second '\0'; a list that does not fit ends with
// its last name cut and two '\0'.
// Returns the characters written, not counting the final terminator.
// [any thread]
#pragma once

#include <cstddef>
#include <string>

namespace ini {

// The bytes of a profile file as the reader takes them: a UTF-16 file (with
// its byte-order mark, little- or big-endian) becomes UTF-8 text; anything
// else is returned as it is. [any thread]
std::string ProfileText(std::string bytes);

size_t GetProfileString(const char* data, size_t size, const char* section, const char* key,
                        const char* defaultValue, char* buffer, size_t bufferSize);

}  // namespace ini
