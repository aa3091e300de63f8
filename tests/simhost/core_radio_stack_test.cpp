// The simulated radio stack: key events and the aircraft variables they move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simhost/core/host.h"
#include "simhost/core/radio_stack.h"

namespace simhost {
namespace {

// An aircraft variable by its address, with the receiver index after the colon, and a value in the
// units the host keeps: MHz for COM and NAV, kHz for ADF.
struct VarValue {
  const char* var;
  double value;
};

// One key event and its outcome. Set events carry decimal digits in hex nibbles: 0x11030 is
// 110.30, and 0x2250 lacks the leading 1, so it gives 122.50. COM values drop the last digit of a
// half channel, so 0x11897 means 118.975. ADF values have four decimals, so 0x17995000 is 1799.5.
// An ignored case lists in `after` the values that must not have moved.
struct KeyCase {
  const char* what;
  std::vector<VarValue> before;
  uint32_t id;
  uint32_t value;
  std::vector<VarValue> after;  // checked; with `before` untouched when ignored
  bool applied;
};

// The step cases share a few wrap rules. A whole step keeps the fraction, so COM 136.975 goes up
// to 118.975. A fine step carries into the whole part, 118.975 to 119.0, and wraps only at the
// band's end, 136.975 to 118.0. ADF steps wrap over a span of 1600 kHz from 200: 1750 + 100 = 1850
// becomes 250, and 205 - 10 = 195 becomes 1795. OBS values are taken modulo 360, so 400 is stored
// as 40.
class RadioStackTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(RadioStackTest, KeyEventMovesTheRadios) {
  const KeyCase& c = GetParam();
  Host host;
  // The starting values are set before the mark is taken, and ASSERT stops the case if one is
  // refused, since the result would then say nothing about the event.
  for (const VarValue& v : c.before) ASSERT_EQ(host.SetAircraftVar(v.var, v.value), "") << v.var;
  uint64_t mark = host.KeyEventMark();
  host.TriggerKeyEvent(c.id, c.value);
  std::vector<KeyEventRecord> events = host.KeyEventsSince(mark);
  // Exactly one record is expected even for an ignored event, because the list holds what was
  // triggered and not only what took effect.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].id, c.id);
  EXPECT_EQ(events[0].value, c.value);
  EXPECT_TRUE(events[0].known);
  // The effect text must end in ": ignored" exactly when the case is not applied, so a refused
  // value shows in the record as well as in the variables.
  EXPECT_EQ(events[0].effect.ends_with(": ignored"), !c.applied) << events[0].effect;
  // The tolerance absorbs rounding from stepping in fractions such as 0.025. A variable that was
  // never set reads as 0, which the case with an unset radio relies on.
  for (const VarValue& v : c.after) EXPECT_NEAR(*host.AircraftVar(v.var), v.value, 1e-9) << v.var;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Events, RadioStackTest, ::testing::Values(
    KeyCase{"com standby, 25 kHz half channel", {}, 66371, 0x11897, {{"COM STANDBY FREQUENCY:1", 118.975}}, true},
    KeyCase{"com standby, whole channel", {}, 66371, 0x11890, {{"COM STANDBY FREQUENCY:1", 118.900}}, true},
    KeyCase{"com2 standby, band top", {}, 66443, 0x13697, {{"COM STANDBY FREQUENCY:2", 136.975}}, true},
    KeyCase{"com active, four digits", {}, 65707, 0x2250, {{"COM ACTIVE FREQUENCY:1", 122.500}}, true},
    KeyCase{"com2 active", {}, 66442, 0x12345, {{"COM ACTIVE FREQUENCY:2", 123.450}}, true},
    KeyCase{"com below band", {{"COM STANDBY FREQUENCY:1", 120.0}}, 66371, 0x11795,
            {{"COM STANDBY FREQUENCY:1", 120.0}}, false},
    KeyCase{"com above band", {{"COM STANDBY FREQUENCY:1", 120.0}}, 66371, 0x13702,
            {{"COM STANDBY FREQUENCY:1", 120.0}}, false},
    KeyCase{"com not bcd", {{"COM STANDBY FREQUENCY:1", 120.0}}, 66371, 0x1A000,
            {{"COM STANDBY FREQUENCY:1", 120.0}}, false},
    KeyCase{"com swap", {{"COM ACTIVE FREQUENCY:1", 118.0}, {"COM STANDBY FREQUENCY:1", 121.5}}, 66372, 0,
            {{"COM ACTIVE FREQUENCY:1", 121.5}, {"COM STANDBY FREQUENCY:1", 118.0}}, true},
    KeyCase{"com2 swap leaves com1", {{"COM ACTIVE FREQUENCY:2", 118.0}, {"COM STANDBY FREQUENCY:2", 121.5},
            {"COM ACTIVE FREQUENCY:1", 130.0}}, 66444, 0,
            {{"COM ACTIVE FREQUENCY:2", 121.5}, {"COM STANDBY FREQUENCY:2", 118.0},
             {"COM ACTIVE FREQUENCY:1", 130.0}}, true},
    KeyCase{"com whole up wraps", {{"COM STANDBY FREQUENCY:1", 136.975}}, 65637, 0,
            {{"COM STANDBY FREQUENCY:1", 118.975}}, true},
    KeyCase{"com whole down wraps", {{"COM STANDBY FREQUENCY:1", 118.5}}, 65636, 0,
            {{"COM STANDBY FREQUENCY:1", 136.5}}, true},
    KeyCase{"com2 whole up", {{"COM STANDBY FREQUENCY:2", 120.25}}, 66437, 0,
            {{"COM STANDBY FREQUENCY:2", 121.25}}, true},
    KeyCase{"com fine up wraps", {{"COM STANDBY FREQUENCY:1", 136.975}}, 66440, 0,
            {{"COM STANDBY FREQUENCY:1", 118.0}}, true},
    KeyCase{"com fine up carries", {{"COM STANDBY FREQUENCY:1", 118.975}}, 66440, 0,
            {{"COM STANDBY FREQUENCY:1", 119.0}}, true},
    KeyCase{"com fine down wraps", {{"COM STANDBY FREQUENCY:1", 118.0}}, 66438, 0,
            {{"COM STANDBY FREQUENCY:1", 136.975}}, true},
    KeyCase{"com2 fine down", {{"COM STANDBY FREQUENCY:2", 121.0}}, 66439, 0,
            {{"COM STANDBY FREQUENCY:2", 120.975}}, true},
    KeyCase{"com step from an unset radio", {}, 65637, 0, {{"COM STANDBY FREQUENCY:1", 0.0}}, false},
    KeyCase{"nav1 active", {}, 65708, 0x11030, {{"NAV ACTIVE FREQUENCY:1", 110.30}}, true},
    KeyCase{"nav2 active", {}, 65709, 0x11795, {{"NAV ACTIVE FREQUENCY:2", 117.95}}, true},
    KeyCase{"nav2 standby", {}, 66451, 0x10800, {{"NAV STANDBY FREQUENCY:2", 108.0}}, true},
    KeyCase{"nav above band", {{"NAV STANDBY FREQUENCY:1", 110.0}}, 66447, 0x11800,
            {{"NAV STANDBY FREQUENCY:1", 110.0}}, false},
    KeyCase{"nav1 swap", {{"NAV ACTIVE FREQUENCY:1", 110.5}, {"NAV STANDBY FREQUENCY:1", 113.9}}, 66448, 0,
            {{"NAV ACTIVE FREQUENCY:1", 113.9}, {"NAV STANDBY FREQUENCY:1", 110.5}}, true},
    KeyCase{"nav whole up wraps", {{"NAV STANDBY FREQUENCY:1", 117.95}}, 65641, 0,
            {{"NAV STANDBY FREQUENCY:1", 108.95}}, true},
    KeyCase{"nav whole down wraps", {{"NAV STANDBY FREQUENCY:1", 108.0}}, 65640, 0,
            {{"NAV STANDBY FREQUENCY:1", 117.0}}, true},
    KeyCase{"nav2 whole down", {{"NAV STANDBY FREQUENCY:2", 112.35}}, 65644, 0,
            {{"NAV STANDBY FREQUENCY:2", 111.35}}, true},
    KeyCase{"nav fraction up wraps", {{"NAV STANDBY FREQUENCY:1", 117.95}}, 66446, 0,
            {{"NAV STANDBY FREQUENCY:1", 108.0}}, true},
    KeyCase{"nav fraction down wraps", {{"NAV STANDBY FREQUENCY:1", 108.0}}, 66445, 0,
            {{"NAV STANDBY FREQUENCY:1", 117.95}}, true},
    KeyCase{"nav2 fraction up carries", {{"NAV STANDBY FREQUENCY:2", 110.95}}, 66450, 0,
            {{"NAV STANDBY FREQUENCY:2", 111.0}}, true},
    KeyCase{"obs1 up wraps", {{"NAV OBS:1", 359}}, 65663, 0, {{"NAV OBS:1", 0}}, true},
    KeyCase{"obs1 down wraps", {{"NAV OBS:1", 0}}, 65662, 0, {{"NAV OBS:1", 359}}, true},
    KeyCase{"obs2 up", {{"NAV OBS:2", 45}, {"NAV OBS:1", 10}}, 65665, 0, {{"NAV OBS:2", 46}, {"NAV OBS:1", 10}}, true},
    KeyCase{"obs1 set", {}, 65716, 90, {{"NAV OBS:1", 90}}, true},
    KeyCase{"obs2 set wraps", {}, 65717, 400, {{"NAV OBS:2", 40}}, true},
    KeyCase{"transponder code", {}, 65715, 0x7000, {{"TRANSPONDER CODE:1", 7000}}, true},
    KeyCase{"transponder digit 8", {{"TRANSPONDER CODE:1", 1200}}, 65715, 0x1278, {{"TRANSPONDER CODE:1", 1200}}, false},
    KeyCase{"adf set", {}, 66479, 0x03500000, {{"ADF ACTIVE FREQUENCY:1", 350.0}}, true},
    KeyCase{"adf set tenths", {}, 66479, 0x17995000, {{"ADF ACTIVE FREQUENCY:1", 1799.5}}, true},
    KeyCase{"adf set zero", {{"ADF ACTIVE FREQUENCY:1", 350}}, 66479, 0, {{"ADF ACTIVE FREQUENCY:1", 350.0}}, false},
    KeyCase{"adf 100 up wraps", {{"ADF ACTIVE FREQUENCY:1", 1750}}, 65648, 0, {{"ADF ACTIVE FREQUENCY:1", 250}}, true},
    KeyCase{"adf 100 down wraps", {{"ADF ACTIVE FREQUENCY:1", 250}}, 65666, 0, {{"ADF ACTIVE FREQUENCY:1", 1750}}, true},
    KeyCase{"adf 10 up", {{"ADF ACTIVE FREQUENCY:1", 350}}, 65649, 0, {{"ADF ACTIVE FREQUENCY:1", 360}}, true},
    KeyCase{"adf 10 down wraps", {{"ADF ACTIVE FREQUENCY:1", 205}}, 65667, 0, {{"ADF ACTIVE FREQUENCY:1", 1795}}, true},
    KeyCase{"adf 1 up wraps", {{"ADF ACTIVE FREQUENCY:1", 1799}}, 65650, 0, {{"ADF ACTIVE FREQUENCY:1", 200}}, true},
    KeyCase{"adf 1 down", {{"ADF ACTIVE FREQUENCY:1", 201}}, 65668, 0, {{"ADF ACTIVE FREQUENCY:1", 200}}, true},
    KeyCase{"com1 transmit", {{"COM TRANSMIT:2", 1}}, 66463, 0, {{"COM TRANSMIT:1", 1}, {"COM TRANSMIT:2", 0}}, true},
    KeyCase{"com2 transmit", {{"COM TRANSMIT:1", 1}}, 66464, 0, {{"COM TRANSMIT:1", 0}, {"COM TRANSMIT:2", 1}}, true},
    KeyCase{"receive all on", {}, 66466, 1, {{"COM RECIEVE ALL", 1}}, true},
    KeyCase{"receive all off", {{"COM RECIEVE ALL", 1}}, 66466, 0, {{"COM RECIEVE ALL", 0}}, true}),
    [](const ::testing::TestParamInfo<KeyCase>& info) {
      // Test names may hold only letters, digits and underscores, and must be unique within the
      // suite. Two descriptions that differ only in punctuation would therefore collide. The cast
      // is needed because isalnum is undefined for negative char values.
      std::string name = info.param.what;
      for (char& ch : name) if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });
// clang-format on

TEST(RadioStack, UnknownEventIsLoggedNotApplied) {
  // An event with no handler is still recorded with its value, but as not known. It gives one Info
  // line naming the id and creates no aircraft variable.
  Host host;
  uint64_t logMark = host.LogMark();
  host.TriggerKeyEvent(71168, 105);
  std::vector<KeyEventRecord> events = host.KeyEventsSince(0);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FALSE(events[0].known);
  EXPECT_EQ(events[0].value, 105u);
  std::vector<LogLine> log = host.LogSince(logMark);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].text.find("71168"), std::string::npos);
  EXPECT_NE(log[0].text.find("unknown"), std::string::npos);
  EXPECT_EQ(log[0].level, LogLevel::Info);
  EXPECT_TRUE(host.AircraftVariables().empty());
}

// A mark is the sequence number the next event will get. The first event after it therefore has
// sequence `mark` and the second `mark + 1`, and asking since the current mark gives an empty
// list.
TEST(RadioStack, KeyEventsAreListedSinceAMark) {
  Host host;
  host.TriggerKeyEvent(66466, 1);
  uint64_t mark = host.KeyEventMark();
  host.TriggerKeyEvent(66463, 0);
  host.TriggerKeyEvent(66464, 0);
  std::vector<KeyEventRecord> events = host.KeyEventsSince(mark);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].id, 66463u);
  EXPECT_EQ(events[1].id, 66464u);
  EXPECT_EQ(events[1].sequence, mark + 1);
  EXPECT_TRUE(host.KeyEventsSince(host.KeyEventMark()).empty());
}

// Dropping old entries must not renumber the rest, or a mark held by a caller would start to point
// at other events.
TEST(RadioStack, ForgottenEventsAndLinesReadAsNothingAndMarksGoOn) {
  Host host;
  for (uint32_t value : {0x12150u, 0x12175u, 0x12200u}) host.TriggerKeyEvent(66371, value);
  host.Log(LogLevel::Info, "one");
  host.Log(LogLevel::Info, "two");
  const uint64_t events = host.KeyEventMark();
  const uint64_t lines = host.LogMark();
  // The log mark comes first and the event mark second. One less than each current mark leaves
  // just the newest entry: the 0x12200 event and the line "two".
  host.ForgetBefore(lines - 1, events - 1);
  EXPECT_EQ(host.KeyEventMark(), events);
  EXPECT_EQ(host.LogMark(), lines);
  // Asking from 0 reaches back past what was dropped. It returns what is left instead of failing.
  const std::vector<KeyEventRecord> kept = host.KeyEventsSince(0);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].value, 0x12200u);
  EXPECT_EQ(kept[0].sequence, events - 1);
  const std::vector<LogLine> log = host.LogSince(0);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].text, "two");
  // The new event takes the number the mark promised, although only one older event is still held.
  host.TriggerKeyEvent(66371, 0x12225);
  ASSERT_EQ(host.KeyEventsSince(events).size(), 1u);
  EXPECT_EQ(host.KeyEventsSince(events)[0].sequence, events);
}

// Each hex nibble is read as one decimal digit, so 0x11897 becomes 11897. Eight nines still fit in
// 32 bits. A nibble above 9 makes the whole value invalid, whether it is the lowest, as in 0x1A,
// or the highest, as in 0xF0000000.
TEST(RadioStack, DecodeBcd) {
  struct Case {
    uint32_t value;
    std::optional<uint32_t> digits;
  };
  for (const Case& c :
       {Case{0, 0u}, Case{0x11897, 11897u}, Case{0x10800, 10800u}, Case{0x99999999, 99999999u},
        Case{0x1A, std::nullopt}, Case{0xF0000000, std::nullopt}}) {
    EXPECT_EQ(DecodeBcd(c.value), c.digits) << std::hex << c.value;
  }
}

}  // namespace
}  // namespace simhost
