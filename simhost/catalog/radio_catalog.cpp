/*
 * Answers lookups by module or gauge name from one constant table. DesignSize builds on FindGauge,
 * which accepts either of a radio's two gauges. Returned pointers and spans refer to the table
 * itself, so they stay valid for the life of the program.
 */
#include "simhost/catalog/radio_catalog.h"

#include <cctype>

namespace simhost::catalog {
namespace {

constexpr Size kTexture{512, 256};

// Fields are matched by position, and the row order is the order callers see.
constexpr RadioModel kModels[] = {
    {"ZC310A", "VL_ZC310A", "ZC310A", "ZC310A2D", "nav/com radio with CDI", {512, 165}, kTexture},
    {"ZC310", "VL_ZC310", "ZC310", "ZC3102D", "nav/com radio", {512, 168}, kTexture},
    {"ZT20", "VL_ZT20", "ZT20", "ZT202D", "transponder", {512, 133}, kTexture},
    {"ZA50", "VL_ZA50", "ZA50", "ZA502D", "audio panel", {512, 106}, kTexture},
    {"ZR40", "VL_ZR40", "ZR40", "ZR402D", "ADF receiver", {512, 105}, kTexture},
    {"ZD70A", "VL_ZD70A", "ZD70A", "ZD70A2D", "DME indicator", {512, 105}, kTexture},
};

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values, which a plain char can hold, hence the casts.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

std::span<const RadioModel> RadioModels() { return kModels; }

const RadioModel* FindModule(std::string_view module) {
  for (const RadioModel& model : kModels) {
    if (SameName(model.module, module)) return &model;
  }
  return nullptr;
}

const RadioModel* FindGauge(std::string_view gauge) {
  for (const RadioModel& model : kModels) {
    if (SameName(gauge, model.vcGauge) || SameName(gauge, model.panelGauge)) return &model;
  }
  return nullptr;
}

std::optional<Size> DesignSize(std::string_view gauge) {
  const RadioModel* model = FindGauge(gauge);
  if (model == nullptr) return std::nullopt;
  // The row does not say which gauge matched, so the name is compared again: "zt202d" gives 512 x
  // 133, "ZT20" gives 512 x 256.
  return SameName(gauge, model->panelGauge) ? model->panelFace : model->vcTexture;
}

}  // namespace simhost::catalog
