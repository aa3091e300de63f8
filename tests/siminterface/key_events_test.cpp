/*
 * Checks the two halves of sending a radio key event: packing a number or frequency as BCD, and
 * choosing the event id for the receiver in use. Slots start with receiver 1 ids and
 * SwitchToReceiver2 replaces those of the assigned side; TriggerKeyEvent then sends the id from a
 * slot together with the packed value.
 */
#include "siminterface/key_events.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/fakes/fake_host.h"

namespace siminterface {
namespace {

// Module-wide slots are constant-initialised to receiver 1.
constinit NavComCdiKeyEventSlots moduleSlots;

// Each decimal digit takes four bits, so 10800 reads as 0x10800 in hex. Eight digits fill the 32
// bits, which makes 99999999 the largest value that fits.
TEST(KeyEvents, DigitsToBcd) {
  const std::pair<uint32_t, uint32_t> cases[] = {
      {0, 0},
      {7, 7},
      {10800, 0x10800},
      {11895, 0x11895},
      {7777, 0x7777},
      {3500000, 0x03500000},
      {99999999, 0x99999999},
  };
  for (const auto& [n, bcd] : cases) EXPECT_EQ(DigitsToBcd(n), bcd) << n;
}

TEST(KeyEvents, FrequencyToBcd) {
  const std::pair<float, uint32_t> cases[] = {
      {123.45f, 0x12345}, {118.975f, 0x11897}, {136.975f, 0x13697}, {117.95f, 0x11795},
      {108.0f, 0x10800},  {0.0f, 0},           {-1.0f, 0},          {NAN, 0},
  };
  for (const auto& [megahertz, bcd] : cases) EXPECT_EQ(FrequencyToBcd(megahertz), bcd) << megahertz;
}

TEST(KeyEvents, SecondReceiverSubstitutionBySide) {
  using E = NavComCdiKeyEvent;
  struct Case {
    ReceiverAssignment assignment;
    E role;
    uint32_t id;
  };
  const Case cases[] = {
      {{false, false}, E::kComActiveSet, 65707}, {{false, false}, E::kObsSet, 65716},
      {{false, true}, E::kNavStandbySet, 66451}, {{false, true}, E::kComStandbySet, 66371},
      {{false, true}, E::kObsIncrease, 65665},   {{false, true}, E::kComSwap, 66372},
      {{true, false}, E::kComStandbySet, 66443}, {{true, false}, E::kNavStandbySet, 66447},
      {{true, false}, E::kComActiveSet, 66442},  {{true, false}, E::kNavFractionIncrease, 66446},
      {{true, true}, E::kComSwap, 66444},        {{true, true}, E::kNavWholeDecrease, 65644},
  };
  EXPECT_EQ(moduleSlots[E::kNavSwap], 66448u);
  for (const Case& c : cases) {
    // New slots for each case, since a switch made for one assignment would carry over into the
    // next.
    NavComCdiKeyEventSlots slots;
    slots.SwitchToReceiver2(c.assignment);
    EXPECT_EQ(slots[c.role], c.id) << static_cast<int>(c.role);
  }
}

// Each call only adds to what was switched before: nav moves in the first, com in the second, and
// the last, with both flags false, undoes neither.
TEST(KeyEvents, SlotsNeverSwitchBack) {
  NavComCdiKeyEventSlots slots;
  slots.SwitchToReceiver2({false, true});
  slots.SwitchToReceiver2({true, false});
  slots.SwitchToReceiver2({false, false});
  EXPECT_EQ(slots[NavComCdiKeyEvent::kNavStandbySet], 66451u);
  EXPECT_EQ(slots[NavComCdiKeyEvent::kComStandbySet], 66443u);

  vltest::FakeHost host;
  TriggerKeyEvent(host.Table(), slots[NavComCdiKeyEvent::kNavStandbySet], FrequencyToBcd(113.45f));
  ASSERT_EQ(host.KeyEvents().size(), 1u);
  EXPECT_EQ(host.KeyEvents()[0], (vltest::KeyEvent{66451, 0x11345}));
}

}  // namespace
}  // namespace siminterface
