/*
 * Builds the fonts and string formats a radio object keeps for its lifetime, at separate sizes for
 * the virtual cockpit and the 2D face, and loads face images by resource id.
 */
#include "radios/navcom_common/navcom_radio.h"

#include "framework/fonts.h"

namespace navcom {

NavComRadio::NavComRadio(framework::ModuleCore& core, const framework::RadioSteps& steps)
    : ZX(core, steps),
      segmentFontVC(framework::MakeFont(core, "LCD714QV155", 58.0f)),
      segmentFont2D(framework::MakeFont(core, "LCD714QV155", 28.0f)),
      labelFontVC(framework::MakeFont(core, "Arial", 19.0f)),
      labelFont2D(framework::MakeFont(core, "Arial", 9.0f)),
      labelFont18(framework::MakeFont(core, "Arial", 18.0f)),
      formats(framework::CreateStringFormats()) {}

// Members are destroyed after this body but before the ZX base, so stopping the thread any later
// would let a draw use freed fonts.
NavComRadio::~NavComRadio() { StopRenderThread(); }

void LoadFaceImages(framework::CGdiPlusBitmapResource* images, const int* ids, size_t count,
                    void* moduleInstance) {
  for (size_t i = 0; i < count; ++i) images[i].LoadPng(ids[i], moduleInstance);
}

}  // namespace navcom
