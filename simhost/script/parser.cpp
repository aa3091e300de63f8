// The scenario language: one command per line, a table of commands, each
// with its usage and the parser of its arguments.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string_view>

#include "simhost/client/simclient_host.h"
#include "simhost/core/host.h"
#include "simhost/core/text.h"
#include "simhost/script/script.h"
#include "simhost/script/tokenizer.h"

namespace simhost::script {
namespace {

using Args = std::vector<Token>;

// The limit for one frame command; a script may still hold several of them.
constexpr uint32_t kMaxFrames = 10000000;
// A panel rectangle's side: beyond any screen, but small enough that an
// image of it stays a reasonable size.
constexpr uint32_t kMaxPanelExtent = 8192;

// A bad argument: thrown inside the parser only, caught per line.
struct BadLine {
  // Holds the bare complaint. ParseLine puts the keyword before it and ParseScript the file and
  // line, as in "nav.txt:3: pause: the state must be 0 or 1, not 2".
  std::string what;
};

// Because it does not return, callers go on to use a value right after the check that calls it,
// with no else branch.
[[noreturn]] void Bad(std::string what) { throw BadLine{std::move(what)}; }

// The whole text must be a number: 12 and 0x1F give 12 and 31, while 12a, -1, a bare 0x and values
// beyond 64 bits give nothing. A leading zero does not mean octal, so 010 is 10.
std::optional<uint64_t> UnsignedValue(std::string_view text) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

uint32_t Unsigned32(const Token& token, const char* what) {
  const auto value = UnsignedValue(token.text);
  if (!value || *value > UINT32_MAX)
    Bad(std::string(what) + " must be a whole number from 0 to 4294967295 (or 0x hex), not " + token.text);
  return static_cast<uint32_t>(*value);
}

// The sign comes off first, so hex may be negative too: -0x10 is -16. The limits differ by one, as
// 2147483648 exists in 32 bits just with a minus; the negation is done in 64 bits, where that
// magnitude fits.
int32_t Signed32(const Token& token, const char* what) {
  std::string_view text = token.text;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  const auto magnitude = UnsignedValue(text);
  if (!magnitude || *magnitude > (negative ? 2147483648ull : 2147483647ull)) {
    Bad(std::string(what) + " must be a whole number, not " + token.text);
  }
  return static_cast<int32_t>(negative ? -static_cast<int64_t>(*magnitude)
                                       : static_cast<int64_t>(*magnitude));
}

// The upper limit keeps the value well inside int32_t, so the cast loses nothing. A quoted number
// is refused.
int32_t PanelExtent(const Token& token, const char* what) {
  const auto value = UnsignedValue(token.text);
  if (token.quoted || !value || *value < 1 || *value > kMaxPanelExtent) {
    Bad(std::string(what) + " must be a whole number from 1 to " + std::to_string(kMaxPanelExtent) +
        ", not " + token.text);
  }
  return static_cast<int32_t>(*value);
}

double Number(const Token& token, const char* what) {
  if (token.quoted) Bad(std::string(what) + " must be a number, not the string \"" + token.text + "\"");
  std::string_view text = token.text;
  // Hex is tried first because from_chars would stop at the x. The test for the x matters: without
  // it plain whole numbers would take this way as well. Hex has no sign here, so -0x10 is refused.
  if (const auto hex = UnsignedValue(text); hex && text.size() > 2 && (text[1] == 'x' || text[1] == 'X')) {
    return static_cast<double>(*hex);
  }
  // from_chars does not accept a leading plus, so +5 needs it removed.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reads inf and nan as valid numbers; isfinite keeps them out of the commands.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value)) {
    Bad(std::string(what) + " must be a number, not " + token.text);
  }
  return value;
}

double Positive(const Token& token, const char* what) {
  const double value = Number(token, what);
  if (!(value > 0)) Bad(std::string(what) + " must be above 0, not " + token.text);
  return value;
}

// The digits of all remaining words are joined before they are paired, so "0A1B", "0A 1B" and "0
// A1 B" give the same two bytes. No digits at all give an empty result, and callers that need
// bytes test for that themselves.
std::vector<uint8_t> HexBytes(const Args& args, size_t from, const char* what) {
  std::string digits;
  for (size_t i = from; i < args.size(); ++i) {
    for (char c : args[i].text) {
      if (c == ' ' || c == '\t') continue;
      if (!std::isxdigit(static_cast<unsigned char>(c)))
        Bad(std::string(what) + ": '" + c + "' is not a hex digit");
      digits += c;
    }
  }
  if (digits.size() % 2 != 0) Bad(std::string(what) + ": an odd number of hex digits (two per byte)");
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < digits.size(); i += 2) {
    // stoul cannot throw here, since each character was checked to be a hex digit and the count is
    // even.
    bytes.push_back(static_cast<uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

// A path below one of the run's folders: relative, and never leaving it.
std::string RelativePath(const Token& token) {
  const std::string& path = token.text;
  if (path.empty()) Bad("the path is empty");
  if (path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':')) {
    Bad("path " + path + " must be relative to the run's folder");
  }
  std::string part;
  // Runs one step past the end, so the last part is tested like the others and "a/.." is caught.
  // Both slashes separate on every platform, which gives a script the same meaning on each. A part
  // is refused when it is exactly two dots; "a..b" passes.
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/' || path[i] == '\\') {
      if (part == "..") Bad("path " + path + " must stay inside the run's folder (no ..)");
      part.clear();
    } else {
      part += path[i];
    }
  }
  return path;
}

// A string as it is written in a script.
std::string Requoted(const std::string& text) {
  // A quote inside the text is doubled, so the text a"b becomes "a""b".
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// Every line gets CR LF, the last one included: the words a and b give 6 bytes. No lines give no
// bytes, so write-file with a path alone asks for an empty file.
std::vector<uint8_t> TextLines(const Args& args, size_t from) {
  std::vector<uint8_t> bytes;
  for (size_t i = from; i < args.size(); ++i) {
    bytes.insert(bytes.end(), args[i].text.begin(), args[i].text.end());
    bytes.push_back('\r');
    bytes.push_back('\n');
  }
  return bytes;
}

// One row of the command table. The argument counts leave out the keyword's own words. ParseLine
// checks them before it calls parse, so a parse function may index up to minArgs arguments without
// a test of its own.
struct Syntax {
  const char* keyword;  // one or two words
  const char* usage;
  size_t minArgs;
  size_t maxArgs;  // SIZE_MAX: any number
  std::function<void(const Args&, Command&)> parse;
};

void SystemEvent(Command& c, const char* name, const Args& args) {
  c.op = Op::SystemEvent;
  c.name = name;
  // This is the way of simstart, whose row allows no argument; the other events require one.
  if (args.empty()) {
    c.value = 0;
    return;
  }
  const uint32_t flag = Unsigned32(args[0], "the state");
  if (flag > 1) Bad("the state must be 0 or 1, not " + args[0].text);
  c.value = flag;
}

// The name is checked while parsing, so a misspelt key stops the script before anything runs.
void Key(Command& c, Op op, const Args& args) {
  c.op = op;
  c.name = args[0].text;
  if (!simclient_IsKnownInput(c.name.c_str()))
    Bad("no key named " + c.name + " (see the key names in docs/scenarios.md)");
}

// A call's argument: a quoted text is a string, null a null pointer, a
// number with a point or an exponent a double, a whole number a 32-bit
// integer.
CallArg CallArgument(const Token& token) {
  CallArg arg;
  if (token.quoted) {
    arg.kind = ArgKind::kString;
    arg.text = token.text;
  } else if (token.text == "null") {
    arg.kind = ArgKind::kNull;
  } else if (token.text.find_first_of(".eE") != std::string::npos &&
             token.text.find_first_of("xX") == std::string::npos) {
    // 2.5 and 1e3 come here. 0x1E has an E as well, but its x sends it to the integer branch,
    // where it is 30.
    arg.kind = ArgKind::kDouble;
    arg.number = Number(token, "a double argument");
  } else {
    arg.kind = ArgKind::kInt;
    arg.integer = Signed32(token, "an integer argument (write 2.0 for a double)");
  }
  return arg;
}

void Call(const Args& a, Command& c) {
  constexpr const char* kUsage = "usage: call MODULE EXPORT|#ORDINAL [ARG...] [-> int|double|none]";
  c.op = Op::Call;
  c.name = a[0].text;
  c.text = a[1].text;
  if (a[1].quoted || c.text->empty()) Bad(kUsage);
  size_t end = a.size();
  // Four words are the least that can hold a module, an export, the arrow and a type. The arrow
  // counts just in the last place but one and unquoted, so "->" in quotes can still be passed as a
  // string.
  if (end >= 2 + 2 && !a[end - 2].quoted && a[end - 2].text == "->") {
    const std::string& kind = a[end - 1].text;
    if (EqualsIgnoreCase(kind, "int")) {
      c.result = ResultKind::kInt;
    } else if (EqualsIgnoreCase(kind, "double")) {
      c.result = ResultKind::kDouble;
    } else if (EqualsIgnoreCase(kind, "none")) {
      c.result = ResultKind::kNone;
    } else {
      Bad("the result type is int, double or none, not " + kind);
    }
    // Drops the arrow and the type, so the loop below sees nothing but arguments.
    end -= 2;
  }
  for (size_t i = 2; i < end; ++i) {
    // Catches an arrow in the wrong place, as in "call M F ->" with no type after it.
    if (!a[i].quoted && a[i].text == "->") Bad(kUsage);
    c.callArgs.push_back(CallArgument(a[i]));
  }
  // CallExport returns 0 without calling anything when it gets more arguments than this, so a
  // longer list is refused here, where the script's author gets a message.
  if (c.callArgs.size() > kMaxCallArgs)
    Bad("at most " + std::to_string(kMaxCallArgs) + " arguments, not " + std::to_string(c.callArgs.size()));
}

// The argument at this index is optional; when it is missing, the command's tolerance is left
// untouched.
void Tolerance(Command& c, const Args& args, size_t at) {
  if (args.size() > at) {
    c.tolerance = Number(args[at], "the tolerance");
    if (*c.tolerance < 0) Bad("the tolerance must not be negative");
  }
}

void FileCheck(const Args& a, Command& c, bool simRoot) {
  const char* usage = simRoot ? "usage: expect sim-file RELPATH size N | bytes HEX..."
                              : "usage: expect file RELPATH size N | bytes HEX...";
  c.name = RelativePath(a[0]);
  c.simRoot = simRoot;
  // "size" needs exactly one number after it. With more words the test fails and ends in the usage
  // message, while "bytes" takes as many words as follow.
  if (EqualsIgnoreCase(a[1].text, "size") && a.size() == 3) {
    c.op = Op::ExpectFileSize;
    c.id = Unsigned32(a[2], "the size");
  } else if (EqualsIgnoreCase(a[1].text, "bytes")) {
    c.op = Op::ExpectFileBytes;
    c.bytes = HexBytes(a, 2, "the bytes");
  } else {
    Bad(usage);
  }
}

// Built on the first call and kept until the program ends, so the pointers FindSyntax returns stay
// valid. Rows use the shared fields of Command in their own way: name may be a module, a gauge, a
// path or a key, and id an event, an offset or a size. The operation says which.
const std::vector<Syntax>& Commands() {
  static const std::vector<Syntax> commands = {
      {"load", "load MODULE", 1, 1,
       [](const Args& a, Command& c) {
         c.op = Op::Load;
         c.name = a[0].text;
       }},
      {"unload", "unload MODULE", 1, 1,
       [](const Args& a, Command& c) {
         c.op = Op::Unload;
         c.name = a[0].text;
       }},
      {"open", "open GAUGE [size W H] [params \"TEXT\"]", 1, 6,
       [](const Args& a, Command& c) {
         c.op = Op::Open;
         c.name = a[0].text;
         // The options may come in either order, each once. A repeated or incomplete one, such as
         // "size 400" with no height, matches neither branch and gets the usage message.
         for (size_t i = 1; i < a.size();) {
           const bool size = !a[i].quoted && EqualsIgnoreCase(a[i].text, "size");
           const bool params = !a[i].quoted && EqualsIgnoreCase(a[i].text, "params");
           if (size && !c.size && i + 2 < a.size()) {
             c.size = PanelSize{PanelExtent(a[i + 1], "the width"), PanelExtent(a[i + 2], "the height")};
             i += 3;
           } else if (params && !c.text && i + 1 < a.size()) {
             c.text = a[i + 1].text;
             i += 2;
           } else {
             Bad("usage: open GAUGE [size W H] [params \"TEXT\"]");
           }
         }
       }},
      {"close", "close GAUGE", 1, 1,
       [](const Args& a, Command& c) {
         c.op = Op::Close;
         c.name = a[0].text;
       }},
      {"frame", "frame [N]", 0, 1,
       [](const Args& a, Command& c) {
         c.op = Op::Frame;
         if (a.empty()) return;
         const uint32_t n = Unsigned32(a[0], "the frame count");
         if (n == 0 || n > kMaxFrames) Bad("the frame count must be from 1 to " + std::to_string(kMaxFrames));
         c.count = n;
       }},
      {"advance", "advance SECONDS", 1, 1,
       [](const Args& a, Command& c) {
         c.op = Op::Advance;
         c.number = Positive(a[0], "the time");
       }},
      {"step", "step SECONDS", 1, 1,
       [](const Args& a, Command& c) {
         c.op = Op::Step;
         c.number = Positive(a[0], "the frame step");
       }},
      {"click", "click GAUGE X Y EVENT", 4, 4,
       [](const Args& a, Command& c) {
         c.op = Op::Click;
         c.name = a[0].text;
         c.x = Signed32(a[1], "X");
         c.y = Signed32(a[2], "Y");
         const auto event = MouseEventFromName(a[3].text);
         if (!event)
           Bad("no mouse event " + a[3].text +
               " (left, leftup, leftdrag, right, rightup, wheelup, wheeldown)");
         c.mouseEvent = *event;
       }},
      {"render", "render GAUGE FILE.png [raw]", 2, 3,
       [](const Args& a, Command& c) {
         c.op = Op::Render;
         c.name = a[0].text;
         c.text = RelativePath(a[1]);
         // Five characters are the least for a name plus ".png". The length test must come first,
         // as the subtraction would wrap round for a shorter path.
         if (c.text->size() < 5 || !EqualsIgnoreCase(c.text->substr(c.text->size() - 4), ".png")) {
           Bad("the image file " + *c.text + " must end in .png");
         }
         if (a.size() == 3) {
           if (a[2].quoted || !EqualsIgnoreCase(a[2].text, "raw")) Bad("usage: render GAUGE FILE.png [raw]");
           c.raw = true;
         }
       }},
      {"set", "set \"NAME[:INDEX]\" VALUE", 2, 2,
       [](const Args& a, Command& c) {
         c.op = Op::Set;
         c.name = a[0].text;
         // The quotes decide the type, not the content: "5" in quotes is kept as text, a bare 5 as
         // a number.
         if (a[1].quoted) {
           c.text = a[1].text;
         } else {
           c.number = Number(a[1], "the value");
         }
       }},
      {"lvar", "lvar NAME VALUE", 2, 2,
       [](const Args& a, Command& c) {
         c.op = Op::Lvar;
         c.name = a[0].text;
         c.number = Number(a[1], "the value");
       }},
      {"station", "station FREQ AHEAD [abeam NM] [nodme]", 2, 5,
       [](const Args& a, Command& c) {
         c.op = Op::Station;
         c.number = Number(a[0], "the frequency");
         c.aheadNm = Number(a[1], "the distance ahead");
         for (size_t i = 2; i < a.size(); ++i) {
           // Takes its number along by stepping the index. As the last word, abeam has no number,
           // matches neither branch and gets the usage message.
           if (EqualsIgnoreCase(a[i].text, "abeam") && !a[i].quoted && i + 1 < a.size()) {
             c.abeamNm = Number(a[++i], "the distance abeam");
           } else if (EqualsIgnoreCase(a[i].text, "nodme") && !a[i].quoted && !c.withoutDme) {
             c.withoutDme = true;
           } else {
             Bad("usage: station FREQ AHEAD [abeam NM] [nodme]");
           }
         }
       }},
      {"fly", "fly KNOTS", 1, 1,
       [](const Args& a, Command& c) {
         c.op = Op::Fly;
         c.number = Number(a[0], "the ground speed");
         if (c.number < 0) Bad("the ground speed must not be negative");
       }},
      {"simstart", "simstart", 0, 0, [](const Args& a, Command& c) { SystemEvent(c, "SimStart", a); }},
      {"pause", "pause 0|1", 1, 1, [](const Args& a, Command& c) { SystemEvent(c, "Pause", a); }},
      {"sound", "sound 0|1", 1, 1, [](const Args& a, Command& c) { SystemEvent(c, "Sound", a); }},
      {"view", "view 0|1", 1, 1, [](const Args& a, Command& c) { SystemEvent(c, "View", a); }},
      {"keydown", "keydown NAME", 1, 1, [](const Args& a, Command& c) { Key(c, Op::KeyDown, a); }},
      {"keyup", "keyup NAME", 1, 1, [](const Args& a, Command& c) { Key(c, Op::KeyUp, a); }},
      {"write-file", "write-file RELPATH \"LINE\"...", 1, SIZE_MAX,
       [](const Args& a, Command& c) {
         // write-file and write-bytes give the same operation; they differ just in how the bytes
         // are made. sim-file and sim-bytes are paired in the same way.
         c.op = Op::WriteFile;
         c.name = RelativePath(a[0]);
         c.bytes = TextLines(a, 1);
       }},
      {"write-bytes", "write-bytes RELPATH HEX...", 1, SIZE_MAX,
       [](const Args& a, Command& c) {
         c.op = Op::WriteFile;
         c.name = RelativePath(a[0]);
         c.bytes = HexBytes(a, 1, "the bytes");
       }},
      {"sim-file", "sim-file RELPATH \"LINE\"...", 1, SIZE_MAX,
       [](const Args& a, Command& c) {
         c.op = Op::SimFile;
         c.name = RelativePath(a[0]);
         c.bytes = TextLines(a, 1);
       }},
      {"sim-bytes", "sim-bytes RELPATH HEX...", 1, SIZE_MAX,
       [](const Args& a, Command& c) {
         c.op = Op::SimFile;
         c.name = RelativePath(a[0]);
         c.bytes = HexBytes(a, 1, "the bytes");
       }},
      {"disk-full", "disk-full 0|1", 1, 1,
       [](const Args& a, Command& c) {
         c.op = Op::DiskFull;
         const uint32_t flag = Unsigned32(a[0], "the state");
         if (flag > 1) Bad("the state must be 0 or 1, not " + a[0].text);
         c.value = flag;
       }},
      {"lock-sim-file", "lock-sim-file RELPATH", 1, 1,
       [](const Args& a, Command& c) {
         c.op = Op::LockFile;
         c.name = RelativePath(a[0]);
         // Locking and unlocking share one operation, with 1 to lock and 0 to unlock.
         c.value = 1;
       }},
      {"unlock-sim-file", "unlock-sim-file RELPATH", 1, 1,
       [](const Args& a, Command& c) {
         c.op = Op::LockFile;
         c.name = RelativePath(a[0]);
         c.value = 0;
       }},
      {"clientdata", "clientdata NAME OFFSET HEX...", 3, SIZE_MAX,
       [](const Args& a, Command& c) {
         c.op = Op::ClientData;
         c.name = a[0].text;
         c.id = Unsigned32(a[1], "the offset");
         c.bytes = HexBytes(a, 2, "the bytes");
         // The argument count alone does not ensure bytes, since a quoted blank is a word without
         // digits.
         if (c.bytes.empty()) Bad("no bytes to write");
       }},
      {"call", "call MODULE EXPORT|#ORDINAL [ARG...] [-> int|double|none]", 2, SIZE_MAX, &Call},
      {"expect result", "expect result VALUE [TOL]", 1, 2,
       [](const Args& a, Command& c) {
         c.op = Op::ExpectResult;
         c.number = Number(a[0], "the value");
         Tolerance(c, a, 1);
       }},
      {"expect event", "expect event ID [VALUE]", 1, 2,
       [](const Args& a, Command& c) {
         c.op = Op::ExpectEvent;
         c.id = Unsigned32(a[0], "the event id");
         if (a.size() > 1) c.value = Unsigned32(a[1], "the event value");
       }},
      {"expect no", "expect no event|sound|message|file RELPATH|sim-file RELPATH|clientwrite [NAME]", 1, 2,
       [](const Args& a, Command& c) {
         const std::string& what = a[0].text;
         const bool simFile = EqualsIgnoreCase(what, "sim-file");
         const bool file = simFile || EqualsIgnoreCase(what, "file");
         const bool write = EqualsIgnoreCase(what, "clientwrite");
         constexpr const char* kUsage =
             "usage: expect no event|sound|message|file RELPATH|sim-file RELPATH|clientwrite [NAME]";
         // A file check needs a path and the others must not have a second word: "expect no file"
         // and "expect no sound X" both fail here. clientwrite is left out of the test because its
         // name is optional.
         if (!write && file != (a.size() == 2)) Bad(kUsage);
         if (file) {
           c.op = Op::ExpectNoFile;
           c.name = RelativePath(a[1]);
           c.simRoot = simFile;
         } else if (write) {
           c.op = Op::ExpectNoClientWrite;
           if (a.size() == 2) c.name = a[1].text;
         } else if (EqualsIgnoreCase(what, "event")) {
           c.op = Op::ExpectNoEvent;
         } else if (EqualsIgnoreCase(what, "sound")) {
           c.op = Op::ExpectNoSound;
         } else if (EqualsIgnoreCase(what, "message")) {
           c.op = Op::ExpectNoMessage;
         } else {
           Bad(kUsage);
         }
       }},
      {"expect sound", "expect sound \"PATH\" [volume V] [pan P]", 1, 5,
       [](const Args& a, Command& c) {
         c.op = Op::ExpectSound;
         c.name = a[0].text;
         // Steps over pairs of a word and its number, in either order. A word given twice or
         // without a number ends in the usage message.
         for (size_t i = 1; i < a.size(); i += 2) {
           if (i + 1 >= a.size()) Bad("usage: expect sound \"PATH\" [volume V] [pan P]");
           if (EqualsIgnoreCase(a[i].text, "volume") && !c.volume) {
             c.volume = Signed32(a[i + 1], "the volume");
           } else if (EqualsIgnoreCase(a[i].text, "pan") && !c.pan) {
             c.pan = Signed32(a[i + 1], "the pan");
           } else {
             Bad("usage: expect sound \"PATH\" [volume V] [pan P]");
           }
         }
       }},
      {"expect message", "expect message \"TEXT\"", 1, 1,
       [](const Args& a, Command& c) {
         c.op = Op::ExpectMessage;
         c.name = a[0].text;
       }},
      {"expect lvar", "expect lvar NAME VALUE [TOL]", 2, 3,
       [](const Args& a, Command& c) {
         c.op = Op::ExpectLvar;
         c.name = a[0].text;
         c.number = Number(a[1], "the value");
         Tolerance(c, a, 2);
       }},
      {"expect avar", "expect avar \"NAME[:INDEX]\" VALUE [TOL]", 2, 3,
       [](const Args& a, Command& c) {
         c.op = Op::ExpectAvar;
         c.name = a[0].text;
         if (a[1].quoted) {
           // A text is not compared within a margin, so a third word after a quoted value is
           // refused, not ignored.
           if (a.size() > 2) Bad("a string value has no tolerance");
           c.text = a[1].text;
           return;
         }
         c.number = Number(a[1], "the value");
         Tolerance(c, a, 2);
       }},
      {"expect file", "expect file RELPATH size N | bytes HEX...", 3, SIZE_MAX,
       [](const Args& a, Command& c) { FileCheck(a, c, false); }},
      {"expect sim-file", "expect sim-file RELPATH size N | bytes HEX...", 3, SIZE_MAX,
       [](const Args& a, Command& c) { FileCheck(a, c, true); }},
      {"expect log", "expect log \"TEXT\"", 1, 1,
       [](const Args& a, Command& c) {
         c.op = Op::ExpectLog;
         c.name = a[0].text;
       }},
      {"expect clientdata", "expect clientdata NAME OFFSET HEX...", 3, SIZE_MAX,
       [](const Args& a, Command& c) {
         c.op = Op::ExpectClientData;
         c.name = a[0].text;
         c.id = Unsigned32(a[1], "the offset");
         c.bytes = HexBytes(a, 2, "the bytes");
         if (c.bytes.empty()) Bad("no bytes to compare");
       }},
      {"expect clientwrite", "expect clientwrite NAME OFFSET HEX...", 3, SIZE_MAX,
       [](const Args& a, Command& c) {
         c.op = Op::ExpectClientWrite;
         c.name = a[0].text;
         c.id = Unsigned32(a[1], "the offset");
         c.bytes = HexBytes(a, 2, "the bytes");
         if (c.bytes.empty()) Bad("no bytes to compare");
       }},
  };
  return commands;
}

// The command a line starts with: the longest keyword its first words spell.
const Syntax* FindSyntax(const Args& tokens, size_t* words) {
  const Syntax* found = nullptr;
  for (const Syntax& syntax : Commands()) {
    std::istringstream keyword(syntax.keyword);
    std::string word;
    size_t n = 0;
    bool match = true;
    while (keyword >> word) {
      // Keywords must match in case and stand unquoted, unlike option words such as "size", which
      // are compared without regard to case.
      if (n >= tokens.size() || tokens[n].quoted || tokens[n].text != word) {
        match = false;
        break;
      }
      ++n;
    }
    // The longer match wins wherever it stands in the table, so a row may be added at any place.
    // The null test comes first, so the count is compared just once a match has set it.
    if (match && (found == nullptr || n > *words)) {
      found = &syntax;
      *words = n;
    }
  }
  return found;
}

// Needs at least one token, as the message for an unknown command reads the first; ParseScript
// skips empty lines before it calls this.
bool ParseLine(const Args& tokens, Command* command, std::string* error) {
  size_t words = 0;
  const Syntax* syntax = FindSyntax(tokens, &words);
  if (syntax == nullptr) {
    *error = (tokens[0].text == "expect"
                  ? "unknown check " + (tokens.size() > 1 ? tokens[1].text : std::string("(none)"))
                  : "unknown command " + tokens[0].text) +
             " (see docs/scenarios.md)";
    return false;
  }
  // The keyword's words are cut off, so for "expect lvar X 1" the parse function sees X as its
  // first argument.
  const Args args(tokens.begin() + static_cast<std::ptrdiff_t>(words), tokens.end());
  if (args.size() < syntax->minArgs || args.size() > syntax->maxArgs) {
    *error = std::string("usage: ") + syntax->usage;
    return false;
  }
  try {
    // A parse that throws may leave the command half filled. ParseScript drops it then, because it
    // stops at the error.
    syntax->parse(args, *command);
  } catch (const BadLine& bad) {
    *error = std::string(syntax->keyword) + ": " + bad.what;
    return false;
  }
  return true;
}

}  // namespace

// Stops at the first bad line and returns false. The commands before that line stay in the script,
// so a caller must go by the result and not by what the list holds.
bool ParseScript(const std::string& text, const std::string& file, Script* script, std::string* error) {
  script->file = file;
  script->commands.clear();
  std::istringstream lines(text);
  std::string line;
  std::vector<Token> tokens;
  // Counts blank lines too, so the number in a message is the one an editor shows.
  for (int number = 1; std::getline(lines, line); ++number) {
    std::string what;
    if (!Tokenize(line, &tokens, &what)) {
      *error = file + ":" + std::to_string(number) + ": " + what;
      return false;
    }
    if (tokens.empty()) continue;
    Command command;
    command.line = number;
    // The source is put together again from the tokens: one space between words, whatever the line
    // had, and strings back in quotes.
    for (const Token& token : tokens) {
      if (!command.source.empty()) command.source += ' ';
      command.source += token.quoted ? Requoted(token.text) : token.text;
    }
    if (!ParseLine(tokens, &command, &what)) {
      *error = file + ":" + std::to_string(number) + ": " + what;
      return false;
    }
    script->commands.push_back(std::move(command));
  }
  return true;
}

// Reads the same table the parser works from, in its order, so a new row shows up here by itself.
std::vector<std::string> CommandUsages() {
  std::vector<std::string> usages;
  for (const Syntax& syntax : Commands()) usages.emplace_back(syntax.usage);
  return usages;
}

}  // namespace simhost::script
