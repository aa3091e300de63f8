// The panel system's function table: plain functions that modules call,
// each reaching the process's Host. A call without a Host does nothing and
// returns a neutral value. No exception may reach module code, hence
// noexcept throughout.
#include <cstdio>
#include <string>

#include "simhost/core/host_impl.h"

namespace simhost {
namespace {

// The address is only printed, so a null or stale element does no harm here. The text identifies
// an element across log lines.
std::string ElementText(const panel::ElementHeader* element) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "element %p", static_cast<const void*>(element));
  return buf;
}

// Shared body of the element list callbacks below, which do nothing but leave a Debug line. The
// text is built only once a Host is found.
void ElementDebug(const char* routine, const panel::ElementHeader* element) {
  if (Host::Impl* h = CurrentHostImpl())
    h->Log(LogLevel::Debug, std::string(routine) + " " + ElementText(element));
}

// Answers null for every element, with or without a Host.
void* PANEL_API ElementListQuery(panel::ElementHeader* element) noexcept {
  ElementDebug("element list query", element);
  return nullptr;
}
// The gauge header is left unnamed because it plays no part: only the element's address is logged.
void PANEL_API ElementListInstall(panel::ElementHeader* element, panel::GaugeHeader*) noexcept {
  ElementDebug("element list install", element);
}
void PANEL_API ElementListInitialize(panel::ElementHeader* element) noexcept {
  ElementDebug("element list initialise", element);
}
void PANEL_API ElementListUpdate(panel::ElementHeader* element) noexcept {
  ElementDebug("element list update", element);
}
void PANEL_API ElementListGenerate(panel::ElementHeader* element, uint32_t) noexcept {
  ElementDebug("element list generate", element);
}
void PANEL_API ElementListDraw(panel::ElementHeader* element) noexcept {
  ElementDebug("element list draw", element);
}
void PANEL_API ElementListKill(panel::ElementHeader* element) noexcept {
  ElementDebug("element list kill", element);
}

// The result is 0 whether or not a Host took the event, so a module cannot tell the two apart.
int32_t PANEL_API TriggerKeyEventFn(uint32_t eventId, uint32_t value) noexcept {
  if (Host::Impl* h = CurrentHostImpl()) h->KeyEvent(eventId, value);
  return 0;
}

// Looks a name up without creating it. The result -1 stands for no Host, a null name and an
// unknown name alike. An empty name goes to the lookup like any other, while
// RegisterNamedVariableFn refuses it.
int32_t PANEL_API CheckNamedVariableFn(const char* name) noexcept {
  Host::Impl* h = CurrentHostImpl();
  if (!h) return -1;
  if (!name) {
    h->Log(LogLevel::Warning, "check_named_variable without a name");
    return -1;
  }
  const int32_t id = h->named.Find(name);
  // Ids start at 0, so the test must include 0. Only ids that were found join the set of those
  // that modules use.
  if (id >= 0) h->moduleNamedIds.insert(id);
  return id;
}

// Gives the existing id when the name is known and creates the variable otherwise, so repeated
// calls with one name return the same id.
int32_t PANEL_API RegisterNamedVariableFn(const char* name) noexcept {
  Host::Impl* h = CurrentHostImpl();
  if (!h) return -1;
  if (!name || !*name) {
    h->Log(LogLevel::Warning, "register_named_variable without a name");
    return -1;
  }
  // Register returns an id in both cases, so comparing the count before and after is what tells a
  // new variable from an old one. It must be read before the call.
  int32_t before = h->named.Count();
  int32_t id = h->named.Register(name);
  h->moduleNamedIds.insert(id);
  if (h->named.Count() != before) {
    h->Log(LogLevel::Debug,
           "named variable \"" + std::string(name) + "\" created as id " + std::to_string(id));
  }
  return id;
}

// Guards the store's accessors, which index without a check of their own. The key joins routine
// and id, as in "get_named_variable_value7", so each routine warns separately about the same bad
// id. The Impl must not be null.
bool CheckId(Host::Impl* h, int32_t id, const char* routine) {
  if (h->named.Valid(id)) return true;
  h->WarnOnce(std::string(routine) + std::to_string(id),
              std::string(routine) + " with id " + std::to_string(id) + ", which no variable has");
  return false;
}

double PANEL_API GetNamedVariableValueFn(int32_t id) noexcept {
  Host::Impl* h = CurrentHostImpl();
  // The null test must stay first, since CheckId uses the Impl. A result of 0.0 can also be a
  // variable's real value.
  if (!h || !CheckId(h, id, "get_named_variable_value")) return 0.0;
  return h->named.Value(id);
}

// Writes the value and logs old and new. The id must already have passed CheckId. A write that
// changes nothing logs at Debug and a real change at Info; NaN equals nothing, so writing it logs
// at Info each time.
void SetNamed(Host::Impl* h, int32_t id, double value, const std::string& how) {
  double old = h->named.Value(id);
  h->named.SetValue(id, value);
  char buf[96];
  std::snprintf(buf, sizeof buf, " = %.10g (was %.10g)", value, old);
  h->Log(old == value ? LogLevel::Debug : LogLevel::Info, "lvar " + h->named.Name(id) + buf + how);
}

void PANEL_API SetNamedVariableValueFn(int32_t id, double value) noexcept {
  Host::Impl* h = CurrentHostImpl();
  if (!h || !CheckId(h, id, "set_named_variable_value")) return;
  SetNamed(h, id, value, "");
}

// The units reach the log line only.
void PANEL_API SetNamedVariableTypedValueFn(int32_t id, double value, int32_t units) noexcept {
  Host::Impl* h = CurrentHostImpl();
  if (!h || !CheckId(h, id, "set_named_variable_typed_value")) return;
  // Named variables carry no units of their own: the value is kept as given.
  SetNamed(h, id, value, " in " + h->UnitsLabel(units));
}

int32_t PANEL_API ExecuteCalculatorCodeFn(const char* code, double* floatOut, int32_t* intOut,
                                          const char** stringOut) noexcept {
  Host::Impl* h = CurrentHostImpl();
  CalculatorResult r;
  if (h) r = h->Calculate(code);
  if (floatOut) *floatOut = r.number;
  // The conversion drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2. Each out pointer
  // may be null and is then skipped.
  if (intOut) *intOut = static_cast<int32_t>(r.number);
  // The local result is destroyed on return, so its text must be handed out through Intern and not
  // as a pointer into it.
  if (stringOut) *stringOut = h ? h->Intern(r.text) : "";
  return r.ok ? 1 : 0;
}

int32_t PANEL_API GetUnitsEnumFn(const char* name) noexcept {
  Host::Impl* h = CurrentHostImpl();
  return h ? h->UnitsEnum(name) : 0;
}

int32_t PANEL_API GetAircraftVarEnumFn(const char* name) noexcept {
  Host::Impl* h = CurrentHostImpl();
  return h ? h->AircraftVarEnum(name) : 0;
}

double PANEL_API AircraftVargetFn(int32_t var, int32_t units, int32_t index) noexcept {
  Host::Impl* h = CurrentHostImpl();
  return h ? h->AircraftVarGet(var, units, index) : 0.0;
}

// Designated initialisers must follow the members' declared order. As constinit, the table is
// filled before any dynamic initialisation runs, so it can be handed out at any time.
constinit panel::HostFunctionTable gTable = {
    .unused00 = {},
    .elementListQuery = &ElementListQuery,
    .elementListInstall = &ElementListInstall,
    .elementListInitialize = &ElementListInitialize,
    .elementListUpdate = &ElementListUpdate,
    .elementListGenerate = &ElementListGenerate,
    .elementListDraw = &ElementListDraw,
    .unused78 = nullptr,
    .elementListKill = &ElementListKill,
    .unused80 = {},
    .triggerKeyEvent = &TriggerKeyEventFn,
    .unused94 = {},
    .checkNamedVariable = &CheckNamedVariableFn,
    .registerNamedVariable = &RegisterNamedVariableFn,
    .getNamedVariableValue = &GetNamedVariableValueFn,
    .unusedD8 = nullptr,
    .setNamedVariableValue = &SetNamedVariableValueFn,
    .setNamedVariableTypedValue = &SetNamedVariableTypedValueFn,
    .unusedE4 = {},
    .executeCalculatorCode = &ExecuteCalculatorCodeFn,
    .unused118 = {},
    .getUnitsEnum = &GetUnitsEnumFn,
    .getAircraftVarEnum = &GetAircraftVarEnumFn,
    .aircraftVarget = &AircraftVargetFn,
};

}  // namespace

panel::HostFunctionTable& HostTable() { return gTable; }

}  // namespace simhost
