// What one module's artwork is: the images it carries and how each is drawn.
#pragma once

#include <cairo.h>

#include <cstddef>

namespace art {

enum class PixelFormat { Rgba, Rgb };

// Draws one image into a cleared (fully transparent) context of its pixel size.
using DrawImage = void (*)(cairo_t* cr, int width, int height);

struct ImageSpec {
  int id;
  int width;
  int height;
  PixelFormat format;
  DrawImage draw;
};

struct ModuleArt {
  const char* name;  // the model name, e.g. "ZC310A"
  const ImageSpec* images;
  size_t imageCount;
};

// Every module also carries this static-element bitmap.
inline constexpr int kStaticBitmapId = 4096;
inline constexpr int kStaticBitmapWidth = 480;
inline constexpr int kStaticBitmapHeight = 340;

}  // namespace art

// Builds a module's image table from its images.inc, whose rows are
// VL_IMAGE(id, width, height, format, drawing). The build reads the same rows
// to learn which files the generator writes.
#define VL_IMAGE(id, width, height, format, draw) {id, width, height, art::PixelFormat::format, draw},
