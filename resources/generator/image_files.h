// Writing the generated images: PNG resources and the static-element bitmap.
// Output depends on the pixels alone (no time stamps, no text chunks), so the
// same drawing always gives the same bytes.
#pragma once

#include <cairo.h>

#include <string>

#include "artwork.h"

namespace art {

// Writes an ARGB32 surface as an 8-bit PNG: RGBA (straight alpha) or RGB
// (composited over black). Returns false with a message in `error`.
bool WritePng(cairo_surface_t* surface, PixelFormat format, const std::string& path, std::string* error);

// Writes the 480 x 340, 8-bit palette Windows bitmap that every module's
// static element carries.
bool WriteStaticBitmap(const std::string& path, std::string* error);

}  // namespace art
