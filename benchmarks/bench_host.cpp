/*
 * Counts the program's C++ allocations by replacing the global operators new and delete, and
 * implements a minimal panel host on plain vectors. A name's position in its vector is its id, and
 * the values sit in a parallel vector, so lookups by name search linearly while Get, Set and
 * Varget only index. Names are never removed, which keeps ids valid. Vectors grow only when a new
 * name is registered, so register names before a loop that is meant to allocate nothing.
 */
#include "benchmarks/bench_host.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::atomic<uint64_t> allocations{0};

void* Allocate(size_t size, size_t alignment) noexcept {
  // Relaxed order is enough because the count guards no other memory. Failed requests are counted
  // too.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc may return null for zero bytes, which AllocateOrThrow would take for a failure.
  if (size == 0) size = 1;
  if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
  // The size is rounded up to a multiple of the alignment, as aligned_alloc traditionally
  // requires: 100 bytes at alignment 64 become 128.
  return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
void* AllocateOrThrow(size_t size, size_t alignment) {
  if (void* p = Allocate(size, alignment)) return p;
  throw std::bad_alloc();
}
constexpr size_t kPlain = alignof(std::max_align_t);

}  // namespace

// Every form is replaced, so each pointer goes back the way it came.
void* operator new(size_t size) { return AllocateOrThrow(size, kPlain); }
void* operator new[](size_t size) { return AllocateOrThrow(size, kPlain); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size, kPlain); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size, kPlain); }
void* operator new(size_t size, std::align_val_t align) {
  return AllocateOrThrow(size, static_cast<size_t>(align));
}
void* operator new[](size_t size, std::align_val_t align) {
  return AllocateOrThrow(size, static_cast<size_t>(align));
}
// free takes memory from both malloc and aligned_alloc, so the delete forms need neither size nor
// alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }

namespace benchsupport {

uint64_t Allocations() { return allocations.load(std::memory_order_relaxed); }

namespace flat {
namespace {

std::vector<std::string> named;
std::vector<double> namedValues;
std::vector<std::string> aircraft;
std::vector<double> aircraftValues;
std::vector<std::string> units;

int32_t Find(const std::vector<std::string>& names, const char* name) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (std::strcmp(names[i].c_str(), name) == 0) return static_cast<int32_t>(i);
  }
  return -1;
}
int32_t Intern(std::vector<std::string>& names, const char* name) {
  if (const int32_t id = Find(names, name); id >= 0) return id;
  names.emplace_back(name);
  return static_cast<int32_t>(names.size() - 1);
}

void PANEL_API SetTyped(int32_t id, double value, int32_t) { Set(id, value); }
// The expression is ignored and the answer is fixed. Callers may pass null for results they don't
// want, as UpdateHostCalls does; the text is a literal and outlives the call.
int32_t PANEL_API Calculate(const char*, double* number, int32_t* integer, const char** text) {
  if (number != nullptr) *number = 0.0;
  if (integer != nullptr) *integer = 0;
  if (text != nullptr) *text = "ABC";
  return 1;
}

panel::HostFunctionTable MakeTable() {
  panel::HostFunctionTable table{};
  table.triggerKeyEvent = &Trigger;
  table.checkNamedVariable = &Check;
  table.registerNamedVariable = &Register;
  table.getNamedVariableValue = &Get;
  table.setNamedVariableValue = &Set;
  table.setNamedVariableTypedValue = &SetTyped;
  table.executeCalculatorCode = &Calculate;
  table.getUnitsEnum = &Units;
  table.getAircraftVarEnum = &AircraftEnum;
  table.aircraftVarget = &Varget;
  return table;
}

}  // namespace

uint64_t keyEvents = 0;

int32_t PANEL_API Trigger(uint32_t, uint32_t) { return static_cast<int32_t>(++keyEvents); }
int32_t PANEL_API Check(const char* name) { return Find(named, name); }
int32_t PANEL_API Register(const char* name) {
  const int32_t id = Intern(named, name);
  // A new variable starts at 0; for a known name the size is unchanged and its value stays.
  namedValues.resize(named.size(), 0.0);
  return id;
}
double PANEL_API Get(int32_t id) {
  // An id out of range, such as the -1 Check gives for an unknown name, reads as 0.
  return id >= 0 && static_cast<size_t>(id) < namedValues.size() ? namedValues[static_cast<size_t>(id)] : 0.0;
}
void PANEL_API Set(int32_t id, double value) {
  if (id >= 0 && static_cast<size_t>(id) < namedValues.size()) namedValues[static_cast<size_t>(id)] = value;
}
int32_t PANEL_API Units(const char* name) { return Intern(units, name); }
int32_t PANEL_API AircraftEnum(const char* name) {
  const int32_t id = Intern(aircraft, name);
  // Each variable owns kIndices consecutive slots: id 3 at index 1 is slot 13.
  aircraftValues.resize(aircraft.size() * kIndices, 0.0);
  return id;
}
double PANEL_API Varget(int32_t var, int32_t, int32_t index) {
  const size_t at = static_cast<size_t>(var) * kIndices + static_cast<size_t>(index);
  // The index needs its own check: index 4 of variable 0 would otherwise read index 0 of variable
  // 1. A negative `var` wraps to a huge slot number, but the first test rejects it.
  return var >= 0 && index >= 0 && index < kIndices && at < aircraftValues.size() ? aircraftValues[at] : 0.0;
}

void SetAircraft(const char* name, int32_t index, double value) {
  // AircraftEnum registers the name and grows the vector before the element is picked. `index` is
  // not checked here and must be from 0 to kIndices - 1.
  aircraftValues[static_cast<size_t>(AircraftEnum(name)) * kIndices + static_cast<size_t>(index)] = value;
}
void SetNamed(const char* name, double value) { Set(Register(name), value); }

const panel::HostFunctionTable kTable = MakeTable();

}  // namespace flat
}  // namespace benchsupport
