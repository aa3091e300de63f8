/*
 * Formats numbers as text and places them on a segment display. A frequency is written into the
 * caller's buffer and then drawn character by character, each cell's position computed from the
 * index of the decimal point. Angles take another path: they are rounded, split into hundreds and
 * rest, and drawn as two separate texts. Nothing is kept between calls except what is left in the
 * caller's buffer.
 */
#include "radios/navcom_common/segment_text.h"

#include <cmath>
#include <cwchar>

#include "framework/text.h"

namespace navcom {
namespace {

constexpr int kIntegerCells = 3;

void DrawCharacter(draw::Graphics& graphics, wchar_t character, draw::RectF cell, const draw::Font& font,
                   const draw::StringFormat& format, const draw::SolidBrush& brush) {
  if (character == L' ') return;
  const wchar_t text[2] = {character, L'\0'};
  graphics.DrawString(text, 1, font, cell, format, brush);
}

}  // namespace

void DrawCells(draw::Graphics& graphics, const wchar_t* text, float x0, float y, const CellStyle& style) {
  const size_t length = std::wcslen(text);
  const wchar_t* point = std::wcschr(text, L'.');
  const CellLayout& cells = style.layout;
  if (point == nullptr) {
    for (size_t i = 0; i < length; ++i) {
      DrawCharacter(graphics, text[i],
                    {x0 + static_cast<float>(i) * cells.pitch, y, cells.width, cells.height}, style.font,
                    style.digits, style.brush);
    }
    return;
  }
  const size_t pointAt = static_cast<size_t>(point - text);
  // With "118.50" the point is at index 3, so 1, 1, 8 take cells 0 to 2 and 5, 0 take cells 3 and
  // 4. With "75.5" the point is at index 2, so 7 and 5 take cells 1 and 2 and cell 0 stays blank.
  for (size_t i = 0; i < length; ++i) {
    if (i == pointAt) {
      DrawCharacter(graphics, text[i], {x0 + cells.pointX, y, cells.width, cells.height}, style.font,
                    style.point, style.brush);
      continue;
    }
    // Before the point the last integer digit takes the third cell; after
    // it the characters follow from the fourth.
    const long cell = i < pointAt ? kIntegerCells - static_cast<long>(pointAt - i)
                                  : kIntegerCells + static_cast<long>(i - pointAt) - 1;
    if (cell < 0) continue;  // more integer digits than the field shows
    DrawCharacter(graphics, text[i],
                  {x0 + static_cast<float>(cell) * cells.pitch, y, cells.width, cells.height}, style.font,
                  style.digits, style.brush);
  }
}

void DrawFrequency(draw::Graphics& graphics, TextBuffer& buffer, const wchar_t* format, float megahertz,
                   float x0, float y, const CellStyle& style) {
  framework::FormatText(buffer, format, static_cast<double>(megahertz));
  DrawCells(graphics, buffer, x0, y, style);
}

AngleDigits SplitAngle(float degrees) {
  // Rounding comes before the split so that a carry reaches the hundreds: 99.7 becomes 100 and
  // gives 1 and 0, not 0 and 100.
  const double whole = std::round(static_cast<double>(degrees));
  return {std::floor(whole / 100.0), std::fmod(whole, 100.0)};
}

void DrawAngle(draw::Graphics& graphics, TextBuffer& buffer, float degrees, const wchar_t* hundredsFormat,
               const AngleCells& cells, const draw::Font& font, const draw::StringFormat& far,
               const draw::SolidBrush& brush) {
  const AngleDigits digits = SplitAngle(degrees);
  // Both parts share one buffer, so the hundreds must be drawn before the rest is formatted over
  // them.
  framework::FormatText(buffer, hundredsFormat, digits.hundreds);
  framework::DrawBufferText(graphics, buffer, font, cells.hundreds, far, brush);
  framework::FormatText(buffer, L"%02.0f", digits.rest);
  framework::DrawBufferText(graphics, buffer, font, cells.rest, far, brush);
}

}  // namespace navcom
