// vl-artgen MODULE OUTDIR: draws a module's face images into OUTDIR as
// <id>.png, plus the static-element bitmap 4096.bmp.
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "image_files.h"
#include "modules.h"

namespace {

// Both cairo objects are released on success and failure alike. Their creation needs no test of
// its own: on failure cairo returns an object in an error state, which the status check after
// drawing reports.
bool DrawAndWrite(const art::ImageSpec& image, const std::filesystem::path& folder, std::string* error) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  cairo_t* cr = cairo_create(surface);
  image.draw(cr, image.width, image.height);
  bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  const std::string path = (folder / (std::to_string(image.id) + ".png")).string();
  if (!ok) {
    *error =
        "drawing image " + std::to_string(image.id) + " failed: " + cairo_status_to_string(cairo_status(cr));
  } else {
    ok = art::WritePng(surface, image.format, path, error);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace

// Returns 2 for a wrong argument count or an unknown module, 1 when a folder, drawing or file
// fails, and 0 once everything is written. The first failure ends the run, and images written
// before it stay in the folder.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vl-artgen MODULE OUTDIR\n  MODULE is one of: %s\n",
                 art::KnownModuleNames().c_str());
    return 2;
  }
  const art::ModuleArt* module = art::FindModuleArt(argv[1]);
  if (!module) {
    std::fprintf(stderr, "vl-artgen: unknown module '%s' (known: %s)\n", argv[1],
                 art::KnownModuleNames().c_str());
    return 2;
  }
  const std::filesystem::path folder = argv[2];
  std::error_code ec;
  // A folder that already exists is no error, so repeated runs can share one; passing ec gives a
  // message and exit code instead of an exception.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "vl-artgen: cannot create folder %s: %s\n", folder.string().c_str(),
                 ec.message().c_str());
    return 1;
  }
  std::string error;
  for (size_t i = 0; i < module->imageCount; ++i) {
    if (!DrawAndWrite(module->images[i], folder, &error)) {
      std::fprintf(stderr, "vl-artgen: %s: %s\n", module->name, error.c_str());
      return 1;
    }
  }
  const std::string bitmap = (folder / (std::to_string(art::kStaticBitmapId) + ".bmp")).string();
  if (!art::WriteStaticBitmap(bitmap, &error)) {
    std::fprintf(stderr, "vl-artgen: %s: %s\n", module->name, error.c_str());
    return 1;
  }
  return 0;
}
