// Wide text (UTF-32 on POSIX, UTF-16 on Windows) to UTF-8.
#pragma once

#include <string>

namespace draw {

// `length` < 0 means up to the terminator. Invalid code units become U+FFFD.
std::string WideToUtf8(const wchar_t* text, int length);

}  // namespace draw
