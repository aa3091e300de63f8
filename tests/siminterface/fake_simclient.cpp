/*
 * Stands in for the simulator-client functions at link time: each one writes its name and
 * arguments as a line of text and returns a result chosen by the test. The lines collect in one
 * log shared by the whole process, so the order of calls can be checked across functions. A test
 * clears the log first, may set the result to return, runs the code and then compares the lines.
 */
#include "tests/siminterface/fake_simclient.h"

#include <string>

namespace vltest {
namespace {

SimClientLog simLog;

// The line is logged before the result is returned, so a call that is told to fail still appears
// in the log.
simclient::Result Record(std::string line) {
  simLog.calls.push_back(std::move(line));
  return simLog.result;
}

// Quotes real strings and leaves null bare, so a null pointer and the text "null" look different
// in the log.
std::string Text(const char* text) { return text != nullptr ? std::string("\"") + text + "\"" : "null"; }

}  // namespace

// Returns a reference, so a test can both clear the calls and change the result for the calls that
// follow.
SimClientLog& SimClientCalls() { return simLog; }

std::vector<std::string> CallsStartingWith(const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& call : simLog.calls) {
    // With a start position of 0, rfind can only match at the very beginning, so a prefix found
    // later in the line does not count.
    if (call.rfind(prefix, 0) == 0) found.push_back(call);
  }
  return found;
}

}  // namespace vltest

using std::to_string;
using vltest::Record;
using vltest::Text;

// The handle is left out of the log, here and in the other functions, so these lines do not show
// which connection was used.
SIMCLIENT_API simclient::Result SIMCLIENT_CALL SimConnect_Close(simclient::Handle) { return Record("Close"); }

SIMCLIENT_API simclient::Result SIMCLIENT_CALL SimConnect_SubscribeToSystemEvent(simclient::Handle,
                                                                                 uint32_t eventId,
                                                                                 const char* name) {
  return Record("Subscribe " + to_string(eventId) + " " + Text(name));
}

SIMCLIENT_API simclient::Result SIMCLIENT_CALL SimConnect_MapClientEventToSimEvent(simclient::Handle,
                                                                                   uint32_t eventId,
                                                                                   const char* name) {
  return Record("MapClientEvent " + to_string(eventId) + " " + Text(name));
}

SIMCLIENT_API simclient::Result SIMCLIENT_CALL SimConnect_AddClientEventToNotificationGroup(
    simclient::Handle, uint32_t groupId, uint32_t eventId, int32_t maskable) {
  // Written in argument order, group before event: "AddToGroup 1 1000 1" is event 1000 in group 1,
  // maskable.
  return Record("AddToGroup " + to_string(groupId) + " " + to_string(eventId) + " " + to_string(maskable));
}

SIMCLIENT_API simclient::Result SIMCLIENT_CALL SimConnect_SetNotificationGroupPriority(simclient::Handle,
                                                                                       uint32_t groupId,
                                                                                       uint32_t priority) {
  return Record("NotificationPriority " + to_string(groupId) + " " + to_string(priority));
}

SIMCLIENT_API simclient::Result SIMCLIENT_CALL SimConnect_MapInputEventToClientEvent(
    simclient::Handle, uint32_t inputGroupId, const char* input, uint32_t downEventId, uint32_t downValue,
    uint32_t upEventId, uint32_t upValue, int32_t maskable) {
  // After the input name come the press event and its value, then the release event and its value,
  // then maskable.
  return Record("MapInput " + to_string(inputGroupId) + " " + Text(input) + " " + to_string(downEventId) +
                " " + to_string(downValue) + " " + to_string(upEventId) + " " + to_string(upValue) + " " +
                to_string(maskable));
}

SIMCLIENT_API simclient::Result SIMCLIENT_CALL SimConnect_SetInputGroupState(simclient::Handle,
                                                                             uint32_t groupId,
                                                                             uint32_t state) {
  return Record("SetInputGroupState " + to_string(groupId) + " " + to_string(state));
}

SIMCLIENT_API simclient::Result SIMCLIENT_CALL SimConnect_SetInputGroupPriority(simclient::Handle,
                                                                                uint32_t groupId,
                                                                                uint32_t priority) {
  return Record("InputPriority " + to_string(groupId) + " " + to_string(priority));
}
