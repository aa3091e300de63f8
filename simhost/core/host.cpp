/*
 * Implements the host's variable, key event and log calls, plus the helpers that module calls land
 * in. Outside calls arrive through Host and are passed to Impl, which holds the state; code with
 * no Host at hand finds the same Impl through the process-wide pointer. Changes to variables,
 * stations and key events end in Impl::Log, which stamps each line with the simulated time and the
 * active module. Log lines and key events are numbered by a base plus a position, so old entries
 * can be dropped without renumbering the rest.
 */
#include "simhost/core/host.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "simhost/core/calculator.h"
#include "simhost/core/host_impl.h"
#include "simhost/core/radio_stack.h"
#include "simhost/core/text.h"
#include "simhost/core/units.h"

namespace simhost {
namespace {

// Both pointers are set together at the end of the constructor and cleared together at the end of
// the destructor, so they are either both null or both for the same Host.
constinit Host* gHost = nullptr;
constinit Host::Impl* gImpl = nullptr;

struct MouseEventRow {
  const char* name;
  uint32_t event;
};
// Serves the lookup in both directions, so each name and each event value may appear in only one
// row: the first match wins.
constexpr MouseEventRow kMouseEvents[] = {
    {"left", panel::kMouseLeftSingle},      {"leftup", panel::kMouseLeftRelease},
    {"leftdrag", panel::kMouseLeftDrag},    {"right", panel::kMouseRightSingle},
    {"rightup", panel::kMouseRightRelease}, {"wheelup", panel::kMouseWheelUp},
    {"wheeldown", panel::kMouseWheelDown},
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Ten significant digits hide binary rounding noise, so 118.1 prints as "118.1". The longest
// result, with sign, point and exponent, is well under the 40 characters of the buffer.
std::string FormatValue(double value) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.10g", value);
  return buf;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value cast from a number outside the enum.
  return "?";
}

std::optional<uint32_t> MouseEventFromName(std::string_view name) {
  for (const MouseEventRow& e : kMouseEvents) {
    if (EqualsIgnoreCase(name, e.name)) return e.event;
  }
  return std::nullopt;
}

const char* MouseEventName(uint32_t event) {
  for (const MouseEventRow& e : kMouseEvents) {
    if (e.event == event) return e.name;
  }
  return "";
}

Host::Impl* CurrentHostImpl() { return gImpl; }

// --- Impl: log and reports

void Host::Impl::Log(LogLevel level, std::string text) {
  // The sequence number is worked out before the line is added: with logBase 100 and 5 lines held,
  // the new line gets 105. The sink runs after the push, so it sees the stored line.
  log.push_back({logBase + log.size(), time, level, std::move(text), active ? active->name : ""});
  if (sink) sink(log.back());
}

void Host::Impl::Report(const std::string& what) {
  // The set is shared with WarnOnce; the "report " and "warn " prefixes keep equal texts of the
  // two from silencing each other.
  if (!reported.insert("report " + what).second) return;
  unknownReports.push_back(what);
  Log(LogLevel::Warning, "unknown " + what);
}

void Host::Impl::WarnOnce(const std::string& key, const std::string& text) {
  if (reported.insert("warn " + key).second) Log(LogLevel::Warning, text);
}

// Equal texts give the same pointer. It points into the stored string, so the entry has to stay in
// the set for as long as a caller may use it.
const char* Host::Impl::Intern(std::string_view text) {
  auto it = interned.find(text);
  if (it == interned.end()) it = interned.emplace(text).first;
  return it->c_str();
}

// --- Impl: what modules call

void Host::Impl::KeyEvent(uint32_t id, uint32_t value) {
  // The aircraft is changed first, because the outcome supplies the name and effect for both the
  // log line and the record. Unknown events are recorded too, with known false.
  KeyEventOutcome outcome = ApplyKeyEvent(aircraft, id, value);
  char head[96];
  std::snprintf(head, sizeof head, "key event %u value %u (0x%X)", id, value, value);
  std::string line = head;
  if (outcome.known) line += " " + outcome.name;
  line += ": " + outcome.effect;
  keyEvents.push_back({keyEventBase + keyEvents.size(), time, id, value, outcome.known, outcome.name,
                       outcome.effect, active ? active->name : ""});
  Log(LogLevel::Info, line);
}

// A known name gives its own id. An unknown one gives kFirstUnknownVar plus its position in
// unknownAircraftNames, so entries there must not be removed or reordered while a module may hold
// an id. Names are compared trimmed and in upper case: " foo" and "FOO" share one id, and only the
// first is reported.
int32_t Host::Impl::AircraftVarEnum(const char* name) {
  if (!name) {
    Log(LogLevel::Warning, "get_aircraft_var_enum without a name");
    return 0;
  }
  if (int32_t id = FindAircraftVar(name)) return id;
  // Unknown names get ids of their own that always read 0.
  std::string key = ToUpper(Trim(name));
  for (size_t i = 0; i < unknownAircraftNames.size(); ++i) {
    if (unknownAircraftNames[i] == key) return kFirstUnknownVar + static_cast<int32_t>(i);
  }
  unknownAircraftNames.push_back(key);
  Report("aircraft variable " + Quoted(name));
  return kFirstUnknownVar + static_cast<int32_t>(unknownAircraftNames.size() - 1);
}

// Works as AircraftVarEnum does, with a separate list and id range. UnitsLabel reads the list back
// to name such units in warnings.
int32_t Host::Impl::UnitsEnum(const char* name) {
  if (!name) {
    Log(LogLevel::Warning, "get_units_enum without a name");
    return 0;
  }
  if (int32_t id = FindUnits(name)) return id;
  std::string key = ToUpper(Trim(name));
  for (size_t i = 0; i < unknownUnitsNames.size(); ++i) {
    if (unknownUnitsNames[i] == key) return kFirstUnknownUnits + static_cast<int32_t>(i);
  }
  unknownUnitsNames.push_back(key);
  Report("units " + Quoted(name));
  return kFirstUnknownUnits + static_cast<int32_t>(unknownUnitsNames.size() - 1);
}

std::string Host::Impl::UnitsLabel(int32_t units) const {
  if (const char* name = UnitsName(units)) return Quoted(name);
  size_t unknown = static_cast<size_t>(units - kFirstUnknownUnits);
  if (units >= kFirstUnknownUnits && unknown < unknownUnitsNames.size()) {
    return Quoted(unknownUnitsNames[unknown]);
  }
  return "units id " + std::to_string(units);
}

double Host::Impl::AircraftVarGet(int32_t var, int32_t units, int32_t index) {
  if (!AircraftVarById(var)) {
    // Ids that AircraftVarEnum gave to unknown names read 0 silently, since the name was reported
    // then. With two such names, kFirstUnknownVar and the id after it are quiet; other unknown ids
    // warn once each.
    if (var < kFirstUnknownVar ||
        var - kFirstUnknownVar >= static_cast<int32_t>(unknownAircraftNames.size())) {
      WarnOnce("var id " + std::to_string(var),
               "aircraft_varget with id " + std::to_string(var) + ", which no variable has: reads 0");
    }
    return 0.0;
  }
  VarKey key = AircraftState::Key(var, index);
  double value = aircraft.Value(key);
  int32_t kept = AircraftState::UnitsOf(key);
  // A variable without fixed units has nothing to convert from, so the requested units are
  // ignored.
  if (kept == 0) return value;
  if (std::optional<double> converted = ConvertUnits(value, kept, units)) return *converted;
  // The key leaves out the index, so a mismatch on index 1 also silences the same one on index 2.
  WarnOnce("units " + std::to_string(var) + "/" + std::to_string(units),
           AircraftState::Describe(key) + " is kept in " + UnitsLabel(kept) + " and read in " +
               UnitsLabel(units) + ": no conversion, read as kept");
  return value;
}

// The result starts as not ok, and each early return for null, unreadable or unknown input leaves
// it so. Text results keep number at 0.
CalculatorResult Host::Impl::Calculate(const char* code) {
  CalculatorResult result;
  if (!code) {
    Log(LogLevel::Warning, "execute_calculator_code without code");
    return result;
  }
  std::optional<CalculatorRead> read = ParseCalculatorCode(code);
  if (!read) {
    Report("calculator code " + Quoted(code));
    return result;
  }
  if (!read->aircraft) {
    // Find does not create the variable. A name nobody has registered still answers ok, with 0.
    int32_t id = named.Find(read->name);
    result.ok = true;
    result.number = id >= 0 ? named.Value(id) : 0.0;
    result.text = FormatValue(result.number);
    return result;
  }
  int32_t index = read->index;
  int32_t var = FindAircraftVar(read->name, &index);
  if (var == 0) {
    Report("aircraft variable " + Quoted(read->name) + " in calculator code");
    return result;
  }
  VarKey key = AircraftState::Key(var, index);
  // Without units in the code, the value is read in the units it is kept in. Those may be 0 too,
  // for no fixed units, so 0 counts as unknown only when units were written.
  int32_t units = read->units.empty() ? AircraftState::UnitsOf(key) : FindUnits(read->units);
  if (!read->units.empty() && units == 0) {
    Report("units " + Quoted(read->units) + " in calculator code");
    return result;
  }
  result.ok = true;
  if (IsStringUnits(units) || AircraftVarById(var)->text) {
    const std::string* text = aircraft.Text(key);
    result.text = text ? *text : "";
    return result;
  }
  // Passes the index from the key, not the one parsed, so the number comes from the same slot that
  // the units were looked up for.
  result.number = AircraftVarGet(var, units, key.index);
  result.text = FormatValue(result.number);
  return result;
}

// --- Host

Host::Host() : impl_(std::make_unique<Impl>(*this)) {
  // Throwing before the pointers are set leaves the first Host in place: the destructor does not
  // run for a half-built object, so it cannot clear them.
  if (gHost) throw std::logic_error("a simhost::Host already exists in this process");
  gHost = this;
  gImpl = impl_.get();
}

// Modules go first, and each takes its own gauges with it; the second loop closes those that
// belong to no module. The pointers are cleared last, so that callbacks run during the shutdown
// still find the host. Both loops end only because each call removes its entry.
Host::~Host() {
  while (!impl_->modules.empty()) UnloadModule(impl_->modules.back()->name);
  while (!impl_->gauges.empty()) CloseGauge(impl_->gauges.back()->name);
  gHost = nullptr;
  gImpl = nullptr;
}

Host* Host::Current() { return gHost; }

const panel::HostFunctionTable& Host::FunctionTable() const { return HostTable(); }

// Variables.

std::vector<NamedVariable> Host::NamedVariables() const {
  std::vector<NamedVariable> out;
  for (int32_t id = 0; id < impl_->named.Count(); ++id) {
    out.push_back({id, impl_->named.Name(id), impl_->named.Value(id)});
  }
  return out;
}

std::optional<double> Host::NamedValue(const std::string& name) const {
  int32_t id = impl_->named.Find(name);
  if (id < 0) return std::nullopt;
  return impl_->named.Value(id);
}

bool Host::IsRegisteredByModule(const std::string& name) const {
  // An unknown name gives a negative id, which answers false as long as the set holds only real
  // ids.
  return impl_->moduleNamedIds.contains(impl_->named.Find(name));
}

void Host::SetNamedValue(const std::string& name, double value) {
  // Does not touch moduleNamedIds, which is how IsRegisteredByModule tells these names from a
  // module's.
  int32_t id = impl_->named.Register(name);
  impl_->named.SetValue(id, value);
  impl_->Log(LogLevel::Info, "lvar " + impl_->named.Name(id) + " set to " + FormatValue(value));
}

std::string Host::SetAircraftVar(const std::string& nameIndex, double value) {
  std::string error;
  std::optional<VarKey> key = impl_->aircraft.Address(nameIndex, &error);
  if (!key) return error;
  // The result of AircraftVarById is used without a null check, which relies on Address giving
  // keys of known variables only.
  if (AircraftVarById(key->var)->text) return AircraftState::Describe(*key) + " holds text, not a number";
  impl_->aircraft.SetValue(*key, value);
  impl_->Log(LogLevel::Info, "avar " + AircraftState::Describe(*key) + " set to " + FormatValue(value));
  return "";
}

std::string Host::SetAircraftString(const std::string& nameIndex, const std::string& text) {
  std::string error;
  std::optional<VarKey> key = impl_->aircraft.Address(nameIndex, &error);
  if (!key) return error;
  if (!AircraftVarById(key->var)->text) return AircraftState::Describe(*key) + " holds a number, not text";
  impl_->aircraft.SetText(*key, text);
  impl_->Log(LogLevel::Info, "avar " + AircraftState::Describe(*key) + " set to " + Quoted(text));
  return "";
}

std::optional<double> Host::AircraftVar(const std::string& nameIndex, std::string* error) const {
  std::optional<VarKey> key = impl_->aircraft.Address(nameIndex, error);
  if (!key) return std::nullopt;
  return impl_->aircraft.Value(*key);
}

std::optional<std::string> Host::AircraftString(const std::string& nameIndex, std::string* error) const {
  std::optional<VarKey> key = impl_->aircraft.Address(nameIndex, error);
  if (!key) return std::nullopt;
  const std::string* text = impl_->aircraft.Text(*key);
  // A known name without text gives an empty string; null is kept for a name that cannot be
  // addressed.
  return text ? *text : std::string();
}

std::string Host::AddNavStation(double frequencyMhz, double aheadNm, double abeamNm, bool dme) {
  std::string error = impl_->stations.Add({frequencyMhz, aheadNm, abeamNm, dme});
  if (!error.empty()) return error;
  char text[128];
  // For 110.5, 20, -3 and DME this gives "station on 110.50 MHz with DME, 20 nm ahead, -3 nm
  // abeam".
  std::snprintf(text, sizeof text, "station on %.2f MHz%s, %g nm ahead, %g nm abeam", frequencyMhz,
                dme ? " with DME" : "", aheadNm, abeamNm);
  impl_->Log(LogLevel::Info, text);
  impl_->FlyStations(0.0);  // the receivers hear it at once
  return "";
}

std::string Host::SetGroundSpeed(double knots) {
  std::string error = impl_->stations.SetGroundSpeed(knots);
  if (error.empty()) impl_->Log(LogLevel::Info, "ground speed " + FormatValue(knots) + " kt");
  return error;
}

void Host::Impl::FlyStations(double seconds) {
  stations.Step(aircraft, seconds, [this](const std::string& line) { Log(LogLevel::Info, line); });
}

std::vector<AircraftVariable> Host::AircraftVariables() const { return impl_->aircraft.List(); }

std::vector<std::string> Host::UnknownNameReports() const { return impl_->unknownReports; }

CalculatorResult Host::EvaluateCalculatorCode(const std::string& code) {
  // The code passes as a C string, so it ends at the first zero character.
  return impl_->Calculate(code.c_str());
}

// Key events.

void Host::TriggerKeyEvent(uint32_t id, uint32_t value) { impl_->KeyEvent(id, value); }

uint64_t Host::KeyEventMark() const { return impl_->keyEventBase + impl_->keyEvents.size(); }

std::vector<KeyEventRecord> Host::KeyEventsSince(uint64_t mark) const {
  const auto& all = impl_->keyEvents;
  // With keyEventBase 100 and 5 events held, mark 103 starts at position 3 and returns two, and
  // mark 105 returns none. Mark 40 is older than what is kept and starts at 0; without the test
  // the unsigned subtraction would wrap.
  const uint64_t from = mark > impl_->keyEventBase ? mark - impl_->keyEventBase : 0;
  if (from >= all.size()) return {};
  return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
}

// Log.

void Host::Log(LogLevel level, const std::string& text) { impl_->Log(level, text); }

uint64_t Host::LogMark() const { return impl_->logBase + impl_->log.size(); }

std::vector<LogLine> Host::LogSince(uint64_t mark, LogLevel minimum) const {
  std::vector<LogLine> out;
  const uint64_t from = mark > impl_->logBase ? mark - impl_->logBase : 0;
  for (size_t i = from; i < impl_->log.size(); ++i) {
    // Relies on the LogLevel values rising with severity.
    if (impl_->log[i].level >= minimum) out.push_back(impl_->log[i]);
  }
  return out;
}

void Host::ForgetBefore(uint64_t logMark, uint64_t keyEventMark) {
  while (!impl_->log.empty() && impl_->logBase < logMark) {
    impl_->log.pop_front();
    ++impl_->logBase;
  }
  while (!impl_->keyEvents.empty() && impl_->keyEventBase < keyEventMark) {
    impl_->keyEvents.pop_front();
    ++impl_->keyEventBase;
  }
}

void Host::SetLogSink(LogSink sink) { impl_->sink = std::move(sink); }

}  // namespace simhost
