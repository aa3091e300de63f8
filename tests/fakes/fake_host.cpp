/*
 * Answers the panel's host functions from memory and records what a module asks of them. The
 * constructor fills the table with static functions; these have no object of their own and reach
 * the fake through one shared pointer. Tests set values and answers first, let the module call
 * through the table, then read the logs. Ids are positions in lists that only grow, so an id stays
 * valid for the fake's whole life.
 */
#include "tests/fakes/fake_host.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace vltest {
namespace {

// Set by the constructor and null again after the destructor. The table's functions use it without
// a check, so they may be called only while the fake exists.
FakeHost* current = nullptr;

std::string Folded(const std::string& text) {
  std::string folded = text;
  // std::toupper is undefined for negative values other than EOF, which a plain char above 0x7F
  // can be, hence the unsigned step.
  for (char& c : folded) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return folded;
}

// An id that was never given out becomes "?", so a read with it appears in the unanswered reads
// under that name.
std::string NameAt(const std::vector<std::string>& names, int32_t id) {
  return id >= 0 && static_cast<size_t>(id) < names.size() ? names[id] : "?";
}

}  // namespace

FakeHost::FakeHost() {
  // Stops the whole run, because a second fake would take over the calls meant for the first.
  if (current != nullptr) {
    std::fprintf(stderr, "FakeHost: only one fake host may exist at a time\n");
    std::abort();
  }
  current = this;
  table_.elementListQuery = &ElementListQuery;
  table_.elementListInstall = &ElementListInstall;
  table_.elementListInitialize = &ElementListInitialize;
  table_.elementListUpdate = &ElementListUpdate;
  table_.elementListGenerate = &ElementListGenerate;
  table_.elementListDraw = &ElementListDraw;
  table_.elementListKill = &ElementListKill;
  table_.triggerKeyEvent = &TriggerKeyEvent;
  table_.checkNamedVariable = &CheckNamedVariable;
  table_.registerNamedVariable = &RegisterNamedVariable;
  table_.getNamedVariableValue = &GetNamedVariableValue;
  table_.setNamedVariableValue = &SetNamedVariableValue;
  table_.setNamedVariableTypedValue = &SetNamedVariableTypedValue;
  table_.executeCalculatorCode = &ExecuteCalculatorCode;
  table_.getUnitsEnum = &GetUnitsEnum;
  table_.getAircraftVarEnum = &GetAircraftVarEnum;
  table_.aircraftVarget = &AircraftVarget;
}

FakeHost::~FakeHost() { current = nullptr; }

FakeHost* FakeHost::Current() { return current; }

// The position found is the variable's id. Both sides are folded only for the comparison, so the
// stored name keeps its first spelling.
int32_t FakeHost::FindNamed(const std::string& name) const {
  const std::string folded = Folded(name);
  for (size_t i = 0; i < named_.size(); ++i) {
    if (Folded(named_[i].name) == folded) return static_cast<int32_t>(i);
  }
  return -1;
}

std::optional<double> FakeHost::Named(const std::string& name) const {
  const int32_t id = FindNamed(name);
  // No value means the variable was never created, which a plain 0 couldn't tell.
  if (id < 0) return std::nullopt;
  return named_[id].value;
}

void FakeHost::SetNamed(const std::string& name, double value) {
  const int32_t id = FindNamed(name);
  if (id < 0) {
    // A variable made here gets the next id, and a module registering the name later receives that
    // same id with the value kept.
    named_.push_back({name, value});
  } else {
    named_[id].value = value;
  }
}

int32_t FakeHost::NamedId(const std::string& name) const { return FindNamed(name); }

std::vector<std::string> FakeHost::NamedNames() const {
  std::vector<std::string> names;
  for (const NamedVar& v : named_) names.push_back(v.name);
  return names;
}

void FakeHost::SetAircraftVar(const std::string& name, const std::string& units, int32_t index,
                              double value) {
  // The name and units are not entered in the id lists, so VarId and UnitsId stay -1 until a
  // module asks for them.
  aircraftValues_[{Folded(name), Folded(units), index}] = value;
}

int32_t FakeHost::VarId(const std::string& name) const {
  auto it = std::find(varNames_.begin(), varNames_.end(), Folded(name));
  return it == varNames_.end() ? -1 : static_cast<int32_t>(it - varNames_.begin());
}

int32_t FakeHost::UnitsId(const std::string& name) const {
  auto it = std::find(unitsNames_.begin(), unitsNames_.end(), Folded(name));
  return it == unitsNames_.end() ? -1 : static_cast<int32_t>(it - unitsNames_.begin());
}

void FakeHost::SetCalculatorAnswer(const std::string& code, double number, const std::string& text) {
  // Code is matched exactly, case and blanks included, unlike the names. Setting the same code
  // again replaces its answer.
  calculatorAnswers_[code] = {number, text};
}

// Gives a name its id, adding it when new: "Altitude" gets 0 in an empty list, "ALTITUDE" gets 0
// again and the next new name 1. A null name counts as an empty one, so no request is refused.
int32_t FakeHost::Intern(std::vector<std::string>& names, const char* name) {
  const std::string folded = Folded(name != nullptr ? name : "");
  auto it = std::find(names.begin(), names.end(), folded);
  if (it != names.end()) return static_cast<int32_t>(it - names.begin());
  names.push_back(folded);
  return static_cast<int32_t>(names.size() - 1);
}

int32_t PANEL_API FakeHost::TriggerKeyEvent(uint32_t id, uint32_t value) {
  current->keyEvents_.push_back({id, value});
  return 0;
}

// Only looks; an unknown name is not created.
int32_t PANEL_API FakeHost::CheckNamedVariable(const char* name) {
  return name != nullptr ? current->FindNamed(name) : -1;
}

int32_t PANEL_API FakeHost::RegisterNamedVariable(const char* name) {
  if (name == nullptr) return -1;
  const int32_t id = current->FindNamed(name);
  // Registering again keeps the value already there.
  if (id >= 0) return id;
  current->named_.push_back({name, 0.0});
  return static_cast<int32_t>(current->named_.size() - 1);
}

double PANEL_API FakeHost::GetNamedVariableValue(int32_t id) {
  if (id < 0 || static_cast<size_t>(id) >= current->named_.size()) return 0.0;
  return current->named_[id].value;
}

void PANEL_API FakeHost::SetNamedVariableValue(int32_t id, double value) {
  if (id < 0 || static_cast<size_t>(id) >= current->named_.size()) return;
  current->named_[id].value = value;
}

// The units are ignored and the value is stored unconverted.
void PANEL_API FakeHost::SetNamedVariableTypedValue(int32_t id, double value, int32_t) {
  SetNamedVariableValue(id, value);
}

int32_t PANEL_API FakeHost::ExecuteCalculatorCode(const char* code, double* floatOut, int32_t* intOut,
                                                  const char** stringOut) {
  const std::string text = code != nullptr ? code : "";
  // Logged before the lookup, so code without an answer appears too.
  current->calculatorCalls_.push_back(text);
  auto it = current->calculatorAnswers_.find(text);
  // On failure the caller's outputs stay untouched.
  if (it == current->calculatorAnswers_.end()) return 0;
  if (floatOut != nullptr) *floatOut = it->second.number;
  // The fraction is dropped: 2.9 gives 2.
  if (intOut != nullptr) *intOut = static_cast<int32_t>(it->second.number);
  // The pointer leads into the stored answer, so it holds until that code's answer is set again or
  // the fake is destroyed.
  if (stringOut != nullptr) *stringOut = it->second.text.c_str();
  return 1;
}

int32_t PANEL_API FakeHost::GetUnitsEnum(const char* name) { return Intern(current->unitsNames_, name); }

int32_t PANEL_API FakeHost::GetAircraftVarEnum(const char* name) { return Intern(current->varNames_, name); }

// Turns both ids back into their folded names and looks up name, units and index together. A value
// set for feet is therefore not found by a read in metres, which returns 0 and is logged.
double PANEL_API FakeHost::AircraftVarget(int32_t varId, int32_t unitsId, int32_t index) {
  const std::string name = NameAt(current->varNames_, varId);
  const std::string units = NameAt(current->unitsNames_, unitsId);
  auto it = current->aircraftValues_.find({name, units, index});
  if (it != current->aircraftValues_.end()) return it->second;
  current->unanswered_.push_back({name, units, index});
  return 0.0;
}

// The element-list functions only log the call and don't walk the list, so nothing reaches an
// element's children. Query also returns null.
void* PANEL_API FakeHost::ElementListQuery(panel::ElementHeader* element) {
  current->elementCalls_.push_back({"query", element, nullptr, 0});
  return nullptr;
}

void PANEL_API FakeHost::ElementListInstall(panel::ElementHeader* element, panel::GaugeHeader* gauge) {
  current->elementCalls_.push_back({"install", element, gauge, 0});
}

void PANEL_API FakeHost::ElementListInitialize(panel::ElementHeader* element) {
  current->elementCalls_.push_back({"initialize", element, nullptr, 0});
}

void PANEL_API FakeHost::ElementListUpdate(panel::ElementHeader* element) {
  current->elementCalls_.push_back({"update", element, nullptr, 0});
}

void PANEL_API FakeHost::ElementListGenerate(panel::ElementHeader* element, uint32_t phase) {
  current->elementCalls_.push_back({"generate", element, nullptr, phase});
}

void PANEL_API FakeHost::ElementListDraw(panel::ElementHeader* element) {
  current->elementCalls_.push_back({"draw", element, nullptr, 0});
}

void PANEL_API FakeHost::ElementListKill(panel::ElementHeader* element) {
  current->elementCalls_.push_back({"kill", element, nullptr, 0});
}

}  // namespace vltest
