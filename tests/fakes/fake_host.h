// A fake of the panel system's host function table for unit tests: named
// variables, aircraft variables answered by (name, units, index), a key event
// log, calculator answers and a log of the element-list calls. One FakeHost
// at a time is current; its table's functions reach it through that. All
// calls [panel thread].
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/panel.h"

namespace vltest {

struct KeyEvent {
  uint32_t id;
  uint32_t value;
  bool operator==(const KeyEvent&) const = default;
};

struct AircraftRead {
  std::string name;
  std::string units;
  int32_t index;
};

class FakeHost {
 public:
  FakeHost();  // becomes the current fake; a second one at a time aborts the test run
  ~FakeHost();
  FakeHost(const FakeHost&) = delete;
  FakeHost& operator=(const FakeHost&) = delete;

  static FakeHost* Current();

  // The table handed to a module; tests may replace its entries.
  panel::HostFunctionTable& Table() { return table_; }
  // The address a module's ImportTable takes.
  void* TableAddress() { return &table_; }

  // --- Named variables: doubles created by their first registration (or by a
  // test setting them); names compare case-insensitively.
  std::optional<double> Named(const std::string& name) const;
  void SetNamed(const std::string& name, double value);
  int32_t NamedId(const std::string& name) const;  // -1 when unknown
  std::vector<std::string> NamedNames() const;     // in creation order

  // --- Aircraft variables (names and units compare case-insensitively): a read answers the value set for
  // exactly that name, units and index; any other read answers 0 and is kept in UnansweredReads, so a wrong
  // unit or index shows.
  void SetAircraftVar(const std::string& name, const std::string& units, int32_t index, double value);
  const std::vector<AircraftRead>& UnansweredReads() const { return unanswered_; }
  int32_t VarId(const std::string& name) const;    // -1 when never asked for
  int32_t UnitsId(const std::string& name) const;  // -1 when never asked for

  // --- Key events in the order they were triggered.
  const std::vector<KeyEvent>& KeyEvents() const { return keyEvents_; }
  void ClearKeyEvents() { keyEvents_.clear(); }

  // --- Calculator code: the answer set for a code, else failure (0).
  void SetCalculatorAnswer(const std::string& code, double number, const std::string& text);
  const std::vector<std::string>& CalculatorCalls() const { return calculatorCalls_; }

  // --- Element-list calls: the routine's name ("query", "install", ...) and
  // the element passed.
  struct ElementCall {
    std::string routine;
    panel::ElementHeader* element;
    panel::GaugeHeader* gauge;  // install only
    uint32_t phase;             // generate only
  };
  const std::vector<ElementCall>& ElementCalls() const { return elementCalls_; }

 private:
  struct NamedVar {
    std::string name;
    double value;
  };
  struct CalculatorAnswer {
    double number;
    std::string text;
  };

  static int32_t PANEL_API TriggerKeyEvent(uint32_t id, uint32_t value);
  static int32_t PANEL_API CheckNamedVariable(const char* name);
  static int32_t PANEL_API RegisterNamedVariable(const char* name);
  static double PANEL_API GetNamedVariableValue(int32_t id);
  static void PANEL_API SetNamedVariableValue(int32_t id, double value);
  static void PANEL_API SetNamedVariableTypedValue(int32_t id, double value, int32_t units);
  static int32_t PANEL_API ExecuteCalculatorCode(const char* code, double* floatOut, int32_t* intOut,
                                                 const char** stringOut);
  static int32_t PANEL_API GetUnitsEnum(const char* name);
  static int32_t PANEL_API GetAircraftVarEnum(const char* name);
  static double PANEL_API AircraftVarget(int32_t varId, int32_t unitsId, int32_t index);
  static void* PANEL_API ElementListQuery(panel::ElementHeader* element);
  static void PANEL_API ElementListInstall(panel::ElementHeader* element, panel::GaugeHeader* gauge);
  static void PANEL_API ElementListInitialize(panel::ElementHeader* element);
  static void PANEL_API ElementListUpdate(panel::ElementHeader* element);
  static void PANEL_API ElementListGenerate(panel::ElementHeader* element, uint32_t phase);
  static void PANEL_API ElementListDraw(panel::ElementHeader* element);
  static void PANEL_API ElementListKill(panel::ElementHeader* element);

  int32_t FindNamed(const std::string& name) const;
  static int32_t Intern(std::vector<std::string>& names, const char* name);

  panel::HostFunctionTable table_{};
  std::vector<NamedVar> named_;
  std::vector<std::string> varNames_;
  std::vector<std::string> unitsNames_;
  std::map<std::tuple<std::string, std::string, int32_t>, double> aircraftValues_;
  std::vector<AircraftRead> unanswered_;
  std::vector<KeyEvent> keyEvents_;
  std::map<std::string, CalculatorAnswer> calculatorAnswers_;
  std::vector<std::string> calculatorCalls_;
  std::vector<ElementCall> elementCalls_;
};

}  // namespace vltest
