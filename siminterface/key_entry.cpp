/*
 * Binds the entry keys to client events and turns a key press into an edit of the state's text
 * buffer at its cursor. SetUpKeyEntry registers press and release events and switches on Tab's
 * input group alone; KeyEntry then receives the key index, looks up its role in kEntryKeys and
 * deletes, toggles a sign or writes a character. Buffer and cursor live in SimClientState, so both
 * functions work on one shared entry.
 */
#include "siminterface/key_entry.h"

#include <cstring>

namespace siminterface {
namespace {

constexpr int32_t kLastPosition = kKeyEntryBufferSize - 1;

uint32_t GroupOf(size_t key) { return key == static_cast<size_t>(kTabKey) ? kTabGroup : kEntryGroup; }

// The sign keys append "+", or flip a sign just typed in place.
char SignToggle(SimClientState* state) {
  // At cursor 0 this looks at index 0 itself, so the index never goes negative.
  const int32_t before = state->keyEntryCursor > 0 ? state->keyEntryCursor - 1 : 0;
  const char previous = state->keyEntryBuffer[before];
  if (previous != '+' && previous != '-') return '+';
  // Stepping back makes KeyEntry overwrite the old sign: with "12+" and the cursor at 3, '-' goes
  // to index 2 and the cursor returns to 3.
  if (state->keyEntryCursor > 0) --state->keyEntryCursor;
  return previous == '+' ? '-' : '+';
}

}  // namespace

void SetUpKeyEntry(simclient::Handle handle, SimClientState* state) {
  std::memset(state->keyEntryBuffer, 0, sizeof state->keyEntryBuffer);
  constexpr int32_t kMaskable = 1;
  for (size_t k = 0; k < kEntryKeys.size(); ++k) {
    for (uint32_t event :
         {kKeyPressedEvent + static_cast<uint32_t>(k), kKeyReleasedEvent + static_cast<uint32_t>(k)}) {
      SimConnect_MapClientEventToSimEvent(handle, event, "");
      SimConnect_AddClientEventToNotificationGroup(handle, GroupOf(k), event, kMaskable);
    }
  }
  SimConnect_SetNotificationGroupPriority(handle, kTabGroup, simclient::kGroupPriorityHighestMaskable);
  SimConnect_SetNotificationGroupPriority(handle, kEntryGroup, simclient::kGroupPriorityHighestMaskable);
  for (size_t k = 0; k < kEntryKeys.size(); ++k) {
    // The index k ties key and events together: "0" is entry 4, so it sends 1004 when pressed and
    // 1104 when released.
    SimConnect_MapInputEventToClientEvent(handle, GroupOf(k), kEntryKeys[k].inputName,
                                          kKeyPressedEvent + static_cast<uint32_t>(k), 0,
                                          kKeyReleasedEvent + static_cast<uint32_t>(k), 0, kMaskable);
  }
  SimConnect_SetInputGroupState(handle, kTabGroup, simclient::kStateOn);
  SimConnect_SetInputGroupState(handle, kEntryGroup, simclient::kStateOff);
  SimConnect_SetInputGroupPriority(handle, kTabGroup, simclient::kGroupPriorityHighestMaskable);
  SimConnect_SetInputGroupPriority(handle, kEntryGroup, simclient::kGroupPriorityHighestMaskable);
}

void KeyEntry(SimClientState* state, int32_t key) {
  if (key < 0 || key >= static_cast<int32_t>(kEntryKeys.size())) return;  // releases and strangers
  // The cursor is only ever moved here; keep a damaged one inside the buffer.
  if (state->keyEntryCursor < 0 || state->keyEntryCursor > kLastPosition) state->keyEntryCursor = 0;
  const EntryKey& entry = kEntryKeys[static_cast<size_t>(key)];
  char character = 0;
  switch (entry.role) {
    case KeyRole::kTab:
      return;
    case KeyRole::kDelete:
      if (state->keyEntryCursor > 0) --state->keyEntryCursor;
      state->keyEntryBuffer[state->keyEntryCursor] = 0;
      return;
    case KeyRole::kSignToggle:
      character = SignToggle(state);
      break;
    case KeyRole::kCharacter:
      character = entry.character;
      break;
  }
  state->keyEntryBuffer[state->keyEntryCursor] = character;
  // Stops at the last index so the next write stays inside the buffer.
  if (state->keyEntryCursor < kLastPosition) ++state->keyEntryCursor;
}

}  // namespace siminterface
