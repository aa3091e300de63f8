/*
 * Checks the catalog of radio models and the two texts made from it. Lookups by gauge or module
 * name lead to a catalog entry, and the entries chosen that way are passed to PanelConfiguration
 * and ModuleList, whose output is compared with literal text. The sizes expected in those texts
 * are the ones the first test pins for the same gauges, so a changed design size has to be updated
 * in both places.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simhost/catalog/panel_config.h"
#include "simhost/catalog/radio_catalog.h"
#include "simhost/core/host.h"

namespace simhost::catalog {
namespace {

TEST(RadioCatalog, EachGaugeDefaultsToItsFacesDesignSize) {
  // Case is ignored, but the name must match as a whole: ZC310A3D begins like a known gauge and
  // still has no size.
  const std::pair<const char*, std::optional<Size>> cases[] = {
      {"ZC310A2D", Size{512, 165}}, {"zc310a2d", Size{512, 165}}, {"ZC3102D", Size{512, 168}},
      {"ZT202D", Size{512, 133}},   {"ZR402D", Size{512, 105}},   {"ZC310A", Size{512, 256}},
      {"ZC310A3D", std::nullopt},   {"", std::nullopt},
  };
  for (const auto& [gauge, size] : cases) {
    SCOPED_TRACE(gauge);
    EXPECT_EQ(DesignSize(gauge), size);
  }
  for (const RadioModel& radio : RadioModels()) {
    SCOPED_TRACE(radio.model);
    // Comparing addresses proves that the lookup returns the catalog's own entry, not an equal
    // one.
    EXPECT_EQ(FindModule(radio.module), &radio);
    EXPECT_EQ(std::string(radio.panelGauge), std::string(radio.vcGauge) + "2D");
    // The virtual-cockpit gauge draws its texture unscaled.
    EXPECT_EQ(radio.vcTexture, (Size{kVirtualCockpitSurface.x, kVirtualCockpitSurface.y}));
  }
  EXPECT_EQ(FindModule("vl_zt20"), FindGauge("ZT202D"));
  EXPECT_EQ(FindModule("VL_ZX99"), nullptr);
}

TEST(PanelConfiguration, PlacesEveryGaugeAtItsSizeInNumberedSections) {
  const std::vector<const RadioModel*> radios = {FindModule("VL_ZC310A"), FindModule("VL_ZT20")};
  const std::string text = PanelConfiguration(radios, "N2");
  // Each literal must appear unbroken, so the order of lines within a section is checked too. The
  // window number and the ident rise together: 01 with 10150, 02 with 10151.
  for (const char* line : {
           "[Window Titles]\nWindow01=ZC310A nav/com radio with CDI\nWindow02=ZT20 transponder\n",
           "[Window01]\nsize_mm=512,165\nposition=7\nvisible=0\nident=10150\n"
           "gauge00=VL_ZC310A!ZC310A2D, 0,0,512,165, N2\n",
           "[VCockpit01]\nsize_mm=512,256\npixel_size=512,256\ntexture=$VLZC310A\n",
           "gauge00=VL_ZC310A!ZC310A, 0,0,512,256, N2\n",
           "[Window02]\nsize_mm=512,133\nposition=7\nvisible=0\nident=10151\n"
           "gauge00=VL_ZT20!ZT202D, 0,0,512,133, N2\n",
           "[VCockpit02]\n",
       }) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
  }
  // Two radios give two windows, so a third number would mean a stray section.
  EXPECT_EQ(text.find("Window03"), std::string::npos);
  EXPECT_NE(text.find(std::string("Velorin radio gauges ") + Version()), std::string::npos);
}

TEST(ModuleList, NamesEachFileWithItsGaugesAndSizes) {
  const std::vector<const RadioModel*> radios = {FindModule("VL_ZC310A")};
  EXPECT_EQ(ModuleList(radios),
            "  VL_ZC310A.dll  nav/com radio with CDI\n"
            "                 ZC310A    virtual-cockpit gauge, 512 x 256\n"
            "                 ZC310A2D  2D panel gauge, 512 x 165\n");
}

}  // namespace
}  // namespace simhost::catalog
