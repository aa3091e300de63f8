/*
 * Dispatches messages from the simulator client connection. The open message subscribes to system
 * events and sets up the key entry; later events update the flags in SimClientState, apply the
 * start policy or pass keys on, while other message kinds go to the module's own callback.
 * Pressing Tab opens the entry input group, and its release closes it. SimClientRules supplies the
 * policies and optional callbacks, and CloseSimClient ends the connection.
 */
#include "siminterface/sim_client.h"

#include <limits>

#include "siminterface/key_entry.h"

namespace siminterface {
namespace {

void Subscribe(simclient::Handle handle, SimClientState* state, uint32_t event, const char* name) {
  // Each call overwrites lastResult, so after several subscriptions it tells only about the last
  // one.
  state->lastResult = SimConnect_SubscribeToSystemEvent(handle, event, name);
}

void Opened(SimClientState* state, simclient::Handle handle, const SimClientRules& rules) {
  Subscribe(handle, state, kSimStartEvent, "SimStart");
  if (rules.events == SystemEvents::kAll) {
    Subscribe(handle, state, kSoundEvent, "Sound");
    Subscribe(handle, state, kPauseEvent, "Pause");
    Subscribe(handle, state, kViewEvent, "View");
  }
  SetUpKeyEntry(handle, state);
  if (rules.opened != nullptr) rules.opened(rules.context, handle);
}

void SimStarted(SimClientState* state, const SimClientRules& rules) {
  bool lookUp = true;
  bool restart = true;
  switch (rules.simStart) {
    case SimStartPolicy::kEveryStart:
      break;
    case SimStartPolicy::kFirstFourStarts:
      // Tested before the count goes up, so counts 0 to 3 pass: the first four starts look up ids
      // and restart the radio, the fifth does neither.
      lookUp = restart = state->simStartCount < 4;
      break;
    case SimStartPolicy::kLookUpEveryRestartFirst:
      restart = state->simStartCount == 0;
      break;
  }
  // Saturates, so a very long session never counts back into the first starts.
  if (state->simStartCount < std::numeric_limits<int32_t>::max()) ++state->simStartCount;
  if (lookUp && rules.lookUpSimIds != nullptr) rules.lookUpSimIds(rules.context);
  if (restart && rules.restartRadio != nullptr) rules.restartRadio(rules.context);
}

void EventArrived(SimClientState* state, simclient::Handle handle, const SimClientRules& rules,
                  const simclient::RecvEvent& event) {
  switch (event.eventId) {
    case kSimStartEvent:
      SimStarted(state, rules);
      break;
    case kPauseEvent:
      state->simPaused = event.data != 0;
      break;
    case kSoundEvent:
      state->simSoundOn = event.data != 0;
      break;
    case kViewEvent:
      state->simViewActive = event.data != 0;
      break;
    default:
      break;
  }
  if (event.groupId == kTabGroup) {
    const bool tabPressed = event.eventId == kKeyPressedEvent + static_cast<uint32_t>(kTabKey);
    // The Tab press switches the entry keys on; any other event in its group, such as the release,
    // switches them off.
    SimConnect_SetInputGroupState(handle, kEntryGroup,
                                  tabPressed ? simclient::kStateOn : simclient::kStateOff);
  } else if (event.groupId == kEntryGroup) {
    // Ids below 1000 come out negative, which no key handler takes.
    const auto key = static_cast<int32_t>(event.eventId - kKeyPressedEvent);
    if (rules.entryKey != nullptr) {
      rules.entryKey(rules.context, key);
    } else {
      KeyEntry(state, key);
    }
  }
}

}  // namespace

void OnSimMessage(SimClientState* state, simclient::Handle handle, const SimClientRules& rules,
                  const simclient::Recv* message, uint32_t size) {
  if (message == nullptr || size < sizeof(simclient::Recv)) return;
  switch (message->id) {
    case simclient::kRecvOpen:
      Opened(state, handle, rules);
      return;
    case simclient::kRecvEvent:
      // The base header was checked already, but an event message is larger, so its full size must
      // be present before its fields are read.
      if (size >= sizeof(simclient::RecvEvent)) {
        EventArrived(state, handle, rules, *static_cast<const simclient::RecvEvent*>(message));
      }
      return;
    default:
      if (rules.otherMessage != nullptr) rules.otherMessage(rules.context, handle, message, size);
      return;
  }
}

void CloseSimClient(simclient::Handle* handle, SimClientState* state) {
  // The handle is nulled after closing, so a second call returns here.
  if (*handle == nullptr) return;
  state->lastResult = SimConnect_Close(*handle);
  *handle = nullptr;
}

}  // namespace siminterface
