// String formats and the text of a display: numbers are formatted into a
// radio's fixed wide buffer, then drawn.
#pragma once

#include <cstddef>
#include <cwchar>

#include "platform/draw.h"

namespace framework {

// The three string formats a radio draws with, created in this order.
struct StringFormats {
  draw::StringFormat leading;   // near (left) alignment
  draw::StringFormat centred;   // centre alignment
  draw::StringFormat trailing;  // far (right) alignment
};
// [panel thread]
StringFormats CreateStringFormats();

// Formats into `buffer`, writing at most N wide characters including the
// terminator. Returns what swprintf returns: the length, or a negative value
// when the text did not fit; the buffer is terminated either way. [any thread]
template <size_t N, typename... Args>
int FormatText(wchar_t (&buffer)[N], const wchar_t* format, Args... args) {
  static_assert(N > 0);
  const int written = std::swprintf(buffer, N, format, args...);
  if (written < 0) buffer[N - 1] = L'\0';
  return written;
}

// Draws a terminated wide string with its own length. [render thread]
draw::Status DrawBufferText(draw::Graphics& graphics, const wchar_t* text, const draw::Font& font,
                            draw::RectF layout, const draw::StringFormat& format,
                            const draw::SolidBrush& brush);

}  // namespace framework
