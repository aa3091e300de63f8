// How both nav/com faces draw: the fields of their segment displays, and the
// images of their 2D front panels placed in a design space scaled to the
// gauge's surface. [render thread] for the drawing functions.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "framework/gdiplus_bitmap.h"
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

// An image that turns with a knob: by start + value x degreesPerUnit, in
// one of two rectangles by a flag (pushed in or pulled).
template <class Controls>
struct TurnedImage {
  int32_t image;
  draw::PointF centre;
  float Controls::*value;
  float degreesPerUnit;
  float startDegrees;
  bool Controls::*pulled;
  draw::RectF pushedIn;
  draw::RectF pulledOut;
};

// A volume knob's pointer turns with the knob: 30 degrees at 0 to 330 at 100.
inline constexpr float kPointerDegreesPerStep = 3.0f;
inline constexpr float kPointerStartDegrees = 30.0f;

// The front panel's images: the fixed ones, those of two states, and those
// that turn, in that order, from the radio object's face images.
template <class Controls>
struct PanelImages {
  std::span<const ImagePlace> fixed;
  std::span<const TwoStateImage<Controls>> twoState;
  std::span<const TurnedImage<Controls>> turned;
};

template <class Controls>
void DrawPanelImages(draw::Graphics& graphics, const framework::CGdiPlusBitmapResource* images,
                     const PanelImages<Controls>& panel, const Controls& controls,
                     const DesignSurface& surface) {
  for (const ImagePlace& place : panel.fixed) DrawImage(graphics, images[place.image], place.rect);
  for (const TwoStateImage<Controls>& control : panel.twoState) {
    const ImagePlace& place = controls.*control.when ? control.changed : control.normal;
    DrawImage(graphics, images[place.image], place.rect);
  }
  for (const TurnedImage<Controls>& turned : panel.turned) {
    DrawTurned(graphics, images[turned.image], turned.centre,
               controls.*turned.value * turned.degreesPerUnit + turned.startDegrees,
               controls.*turned.pulled ? turned.pulledOut : turned.pushedIn, surface);
  }
}

}  // namespace navcom
