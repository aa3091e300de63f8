// Profile (INI) files that trip readers, with what the system's reader
// returns for each: the one table both sides check, our POSIX reader in the
// platform tests and the Windows reader (under Wine) in the Windows test
// program. A new case is one row.
#pragma once

#include <cstddef>
#include <string_view>

namespace oracle {

using namespace std::string_view_literals;

struct IniCase {
  const char* name;
  std::string_view file;  // the file's bytes; NULs allowed
  const char* section;    // null: the list of section names
  const char* key;        // null: the list of the section's keys
  const char* defaultValue;
  size_t bufferSize;
  size_t length;            // what the call returns
  std::string_view result;  // the buffer's first `length` bytes (lists hold their NULs), then a NUL
  // Where Wine is known to answer otherwise than Windows, why; its own answer
  // then is `wineLength` and `wineResult`, and the POSIX reader keeps Windows'.
  const char* wineDiffers = nullptr;
  size_t wineLength = 0;
  std::string_view wineResult = {};
};

inline constexpr std::string_view kPlain = "[N2]\r\nZC310A_COM2=1\r\nlong=0123456789\r\n"sv;

inline constexpr IniCase kIniCases[] = {
    {"plain value", kPlain, "N2", "ZC310A_COM2", "0", 12, 1, "1"},
    {"names without case", kPlain, "n2", "zc310a_com2", "0", 12, 1, "1"},
    {"missing key gives the default", kPlain, "N2", "ZC310A_NAV2", "0", 12, 1, "0"},
    {"missing section gives the default", kPlain, "N1", "ZC310A_COM2", "dflt", 12, 4, "dflt"},
    {"default loses its trailing blanks", kPlain, "N1", "x", "ab  ", 12, 2, "ab"},
    {"null default is empty", kPlain, "N1", "x", nullptr, 12, 0, ""},
    {"value cut to the buffer", kPlain, "N2", "long", "0", 5, 4, "0123"},
    {"buffer of one", kPlain, "N2", "long", "0", 1, 0, ""},
    {"buffer of none", kPlain, "N2", "long", "0", 0, 0, ""},
    {"value filling the buffer exactly", kPlain, "N2", "long", "0", 11, 10, "0123456789"},
    {"blanks around names and values", "[ N2 ]\r\n  key  =  some value  \r\n"sv, "N2", "key", "0", 32, 10,
     "some value"},
    {"blanks around the looked-up names", "[N2]\r\nkey=v\r\n"sv, " N2 ", " key ", "0", 32, 1, "v"},
    {"double quotes removed", "[A]\r\nk=\"quoted value\"\r\n"sv, "A", "k", "0", 32, 12, "quoted value"},
    {"single quotes removed", "[A]\r\nk='q'\r\n"sv, "A", "k", "0", 32, 1, "q"},
    {"unbalanced quote kept", "[A]\r\nk=\"open\r\n"sv, "A", "k", "0", 32, 5, "\"open"},
    {"comment line skipped", "[A]\r\n;k=1\r\nk=2\r\n"sv, "A", "k", "0", 32, 1, "2"},
    {"semicolon inside a value kept", "[A]\r\nk=1 ; note\r\n"sv, "A", "k", "0", 32, 8, "1 ; note"},
    {"first of a section given twice", "[A]\r\nk=1\r\n[A]\r\nk=2\r\nj=3\r\n"sv, "A", "k", "0", 32, 1, "1"},
    {"key only in the second of a twice-given section", "[A]\r\nk=1\r\n[A]\r\nj=3\r\n"sv, "A", "j", "0", 32,
     1, "0"},
    {"first of a key given twice", "[A]\r\nk=1\r\nk=2\r\n"sv, "A", "k", "0", 32, 1, "1"},
    {"no final newline", "[A]\r\nk=last"sv, "A", "k", "0", 32, 4, "last"},
    {"LF line ends", "[A]\nk=1\nj=2\n"sv, "A", "j", "0", 32, 1, "2"},
    {"CR-only line ends", "[A]\rk=1\rj=2\r"sv, "A", "j", "0", 32, 1, "2"},
    {"UTF-8 byte-order mark", "\xEF\xBB\xBF[A]\r\nk=1\r\n"sv, "A", "k", "0", 32, 1, "1"},
    {"UTF-16 byte-order mark", "\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0\x37\0\r\0\n\0"sv, "A", "k", "0", 32, 1, "7"},
    {"empty section name never matches", "[]\r\nk=1\r\n"sv, "", "k", "0", 32, 1, "0"},
    {"keys before any section", "k=1\r\n[A]\r\nk=2\r\n"sv, "A", "k", "0", 32, 1, "2"},
    {"line without equals sign", "[A]\r\njunk\r\nk=1\r\n"sv, "A", "k", "0", 32, 1, "1"},
    {"empty value", "[A]\r\nk=\r\n"sv, "A", "k", "0", 32, 0, ""},
    {"very long line",
     "[A]\r\nk="
     "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456"
     "789012345678901234567890123456789012345678901234567890123456789\r\n"sv,
     "A", "k", "0", 32, 31, "0123456789012345678901234567890"},
    {"NUL byte in a value", "[A]\r\nk=ab\0cd\r\nj=2\r\n"sv, "A", "j", "0", 32, 1, "2"},
    {"section names listed, each as it stands", "[A]\r\nk=1\r\n[B]\r\n[a]\r\n"sv, nullptr, nullptr, "0", 32,
     6, "A\0B\0a\0"sv},
    {"key names listed, each as it stands", "[A]\r\nk=1\r\nj=2\r\nK=3\r\n"sv, "A", nullptr, "0", 32, 6,
     "k\0j\0K\0"sv},
    {"list cut to the buffer", "[Alpha]\r\n[Beta]\r\n"sv, nullptr, nullptr, "0", 8, 6, "Alpha\0"sv},
};

}  // namespace oracle

#include <cstdio>
#include <string>

namespace oracle {

// Bytes as a C string literal's text, for failure messages.
inline std::string Escaped(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
      text += c;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      text += escape;
    }
  }
  return "\"" + text + "\"";
}

}  // namespace oracle
