// The system's profile reader on the table of cases our POSIX reader is held
// to: under Wine, a second opinion of how Windows reads them.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "tests/oracle/ini_cases.h"

namespace {

TEST(IniOracle, TheSystemReaderAnswersAsTheTableSays) {
  char folder[MAX_PATH];
  GetTempPathA(sizeof folder, folder);
  const std::string path = std::string(folder) + "vl-ini-oracle.ini";
  for (const oracle::IniCase& c : oracle::kIniCases) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(c.file.data(), static_cast<std::streamsize>(c.file.size()));
    std::vector<char> buffer(c.bufferSize + 1, '\x7F');
    const size_t length = GetPrivateProfileStringA(c.section, c.key, c.defaultValue, buffer.data(),
                                                   static_cast<DWORD>(c.bufferSize), path.c_str());
    const size_t expectedLength = c.wineDiffers != nullptr ? c.wineLength : c.length;
    const std::string_view expected = c.wineDiffers != nullptr ? c.wineResult : c.result;
    EXPECT_EQ(length, expectedLength) << c.name;
    EXPECT_EQ(
        oracle::Escaped(std::string_view(buffer.data(), std::min(length + 1, c.bufferSize))),
        oracle::Escaped(std::string(expected).append(1, '\0').substr(0, std::min(length + 1, c.bufferSize))))
        << c.name;
  }
  DeleteFileA(path.c_str());
}

}  // namespace
