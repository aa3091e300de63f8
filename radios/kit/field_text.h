// A number in a fixed-width field of a segment display: the field holds it
// only when all its characters fit, otherwise it shows dashes, so a value too
// large for its cells never shows cut to a different number.
#pragma once

#include <cmath>
#include <cstddef>
#include <cwchar>

#include "framework/text.h"

namespace radiokit {

// Formats `value` with `format` into `buffer` when it takes at most kWidth
// characters; else, and for a value that is no number, kWidth dashes.
// [any thread]
template <size_t kWidth, size_t N>
const wchar_t* FormatField(wchar_t (&buffer)[N], const wchar_t* format, double value) {
  static_assert(kWidth > 0 && kWidth < N, "the buffer holds the field and its terminator");
  wchar_t field[kWidth + 1];
  if (std::isfinite(value) && framework::FormatText(field, format, value) >= 0) {
    std::wcscpy(buffer, field);
  } else {
    std::wmemset(buffer, L'-', kWidth);
    buffer[kWidth] = L'\0';
  }
  return buffer;
}

}  // namespace radiokit
