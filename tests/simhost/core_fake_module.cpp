// A minimal gauge module for the loader tests. Built three ways: a good
// module, one whose import entry has the wrong id (CORE_FAKE_IMPORT_ID), and
// one that exports neither record (CORE_FAKE_NO_EXPORTS).
#include "platform/panel.h"

#ifdef CORE_FAKE_NO_EXPORTS

MODULE_EXPORT int CoreFakeNothing() { return 0; }

#else

#ifndef CORE_FAKE_IMPORT_ID
#define CORE_FAKE_IMPORT_ID panel::kPanelsTableId
#endif

namespace {

// Module-wide state: zero at load, so a module loaded again counts from 1.
struct FakeModuleState {
  int inits;
  int deinits;
  int connects;
};
constinit FakeModuleState gState{};

panel::HostFunctionTable* Table();

void Publish(const char* name, double value) {
  panel::HostFunctionTable* table = Table();
  table->setNamedVariableValue(table->registerNamedVariable(name), value);
}

void PANEL_API ModuleInit() { Publish("FAKE_INITS", ++gState.inits); }
void PANEL_API ModuleDeinit() { Publish("FAKE_DEINITS", ++gState.deinits); }

void PANEL_API Callback(panel::GaugeHeader* gauge, int32_t service, uintptr_t) {
  if (service == panel::kServiceConnectToWindow) {
    Publish("FAKE_CONNECTS", ++gState.connects);
    Publish("FAKE_HAS_PARAMETERS", gauge->parameters ? 1 : 0);
  }
}

constinit panel::ElementHeader gElementVc{};
constinit panel::ElementHeader gElement2d{};
constinit panel::ElementHeader* gListVc[] = {&gElementVc};
constinit panel::ElementHeader* gList2d[] = {&gElement2d};
constinit panel::GaugeHeader gVc{.headerVersion = panel::kGaugeHeaderVersion,
                                 .gaugeName = "FAKEVC",
                                 .elementsList = gListVc,
                                 .gaugeCallback = &Callback};
constinit panel::GaugeHeader g2d{.headerVersion = panel::kGaugeHeaderVersion,
                                 .gaugeName = "FAKE2D",
                                 .elementsList = gList2d,
                                 .gaugeCallback = &Callback};

}  // namespace

MODULE_EXPORT panel::ImportTableRecord ImportTable;
MODULE_EXPORT panel::Linkage Linkage;

constinit panel::ImportTableRecord ImportTable = {{CORE_FAKE_IMPORT_ID, nullptr}, {0, nullptr}};
constinit panel::Linkage Linkage = {panel::kLinkageModuleId,      &ModuleInit,          &ModuleDeinit, 0, 0,
                                    panel::kLinkageModuleVersion, {&gVc, &g2d, nullptr}};

namespace {
panel::HostFunctionTable* Table() {
  return static_cast<panel::HostFunctionTable*>(ImportTable.panels.pointer);
}
}  // namespace

#endif
