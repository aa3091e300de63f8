/*
 * Runs the profile reader on texts held in memory, without any file. A table of lookups checks
 * single values, defaults and truncation; separate tests cover the lists of section and key names
 * and the calls with no buffer or no text. The buffers are filled with '#' beforehand, so that a
 * byte written too far shows.
 */
#include "platform/common/ini_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

namespace {

struct Lookup {
  // Also becomes the last part of the gtest name, so it must be unique and made of letters, digits
  // and underscores.
  const char* name;
  // A std::string rather than a pointer, because one case has a NUL inside its text.
  std::string text;
  const char* section;
  const char* key;
  const char* defaultValue;
  // Must be from 1 to 63: the test reads the result as a terminated string and then looks at the
  // byte just after this size in a buffer of 64.
  size_t bufferSize;
  std::string expected;
};

// gtest finds this by its name and prints the case's name in place of the structure's bytes.
void PrintTo(const Lookup& c, std::ostream* out) { *out << c.name; }

class IniLookup : public testing::TestWithParam<Lookup> {};

TEST_P(IniLookup, FindsValueOrDefault) {
  const Lookup& c = GetParam();
  char buffer[64];
  std::memset(buffer, '#', sizeof buffer);
  const size_t n = ini::GetProfileString(c.text.data(), c.text.size(), c.section, c.key, c.defaultValue,
                                         buffer, c.bufferSize);
  EXPECT_EQ(std::string(buffer), c.expected);
  // The returned length leaves out the terminator: \"123456789\" read into 5 bytes gives \"1234\"
  // and 4.
  EXPECT_EQ(n, c.expected.size());
  EXPECT_EQ(buffer[c.bufferSize], '#') << "wrote past the buffer";
}

const char kAssignment[] = "[N2]\nZC310A_COM2=1\nZC310A_NAV2=1\n";

// Blanks around names and values are dropped, but those inside a quoted pair stay. Only the first
// section of a name counts: with [A] followed by [a], a key found just in [a] gives the default. A
// key present with no value gives an empty string, not the default. In the last case the length 12
// covers the bytes after the NUL, yet the value ends at \"ab\".
INSTANTIATE_TEST_SUITE_P(
    Cases, IniLookup,
    testing::Values(
        Lookup{"Exact", kAssignment, "N2", "ZC310A_COM2", "0", 12, "1"},
        Lookup{"SectionAndKeyIgnoreCase", kAssignment, "n2", "zc310a_nav2", "0", 12, "1"},
        Lookup{"MissingSection", kAssignment, "N3", "ZC310A_COM2", "0", 12, "0"},
        Lookup{"MissingKey", kAssignment, "N2", "ZD70A_NAV2", "0", 12, "0"},
        Lookup{"EmptyFile", "", "N2", "ZC310A_COM2", "0", 12, "0"},
        Lookup{"NullDefaultIsEmpty", kAssignment, "N2", "X", nullptr, 12, ""},
        Lookup{"DefaultLosesTrailingBlanks", "", "N2", "X", "ab  \t", 12, "ab"},
        Lookup{"WhitespaceTrimmed", "  [ N2 ]  \n  Key  =  two words  \n", "N2", "key", "", 20, "two words"},
        Lookup{"CrLfLines", "[A]\r\nk=1\r\n[B]\r\nk=2\r\n", "B", "k", "", 12, "2"},
        Lookup{"LoneCrLines", "[A]\rk=1\r[B]\rk=2\r", "B", "k", "", 12, "2"},
        Lookup{"ByteOrderMark", "\xEF\xBB\xBF[A]\nk=1\n", "A", "k", "", 12, "1"},
        Lookup{"CommentsSkipped", "[A]\n;k=1\n  ; k=2\nk=3\n", "A", "k", "", 12, "3"},
        Lookup{"FirstKeyWins", "[A]\nk=1\nK=2\n", "A", "k", "", 12, "1"},
        Lookup{"FirstSectionWins", "[A]\nk=1\n[a]\nk=2\nj=3\n", "A", "j", "none", 12, "none"},
        Lookup{"KeyBeforeAnySectionIgnored", "k=1\n[A]\n", "", "k", "none", 12, "none"},
        Lookup{"EmptySectionNameIsNeverFound", "k=1\n[]\nk=2\n", "", "k", "", 12, ""},
        Lookup{"LineWithoutEqualsSetsNothing", "[A]\nk\nk=2\n", "A", "k", "", 12, "2"},
        Lookup{"UnclosedHeaderIsNoSection", "[A]\n[B\nk=1\n", "A", "k", "", 12, "1"},
        Lookup{"ValueMayHoldEqualsAndSemicolon", "[A]\nk= a=b ; c\n", "A", "k", "", 20, "a=b ; c"},
        Lookup{"QuotesRemoved", "[A]\nk=\" padded \"\n", "A", "k", "", 20, " padded "},
        Lookup{"UnmatchedQuoteKept", "[A]\nk=\"x\n", "A", "k", "", 20, "\"x"},
        Lookup{"EmptyValue", "[A]\nk=\n", "A", "k", "d", 12, ""},
        Lookup{"ValueBoundedToBuffer", "[A]\nk=123456789\n", "A", "k", "", 5, "1234"},
        Lookup{"DefaultBoundedToBuffer", "", "A", "k", "abcdef", 3, "ab"},
        Lookup{"SizeOneGivesEmpty", "[A]\nk=1\n", "A", "k", "", 1, ""},
        Lookup{"NoFinalNewline", "[A]\nk=last", "A", "k", "", 12, "last"},
        Lookup{"ValueStopsAtNul", std::string("[A]\nk=ab\0cd\n", 12), "A", "k", "", 12, "ab"}),
    [](const testing::TestParamInfo<Lookup>& info) { return std::string(info.param.name); });

// A null key asks for the names of the section's keys, and a null section for the names of all
// sections. The whole buffer is returned, NULs included, so the terminators and the untouched '#'
// bytes can be compared.
std::string List(const char* text, const char* section, size_t bufferSize, size_t* count) {
  char buffer[64];
  std::memset(buffer, '#', sizeof buffer);
  *count = ini::GetProfileString(text, std::strlen(text), section, nullptr, "unused", buffer, bufferSize);
  return std::string(buffer, bufferSize);
}

// Each name as often as the file has it, as the system lists them.
TEST(IniLists, SectionAndKeyNamesAreDoubleTerminated) {
  const char text[] = "[One]\na=1\nB=2\na=3\n[two]\nc=3\n[ONE]\nd=4\n";
  size_t n = 0;
  EXPECT_EQ(List(text, nullptr, 16, &n), std::string("One\0two\0ONE\0\0###", 16));
  // Three names of three letters, each with its NUL, make 3 * 4 = 12; the extra NUL that ends the
  // list is not counted.
  EXPECT_EQ(n, 12u);
  // The keys come from the first [One] alone, so \"d\" from the later [ONE] is missing.
  EXPECT_EQ(List(text, "one", 8, &n), std::string("a\0B\0a\0\0#", 8));
  EXPECT_EQ(n, 6u);
  // Too small: the last name is cut and followed by two terminators.
  EXPECT_EQ(List(text, nullptr, 7, &n), std::string("One\0t\0\0", 7));
  // A list that is cut returns the buffer size less its two terminators: 7 - 2 = 5.
  EXPECT_EQ(n, 5u);
  EXPECT_EQ(List(text, "missing", 4, &n), std::string("\0###", 4));
  EXPECT_EQ(n, 0u);
}

TEST(IniLookupErrors, NoBufferWritesNothing) {
  char buffer[4] = {'#', '#', '#', '#'};
  EXPECT_EQ(ini::GetProfileString("[A]\nk=1\n", 8, "A", "k", "", buffer, 0), 0u);
  EXPECT_EQ(buffer[0], '#');
  // A null text behaves as an empty file: the default is copied, cut to 3 characters and a
  // terminator in the buffer of 4.
  EXPECT_EQ(ini::GetProfileString(nullptr, 0, "A", "k", "dflt", buffer, sizeof buffer), 3u);
  EXPECT_STREQ(buffer, "dfl");
}

}  // namespace
