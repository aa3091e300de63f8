/*
 * Defines the SimConnect open, dispatch and close functions so that they only store their
 * arguments and count calls in one global record. A test resets the record, sets openResult, runs
 * the code under test and then reads the record.
 */
#include "tests/framework/fake_simclient.h"

namespace fakeclient {

Record record;

simclient::Handle TheHandle() { return &record; }

}  // namespace fakeclient

using fakeclient::record;

simclient::Result SIMCLIENT_CALL SimConnect_Open(simclient::Handle* handle, const char* name, void* window,
                                                 uint32_t userEvent, void* eventHandle,
                                                 uint32_t configIndex) {
  ++record.opens;
  record.openName = name != nullptr ? name : "";
  record.openWindow = window;
  record.openUserEvent = userEvent;
  record.openEventHandle = eventHandle;
  record.openConfigIndex = configIndex;
  // A negative result hands out a null handle.
  if (handle != nullptr) *handle = record.openResult >= 0 ? fakeclient::TheHandle() : nullptr;
  return record.openResult;
}

simclient::Result SIMCLIENT_CALL SimConnect_CallDispatch(simclient::Handle, simclient::DispatchProc proc,
                                                         void* context) {
  ++record.dispatches;
  // The callback is only stored, not run from here.
  record.dispatchProc = proc;
  record.dispatchContext = context;
  return simclient::kOk;
}

simclient::Result SIMCLIENT_CALL SimConnect_Close(simclient::Handle handle) {
  ++record.closes;
  record.closedHandle = handle;
  return simclient::kOk;
}
