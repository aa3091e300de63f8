/*
 * Guards calls into the host's function table: each accessor checks the table, the member it needs
 * and its arguments, then forwards the call or returns a fixed result. Reads fall back to 0.0.
 * Setting by name takes more steps: check the texts, find or register the variable, then set it
 * with or without units. No state is kept between calls.
 */
#include "radios/adf/exported_accessors.h"

namespace zr40 {
namespace {

// Looks at no more than kMaxVariableName + 1 characters of a text that may
// not be terminated where it should be.
size_t BoundedLength(const char* text) {
  // A text of 255 characters gives 255 and passes; a longer one gives 256 and is refused, with
  // nothing read past text[255].
  size_t length = 0;
  while (length <= kMaxVariableName && text[length] != '\0') ++length;
  return length;
}

bool IsUsableText(const char* text) {
  if (text == nullptr) return false;
  const size_t length = BoundedLength(text);
  return length > 0 && length <= kMaxVariableName;
}

}  // namespace

double GetAVarValue(const panel::HostFunctionTable* host, int32_t var, int32_t units, int32_t index) {
  if (host == nullptr || host->aircraftVarget == nullptr || var < 0 || units < 0) return 0.0;
  return host->aircraftVarget(var, units, index);
}

double GetLVarValue(const panel::HostFunctionTable* host, int32_t id) {
  if (host == nullptr || host->getNamedVariableValue == nullptr || id < 0) return 0.0;
  return host->getNamedVariableValue(id);
}

int32_t SetLVarValue(const panel::HostFunctionTable* host, int32_t id, double value) {
  if (host != nullptr && host->setNamedVariableValue != nullptr && id >= 0)
    host->setNamedVariableValue(id, value);
  return 1;
}

int32_t SetLVarValueByName(const panel::HostFunctionTable* host, const char* name, const char* units,
                           double value) {
  constexpr int32_t kSet = 0;
  constexpr int32_t kNothingDone = 1;
  if (!IsUsableText(name)) return kNothingDone;
  const bool typed = units != nullptr && units[0] != '\0';
  if (typed && !IsUsableText(units)) return kNothingDone;
  if (host == nullptr || host->registerNamedVariable == nullptr || host->setNamedVariableValue == nullptr)
    return kNothingDone;

  int32_t id = host->checkNamedVariable != nullptr ? host->checkNamedVariable(name) : -1;
  // An id of 0 from the lookup counts as not found, yet 0 from registering is accepted.
  if (id <= 0) id = host->registerNamedVariable(name);
  if (id < 0) return kNothingDone;

  // A host lacking the units lookup or the typed set gets the plain value, and the units are
  // ignored.
  if (!typed || host->getUnitsEnum == nullptr || host->setNamedVariableTypedValue == nullptr) {
    host->setNamedVariableValue(id, value);
    return kSet;
  }
  const int32_t unitsId = host->getUnitsEnum(units);
  if (unitsId < 0) return kNothingDone;
  host->setNamedVariableTypedValue(id, value, unitsId);
  return kSet;
}

}  // namespace zr40
