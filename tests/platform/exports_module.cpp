// A tiny module exporting the way a scheduler stand-in does: a plain name,
// two decorated names for one function name, and an ordinal table.
#include "platform/posix/exports.h"

VL_EXPORTED double ElapsedCdecl() { return 1.5; }
VL_EXPORTED double ElapsedStdcall() { return 2.5; }
VL_EXPORT_AS(ElapsedCdecl, "?GetElapsedSimTimeSec@@YANXZ");
VL_EXPORT_AS(ElapsedStdcall, "?GetElapsedSimTimeSec@YGNXZ");

VL_EXPORTED int Fourth() { return 4; }

VL_ORDINAL_EXPORTS = {
    {4, reinterpret_cast<void*>(&Fourth)},
    {6, reinterpret_cast<void*>(&ElapsedCdecl)},
    {0, nullptr},
};
