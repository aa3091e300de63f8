// A parsed scenario: its commands in order, each with its line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "simhost/script/export_call.h"

namespace simhost::script {

enum class Op {
  Load,
  Unload,
  Open,
  Close,
  Frame,
  Advance,
  Step,
  Click,
  Render,
  Set,
  Lvar,
  Station,
  Fly,
  SystemEvent,
  KeyDown,
  KeyUp,
  WriteFile,
  SimFile,
  ClientData,
  Call,
  DiskFull,
  LockFile,
  ExpectEvent,
  ExpectNoEvent,
  ExpectSound,
  ExpectNoSound,
  ExpectMessage,
  ExpectNoMessage,
  ExpectLvar,
  ExpectAvar,
  ExpectFileSize,
  ExpectFileBytes,
  ExpectNoFile,
  ExpectLog,
  ExpectClientData,
  ExpectResult,
  ExpectClientWrite,
  ExpectNoClientWrite,
};

// A gauge's rectangle on a panel, in the panel configuration's units.
struct PanelSize {
  int32_t width = 0;
  int32_t height = 0;
};

// The fields a command uses; the others stay empty.
struct Command {
  Op op{};
  int line = 0;
  std::string source;               // the line as written, without its comment
  std::string name;                 // module, gauge, variable, input, system event, path, area, searched text
  std::optional<std::string> text;  // parameters string, string value
  std::vector<uint8_t> bytes;       // file contents, client-data bytes
  double number = 0;                // value, seconds, frequency, ground speed
  double aheadNm = 0;               // station
  double abeamNm = 0;               // station
  bool withoutDme = false;          // station
  std::optional<double> tolerance;
  int64_t count = 1;  // frames
  int32_t x = 0;
  int32_t y = 0;
  uint32_t mouseEvent = 0;
  uint32_t id = 0;                // key event id, client-data offset, file size
  std::optional<uint32_t> value;  // key event value, system event data
  std::optional<int32_t> volume;
  std::optional<int32_t> pan;
  std::optional<PanelSize> size;  // open: the panel's rectangle for the gauge
  bool raw = false;               // render: the surface itself, not the panel's view
  std::vector<CallArg> callArgs;  // call: the export's arguments, in order
  ResultKind result = ResultKind::kInt;
  bool simRoot = false;  // file commands and checks: below the simulator's folder
};

struct Script {
  std::string file;  // as named to the parser, for messages
  std::vector<Command> commands;
};

// Parses a whole scenario. False with `error` = "FILE:LINE: what is wrong"
// at the first bad line. [any thread]
bool ParseScript(const std::string& text, const std::string& file, Script* script, std::string* error);

// Every command's usage line, for help texts. [any thread]
std::vector<std::string> CommandUsages();

}  // namespace simhost::script
