// The per-update passes of the simulator interface: the aircraft-variable
// cache of the nav/com radios and the ZC310A's control-variable poll.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "radios/navcom_cdi/module_state.h"
#include "siminterface/aircraft_vars.h"
#include "siminterface/control_vars.h"
#include "siminterface/core_aircraft_vars.h"
#include "siminterface/sim_ids.h"
#include "tests/fakes/fake_host.h"

namespace {

using siminterface::kNavComAircraftVarRows;
constexpr size_t kRows = kNavComAircraftVarRows.size();

struct NavComCache {
  siminterface::NavComAircraftVars vars{};
  siminterface::AircraftVarIds<kRows> ids{};
  siminterface::ControlVarIds<0> noControlIds{};
};
constexpr std::array<siminterface::ControlVarRow, 0> kNoControls{};

// The fake logs every calculator call; a pass per iteration would grow that
// log without end, so the ident string is answered here instead.
int32_t PANEL_API AnswerAdfIdent(const char*, double* number, int32_t* integer, const char** text) {
  if (number != nullptr) *number = 0.0;
  if (integer != nullptr) *integer = 0;
  if (text != nullptr) *text = "ABC";
  return 1;
}

// Gives every read the first pass made a value, so later passes take the
// fake's answered path (the path a radio in flight takes).
void AnswerEveryRead(vltest::FakeHost& host, NavComCache& cache) {
  siminterface::LookUpSimIds(host.Table(), kNavComAircraftVarRows, &cache.ids, kNoControls,
                             &cache.noControlIds);
  siminterface::RefreshAircraftVars(host.Table(), kNavComAircraftVarRows, cache.ids, {}, &cache.vars);
  double value = 1.0;
  for (const vltest::AircraftRead& read : host.UnansweredReads()) {
    host.SetAircraftVar(read.name, read.units, read.index, value);
    value += 1.5;
  }
}

void BM_RefreshAircraftVars_FakeHost(benchmark::State& state) {
  vltest::FakeHost host;
  host.Table().executeCalculatorCode = &AnswerAdfIdent;
  NavComCache cache;
  AnswerEveryRead(host, cache);
  const size_t unanswered = host.UnansweredReads().size();
  for (auto _ : state) {
    siminterface::RefreshAircraftVars(host.Table(), kNavComAircraftVarRows, cache.ids, {}, &cache.vars);
    benchmark::DoNotOptimize(cache.vars);
  }
  if (host.UnansweredReads().size() != unanswered) state.SkipWithError("a read went unanswered");
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kRows));
}
BENCHMARK(BM_RefreshAircraftVars_FakeHost);

// The cheapest host a module could meet: ids are positions in a table and a
// read is one load, so what remains is the cache pass's own cost.
namespace flat {

constexpr int32_t kMaxIndex = 3;
std::vector<std::string> names;
std::vector<double> values;

int32_t Intern(const char* name) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int32_t>(i);
  }
  names.emplace_back(name);
  values.resize(names.size() * kMaxIndex, 0.0);
  return static_cast<int32_t>(names.size() - 1);
}
int32_t PANEL_API UnitsEnum(const char* name) { return Intern(name); }
int32_t PANEL_API VarEnum(const char* name) { return Intern(name); }
double PANEL_API Varget(int32_t var, int32_t, int32_t index) {
  return values[static_cast<size_t>(var) * kMaxIndex + static_cast<size_t>(index)];
}

}  // namespace flat

void BM_RefreshAircraftVars_FlatHost(benchmark::State& state) {
  panel::HostFunctionTable table{};
  table.executeCalculatorCode = &AnswerAdfIdent;
  table.getUnitsEnum = &flat::UnitsEnum;
  table.getAircraftVarEnum = &flat::VarEnum;
  table.aircraftVarget = &flat::Varget;
  NavComCache cache;
  siminterface::LookUpSimIds(table, kNavComAircraftVarRows, &cache.ids, kNoControls, &cache.noControlIds);
  for (size_t i = 0; i < flat::values.size(); ++i) flat::values[i] = 0.25 * static_cast<double>(i);
  for (auto _ : state) {
    siminterface::RefreshAircraftVars(table, kNavComAircraftVarRows, cache.ids, {}, &cache.vars);
    benchmark::DoNotOptimize(cache.vars);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kRows));
}
BENCHMARK(BM_RefreshAircraftVars_FlatHost);

void CountAction(void* context, int32_t, int32_t) { ++*static_cast<int64_t*>(context); }

// One poll of the ZC310A's cockpit variables; with an action, the 3D model
// has written a code since the last poll (the poll dispatches it and writes
// 0 back). The dispatch only counts, so the poll alone is measured.
void BM_PollControlVars_ZC310A(benchmark::State& state) {
  const bool withAction = state.range(0) != 0;
  vltest::FakeHost host;
  siminterface::ControlVarIds<zc310a::kControlVars.size()> ids{};
  siminterface::RegisterControlVars(host.Table(), zc310a::kControlVars, ids.ids.data());
  for (size_t i = 1; i < zc310a::kControlVars.size(); ++i)
    host.Table().setNamedVariableValue(ids.ids[i], 50.0);
  const double code = zc310a::kActionCodes.base + 2;
  zc310a::ControlVars vars{};
  int64_t dispatched = 0;
  for (auto _ : state) {
    if (withAction) host.Table().setNamedVariableValue(ids.ids[0], code);
    siminterface::PollControlVars(host.Table(), zc310a::kControlVars, ids, zc310a::kActionCodes, &CountAction,
                                  &dispatched, &vars);
    benchmark::DoNotOptimize(vars);
  }
  if (dispatched != (withAction ? static_cast<int64_t>(state.iterations()) : 0))
    state.SkipWithError("the poll did not dispatch as expected");
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(zc310a::kControlVars.size()));
}
BENCHMARK(BM_PollControlVars_ZC310A)->ArgName("action")->Arg(0)->Arg(1);

}  // namespace
