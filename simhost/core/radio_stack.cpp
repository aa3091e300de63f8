/*
 * Applies a key event to the aircraft's radio variables and puts the effect into words.
 * ApplyKeyEvent finds the row for the id, and Stack::Run turns its Op into a tuning, swap, step or
 * setting. Each handler ends either in Set, which writes a variable and marks the outcome applied,
 * or in Reject, which only explains. VHF frequencies are stored in megahertz but checked and
 * stepped in whole kilohertz, so repeated steps gather no rounding drift.
 */
#include "simhost/core/radio_stack.h"

#include <cmath>
#include <cstdio>
#include <iterator>

namespace simhost {
namespace {

// What an event does, apart from which receiver it acts on. COM and NAV have their own values
// because Run picks the band by them.
enum class Op {
  kComActiveSet,
  kComStandbySet,
  kComSwap,
  kComWhole,
  kComFine,
  kNavActiveSet,
  kNavStandbySet,
  kNavSwap,
  kNavWhole,
  kNavFraction,
  kObsStep,
  kObsSet,
  kTransponderSet,
  kAdfActiveSet,
  kAdfStep,
  kComTransmit,
  kComReceiveAll,
};

// One event's meaning. The step is 0 where the operation takes none, and the receiver is 0 where
// the event belongs to no single one.
struct KeyEventRow {
  uint32_t id;
  const char* name;
  Op op;
  int32_t receiver;
  int32_t step;  // direction of a step, or kilohertz for the ADF
};

// Searched from the top, and the first match ends the search, so a second row with the same id
// would never be reached.
constexpr KeyEventRow kKeyEvents[] = {
    {65707, "COM1 active set", Op::kComActiveSet, 1, 0},
    {66371, "COM1 standby set", Op::kComStandbySet, 1, 0},
    {66372, "COM1 swap", Op::kComSwap, 1, 0},
    {65636, "COM1 whole MHz decrease", Op::kComWhole, 1, -1},
    {65637, "COM1 whole MHz increase", Op::kComWhole, 1, +1},
    {66438, "COM1 fine decrease", Op::kComFine, 1, -1},
    {66440, "COM1 fine increase", Op::kComFine, 1, +1},
    {66442, "COM2 active set", Op::kComActiveSet, 2, 0},
    {66443, "COM2 standby set", Op::kComStandbySet, 2, 0},
    {66444, "COM2 swap", Op::kComSwap, 2, 0},
    {66436, "COM2 whole MHz decrease", Op::kComWhole, 2, -1},
    {66437, "COM2 whole MHz increase", Op::kComWhole, 2, +1},
    {66439, "COM2 fine decrease", Op::kComFine, 2, -1},
    {66441, "COM2 fine increase", Op::kComFine, 2, +1},
    {65708, "NAV1 active set", Op::kNavActiveSet, 1, 0},
    {66447, "NAV1 standby set", Op::kNavStandbySet, 1, 0},
    {66448, "NAV1 swap", Op::kNavSwap, 1, 0},
    {65640, "NAV1 whole MHz decrease", Op::kNavWhole, 1, -1},
    {65641, "NAV1 whole MHz increase", Op::kNavWhole, 1, +1},
    {66445, "NAV1 fraction decrease", Op::kNavFraction, 1, -1},
    {66446, "NAV1 fraction increase", Op::kNavFraction, 1, +1},
    {65709, "NAV2 active set", Op::kNavActiveSet, 2, 0},
    {66451, "NAV2 standby set", Op::kNavStandbySet, 2, 0},
    {66452, "NAV2 swap", Op::kNavSwap, 2, 0},
    {65644, "NAV2 whole MHz decrease", Op::kNavWhole, 2, -1},
    {65645, "NAV2 whole MHz increase", Op::kNavWhole, 2, +1},
    {66449, "NAV2 fraction decrease", Op::kNavFraction, 2, -1},
    {66450, "NAV2 fraction increase", Op::kNavFraction, 2, +1},
    {65662, "OBS1 decrease", Op::kObsStep, 1, -1},
    {65663, "OBS1 increase", Op::kObsStep, 1, +1},
    {65716, "OBS1 set", Op::kObsSet, 1, 0},
    {65664, "OBS2 decrease", Op::kObsStep, 2, -1},
    {65665, "OBS2 increase", Op::kObsStep, 2, +1},
    {65717, "OBS2 set", Op::kObsSet, 2, 0},
    {65715, "transponder code set", Op::kTransponderSet, 1, 0},
    {66479, "ADF1 active set", Op::kAdfActiveSet, 1, 0},
    {65648, "ADF1 100 kHz increase", Op::kAdfStep, 1, +100},
    {65649, "ADF1 10 kHz increase", Op::kAdfStep, 1, +10},
    {65650, "ADF1 1 kHz increase", Op::kAdfStep, 1, +1},
    {65666, "ADF1 100 kHz decrease", Op::kAdfStep, 1, -100},
    {65667, "ADF1 10 kHz decrease", Op::kAdfStep, 1, -10},
    {65668, "ADF1 1 kHz decrease", Op::kAdfStep, 1, -1},
    {66463, "COM1 transmit select", Op::kComTransmit, 1, 0},
    {66464, "COM2 transmit select", Op::kComTransmit, 2, 0},
    {66466, "COM receive all set", Op::kComReceiveAll, 0, 0},
};

// A VHF band in whole kilohertz: channels from `low` to `high` every `step`.
struct Band {
  const char* label;
  int64_t low;
  int64_t high;
  int64_t step;
  bool halfChannels;  // 25 kHz channels whose last shown digit is 2 or 7 end in 5 kHz
  const char* active;
  const char* standby;
};

constexpr Band kComBand{"COM", 118000, 136975, 25, true, "COM ACTIVE FREQUENCY", "COM STANDBY FREQUENCY"};
constexpr Band kNavBand{"NAV", 108000, 117950, 50, false, "NAV ACTIVE FREQUENCY", "NAV STANDBY FREQUENCY"};

// ADF band in kilohertz; it wraps as a whole.
constexpr double kAdfLow = 200.0;
// The upper end is exclusive: 200 + 1600 = 1800 is already outside, and stepping wraps it to 200.
constexpr double kAdfSpan = 1600.0;

std::string Hex(uint32_t value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%X", value);
  return buf;
}

std::string Mhz(int64_t khz) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f MHz", static_cast<double>(khz) / 1000.0);
  return buf;
}

// The units must not be null; an empty string also drops the space before them.
std::string Number(double value, const char* units) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.10g%s%s", value, *units ? " " : "", units);
  return buf;
}

// C++'s % keeps the dividend's sign, so the second addition is needed: -1 with m = 19 gives 18. m
// must be positive.
int64_t Mod(int64_t a, int64_t m) { return ((a % m) + m) % m; }

bool InBand(const Band& band, int64_t khz) { return khz >= band.low && khz <= band.high; }

std::string BandText(const Band& band) {
  return band.label + std::string(" band ") + Mhz(band.low).substr(0, 7) + "-" + Mhz(band.high);
}

// Works on one event through references, so the aircraft and the outcome must outlive it.
struct Stack {
  AircraftState& air;
  KeyEventOutcome& out;

  void Set(VarKey key, double value, const std::string& shown) {
    air.SetValue(key, value);
    out.applied = true;
    // Events that write two variables, such as a swap, list both effects in one text.
    if (!out.effect.empty()) out.effect += ", ";
    out.effect += AircraftState::Describe(key) + " = " + shown;
  }
  // Replaces the effect and leaves `applied` alone. Handlers therefore reject before their first
  // Set, so that a refused event changes nothing.
  void Reject(std::string why) { out.effect = std::move(why) + ": ignored"; }

  // Rounds because a product such as 118.025 * 1000 may fall just below the whole number, and
  // truncation would then lose a kilohertz.
  int64_t Khz(VarKey key) const { return std::llround(air.Value(key) * 1000.0); }
  void SetKhz(VarKey key, int64_t khz) { Set(key, static_cast<double>(khz) / 1000.0, Mhz(khz)); }

  // Tunes one variable from a BCD value in steps of 10 kHz. 0x2345 and 0x12345 both give 123.450
  // MHz.
  void SetFrequency(const Band& band, const char* var, int32_t receiver, uint32_t value) {
    std::optional<uint32_t> digits = DecodeBcd(value);
    if (!digits) return Reject(Hex(value) + " is not a BCD frequency");
    // Five digits carry the hundreds; four leave the leading 1 implied.
    int64_t khz = static_cast<int64_t>(*digits) * 10 + (value > 0xFFFF ? 0 : 100000);
    // The value has no digit for the last 5 kHz, so it is restored here: 0x2802 decodes to 128.020
    // and becomes 128.025 MHz. This must come before the band check, which judges the final
    // frequency.
    if (band.halfChannels && (*digits % 10 == 2 || *digits % 10 == 7)) khz += 5;
    if (!InBand(band, khz)) return Reject(Hex(value) + " is " + Mhz(khz) + ", outside the " + BandText(band));
    SetKhz(AircraftState::Key(var, receiver), khz);
  }

  void Swap(const Band& band, int32_t receiver) {
    VarKey active = AircraftState::Key(band.active, receiver);
    VarKey standby = AircraftState::Key(band.standby, receiver);
    // Both values are read before either is written; otherwise both variables would end up with
    // the same frequency.
    double a = air.Value(active);
    double s = air.Value(standby);
    Set(active, s, Mhz(std::llround(s * 1000.0)));
    Set(standby, a, Mhz(std::llround(a * 1000.0)));
  }

  // Standby steps: whole megahertz keep the fraction; fine steps carry into
  // the megahertz; both wrap at the band's ends.
  void Step(const Band& band, int32_t receiver, int32_t direction, bool whole) {
    VarKey key = AircraftState::Key(band.standby, receiver);
    int64_t khz = Khz(key);
    // The wrapping below assumes a start inside the band; from outside it would land on an
    // unrelated channel.
    if (!InBand(band, khz)) {
      return Reject(AircraftState::Describe(key) + " is " + Mhz(khz) + ", outside the " + BandText(band));
    }
    if (whole) {
      int64_t lowMhz = band.low / 1000;
      int64_t count = band.high / 1000 - lowMhz + 1;
      // COM has 19 whole megahertz, 118 to 136, so 136.975 stepped up becomes 118.975, and 118.000
      // stepped down becomes 136.000.
      int64_t mhz = lowMhz + Mod(khz / 1000 - lowMhz + direction, count);
      khz = mhz * 1000 + khz % 1000;
      // The last megahertz is not complete: NAV 108.975 stepped down gives 117.975, which is cut
      // to 117.950.
      if (khz > band.high) khz = band.high;
    } else {
      // The extra step gives the highest channel a place of its own. For COM the span is 19000, so
      // 136.975 stepped up wraps to 118.000 and 118.000 stepped down to 136.975.
      int64_t span = band.high - band.low + band.step;
      khz = band.low + Mod(khz - band.low + direction * band.step, span);
    }
    SetKhz(key, khz);
  }

  void Obs(int32_t receiver, double degrees) {
    // The inner fmod can be negative, so 360 is added, and the outer one brings 360 back to 0.
    // Thus -1 becomes 359 and 360 becomes 0.
    double wrapped = std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
    Set(AircraftState::Key("NAV OBS", receiver), wrapped, Number(wrapped, "degrees"));
  }

  // Takes up to four BCD digits, each 0 to 7. The code is stored as the decimal number with the
  // same digits: 0x1200 is stored as 1200, and 0x0021 as 21 but shown as "0021". 0x1280 is refused
  // for its 8.
  void Transponder(uint32_t value) {
    std::optional<uint32_t> code = DecodeBcd(value);
    bool octal = code && value <= 0xFFFF;
    // Stops once the remaining digits are all zero, so leading zeros pass.
    for (uint32_t v = value; octal && v; v >>= 4) octal = (v & 0xF) <= 7;
    if (!octal) return Reject(Hex(value) + " is not a transponder code");
    char shown[8];
    std::snprintf(shown, sizeof shown, "%04u", *code);
    Set(AircraftState::Key("TRANSPONDER CODE", 1), *code, shown);
  }

  void AdfSet(int32_t receiver, uint32_t value) {
    std::optional<uint32_t> digits = DecodeBcd(value);
    if (!digits) return Reject(Hex(value) + " is not a BCD frequency");
    // The last four of the eight digits are decimals of a kilohertz: 0x03500000 gives 350 and
    // 0x12345000 gives 1234.5.
    double khz = *digits / 10000.0;
    if (khz < kAdfLow || khz >= kAdfLow + kAdfSpan) {
      return Reject(Hex(value) + " is " + Number(khz, "kHz") + ", outside the ADF band 200-1799 kHz");
    }
    Set(AircraftState::Key("ADF ACTIVE FREQUENCY", receiver), khz, Number(khz, "kHz"));
  }

  void AdfStep(int32_t receiver, int32_t khzStep) {
    VarKey key = AircraftState::Key("ADF ACTIVE FREQUENCY", receiver);
    double khz = air.Value(key);
    if (khz < kAdfLow || khz >= kAdfLow + kAdfSpan) {
      return Reject(AircraftState::Describe(key) + " is " + Number(khz, "kHz") +
                    ", outside the ADF band 200-1799 kHz");
    }
    // Adding the span first keeps the dividend positive, as the largest step down is 100. 1799
    // stepped up by 1 becomes 200, and 200 stepped down by 100 becomes 1700. A fraction of a
    // kilohertz is kept.
    double stepped = kAdfLow + std::fmod(khz - kAdfLow + khzStep + kAdfSpan, kAdfSpan);
    Set(key, stepped, Number(stepped, "kHz"));
  }

  // Writes both receivers, so selecting one also clears the other.
  void Transmit(int32_t receiver) {
    Set(AircraftState::Key("COM TRANSMIT", 1), receiver == 1 ? 1.0 : 0.0, receiver == 1 ? "1" : "0");
    Set(AircraftState::Key("COM TRANSMIT", 2), receiver == 2 ? 1.0 : 0.0, receiver == 2 ? "1" : "0");
  }

  void Run(const KeyEventRow& row, uint32_t value) {
    const int32_t r = row.receiver;
    switch (row.op) {
      case Op::kComActiveSet:
        return SetFrequency(kComBand, kComBand.active, r, value);
      case Op::kComStandbySet:
        return SetFrequency(kComBand, kComBand.standby, r, value);
      case Op::kComSwap:
        return Swap(kComBand, r);
      case Op::kComWhole:
        return Step(kComBand, r, row.step, true);
      case Op::kComFine:
        return Step(kComBand, r, row.step, false);
      case Op::kNavActiveSet:
        return SetFrequency(kNavBand, kNavBand.active, r, value);
      case Op::kNavStandbySet:
        return SetFrequency(kNavBand, kNavBand.standby, r, value);
      case Op::kNavSwap:
        return Swap(kNavBand, r);
      case Op::kNavWhole:
        return Step(kNavBand, r, row.step, true);
      case Op::kNavFraction:
        return Step(kNavBand, r, row.step, false);
      case Op::kObsStep:
        // The sum may be -1 or 360; Obs wraps it into the circle.
        return Obs(r, air.Value(AircraftState::Key("NAV OBS", r)) + row.step);
      case Op::kObsSet:
        return Obs(r, static_cast<double>(value % 360));
      case Op::kTransponderSet:
        return Transponder(value);
      case Op::kAdfActiveSet:
        return AdfSet(r, value);
      case Op::kAdfStep:
        return AdfStep(r, row.step);
      case Op::kComTransmit:
        return Transmit(r);
      case Op::kComReceiveAll:
        // Any value but 0 switches it on.
        return Set(AircraftState::Key("COM RECIEVE ALL", 0), value ? 1.0 : 0.0, value ? "1" : "0");
    }
  }
};

}  // namespace

// Reads eight digits from the lowest up: 0x1234 gives 4 + 30 + 200 + 1000 = 1234. A hexadecimal
// digit above 9, as in 0x12A4, gives no result. The largest, 99999999, fits in 32 bits.
std::optional<uint32_t> DecodeBcd(uint32_t value) {
  uint32_t result = 0;
  uint32_t scale = 1;
  for (int i = 0; i < 8; ++i, value >>= 4) {
    uint32_t digit = value & 0xF;
    if (digit > 9) return std::nullopt;
    result += digit * scale;
    if (i < 7) scale *= 10;
  }
  return result;
}

// An event that is found counts as known even if its value is then rejected. An unknown id leaves
// the aircraft untouched and only sets the effect text.
KeyEventOutcome ApplyKeyEvent(AircraftState& aircraft, uint32_t id, uint32_t value) {
  KeyEventOutcome out;
  for (const KeyEventRow& row : kKeyEvents) {
    if (row.id != id) continue;
    out.known = true;
    out.name = row.name;
    Stack{aircraft, out}.Run(row, value);
    return out;
  }
  out.effect = "unknown to the simulator";
  return out;
}

}  // namespace simhost
