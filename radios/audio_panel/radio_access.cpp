// How the panel reaches the simulator: cockpit variables, key events, the
// clock and the sounds.
#include <algorithm>
#include <cmath>

#include "radios/audio_panel/panel_rules.h"
#include "radios/kit/panel_rules.h"
#include "siminterface/key_events.h"
#include "sound/gauge_sound.h"

namespace za50 {
namespace {

// Levels are hundredths of a decibel, so the range runs from -100 dB to full volume; kSilentLevel
// lies below it and is clamped to this.
constexpr float kQuietestLevel = -10000.0f;
constexpr float kFullLevel = 0.0f;

}  // namespace

void WriteVar(ModuleState& state, size_t row, double value) {
  // Without a host the write is dropped and the caller is not told.
  if (state.core.host == nullptr) return;
  siminterface::WriteControlVar(*state.core.host, state.controlVarIds, row, value);
}

void WriteLamp(ModuleState& state, size_t row, bool cached, bool wanted) {
  // The cached value changes at the next poll, not here, so a second call before then writes the
  // same value again.
  if (cached != wanted) WriteVar(state, row, wanted ? 1.0 : 0.0);
}

void SendKeyEvent(ModuleState& state, uint32_t id, uint32_t value) {
  if (state.core.host == nullptr) return;
  siminterface::TriggerKeyEvent(*state.core.host, id, value);
}

double Now(const ModuleState& state) { return radiokit::Now(state.core, state.panel.simTime); }

void PlayClick(ModuleState& state, SoundSlot click) {
  radiokit::PlayWhenIdle(state.core.sounds[click], static_cast<int32_t>(state.panel.clickVolume),
                         state.panel.clickPan);
}

bool IsActive(const ModuleState& state) { return state.panel.powered && state.panel.panelOn; }

// Power and the panel switch play no part here: an ident on an inactive panel is quiet because
// SilenceIdent has lowered its level.
bool IsAudible(const ModuleState& state) {
  const siminterface::SimClientState& client = state.core.simClient;
  return !client.simPaused && client.simViewActive && client.simSoundOn;
}

void PlayAtLevel(cGaugeSoundClass* sound, float level, int32_t pan) {
  if (!cGaugeSoundClass::IsKnownSound(sound)) return;
  // Play ignores a level outside its range and would start at the last one.
  const float clamped = std::isnan(level) ? kQuietestLevel : std::clamp(level, kQuietestLevel, kFullLevel);
  // NaN was replaced first because std::clamp would let it through, and converting it to an
  // integer is undefined.
  const auto applied = static_cast<int32_t>(clamped);
  if (!sound->IsPlaying()) sound->Play(applied, pan);
  // Asked again because Play may not have started the sound. One already playing gets the new
  // level here, but a new pan waits for its next start.
  if (sound->IsPlaying()) sound->SetVolume(applied);
}

}  // namespace za50
