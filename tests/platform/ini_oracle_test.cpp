// Our profile reader against the answers of the system's reader, case by
// case from the table the Windows test program checks under Wine.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/os.h"
#include "scratch_folder.h"
#include "tests/oracle/ini_cases.h"

namespace {

TEST(IniOracle, OurReaderAnswersAsTheSystemDoes) {
  ScratchFolder scratch;
  const std::string path = scratch.Path() + "/case.ini";
  for (const oracle::IniCase& c : oracle::kIniCases) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(c.file.data(), static_cast<std::streamsize>(c.file.size()));
    std::vector<char> buffer(c.bufferSize + 1, '\x7F');
    const size_t length = os::GetPrivateProfileString(c.section, c.key, c.defaultValue, buffer.data(),
                                                      c.bufferSize, path.c_str());
    EXPECT_EQ(length, c.length) << c.name;
    EXPECT_EQ(
        oracle::Escaped(std::string_view(buffer.data(), std::min(length + 1, c.bufferSize))),
        oracle::Escaped(std::string(c.result).append(1, '\0').substr(0, std::min(length + 1, c.bufferSize))))
        << c.name;
  }
}

}  // namespace
