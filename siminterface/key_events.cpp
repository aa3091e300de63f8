/*
 * Encodes radio values as BCD, forwards key events to the host and moves event-id slots from
 * receiver 1 to receiver 2.
 */
#include "siminterface/key_events.h"

#include <cmath>

namespace siminterface {

uint32_t DigitsToBcd(uint32_t n) {
  uint32_t bcd = 0;
  for (uint32_t shift = 0; n != 0 && shift < 32; shift += 4, n /= 10) bcd |= (n % 10) << shift;
  return bcd;
}

uint32_t FrequencyToBcd(float megahertz) {
  const double scaled = static_cast<double>(megahertz) * 100.001;
  // The negated test also catches NaN; 4294967296 is 2^32, and converting a double that large to
  // uint32_t would be undefined.
  if (!(scaled >= 0.0) || scaled >= 4294967296.0) return 0;
  return DigitsToBcd(static_cast<uint32_t>(scaled));
}

void TriggerKeyEvent(const panel::HostFunctionTable& host, uint32_t eventId, uint32_t value) {
  host.triggerKeyEvent(eventId, value);
}

void SwitchToReceiver2(std::span<const KeyEventRow> table, std::span<uint32_t> ids,
                       ReceiverAssignment assignment) {
  for (size_t i = 0; i < table.size() && i < ids.size(); ++i) {
    const bool second = table[i].side == ReceiverSide::kCom ? assignment.isCom2 : assignment.isNav2;
    if (second) ids[i] = table[i].receiver2;
  }
}

}  // namespace siminterface
