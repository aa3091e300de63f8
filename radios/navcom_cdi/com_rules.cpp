// The COM side: tuning, transfer and direct tune, channel recall and
// programming, and the channel file.
#include <cstring>

#include "config/radio_state.h"
#include "radios/navcom_cdi/radio_rules.h"
#include "radios/navcom_common/band_tuning.h"

namespace zc310a {
namespace {

using siminterface::FrequencyToBcd;
using Event = siminterface::NavComCdiKeyEvent;

// Both timeouts count from the last knob step.
void MarkComActivity(ModuleState& state) {
  // One reading of the time goes into both fields, so the two timeouts start from the same
  // instant.
  state.radio.channelActivityTime = state.radio.programActivityTime = Now(state);
}

// This moves only the radio's own frequency. The simulator learns of it from SendComTuned, which
// both knob handlers call as their last step.
void TuneCom(ModuleState& state, int32_t stepKhz) {
  state.radio.comTuned = navcom::StepInBand(state.radio.comTunedOffset, navcom::kComBand, stepKhz);
}

void StepChannelIndex(ModuleState& state, bool up) {
  const int32_t index = state.controls.channelIndex;
  // Down adds kKnobChannels - 1 instead of subtracting 1, so index 0 goes to kKnobChannels - 1.
  // The second addition and modulo bring an index that was already negative back into range,
  // because % keeps the sign in C++.
  const int32_t next =
      ((index + (up ? 1 : kKnobChannels - 1)) % kKnobChannels + kKnobChannels) % kKnobChannels;
  WriteVar(state, Var::kChannelIndex, next);
}

}  // namespace

void StepComOuterKnob(ModuleState& state, bool up) {
  MarkComActivity(state);
  const ControlVars& controls = state.controls;
  const bool program = controls.programMode;
  const bool recall = controls.recallMode;
  const bool channelEntry = program && controls.channelEntry;
  if (recall || channelEntry) StepChannelIndex(state, up);
  // Plain tuning and program mode outside channel entry both move the frequency. With program and
  // recall both set and channel entry off, one click steps the channel and tunes as well.
  if ((!program && !recall) || (program && !controls.channelEntry)) {
    TuneCom(state, up ? navcom::kOuterKnobStepKhz : -navcom::kOuterKnobStepKhz);
  }
  SendComTuned(state);
}

void StepComInnerKnob(ModuleState& state, bool up) {
  MarkComActivity(state);
  const ControlVars& controls = state.controls;
  // Only channel entry stops this knob. In recall mode it still tunes, while the outer knob steps
  // the channel.
  if (!controls.programMode || !controls.channelEntry) {
    const int32_t step = controls.comInnerPulled ? navcom::kComFineStepKhz : navcom::kComCoarseStepKhz;
    TuneCom(state, up ? step : -step);
  }
  SendComTuned(state);
}

void SendComTuned(ModuleState& state) {
  SendKeyEvent(state, state.radio.comDirectTune ? Event::kComActiveSet : Event::kComStandbySet,
               FrequencyToBcd(state.radio.comTuned));
}

void PressComTransfer(ModuleState& state) {
  const ControlVars& controls = state.controls;
  if (controls.programMode) WriteVar(state, Var::kChannelEntry, controls.channelEntry ? 0.0 : 1.0);
  if (controls.recallMode) {
    // An index outside the table gives null, and the standby is then left as it was.
    if (const float* channel = SelectedChannel(state)) {
      SendKeyEvent(state, Event::kComStandbySet, FrequencyToBcd(*channel));
    }
  }
}

void ReleaseComTransfer(ModuleState& state) {
  const ControlVars& controls = state.controls;
  RadioState& radio = state.radio;
  // The press has already sent the channel to the standby, so the release only ends recall.
  // Returning here keeps it from also swapping the frequencies.
  if (controls.recallMode) {
    WriteVar(state, Var::kRecallMode, 0.0);
    return;
  }
  if (controls.programMode) return;
  // A long hold enters direct tune without a swap. The next short release leaves direct tune,
  // again without one.
  if (radio.comXferHeld >= kComDirectTuneHold) {
    radio.comDirectTune = true;
    return;
  }
  if (!radio.comDirectTune) {
    // The knobs go on from the frequency that now becomes the standby.
    const float active = state.aircraft.com.activeFrequency;
    SendKeyEvent(state, Event::kComSwap, 0);
    radio.comTuned = active;
  }
  radio.comDirectTune = false;
}

void ReleaseChan(ModuleState& state) {
  const ControlVars& controls = state.controls;
  const bool shortPress = state.radio.chanHeld < kChanShortPress;
  // Outside program mode a short press toggles recall, and a longer one changes nothing here.
  if (!controls.programMode) {
    if (shortPress) WriteVar(state, Var::kRecallMode, controls.recallMode ? 0.0 : 1.0);
    return;
  }
  LoadChannels(state);
  if (shortPress) WriteVar(state, Var::kProgramMode, 0.0);
}

// The pointer leads into the channel table itself, so a write through it changes the stored
// channel. Callers must check for null.
float* SelectedChannel(ModuleState& state) {
  const int32_t index = state.controls.channelIndex;
  if (index < 0 || index >= static_cast<int32_t>(kChannelCount)) return nullptr;
  return &state.radio.channelTable[index];
}

void LoadChannels(ModuleState& state) {
  const auto fields = config::FloatFields(state.radio.channelTable);
  // A table that did not come from its file (the read failed, or the setup
  // before it did) must never be saved over it.
  state.radio.channelFileUsable =
      config::MaySaveAfterLoad(config::LoadRadioState(state.gaugeParameters.text, fields));
  // Whatever the file held (it may be short, or gone), the next save writes it whole.
  state.radio.channelFileInSync = false;
}

void SaveChannels(ModuleState& state) {
  RadioState& radio = state.radio;
  if (!radio.channelFileUsable) return;
  // Equal tables alone are not enough to skip the write: LoadChannels clears the flag, which
  // forces one full save after each load.
  if (radio.channelFileInSync &&
      std::memcmp(radio.channelTable, radio.channelFileTable, sizeof radio.channelTable) == 0) {
    return;
  }
  const auto fields = config::FloatFields(radio.channelTable);
  // A failed save leaves the flag false, so the next call tries again. The comparison copy is
  // refreshed only after a save that succeeded.
  radio.channelFileInSync =
      config::SaveRadioState(state.gaugeParameters.text, fields) == config::StateFileResult::kDone;
  if (radio.channelFileInSync)
    std::memcpy(radio.channelFileTable, radio.channelTable, sizeof radio.channelTable);
}

}  // namespace zc310a
