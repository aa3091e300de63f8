// What every 2D face does with its images: the front panel's images laid
// out in a design space that a scale maps onto the gauge's surface, fixed,
// in two states, or turned with a knob; an image that did not load is
// skipped. [render thread] for the drawing functions.
#pragma once

#include <cstdint>
#include <span>

#include "framework/gdiplus_bitmap.h"
#include "platform/draw.h"

namespace radiokit {

// What every face clears its surface to before it draws.
inline constexpr draw::Argb kTransparent = 0x00000000;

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

// A virtual-cockpit texture's ground: the surface cleared, then black over
// the 512 x 256 texture, as the display window's glass shows it.
void DrawTextureGround(draw::Graphics& graphics, const draw::SolidBrush& black);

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

}  // namespace radiokit
