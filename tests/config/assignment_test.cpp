/*
 * Checks how a gauge's parameter text selects a section of Velorin.cfg and how a key in it becomes
 * a flag. CopyGaugeParameters puts the text into a fixed buffer, ReadAssignment takes it as the
 * section name, and a value that converts to a nonzero integer sets the flag. Whatever can't be
 * found reads as false. The fixture points LOCALAPPDATA at a scratch folder, so a test has to
 * write its file before it reads.
 */
#include "config/assignment.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "config/radio_files.h"
#include "tests/config/radios_folder.h"

namespace config {
namespace {

using AssignmentTest = vltest::RadiosFolderTest;

// The buffer starts zeroed because a null text leaves it as it was.
GaugeParameters Parameters(const char* text) {
  GaugeParameters parameters{};
  CopyGaugeParameters(&parameters, text);
  return parameters;
}

TEST_F(AssignmentTest, ReadsTheFlagOfTheGaugesSection) {
  // The value " 1x" covers a leading blank and trailing text around a number; it is read through
  // "n3", so section names must match in either case.
  Write("Velorin.cfg",
        "[N2]\r\nZC310A_COM2=1\r\nZC310A_NAV2=yes\r\n"
        "[N3]\r\nZC310A_COM2=2\r\nZC310A_NAV2=-1\r\nZD70A_NAV2= 1x\r\n"
        "[]\r\nZC310A_COM2=1\r\n");
  struct Case {
    const char* section;
    const char* key;
    bool flag;
  };
  const Case cases[] = {
      {"N2", "ZC310A_COM2", true},
      {"N2", "ZC310A_NAV2", false},  // "yes" converts to 0
      {"N3", "ZC310A_COM2", true},
      {"N3", "ZC310A_NAV2", true},  // 2 and -1 set it
      {"n3", "ZD70A_NAV2", true},
      {"N2", "ZC310_COM2", false},  // missing key
      // A missing section; the empty name, which the system's reader finds in
      // no file (a "[]" section included).
      {"N4", "ZC310A_COM2", false},
      {"", "ZC310A_COM2", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadAssignment(Parameters(c.section), c.key), c.flag) << "[" << c.section << "] " << c.key;
  }
}

TEST_F(AssignmentTest, MissingFileOrFolderReadsAsReceiverOne) {
  EXPECT_FALSE(ReadAssignment(Parameters("N2"), "ZC310A_COM2"));
  std::filesystem::remove_all(Root() / "Local");
  EXPECT_FALSE(ReadAssignment(Parameters("N2"), "ZC310A_COM2"));
}

TEST_F(AssignmentTest, FileChangesTakeEffectAtTheNextRead) {
  Write("Velorin.cfg", "[N2]\nZC310A_COM2=0\n");
  EXPECT_FALSE(ReadAssignment(Parameters("N2"), "ZC310A_COM2"));
  // The new content has the same length and differs in one digit, so only a fresh read of the file
  // can see it.
  Write("Velorin.cfg", "[N2]\nZC310A_COM2=1\n");
  EXPECT_TRUE(ReadAssignment(Parameters("N2"), "ZC310A_COM2"));
}

TEST_F(AssignmentTest, GaugeWithoutParametersKeepsTheLastSection) {
  Write("Velorin.cfg", "[N2]\nZC310A_NAV2=1\n");
  GaugeParameters kept{};
  CopyGaugeParameters(&kept, "N2");
  CopyGaugeParameters(&kept, nullptr);
  EXPECT_STREQ(kept.text, "N2");
  EXPECT_TRUE(ReadAssignment(kept, "ZC310A_NAV2"));
  // An empty text, unlike a null one, replaces the kept section.
  CopyGaugeParameters(&kept, "");
  EXPECT_STREQ(kept.text, "");
}

TEST_F(AssignmentTest, OverlongParametersAreCutAndOverlongPathsRefused) {
  GaugeParameters kept{};
  const std::string longText(300, 'p');
  CopyGaugeParameters(&kept, longText.c_str());
  EXPECT_EQ(std::string(kept.text), std::string(254, 'p'));

  std::string path;
  ASSERT_TRUE(RadiosFilePath(kAssignmentFile, &path));
  // The subtraction from 259 below is unsigned, so the path has to be shorter than 260.
  EXPECT_LT(path.size(), 260u);
  // A folder that makes the path 260 characters or more reads nothing.
  const std::string local = (Root() / "Local").string();
  // The slash and the added letters bring the path to exactly 260: a path of 80 gets 1 + 179 more.
  const std::string deep = local + "/" + std::string(259 - path.size(), 'd');
  std::filesystem::create_directories(deep + "/Velorin/Configurations/Radios");
  // The file exists with its flag set, so a false result comes from the path's length and not from
  // a missing file.
  std::ofstream(deep + "/Velorin/Configurations/Radios/Velorin.cfg") << "[N2]\nZC310A_COM2=1\n";
  setenv("LOCALAPPDATA", deep.c_str(), 1);
  EXPECT_FALSE(RadiosFilePath(kAssignmentFile, &path));
  EXPECT_FALSE(ReadAssignment(Parameters("N2"), "ZC310A_COM2"));
  // One letter less gives 259, the longest path accepted. This folder was never made: building the
  // path doesn't need it.
  setenv("LOCALAPPDATA", deep.substr(0, deep.size() - 1).c_str(), 1);
  EXPECT_TRUE(RadiosFilePath(kAssignmentFile, &path));
  EXPECT_EQ(path.size(), 259u);
}

// Out-of-range numbers stop at the type's limits, and a sign counts only directly before a digit,
// so "- 1" is 0.
TEST(ToInteger, LikeTheStandardConversion) {
  const std::pair<const char*, int32_t> cases[] = {
      {"", 0},
      {"0", 0},
      {"yes", 0},
      {"2", 2},
      {"-1", -1},
      {" \t+7x", 7},
      {"12 3", 12},
      {"- 1", 0},
      {"99999999999", std::numeric_limits<int32_t>::max()},
      {"-99999999999", std::numeric_limits<int32_t>::min()},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ToInteger(text), value) << '"' << text << '"';
}

}  // namespace
}  // namespace config
