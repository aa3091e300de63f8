#pragma once

namespace draw {

// Keeps the drawing libraries (Cairo, Pango, fontconfig, GLib) loaded for the
// rest of the process once a module has used them. They register types and
// caches process-wide, so a host that unloads the last module using them and
// loads it again would otherwise find dangling pointers into an unloaded
// library. The modules themselves still unload. [any thread]
void PinDrawingLibraries();

}  // namespace draw
