/*
 * Measures what a radio's update costs beyond the host calls it makes. Run puts noting wrappers in
 * front of a fake host, lets the radio settle, records the calls of one update, and then times
 * either further updates or a replay of that list. Both variants go through the same wrappers with
 * noting switched off, so the wrappers' cost is on both sides of the ratio. The recorder is a
 * single global, so one run at a time can use it.
 */
#include "benchmarks/support/updates.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "benchmarks/support/goals.h"
#include "tests/fakes/fake_host.h"

namespace benchsupport {
namespace {

// One host call with its arguments.
struct HostCall {
  // What a, b and c hold depends on the kind: a is the id or variable, b the key event's value or
  // the units, c the index of a variable read.
  enum Kind { kTriggerKeyEvent, kGetNamed, kSetNamed, kSetNamedTyped, kCalculate, kVarget } kind;
  int32_t a = 0;
  int32_t b = 0;
  int32_t c = 0;
  double value = 0;
  // An owned copy, since the radio's string need not outlive its call.
  std::string code;
};

// The fake's table with every call an update makes noted on the way through.
struct Recorder {
  // A copy of the fake's entries, which the wrappers forward to; the table given to the radio
  // holds the wrappers themselves.
  panel::HostFunctionTable fake{};
  std::vector<HostCall>* calls = nullptr;
};
// Global because the table's entries are plain function pointers with no context argument to carry
// it.
Recorder recorder;

// Variadic so that the commas between the fields pass through. It does nothing while no list is
// set.
#define NOTE(...) \
  if (recorder.calls != nullptr) recorder.calls->push_back(HostCall{__VA_ARGS__})

int32_t PANEL_API TriggerKeyEvent(uint32_t id, uint32_t value) {
  // The unsigned values are cast back in MakeCalls and survive the trip: 0xFFFFFFFF is kept as -1
  // and replayed as 0xFFFFFFFF.
  NOTE(HostCall::kTriggerKeyEvent, static_cast<int32_t>(id), static_cast<int32_t>(value));
  return recorder.fake.triggerKeyEvent(id, value);
}
double PANEL_API GetNamed(int32_t id) {
  NOTE(HostCall::kGetNamed, id);
  return recorder.fake.getNamedVariableValue(id);
}
void PANEL_API SetNamed(int32_t id, double value) {
  NOTE(HostCall::kSetNamed, id, 0, 0, value);
  recorder.fake.setNamedVariableValue(id, value);
}
void PANEL_API SetNamedTyped(int32_t id, double value, int32_t units) {
  NOTE(HostCall::kSetNamedTyped, id, units, 0, value);
  recorder.fake.setNamedVariableTypedValue(id, value, units);
}
int32_t PANEL_API Calculate(const char* code, double* number, int32_t* integer, const char** text) {
  // A null code is noted as an empty string, as std::string cannot be built from null; the fake
  // still receives the pointer unchanged.
  NOTE(HostCall::kCalculate, 0, 0, 0, 0, code != nullptr ? code : "");
  return recorder.fake.executeCalculatorCode(code, number, integer, text);
}
double PANEL_API Varget(int32_t var, int32_t units, int32_t index) {
  NOTE(HostCall::kVarget, var, units, index);
  return recorder.fake.aircraftVarget(var, units, index);
}

// The fake keeps every calculator call; an update per iteration would grow
// that log without end, so the idents are answered here.
int32_t PANEL_API AnswerIdent(const char*, double* number, int32_t* integer, const char** text) {
  if (number != nullptr) *number = 0.0;
  if (integer != nullptr) *integer = 0;
  if (text != nullptr) *text = "ABC";
  return 1;
}

#undef NOTE

void MakeCalls(const panel::HostFunctionTable& t, const std::vector<HostCall>& calls) {
  for (const HostCall& c : calls) {
    switch (c.kind) {
      case HostCall::kTriggerKeyEvent:
        t.triggerKeyEvent(static_cast<uint32_t>(c.a), static_cast<uint32_t>(c.b));
        break;
      case HostCall::kGetNamed:
        benchmark::DoNotOptimize(t.getNamedVariableValue(c.a));
        break;
      case HostCall::kSetNamed:
        t.setNamedVariableValue(c.a, c.value);
        break;
      case HostCall::kSetNamedTyped:
        t.setNamedVariableTypedValue(c.a, c.value, c.b);
        break;
      // Only the code was recorded, so the replay always passes all three outputs, whichever ones
      // the radio asked for.
      case HostCall::kCalculate: {
        double number = 0;
        int32_t integer = 0;
        const char* text = nullptr;
        t.executeCalculatorCode(c.code.c_str(), &number, &integer, &text);
        benchmark::DoNotOptimize(text);
        break;
      }
      case HostCall::kVarget:
        benchmark::DoNotOptimize(t.aircraftVarget(c.a, c.b, c.c));
        break;
    }
  }
}

void Run(benchmark::State& state, const UpdateBench& bench, bool bare) {
  vltest::FakeHost host;
  host.Table().executeCalculatorCode = &AnswerIdent;
  // Copied after the calculator entry was replaced, so Calculate forwards to AnswerIdent and not
  // to the fake's growing log.
  recorder.fake = host.Table();
  panel::HostFunctionTable table = host.Table();
  table.triggerKeyEvent = &TriggerKeyEvent;
  table.getNamedVariableValue = &GetNamed;
  table.setNamedVariableValue = &SetNamed;
  table.setNamedVariableTypedValue = &SetNamedTyped;
  table.executeCalculatorCode = &Calculate;
  table.aircraftVarget = &Varget;
  // Declared after the table and host, so the radio is destroyed before the things it calls.
  std::unique_ptr<UpdateUnderTest> radio = bench.make(table);
  radio->Update();  // settles what a first update changes
  // Reads the radio left unanswered read 0 from now on without the fake
  // noting each one again.
  const std::vector<vltest::AircraftRead> unanswered = host.UnansweredReads();
  // Walks a copy of the list, so answering reads cannot disturb the iteration.
  for (const vltest::AircraftRead& read : unanswered)
    host.SetAircraftVar(read.name, read.units, read.index, 0.0);
  std::vector<HostCall> calls;
  // Noting covers exactly one settled update. The pointer is cleared before timing, or the list
  // would grow with every iteration, even while MakeCalls walks it.
  recorder.calls = &calls;
  radio->Update();
  recorder.calls = nullptr;
  // Both go through the same table, which notes nothing now.
  for (auto _ : state) {
    if (bare)
      MakeCalls(table, calls);
    else
      radio->Update();
  }
  state.counters["host_calls"] = static_cast<double>(calls.size());
}

}  // namespace

// With a goal of 2, an update of 3 us whose bare calls take 2 us is 1.50x and meets it. The bench
// is copied into both closures because they run after this returns.
void AddUpdateBenchmarks(const UpdateBench& update) {
  benchmark::RegisterBenchmark((update.name + " update").c_str(),
                               [update](benchmark::State& state) { Run(state, update, false); });
  benchmark::RegisterBenchmark((update.name + " update/bare host calls").c_str(),
                               [update](benchmark::State& state) { Run(state, update, true); });
  AddGoal({update.name + " one update vs. its bare host calls", update.name + " update", Measure::kCpuTime,
           "", update.name + " update/bare host calls", Unit::kRatio, update.goal, true});
}

}  // namespace benchsupport
