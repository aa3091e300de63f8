// Key events to the simulator's radios: the BCD value encoding, and key-event
// slots that start at receiver 1's event ids and switch, side by side, to
// receiver 2's when a radio is assigned as the second COM or NAV.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "platform/panel.h"
#include "siminterface/aircraft_vars.h"

namespace siminterface {

// n's decimal digits as hexadecimal digits: 11895 gives 0x11895. Digits
// beyond the eighth fall off the 32-bit value. [any thread]
uint32_t DigitsToBcd(uint32_t n);

// A frequency in MHz times 100.001, truncated, as BCD: 123.45 gives 0x12345,
// 118.975 gives 0x11897. Negative or non-finite frequencies give 0. [any thread]
uint32_t FrequencyToBcd(float megahertz);

// trigger_key_event. [panel thread]
void TriggerKeyEvent(const panel::HostFunctionTable& host, uint32_t eventId, uint32_t value);

enum class ReceiverSide : uint8_t { kCom, kNav };

struct KeyEventRow {
  uint32_t receiver1;
  uint32_t receiver2;
  ReceiverSide side;  // switched by the COM2 or the NAV2 flag
};

template <size_t N>
constexpr std::array<uint32_t, N> Receiver1Ids(const std::array<KeyEventRow, N>& table) {
  std::array<uint32_t, N> ids{};
  for (size_t i = 0; i < N; ++i) ids[i] = table[i].receiver1;
  return ids;
}

// Stores receiver 2's ids for the COM rows when COM2 is set and for the NAV
// rows when NAV2 is set; a slot is never set back. [panel thread]
void SwitchToReceiver2(std::span<const KeyEventRow> table, std::span<uint32_t> ids,
                       ReceiverAssignment assignment);

// The module-wide slots of one table, constant-initialised to receiver 1;
// switched and read on the [panel thread].
template <const auto& kTable>
struct KeyEventSlots {
  std::array<uint32_t, std::tuple_size_v<std::remove_cvref_t<decltype(kTable)>>> ids = Receiver1Ids(kTable);

  void SwitchToReceiver2(ReceiverAssignment assignment) {
    siminterface::SwitchToReceiver2(kTable, ids, assignment);
  }
  template <class Role>
  uint32_t operator[](Role role) const {
    return ids[static_cast<size_t>(role)];
  }
};

// The thirteen COM and NAV key events of the nav/com radio with CDI.
enum class NavComCdiKeyEvent : uint8_t {
  kComActiveSet,   // BCD
  kComStandbySet,  // BCD
  kComSwap,
  kNavActiveSet,   // BCD
  kNavStandbySet,  // BCD
  kNavSwap,
  kNavWholeDecrease,
  kNavWholeIncrease,
  kNavFractionDecrease,
  kNavFractionIncrease,
  kObsDecrease,
  kObsIncrease,
  kObsSet,  // degrees
};

inline constexpr std::array<KeyEventRow, 13> kNavComCdiKeyEvents = {{
    {65707, 66442, ReceiverSide::kCom},
    {66371, 66443, ReceiverSide::kCom},
    {66372, 66444, ReceiverSide::kCom},
    {65708, 65709, ReceiverSide::kNav},
    {66447, 66451, ReceiverSide::kNav},
    {66448, 66452, ReceiverSide::kNav},
    {65640, 65644, ReceiverSide::kNav},
    {65641, 65645, ReceiverSide::kNav},
    {66445, 66449, ReceiverSide::kNav},
    {66446, 66450, ReceiverSide::kNav},
    {65662, 65664, ReceiverSide::kNav},
    {65663, 65665, ReceiverSide::kNav},
    {65716, 65717, ReceiverSide::kNav},
}};

using NavComCdiKeyEventSlots = KeyEventSlots<kNavComCdiKeyEvents>;

}  // namespace siminterface
