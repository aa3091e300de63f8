/*
 * Exercises control variables, the named values through which a panel's knob and switch positions
 * reach the module. A table maps each name to a storage form and a struct offset; registration
 * turns the names into ids, and a poll then uses table and ids together to fill the struct. The
 * poll handles the action code first, handing it to a callback and setting it back to zero, and
 * reads the positions afterwards. Writing goes straight to the host and leaves the struct alone
 * until another poll.
 */
#include "siminterface/control_vars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "siminterface/sim_ids.h"
#include "tests/fakes/fake_host.h"

namespace siminterface {
namespace {

// The nav/com radio with CDI's variables, as a radio declares them.
struct Controls {
  int32_t pendingAction;
  float v00;
  bool v01, v02;
  float v03, v04;
  bool v05, v06;
  float v07;
  bool v08, v09, v10;
  float v11, v12;
  bool v13;
  float v14;
  bool v15;
  int16_t v16;
  bool v17, v18, v22;
  float vol;
};
using H = Held;
// The storage form of a row has to agree with the type of the member at its offset, because the
// poll writes through the offset alone. Ids are kept in row order, so a row's position is also its
// id slot. The kRegisteredOnly row has no member of its own, and its offset 0 is not a storage
// target.
constexpr std::array<ControlVarRow, 23> kControls = {{
    {"VLZC310A_EVID", H::kActionCode, offsetof(Controls, pendingAction)},
    {"ZEPH310A00", H::kFloat, offsetof(Controls, v00)},
    {"ZEPH310A01", H::kFlag, offsetof(Controls, v01)},
    {"ZEPH310A02", H::kFlag, offsetof(Controls, v02)},
    {"ZEPH310A03", H::kFloat, offsetof(Controls, v03)},
    {"ZEPH310A04", H::kFloat, offsetof(Controls, v04)},
    {"ZEPH310A05", H::kFlag, offsetof(Controls, v05)},
    {"ZEPH310A06", H::kFlag, offsetof(Controls, v06)},
    {"ZEPH310A07", H::kFloat, offsetof(Controls, v07)},
    {"ZEPH310A08", H::kFlag, offsetof(Controls, v08)},
    {"ZEPH310A09", H::kFlag, offsetof(Controls, v09)},
    {"ZEPH310A10", H::kFlag, offsetof(Controls, v10)},
    {"ZEPH310A11", H::kFloat, offsetof(Controls, v11)},
    {"ZEPH310A12", H::kFloat, offsetof(Controls, v12)},
    {"ZEPH310A13", H::kFlag, offsetof(Controls, v13)},
    {"ZEPH310A14", H::kFloat, offsetof(Controls, v14)},
    {"ZEPH310A15", H::kFlag, offsetof(Controls, v15)},
    {"ZEPH310A16", H::kInt16, offsetof(Controls, v16)},
    {"ZEPH310A17", H::kFlag, offsetof(Controls, v17)},
    {"ZEPH310A18", H::kFlag, offsetof(Controls, v18)},
    {"ZEPH310A22", H::kFlag, offsetof(Controls, v22)},
    {"ZEPH310A23", H::kRegisteredOnly, 0},
    {"ZEPH310AVOL", H::kFloat, offsetof(Controls, vol)},
}};
static_assert(ControlRowsFit<Controls>(kControls));
// The action code row takes index 0, which puts ZEPH310A16 at 17 and not 16. After ZEPH310A18 the
// names skip to 22, so a name's number cannot serve as its index.
static_assert(ControlVarIndex(kControls, "ZEPH310A16") == 17);
// The base code and the highest action: codes 69632 to 69658 run as actions 0 to 26.
constexpr ActionCodes kCodes = {69632, 26};

struct Dispatched {
  int32_t code;
  int32_t action;
  bool comXferHeldAtDispatch;
};

struct Radio {
  Controls controls{};
  ControlVarIds<kControls.size()> ids{};
  std::vector<Dispatched> dispatched;
};

// Copies v01 at the moment of the call, which lets a test tell whether the action ran before or
// after the positions were refreshed.
void Dispatch(void* context, int32_t code, int32_t action) {
  auto* radio = static_cast<Radio*>(context);
  radio->dispatched.push_back({code, action, radio->controls.v01});
}

void Poll(vltest::FakeHost& host, Radio& radio) {
  // The radio is the callback's context and its controls are the poll's target, so Dispatch looks
  // at the very struct being filled.
  PollControlVars(host.Table(), kControls, radio.ids, kCodes, &Dispatch, &radio, &radio.controls);
}

TEST(ControlVars, RegisteredInTableOrder) {
  vltest::FakeHost host;
  Radio radio;
  // An empty aircraft table leaves the control names as the only thing registered.
  constexpr std::array<AircraftVarRow, 0> kNoRows{};
  AircraftVarIds<0> aircraftIds{};
  LookUpSimIds(host.Table(), kNoRows, &aircraftIds, kControls, &radio.ids);
  std::vector<std::string> expected;
  for (const ControlVarRow& row : kControls) expected.push_back(row.name);
  EXPECT_EQ(host.NamedNames(), expected);
  // The last of the 23 rows, which shows that the ids line up with the table to its end.
  EXPECT_EQ(radio.ids.ids[22], host.NamedId("ZEPH310AVOL"));
}

TEST(ControlVars, ActionCodesInRangeRunOnceAndEveryCodeIsReset) {
  struct Case {
    double written;
    bool runs;
    int32_t action;
  };
  // 69632.9 loses its fraction and runs as action 0, and 69658 is the last code that runs. One
  // step outside either end runs nothing, and neither do NaN or a value far beyond the int32
  // range.
  const Case cases[] = {
      {69632.9, true, 0},
      {69658.0, true, 26},
      {69634.0, true, 2},
      {69659.0, false, 0},
      {69631.0, false, 0},
      {-5.0, false, 0},
      {std::numeric_limits<double>::quiet_NaN(), false, 0},
      {1e300, false, 0},
  };
  for (const Case& c : cases) {
    vltest::FakeHost host;
    Radio radio;
    RegisterControlVars(host.Table(), kControls, radio.ids.ids.data());
    host.SetNamed("VLZC310A_EVID", c.written);
    Poll(host, radio);
    ASSERT_EQ(radio.dispatched.size(), c.runs ? 1u : 0u) << c.written;
    if (c.runs) {
      EXPECT_EQ(radio.dispatched[0].action, c.action);
      EXPECT_EQ(radio.dispatched[0].code, kCodes.base + c.action);
    }
    // Checked for rejected codes as well: one left in the variable would be met again at every
    // poll.
    EXPECT_EQ(host.Named("VLZC310A_EVID"), 0.0) << c.written;
    EXPECT_EQ(radio.controls.pendingAction, 0);
  }
}

TEST(ControlVars, ActionSeesThePreviousValuesThenEveryVariableIsRead) {
  vltest::FakeHost host;
  Radio radio;
  RegisterControlVars(host.Table(), kControls, radio.ids.ids.data());
  host.SetNamed("VLZC310A_EVID", 69634.0);
  host.SetNamed("ZEPH310A01", 0.5);
  host.SetNamed("ZEPH310A00", 55.0);
  host.SetNamed("ZEPH310A16", -3.7);
  host.SetNamed("ZEPH310A22", std::numeric_limits<double>::quiet_NaN());
  host.SetNamed("ZEPH310AVOL", 42.5);
  Poll(host, radio);
  ASSERT_EQ(radio.dispatched.size(), 1u);
  // The host already held 0.5 for v01, yet the action saw false, so dispatch comes before the
  // positions are read.
  EXPECT_FALSE(radio.dispatched[0].comXferHeldAtDispatch);
  EXPECT_TRUE(radio.controls.v01);  // 0.5 is set
  EXPECT_TRUE(radio.controls.v22);  // and so is NaN
  EXPECT_FALSE(radio.controls.v02);
  EXPECT_EQ(radio.controls.v00, 55.0f);
  // Truncation is toward zero; rounding down would give -4.
  EXPECT_EQ(radio.controls.v16, -3);
  EXPECT_EQ(radio.controls.vol, 42.5f);
}

TEST(ControlVars, DoubleFormKeepsFullPrecision) {
  struct Positions {
    int32_t pendingAction;
    double knob;
  };
  constexpr std::array<ControlVarRow, 2> kRows = {{
      {"VLZT20_EVID", Held::kActionCode, offsetof(Positions, pendingAction)},
      {"ZEPHZT20012", Held::kDouble, offsetof(Positions, knob)},
  }};
  static_assert(ControlRowsFit<Positions>(kRows));
  vltest::FakeHost host;
  Positions positions{};
  ControlVarIds<2> ids{};
  RegisterControlVars(host.Table(), kRows, ids.ids.data());
  host.SetNamed("ZEPHZT20012", 0.1);
  // No callback is needed, because the action code variable was never set and no action is due.
  PollControlVars(host.Table(), kRows, ids, {69754, 25}, nullptr, nullptr, &positions);
  // Fails if the value passes through a float anywhere on the way.
  EXPECT_EQ(positions.knob, 0.1);
}

TEST(ControlVars, WriteBackSetsThePositionAsDouble) {
  vltest::FakeHost host;
  Radio radio;
  RegisterControlVars(host.Table(), kControls, radio.ids.ids.data());
  WriteControlVar(host.Table(), radio.ids, ControlVarIndex(kControls, "ZEPH310A03"), 35.0);
  EXPECT_EQ(host.Named("ZEPH310A03"), 35.0);
  EXPECT_EQ(radio.controls.v03, 0.0f);  // the cache follows at the next poll
}

// Values beyond the int32 range stop at the nearer limit, so 3e9 becomes 2147483647. NaN has no
// nearer limit and is expected to give the minimum.
TEST(ControlVars, TruncationTowardZeroSaturates) {
  const std::pair<double, int32_t> cases[] = {
      {69632.9, 69632},
      {-69632.9, -69632},
      {-0.9, 0},
      {3e9, std::numeric_limits<int32_t>::max()},
      {-3e9, std::numeric_limits<int32_t>::min()},
      {std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
      {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<int32_t>::min()},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(TruncateToInt32(value), expected) << value;
}

}  // namespace
}  // namespace siminterface
