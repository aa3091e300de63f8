/*
 * Looks names up in INI text held in memory. ForEachLine cuts the text into lines, Classify turns
 * each into a section, an entry or neither, and the visitors in GetProfileString collect names or
 * stop at the first match, after which CopyString or CopyList fills the caller's buffer. Names and
 * values are views into the caller's bytes until that copy, so `data` must stay unchanged during
 * the call. A UTF-16 file has to go through ProfileText first, because the line scan works on
 * single bytes.
 */
#include "platform/common/ini_reader.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace ini {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Names end at an embedded NUL, as they would in a C string.
std::string_view UpToNul(std::string_view s) { return s.substr(0, s.find('\0')); }

// Independent of the locale: bytes outside A to Z, including those of multi-byte UTF-8 characters,
// compare as they stand.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

std::string_view Unquote(std::string_view v) {
  // The size test keeps a lone quote, which is both front and back, from passing as a pair.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

// One line of the file, classified.
struct Line {
  enum Kind { kOther, kSection, kEntry } kind = kOther;
  std::string_view name;   // section name or key
  std::string_view value;  // entry value
};

Line Classify(std::string_view raw) {
  const std::string_view text = Trim(raw);
  Line line;
  if (text.empty() || text.front() == ';') return line;
  if (text.front() == '[') {
    // The last bracket closes the name, so "[a]b]" names "a]b". Without a bracket the line can
    // still be an entry: "[a=1" has the key "[a".
    const size_t close = text.rfind(']');
    if (close != std::string_view::npos) {
      line.kind = Line::kSection;
      line.name = UpToNul(Trim(text.substr(1, close - 1)));
      return line;
    }
  }
  // The first '=' splits the line, so "k=a=b" gives the value "a=b".
  const size_t eq = text.find('=');
  if (eq == std::string_view::npos) return line;
  line.kind = Line::kEntry;
  line.name = UpToNul(Trim(text.substr(0, eq)));
  // Trimming comes before unquoting, so blanks inside the quotes survive.
  line.value = Unquote(Trim(text.substr(eq + 1)));
  return line;
}

// Calls `visit(line)` for each line in order until it returns false.
template <typename Visit>
void ForEachLine(std::string_view data, Visit visit) {
  if (data.substr(0, 3) == "\xEF\xBB\xBF") data.remove_prefix(3);
  while (!data.empty()) {
    const size_t end = data.find_first_of("\r\n");
    const std::string_view raw = data.substr(0, end);
    if (!visit(Classify(raw))) return;
    if (end == std::string_view::npos) return;
    // Takes CR LF as one line end: in "a\r\nb", `end` is 1 and `next` is 3.
    const size_t next = end + (data[end] == '\r' && end + 1 < data.size() && data[end + 1] == '\n' ? 2 : 1);
    data.remove_prefix(next);
  }
}

// `bufferSize` must be at least 1, or the subtraction below wraps. "abcdef" into 4 bytes stores
// "abc" and returns 3.
size_t CopyString(std::string_view value, char* buffer, size_t bufferSize) {
  value = UpToNul(value);
  const size_t n = value.size() < bufferSize - 1 ? value.size() : bufferSize - 1;
  if (n > 0) std::memcpy(buffer, value.data(), n);
  buffer[n] = '\0';
  return n;
}

// The names "ab" and "c" make 5 bytes with their terminators, so a buffer of 6 holds the list and
// 5 is returned. No names at all give a single NUL and 0.
size_t CopyList(const std::vector<std::string_view>& names, char* buffer, size_t bufferSize) {
  std::string list;
  for (std::string_view n : names) {
    list.append(n);
    list.push_back('\0');
  }
  if (list.size() + 1 <= bufferSize) {
    if (!list.empty()) std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    return list.size();
  }
  // Here the size is 1, and `bufferSize - 2` would wrap.
  if (bufferSize < 2) {
    buffer[0] = '\0';
    return 0;
  }
  // The list has at least `bufferSize` bytes here, so the copy stays inside it. In 4 bytes, the
  // list of "ab" and "c" keeps "ab" and two NULs, and 2 is returned.
  std::memcpy(buffer, list.data(), bufferSize - 2);
  buffer[bufferSize - 2] = '\0';
  buffer[bufferSize - 1] = '\0';
  return bufferSize - 2;
}

// Expects surrogates to be replaced already, as ProfileText does. U+20AC takes the three-byte
// branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | code >> 6));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | code >> 12));
    out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | code >> 18));
    out.push_back(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

}  // namespace

std::string ProfileText(std::string bytes) {
  const bool little = bytes.starts_with("\xFF\xFE");
  if (!little && !bytes.starts_with("\xFE\xFF")) return bytes;
  const auto unit = [&](size_t at) -> char16_t {
    // Without the unsigned step, a byte from 0x80 up could be negative and its sign bits would
    // overwrite the other half of the unit.
    const auto a = static_cast<unsigned char>(bytes[at]);
    const auto b = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<char16_t>(little ? a | b << 8 : a << 8 | b);
  };
  std::string text;
  text.reserve(bytes.size() / 2);
  // Starts behind the byte-order mark; an odd last byte forms no unit and is dropped.
  for (size_t at = 2; at + 1 < bytes.size(); at += 2) {
    char32_t code = unit(at);
    if (code >= 0xD800 && code < 0xDC00 && at + 3 < bytes.size()) {
      const char16_t low = unit(at + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step below then skips the
        // low unit.
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        at += 2;
      }
    }
    // A lone surrogate has no UTF-8 form.
    if (code >= 0xD800 && code < 0xE000) code = 0xFFFD;
    AppendUtf8(text, code);
  }
  return text;
}

size_t GetProfileString(const char* data, size_t size, const char* section, const char* key,
                        const char* defaultValue, char* buffer, size_t bufferSize) {
  // Every later path writes at least a terminator, so a buffer without room for one is turned away
  // first.
  if (buffer == nullptr || bufferSize == 0) return 0;
  const std::string_view text = data != nullptr ? std::string_view(data, size) : std::string_view();

  if (section == nullptr) {
    std::vector<std::string_view> sections;
    ForEachLine(text, [&](const Line& line) {
      if (line.kind == Line::kSection) sections.push_back(line.name);
      return true;
    });
    return CopyList(sections, buffer, bufferSize);
  }

  // Trimmed like the names in the file, so " Main " finds "[Main]".
  const std::string_view wantedSection = Trim(section);
  const std::string_view wantedKey = key != nullptr ? Trim(key) : std::string_view();
  bool inside = false;
  bool found = false;
  std::string_view value;
  std::vector<std::string_view> keys;
  ForEachLine(text, [&](const Line& line) {
    if (line.kind == Line::kSection) {
      if (inside) return false;  // only the first section of the name counts
      // A section without a name is never the one asked for.
      inside = !line.name.empty() && SameName(line.name, wantedSection);
    } else if (line.kind == Line::kEntry && inside) {
      if (key == nullptr) {
        keys.push_back(line.name);
      } else if (SameName(line.name, wantedKey)) {
        value = line.value;
        found = true;
        return false;
      }
    }
    return true;
  });

  // A missing section leaves `keys` empty and so gives an empty list; `defaultValue` plays no part
  // here.
  if (key == nullptr) return CopyList(keys, buffer, bufferSize);
  if (found) return CopyString(value, buffer, bufferSize);
  // Unlike a value from the file, the default keeps its leading blanks and its quotes.
  std::string_view fallback = defaultValue != nullptr ? std::string_view(defaultValue) : std::string_view();
  while (!fallback.empty() && IsBlank(fallback.back())) fallback.remove_suffix(1);
  return CopyString(fallback, buffer, bufferSize);
}

}  // namespace ini
