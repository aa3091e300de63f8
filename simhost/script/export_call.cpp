#include "simhost/script/export_call.h"

#include <cstdio>

#if defined(_WIN32)
#define SIMHOST_CDECL __cdecl
#else
#define SIMHOST_CDECL
#endif

namespace simhost::script {
namespace {

// Builds the call's signature one argument at a time: each kind of the next
// argument is a template step, so every signature of up to kMaxCallArgs
// arguments exists as a typed call.
template <typename R, typename... Done>
R Invoke(void* function, std::span<const CallArg> args, Done... done) {
  const size_t next = sizeof...(Done);
  if (next == args.size()) return reinterpret_cast<R(SIMHOST_CDECL*)(Done...)>(function)(done...);
  if constexpr (sizeof...(Done) < kMaxCallArgs) {
    const CallArg& arg = args[next];
    switch (arg.kind) {
      case ArgKind::kInt:
        return Invoke<R>(function, args, done..., arg.integer);
      case ArgKind::kDouble:
        return Invoke<R>(function, args, done..., arg.number);
      case ArgKind::kString:
        return Invoke<R>(function, args, done..., arg.text.c_str());
      case ArgKind::kNull:
        return Invoke<R>(function, args, done..., static_cast<const char*>(nullptr));
    }
  }
  return R();
}

}  // namespace

double CallExport(void* function, std::span<const CallArg> args, ResultKind result) {
  if (function == nullptr || args.size() > kMaxCallArgs) return 0.0;
  switch (result) {
    case ResultKind::kInt:
      return static_cast<double>(Invoke<int32_t>(function, args));
    case ResultKind::kDouble:
      return Invoke<double>(function, args);
    case ResultKind::kNone:
      Invoke<void>(function, args);
      return 0.0;
  }
  return 0.0;
}

std::string DescribeArg(const CallArg& arg) {
  switch (arg.kind) {
    case ArgKind::kInt:
      return std::to_string(arg.integer);
    case ArgKind::kDouble: {
      char text[40];
      std::snprintf(text, sizeof text, "%.10g", arg.number);
      std::string shown = text;
      // A double keeps its point, so the line reads back as one.
      if (shown.find_first_of(".eEn") == std::string::npos) shown += ".0";
      return shown;
    }
    case ArgKind::kString:
      return "\"" + arg.text + "\"";
    case ArgKind::kNull:
      return "null";
  }
  return "";
}

const char* ResultKindName(ResultKind kind) {
  switch (kind) {
    case ResultKind::kInt:
      return "int";
    case ResultKind::kDouble:
      return "double";
    case ResultKind::kNone:
      return "none";
  }
  return "";
}

}  // namespace simhost::script
