// What a module's exported records promise, read without running it.
#include <array>
#include <cstdio>
#include <string>

#include "platform/panel.h"
#include "simhost/core/host.h"
#include "simhost/core/module_library.h"
#include "simhost/validate/checks.h"

namespace simhost::validate {
namespace {

// Bounds the walk over a table that carries no length of its own. It also sizes the stack of
// parent origins: a row opens at most one parent, so the depth cannot pass the number of rows
// read.
constexpr size_t kMaxRows = 256;
constexpr std::array<int32_t, 3> kKnownCursors = {panel::kCursorNone, panel::kCursorHand, panel::kCursorGrab};

Row Pass(const std::string& check, const std::string& detail) { return {check, Outcome::kPass, detail}; }
Row Fail(const std::string& check, const std::string& detail) { return {check, Outcome::kFail, detail}; }

// The longest text is "0x" with eight digits and the terminator, 11 characters, so the buffer has
// room to spare.
std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

std::string Box(const panel::PixBox& box) {
  return "(" + std::to_string(box.x) + "," + std::to_string(box.y) + " " + std::to_string(box.width) + "x" +
         std::to_string(box.height) + ")";
}

// The model's name: the module's without its "VL_" prefix.
std::string ModelOf(const std::string& module) {
  // rfind from position 0 can match only at the very start, so "VL_ABC" gives "ABC" while
  // "ABC_VL_" stays as it is.
  return module.rfind("VL_", 0) == 0 ? module.substr(3) : module;
}

// Gives the first problem found, or an empty string when there is none. CheckRecords follows the
// gauge pointers only after an empty result.
std::string CheckLinkage(const panel::Linkage& linkage, const panel::ImportTableRecord& imports) {
  if (imports.panels.id != panel::kPanelsTableId)
    return "ImportTable's first entry has id " + Hex(imports.panels.id);
  // An id of 0 closes the import table, so a module that imports a second table is turned down
  // here.
  if (imports.end.id != 0) return "ImportTable does not end after its first entry";
  if (linkage.moduleId != panel::kLinkageModuleId) return "Linkage's module id is " + Hex(linkage.moduleId);
  if (linkage.moduleVersion != panel::kLinkageModuleVersion)
    return "Linkage's module version is " + Hex(linkage.moduleVersion);
  if (linkage.moduleInit == nullptr || linkage.moduleDeinit == nullptr)
    return "Linkage lacks its init or de-init";
  // Slots 0 and 1 must be filled and slot 2 must be the null that closes the list. CheckRecords
  // dereferences the first two without testing them again.
  if (linkage.gaugeHeaders[0] == nullptr || linkage.gaugeHeaders[1] == nullptr ||
      linkage.gaugeHeaders[2] != nullptr)
    return "Linkage does not list exactly two gauges";
  return "";
}

std::string CheckHeader(const panel::GaugeHeader& header, const std::string& expectedName) {
  // A null name is read as an empty string, since a std::string must not be built from a null
  // pointer.
  const std::string name = header.gaugeName != nullptr ? header.gaugeName : "";
  if (name != expectedName) return "a gauge is named \"" + name + "\", not \"" + expectedName + "\"";
  if (header.headerVersion != panel::kGaugeHeaderVersion)
    return name + ": header version " + std::to_string(header.headerVersion);
  if (header.gaugeCallback == nullptr) return name + ": no gauge callback";
  if (header.sizeXmm == 0) return name + ": width 0 mm";
  // A missing list and a list whose first entry is null both end as a null element. Only the first
  // element is looked at.
  const panel::ElementHeader* element = header.elementsList != nullptr ? header.elementsList[0] : nullptr;
  if (element == nullptr) return name + ": no element";
  if (element->elementType != panel::kElementStaticImage || element->resourceId != panel::kStaticBitmapId)
    return name + ": its element is not the static image " + std::to_string(panel::kStaticBitmapId);
  return "";
}

// Parents open and close in pairs, the table ends at the top level, children
// lie inside the surface, cursors are known and registered events have a
// routine. `children` counts the child rows.
std::string CheckMouseTable(const std::string& gauge, const panel::MouseRect* table, panel::PixPoint surface,
                            int* children) {
  *children = 0;
  // A gauge without a table passes with no areas, whereas a table that consists of nothing but its
  // end row fails below.
  if (table == nullptr) return "";
  // origins[i] is the top-left corner of the open parent at level i, in surface pixels; `depth` is
  // the number of parents open.
  std::array<panel::PixPoint, kMaxRows> origins{};
  size_t depth = 0;
  for (size_t row = 0; row < kMaxRows; ++row) {
    const panel::MouseRect& r = table[row];
    const std::string at = gauge + " row " + std::to_string(row) + ": ";
    // Boxes are relative to the innermost open parent. A parent at (10,20) that holds a parent at
    // (100,50) puts the inner one at (110,70), and a child at (5,5) in that one lands at (115,75).
    const panel::PixPoint origin = depth > 0 ? origins[depth - 1] : panel::PixPoint{0, 0};
    switch (r.rectType) {
      case panel::kMouseRectEnd:
        if (depth != 0) return at + "the table ends inside a parent";
        if (row == 0) return at + "an empty table";
        return "";
      case panel::kMouseRectParent:
      case panel::kMouseRectChild: {
        if (depth == 0 && r.rectType == panel::kMouseRectChild) return at + "a child outside every parent";
        const int32_t x = origin.x + r.relativeBox.x;
        const int32_t y = origin.y + r.relativeBox.y;
        // A parent may be empty (a gauge that takes no mouse input); a child
        // is a place to click.
        const bool empty = r.relativeBox.width == 0 && r.relativeBox.height == 0;
        const bool sized = r.relativeBox.width > 0 && r.relativeBox.height > 0;
        // A box of width 0 and height 5 is neither empty nor sized, so it fails even for a parent.
        // A box may touch the right or lower edge exactly, and a child is held against the
        // surface, not against its parent's box.
        if (!(sized || (empty && r.rectType == panel::kMouseRectParent)) || x < 0 || y < 0 ||
            x + r.relativeBox.width > surface.x || y + r.relativeBox.height > surface.y) {
          return at + "box " + Box(r.relativeBox) + " leaves the " + std::to_string(surface.x) + " x " +
                 std::to_string(surface.y) + " surface";
        }
        bool known = false;
        for (int32_t cursor : kKnownCursors) known = known || cursor == r.cursor;
        if (!known) return at + "unknown cursor " + std::to_string(r.cursor);
        if (r.rectType == panel::kMouseRectParent) {
          // The corner is stored already summed, so a nested row adds one origin and need not walk
          // up through its parents.
          origins[depth++] = {x, y};
        } else {
          ++*children;
          // A child with no events registered may leave its routine null.
          if (r.mouseFlags != 0 && r.mouseFunction == nullptr)
            return at + "events " + Hex(r.mouseFlags) + " without a routine";
        }
        break;
      }
      case panel::kMouseRectEndParent:
        if (depth == 0) return at + "a parent's end without its parent";
        --depth;
        break;
      default:
        return at + "unknown row type " + std::to_string(r.rectType);
    }
  }
  // Reached only when all 256 rows were read without an end row; an end row at index 255 is still
  // accepted.
  return gauge + ": no end row within " + std::to_string(kMaxRows) + " rows";
}

}  // namespace

// Yields one row for each stage reached: exports, gauge headers, mouse tables. A failure in either
// of the first two stops the run, because the next stage follows pointers the failed one did not
// vouch for. Each return after a successful load has to close the library first.
std::vector<Row> CheckRecords(const Target& module) {
  std::vector<Row> rows;
  std::string why;
  void* library = OpenLibrary(module.path, &why);
  if (library == nullptr) return {Fail("exports", "cannot load " + module.path + ": " + why)};
  const auto* linkage = static_cast<const panel::Linkage*>(LibrarySymbol(library, "Linkage"));
  const auto* imports = static_cast<const panel::ImportTableRecord*>(LibrarySymbol(library, "ImportTable"));
  if (linkage == nullptr || imports == nullptr) {
    // When both symbols are missing, only Linkage is named.
    rows.push_back(Fail("exports", std::string("no ") + (linkage == nullptr ? "Linkage" : "ImportTable")));
    CloseLibrary(library);
    return rows;
  }
  const std::string linkageProblem = CheckLinkage(*linkage, *imports);
  rows.push_back(linkageProblem.empty() ? Pass("exports", "Linkage, ImportTable")
                                        : Fail("exports", linkageProblem));
  if (!linkageProblem.empty()) {
    CloseLibrary(library);
    return rows;
  }

  const std::string model = ModelOf(module.name);
  // The order of the gauges is fixed: the first bears the model's name, the second the same name
  // with "2D" added. Module "VL_ABC" must therefore list "ABC" and then "ABC2D".
  const panel::GaugeHeader& vc = *linkage->gaugeHeaders[0];
  const panel::GaugeHeader& panel2D = *linkage->gaugeHeaders[1];
  std::string headerProblem = CheckHeader(vc, model);
  if (headerProblem.empty()) headerProblem = CheckHeader(panel2D, model + "2D");
  if (!headerProblem.empty()) {
    rows.push_back(Fail("gauge headers", headerProblem));
    CloseLibrary(library);
    return rows;
  }
  rows.push_back(
      Pass("gauge headers", model + " and " + model + "2D, 2D " + std::to_string(panel2D.sizeXmm) + " mm"));

  int vcAreas = 0;
  int panelAreas = 0;
  // The second table is checked only when the first is in order, so the area counts are reported
  // only after both were walked to their end.
  std::string mouseProblem = CheckMouseTable(vc.gaugeName, vc.mouseRect, kVirtualCockpitSurface, &vcAreas);
  if (mouseProblem.empty())
    mouseProblem = CheckMouseTable(panel2D.gaugeName, panel2D.mouseRect, kPanel2DSurface, &panelAreas);
  rows.push_back(mouseProblem.empty() ? Pass("mouse tables", std::to_string(vcAreas) + " + " +
                                                                 std::to_string(panelAreas) + " areas")
                                      : Fail("mouse tables", mouseProblem));
  // `linkage`, `vc` and `panel2D` refer to memory inside the library, so nothing may read them
  // past this point.
  CloseLibrary(library);
  return rows;
}

}  // namespace simhost::validate
