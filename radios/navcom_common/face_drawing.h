// How both nav/com faces draw the fields of their segment displays (their 2D
// front panels are the kit's face images). [render thread] for the drawing
// functions.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/draw.h"
#include "radios/navcom_common/navcom_radio.h"
#include "radios/navcom_common/segment_text.h"

namespace navcom {

// A face's number cells and its fonts among the radio object's.
using FontMember = std::unique_ptr<draw::Font> NavComRadio::*;
struct FaceFonts {
  const CellLayout* cells;
  FontMember segmentFont;
  FontMember labelFont;
};
inline constexpr FaceFonts kVcFonts{&kVcCells, &NavComRadio::segmentFontVC, &NavComRadio::labelFontVC};
inline constexpr FaceFonts k2DFonts{&k2DCells, &NavComRadio::segmentFont2D, &NavComRadio::labelFont2D};

// One face being drawn: its target, the radio object's resources, and the
// face's cells and fonts.
struct FaceDrawing {
  draw::Graphics& graphics;
  NavComRadio& radio;
  const CellLayout& cells;
  const draw::Font& segmentFont;
  const draw::Font& labelFont;
};

// A face of a radio drawn from the radio object's face copy by a layout
// whose `fonts` name its cells and fonts.
template <class FaceState, class Layout>
struct FaceOf : FaceDrawing {
  template <class Radio>
  FaceOf(draw::Graphics& graphics, Radio& radio, const Layout& layout)
      : FaceDrawing{graphics, radio, *layout.fonts.cells, *(radio.*layout.fonts.segmentFont),
                    *(radio.*layout.fonts.labelFont)},
        state(radio.face),
        layout(layout) {}

  const FaceState& state;
  const Layout& layout;
};

// An annunciator, centred in its box.
void DrawLabel(const FaceDrawing& face, const wchar_t* text, draw::RectF box, const draw::SolidBrush& brush);
void DrawSegmentText(const FaceDrawing& face, const wchar_t* text, draw::RectF box,
                     const draw::StringFormat& format, const draw::SolidBrush& brush);
// The first cells of the four frequency fields.
struct FrequencyFields {
  draw::PointF comActive;
  draw::PointF comStandby;
  draw::PointF navActive;
  draw::PointF navStandby;
};

// A frequency formatted with `format`, one character per cell from the
// field's first cell.
void DrawFrequencyField(const FaceDrawing& face, const wchar_t* format, float megahertz, draw::PointF field,
                        const draw::SolidBrush& brush);
// A text ("888.88", "---", a channel number) in the cells of a field.
void DrawCellField(const FaceDrawing& face, const wchar_t* text, draw::PointF field,
                   const draw::SolidBrush& brush);
// An angle from the station, lit, in its two far-aligned cells; "-" and "--"
// in the dash cells while the receiver has no station.
void DrawStationAngle(const FaceDrawing& face, bool hasNav, float degrees, const wchar_t* hundredsFormat,
                      const AngleCells& angle, const AngleCells& dashes);

}  // namespace navcom
