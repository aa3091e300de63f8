// How both nav/com faces draw: the fields of their segment displays, and the
// images of their 2D front panels placed in a design space scaled to the
// gauge's surface. [render thread] for the drawing functions.
#pragma once

#include <cstdint>

#include "framework/gdiplus_bitmap.h"
#include "platform/draw.h"
#include "radios/navcom_common/navcom_radio.h"
#include "radios/navcom_common/segment_text.h"

namespace navcom {

// One face being drawn: its target, the radio object's resources, and the
// face's cells and fonts.
struct FaceDrawing {
  draw::Graphics& graphics;
  NavComRadio& radio;
  const CellLayout& cells;
  const draw::Font& segmentFont;
  const draw::Font& labelFont;
};

// An annunciator, centred in its box.
void DrawLabel(const FaceDrawing& face, const wchar_t* text, draw::RectF box, const draw::SolidBrush& brush);
void DrawSegmentText(const FaceDrawing& face, const wchar_t* text, draw::RectF box,
                     const draw::StringFormat& format, const draw::SolidBrush& brush);
// A frequency formatted with `format`, one character per cell from x0.
void DrawFrequencyField(const FaceDrawing& face, const wchar_t* format, float megahertz, float x0, float y,
                        const draw::SolidBrush& brush);
// A text ("888.88", "---", a channel number) in the cells from x0.
void DrawCellField(const FaceDrawing& face, const wchar_t* text, float x0, float y,
                   const draw::SolidBrush& brush);
// An angle from the station, lit, in its two far-aligned cells; "-" and "--"
// in the dash cells while the receiver has no station.
void DrawStationAngle(const FaceDrawing& face, bool hasNav, float degrees, const wchar_t* hundredsFormat,
                      const AngleCells& angle, const AngleCells& dashes);

// --- The 2D front panel

// An image of the face and where it goes in the design space.
struct ImagePlace {
  int32_t image;  // index into the radio object's face images
  draw::RectF rect;
};

// A control's picture in its two states, by a flag of the cockpit variables.
template <class Controls>
struct TwoStateImage {
  ImagePlace normal;
  ImagePlace changed;  // pressed, or pulled
  bool Controls::*when;
};

// The design space: x and y scale factors of the surface's width and height.
struct DesignScale {
  float x;
  float y;
};
// The gauge's surface and the design space drawn on it.
struct DesignSurface {
  int32_t width;
  int32_t height;
  DesignScale scale;
};
void SetDesignTransform(draw::Graphics& graphics, const DesignSurface& surface);

void DrawImage(draw::Graphics& graphics, const framework::CGdiPlusBitmap& image, draw::RectF rect);

// An image drawn in a coordinate system moved to `centre` and turned by
// `degrees`; the design transform is set again after it.
void DrawTurned(draw::Graphics& graphics, const framework::CGdiPlusBitmap& image, draw::PointF centre,
                float degrees, draw::RectF rect, const DesignSurface& surface);

// A volume knob's pointer turns with the knob: 30 degrees at 0 to 330 at 100.
constexpr float PointerDegrees(float volume) { return volume * 3.0f + 30.0f; }

}  // namespace navcom
