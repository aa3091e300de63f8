// The Morse idents of NAV1, NAV2 and the ADF: each station's identifier read
// through the calculator, its file rewritten when it changes, and the ident
// played at the start of every 15-second cycle at its radio's volume.
#include "radios/audio_panel/ident_steps.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/os.h"
#include "radios/audio_panel/panel_rules.h"
#include "sound/gauge_sound.h"

namespace za50 {
namespace {

constexpr double kIdentCycle = 15.0;
constexpr double kIdentWindow = 2.0;
constexpr float kIdentAudibleAbove = 20.0f;

struct IdentRow {
  const char* expression;
  const char* file;
  SoundSlot slot;
  Source selection;
  float ControlVars::*volume;
};

constexpr IdentRow kIdentRows[kIdentSources] = {
    {"(A:NAV1 IDENT,string)", "Sound\\za501morse.wav", kNav1Ident, kNav1, &ControlVars::nav1Volume},
    {"(A:NAV2 IDENT,string)", "Sound\\za502morse.wav", kNav2Ident, kNav2, &ControlVars::nav2Volume},
    {"(A:ADF1 IDENT,string)", "Sound\\za503morse.wav", kAdfIdent, kAdf, &ControlVars::adfVolume},
};

bool Received(const ModuleState& state, IdentSource source) {
  switch (source) {
    case kNav1Source:
      return state.aircraft.nav[0].hasNav;
    case kNav2Source:
      return state.aircraft.nav[1].hasNav;
    default:
      return state.aircraft.core.adfSignal > 0.0f;
  }
}

// The host's text, or null when it gives none (which changes nothing).
const char* IdentText(const ModuleState& state, const IdentRow& row) {
  const char* text = nullptr;
  state.core.host->executeCalculatorCode(row.expression, nullptr, nullptr, &text);
  return text;
}

// The identifier's first kIdentBound bytes: a longer one is synthesised and
// compared that far.
std::string_view Bounded(const char* text) { return {text, strnlen(text, kIdentBound)}; }

// Stops and releases a source's sound: before its file is replaced (a
// loaded sound keeps its file open), or when a write failed.
void ReleaseIdentSound(void* slot) {
  cGaugeSoundClass*& sound = *static_cast<cGaugeSoundClass**>(slot);
  if (cGaugeSoundClass::IsKnownSound(sound)) {
    if (sound->IsPlaying()) sound->Stop(false);
    sound->ReleaseSound();
  }
  sound = nullptr;
}

void Rewrite(ModuleState& state, const IdentRow& row, IdentState& ident, std::string_view text) {
  cGaugeSoundClass*& sound = state.core.sounds[row.slot];
  os::DebugOutput("Morse Create\n");
  const MorseWrite result = WriteMorseFile(row.file, text, state.tone, &ReleaseIdentSound, &sound);
  if (result == MorseWrite::kOpenFailed) os::DebugOutput("Morse Failed\n");
  if (result == MorseWrite::kWriteFailed) {
    char line[64 + sizeof "Write failed: "];
    std::snprintf(line, sizeof line, "Write failed: %s\n", row.file);
    os::ErrorOutput(line);
  }
  os::DebugOutput("Morse Created\n");

  // Nothing of a failed write is loaded: the old file holds the previous
  // station's ident, so the source stays silent until a later cycle's retry.
  ReleaseIdentSound(&sound);
  if (result == MorseWrite::kWritten) {
    text.copy(ident.lastIdent, kIdentBound);
    ident.lastIdent[text.size()] = '\0';
    ident.writeFailed = false;
    // The file is new: a load that failed before it existed (a fresh
    // install) is no reason to stay silent.
    cGaugeSoundClass::ForgetFailedLoad(row.file);
    sound = cGaugeSoundClass::LoadSound(row.file);
  } else {
    ident.writeFailed = true;
    ident.failedCycleStart = state.panel.identCycleStart;
  }
}

bool NeedsRewrite(const ModuleState& state, const IdentState& ident, std::string_view text) {
  if (ident.writeFailed) return state.panel.identCycleStart != ident.failedCycleStart;
  return text != std::string_view(ident.lastIdent);
}

}  // namespace

void PrepareIdentFiles(ModuleState& state) {
  for (const IdentRow& row : kIdentRows) {
    if (FILE* existing = os::OpenFile(row.file, "rb")) {
      std::fclose(existing);
      continue;
    }
    // A folder that cannot be written leaves the file missing: its load then
    // reports that, as for any sound file.
    WriteMorseFile(row.file, "", state.tone);
  }
}

float IdentLevel(float volume) {
  if (!(volume > kIdentAudibleAbove)) return static_cast<float>(kSilentLevel);
  const auto power = static_cast<float>(std::pow(static_cast<double>(volume), 0.3));
  return power * 25.13f * 100.0f - 10000.0f;
}

void AdvanceIdentCycle(PanelState& panel, double now) {
  panel.identCycleAge = now - panel.identCycleStart;
  if (panel.identCycleAge > kIdentCycle) {
    panel.identCycleStart = now;
  } else if (panel.identCycleAge < 0.0) {
    // The clock went back (a flight reloaded): a new cycle, not one that
    // never ends.
    panel.identCycleStart = now;
    panel.identCycleAge = 0.0;
  }
}

void HandleIdents(ModuleState& state) {
  if (state.core.host == nullptr) return;
  PanelState& panel = state.panel;
  for (uint32_t s = 0; s < kIdentSources; ++s) {
    const auto source = static_cast<IdentSource>(s);
    const IdentRow& row = kIdentRows[s];
    IdentState& ident = panel.idents[s];
    const bool received = Received(state, source);
    const char* text = IdentText(state, row);
    if (received && text != nullptr && NeedsRewrite(state, ident, Bounded(text))) {
      Rewrite(state, row, ident, Bounded(text));
    }
    const bool selected = panel.selected[row.selection];
    if (selected) ident.volume = state.controls.*row.volume;
    if (state.aircraft.core.avionicsMasterSwitch && panel.panelOn && selected) {
      ident.level = IdentLevel(ident.volume);
    }
    // Silenced before it can start: the level is 0 at load, and a panel that
    // is off or a source not selected must not start an ident loud.
    SilenceIdent(state, source);
    if (received && panel.identCycleAge < kIdentWindow) {
      const float level = IsAudible(state) ? ident.level : static_cast<float>(kSilentLevel);
      PlayAtLevel(state.core.sounds[row.slot], level, panel.clickPan);
    }
  }
}

void SilenceIdent(ModuleState& state, IdentSource source) {
  const Source selection = kIdentRows[source].selection;
  IdentState& ident = state.panel.idents[source];
  if ((!IsActive(state) || !state.panel.selected[selection]) && ident.level > kSilencedBelow) {
    ident.level = static_cast<float>(kSilentLevel);
  }
}

}  // namespace za50
