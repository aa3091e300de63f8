// The idents' part of the time step. All [panel thread].
#pragma once

#include "radios/audio_panel/module_state.h"

namespace za50 {

// Makes the ident files that do not exist yet (a fresh install) as empty
// idents, so their first loads succeed and no error box appears for a file
// the panel writes itself; existing files stay. [panel thread]
void PrepareIdentFiles(ModuleState& state);

// The ident cycle's age; a new cycle when it exceeds 15 s.
void AdvanceIdentCycle(PanelState& panel, double now);
// NAV1, NAV2 and the ADF in that order: rewrite, volume, level, playing.
void HandleIdents(ModuleState& state);
// A source not selected, or a panel not active, silences its ident.
void SilenceIdent(ModuleState& state, IdentSource source);

// The ident's level for a source radio's volume knob: v^0.3 * 2513 - 10000
// above 20, else silent. [any thread]
float IdentLevel(float volume);

}  // namespace za50
