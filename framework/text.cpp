/*
 * Builds the three alignment formats by value and hands a terminated wide string to the painter
 * with its length measured on the spot.
 */
#include "framework/text.h"

namespace framework {

StringFormats CreateStringFormats() {
  StringFormats formats;
  formats.leading.SetAlignment(draw::StringAlignment::Near);
  formats.centred.SetAlignment(draw::StringAlignment::Center);
  formats.trailing.SetAlignment(draw::StringAlignment::Far);
  return formats;
}

draw::Status DrawBufferText(draw::Graphics& graphics, const wchar_t* text, const draw::Font& font,
                            draw::RectF layout, const draw::StringFormat& format,
                            const draw::SolidBrush& brush) {
  // Tested before wcslen, which needs a real string; this status is returned without being kept in
  // `graphics`.
  if (text == nullptr) return draw::InvalidParameter;
  return graphics.DrawString(text, static_cast<int>(std::wcslen(text)), font, layout, format, brush);
}

}  // namespace framework
