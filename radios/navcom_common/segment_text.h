// How both nav/com radios write numbers on their segment displays: one
// character per fixed-pitch cell, the decimal point in a cell of its own
// between the third and the fourth digit, and three-digit angles as a
// hundreds cell and a two-digit cell.
#pragma once

#include <cstddef>

#include "platform/draw.h"

namespace navcom {

inline constexpr size_t kTextBufferSize = 32;
using TextBuffer = wchar_t[kTextBufferSize];

// The cells of a number field: character i sits at x0 + i x pitch before the
// point, the point at x0 + pointX, and the characters after it one cell to
// the left of their index, so the point takes no cell of its own.
struct CellLayout {
  float pitch;
  float pointX;
  float width;
  float height;
};

inline constexpr CellLayout kVcCells{37.0f, 91.0f, 60.0f, 60.0f};
inline constexpr CellLayout k2DCells{18.0f, 44.0f, 30.0f, 30.0f};

// The look of a number field.
struct CellStyle {
  const CellLayout& layout;
  const draw::Font& font;
  const draw::StringFormat& digits;  // near alignment
  const draw::StringFormat& point;   // centre alignment
  const draw::SolidBrush& brush;
};

// Draws `text` into the cells of a field whose first cell is at x0, y; a
// text without a point ("---", a channel number) fills the cells from the
// first. With a point, the integer part is aligned to the first three cells
// whatever its length, so a frequency below 100 MHz keeps its point in place.
// Spaces draw nothing. [render thread]
void DrawCells(draw::Graphics& graphics, const wchar_t* text, float x0, float y, const CellStyle& style);

// A frequency formatted with `format` ("%3.2f" or "%3.3f") into `buffer`,
// then drawn as DrawCells does. [render thread]
void DrawFrequency(draw::Graphics& graphics, TextBuffer& buffer, const wchar_t* format, float megahertz,
                   float x0, float y, const CellStyle& style);

// An angle rounded to whole degrees and then split, so 199.6 gives 2 and 00.
struct AngleDigits {
  double hundreds;
  double rest;
};
// [any thread]
AngleDigits SplitAngle(float degrees);

// The two cells of a three-digit angle, each far-aligned: the hundreds
// (formatted with `hundredsFormat`, "%1.0f" or "%01.0f") and the rest
// ("%02.0f"). [render thread]
struct AngleCells {
  draw::RectF hundreds;
  draw::RectF rest;
};
void DrawAngle(draw::Graphics& graphics, TextBuffer& buffer, float degrees, const wchar_t* hundredsFormat,
               const AngleCells& cells, const draw::Font& font, const draw::StringFormat& far,
               const draw::SolidBrush& brush);

}  // namespace navcom
