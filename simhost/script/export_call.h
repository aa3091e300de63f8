// Calling a loaded module's exported function the way other code in the
// simulator's process does: the cdecl convention, with typed arguments the
// scenario names (32-bit integers, doubles, 8-bit strings, null pointers)
// and the result type it declares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace simhost::script {

enum class ArgKind : uint8_t { kInt, kDouble, kString, kNull };

struct CallArg {
  ArgKind kind = ArgKind::kInt;
  int32_t integer = 0;
  double number = 0.0;
  std::string text;  // kString: passed as a pointer to its characters
};

enum class ResultKind : uint8_t { kInt, kDouble, kNone };

inline constexpr size_t kMaxCallArgs = 4;

// Calls `function` with `args` (at most kMaxCallArgs) as a function of that
// signature returning `result`; the value comes back as a double (0 for
// kNone). The caller vouches for the signature: a wrong one is undefined, as
// it is for any caller of an export. [panel thread]
double CallExport(void* function, std::span<const CallArg> args, ResultKind result);

// "2.5", "\"X\"", "null": an argument as a script writes it. [any thread]
std::string DescribeArg(const CallArg& arg);
const char* ResultKindName(ResultKind kind);  // "int", "double", "none" [any thread]

}  // namespace simhost::script
