// Where each face puts the items of the display, and the content rules both
// faces draw by them. Positions are in each face's own design space: the
// 512 x 256 texture of the virtual cockpit, the 512 x 133 front panel of the
// 2D face.
#pragma once

#include <array>
#include <memory>

#include "platform/draw.h"
#include "radios/kit/face_drawing.h"
#include "radios/transponder/zt20.h"

namespace zt20 {

using FontMember = std::unique_ptr<draw::Font> TransponderRadio::*;

using Line = std::array<draw::PointF, 2>;  // from, to

struct FaceLayout {
  FontMember codeFont;
  FontMember flightIdFont;
  FontMember textFont;   // labels, values, annunciator, clock, position
  FontMember smallFont;  // IDENT, the editor's digits and letter groups
  FontMember editorFont;
  draw::SolidBrush TransponderRadio::*displayBrush;
  draw::Pen TransponderRadio::*linePen;  // the editor grid and the monitor line

  draw::RectF identBox;
  draw::RectF identText;
  draw::RectF firstArc;  // the smallest of the reply arcs' squares
  float arcGrowth;       // each next square is this much wider and taller

  // The top line.
  draw::RectF flightId;
  draw::RectF code;
  std::array<float, 3> cursorX;            // the block over the next digit, cursor 1..3
  draw::RectF cursorBlock;                 // its y, width and height
  std::array<draw::RectF, 3> annunciator;  // SBY, ON, ALT

  // The pages: each page's first and second line.
  std::array<draw::RectF, kPages> label;
  std::array<draw::RectF, kPages> value;
  std::array<float, 3> clockX;  // hh, mm, ss, far-aligned
  draw::RectF clockField;       // its y, width and height
  std::array<float, 2> colonX;
  draw::RectF colon;
  Line monitorLine;
  draw::RectF monitorDot;              // at monitorOffset 0
  float monitorDotScale;               // of monitorOffset
  std::array<draw::RectF, 2> degrees;  // latitude, longitude
  std::array<draw::RectF, 2> minutes;
  std::array<draw::RectF, 2> dashes;

  // The flight-ID editor.
  draw::RectF editorText;
  std::array<float, kFlightIdSize> editorCursorX;
  draw::RectF editorCursor;  // its y, width and height
  std::array<Line, 2> gridRows;
  std::array<float, 7> gridColumnX;
  float gridTop;
  float gridBottom;
  std::array<float, kDigitKeys> digitX;
  draw::RectF digit;  // its y, width and height
  std::array<float, kDigitKeys> groupX;
  std::array<float, kDigitKeys> groupWidth;
  float groupY;
  float groupHeight;
};

extern const FaceLayout kVcLayout;
extern const FaceLayout k2DLayout;

// One face being drawn.
struct Face {
  draw::Graphics& graphics;
  TransponderRadio& radio;
  const FaceState& state;
  const FaceLayout& layout;
  radiokit::DesignSurface surface;  // the design transform the face draws in; none on the virtual cockpit

  const draw::Font& Font(FontMember font) const { return *(radio.*font); }
  const draw::SolidBrush& Brush() const { return radio.*layout.displayBrush; }
  const draw::Pen& LinePen() const { return radio.*layout.linePen; }
};

// Nothing is lit with the knob at OFF or without power. [any thread]
bool DisplayLit(const FaceState& state);

// The lit display, the same on both faces. [render thread]
void DrawDisplay(Face& face);

}  // namespace zt20
