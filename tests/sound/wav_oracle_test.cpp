// Our RIFF reader on the table of good and damaged WAV files whose codes the
// system's multimedia-file functions give under Wine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "sound/riff_reader.h"
#include "tests/oracle/wav_cases.h"
#include "tests/oracle/wav_open.h"

namespace {

TEST(WavOracle, OurReaderReportsWhatTheSystemsFunctionsWould) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vl-wav-oracle";
  std::filesystem::create_directories(folder);
  size_t count = 0;
  const oracle::WavCase* cases = oracle::WavCases(&count);
  for (size_t i = 0; i < count; ++i) {
    const oracle::WavCase& c = cases[i];
    const std::filesystem::path path = folder / "case.wav";
    std::filesystem::remove(path);
    if (!c.missing)
      std::ofstream(path, std::ios::binary).write(c.file.data(), std::streamsize(c.file.size()));
    const oracle::OpenAndFill got = oracle::OpenAndFillWithOurReader(path.string().c_str());
    EXPECT_EQ(got.open, c.open) << c.name;
    EXPECT_EQ(got.fill, c.fill) << c.name;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
