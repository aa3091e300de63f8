// The ident files: exact bytes, sizes by units, the alphabet's bounds, and a
// write that fails on a full disk or a locked file leaving the old file whole.
#include "radios/audio_panel/morse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/posix/system/vlsystem.h"
#include "tests/framework/scratch_folder.h"

namespace za50::test {
namespace {

// Writes ident files through WriteMorseFile and compares the bytes on disk with a WAV image built
// by hand, with sizes worked out from Morse units, or with the file that was there before. Read
// and Put are the two halves of that comparison: one loads a whole file, giving an empty vector if
// it cannot be opened, and the other appends header fields and samples. The fixture writes to a
// single path, so successive writes in a test replace the same file. Full disks and locked files
// are simulated through process-wide switches.
std::vector<uint8_t> Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Appends the low bytes first, as WAV stores numbers: 16 in four bytes becomes 10 00 00 00.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

class MorseTest : public ::testing::Test {
 protected:
  MorseTest() { std::filesystem::create_directories(folder.path() / "Sound"); }
  // Clears both simulated failures even when an assertion ended the test early, so they cannot
  // leak into the next one. This runs before the folder member is destroyed.
  ~MorseTest() override {
    vlsystem_SetDiskFull(0);
    vlsystem_SetFileLocked(Path().c_str(), 0);
  }
  MorseWrite Write(std::string_view ident) { return WriteMorseFile("Sound\\za501morse.wav", ident, tone); }
  std::string Path() const { return (folder.path() / "Sound" / "za501morse.wav").string(); }

  vltest::ScratchFolder folder;
  MorseTone tone{};
};

TEST_F(MorseTest, TheFileForEIsOneToneUnitAndSevenSilentOnesExactly) {
  ASSERT_EQ(Write("E"), MorseWrite::kWritten);
  std::vector<uint8_t> expected;
  for (char c : std::string_view("RIFF")) expected.push_back(static_cast<uint8_t>(c));
  // The RIFF size leaves out its own eight-byte chunk header. The whole file is 44 header bytes
  // plus 8 units of 17640.
  Put(expected, 141164 - 8, 4);
  for (char c : std::string_view("WAVEfmt ")) expected.push_back(static_cast<uint8_t>(c));
  Put(expected, 16, 4);
  Put(expected, 1, 2);
  Put(expected, 2, 2);
  Put(expected, 44100, 4);
  Put(expected, 176400, 4);
  Put(expected, 4, 2);
  Put(expected, 16, 2);
  for (char c : std::string_view("data")) expected.push_back(static_cast<uint8_t>(c));
  // A unit is 4410 frames, 0.1 s at 44100 Hz, and a frame is two 16-bit channels, 4 bytes.
  Put(expected, 8 * 4410 * 4, 4);
  for (int i = 0; i < 4410; ++i) {
    // The cast drops the fraction: sample 1 is about 5324.1 and is stored as 5324.
    const auto sample = static_cast<int16_t>(std::sin(6.283185307 * 1350 * i / 44100) * 27851.95);
    Put(expected, static_cast<uint16_t>(sample), 2);
    Put(expected, static_cast<uint16_t>(sample), 2);
  }
  // Fills the seven silent units, 123480 bytes, with zeros.
  expected.resize(141164, 0);
  const std::vector<uint8_t> file = Read(Path());
  ASSERT_EQ(file.size(), 141164u);
  EXPECT_TRUE(file == expected);
  // The first samples, left then right, as the tone starts at phase 0.
  const int16_t first[] = {0, 5324, 10451, 15194, 19376, 22843, 25468, 27153};
  for (size_t i = 0; i < std::size(first); ++i) {
    int16_t left, right;
    std::memcpy(&left, file.data() + 44 + 4 * i, 2);
    std::memcpy(&right, file.data() + 46 + 4 * i, 2);
    EXPECT_EQ(left, first[i]) << i;
    EXPECT_EQ(right, first[i]) << i;
  }
}

TEST_F(MorseTest, SizesFollowTheUnitsOfEachCharacter) {
  // A dot takes 2 units and a dash 4, each with its gap; a character adds 2 and the ident 4. So A
  // is 8, B is 12 and C is 14, which with the final 4 makes 38 for ABC.
  struct Case {
    std::string_view ident;
    uint32_t units;
    size_t bytes;
  } cases[] = {
      {"ABC", 38, 670364},
      {"", 4, 70604},
      {"abc", 38, 670364},
      {"E-E", 4 + 2 + 4 + 4, 44 + 14 * 17640},  // the hyphen is an empty character
      {"\x80\xC9\xFF", 10, 44 + 10 * 17640},    // no pattern above 0x7F
      {"0", 5 * 4 + 2 + 4, 44 + 26 * 17640},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MorseUnits(c.ident), c.units) << c.ident;
    ASSERT_EQ(Write(c.ident), MorseWrite::kWritten) << c.ident;
    EXPECT_EQ(std::filesystem::file_size(Path()), c.bytes) << c.ident;
    EXPECT_EQ(MorseFileBytes(c.units), c.bytes);
  }
  // The comma operator finishes the write before the file is read.
  std::vector<uint8_t> upper = (Write("ABC"), Read(Path()));
  EXPECT_EQ((Write("abc"), Read(Path())), upper);
  // Three bytes are enough, as the size is below 2^24. It is the file's 670364 less 8.
  EXPECT_EQ(upper[4] | upper[5] << 8 | upper[6] << 16, 670356);
}

TEST_F(MorseTest, AFailedWriteLeavesTheOldFileWholeAndNoTemporary) {
  ASSERT_EQ(Write("ABC"), MorseWrite::kWritten);
  const std::vector<uint8_t> old = Read(Path());
  vlsystem_SetDiskFull(1);
  EXPECT_EQ(Write("QQQQ"), MorseWrite::kWriteFailed);
  vlsystem_SetDiskFull(0);
  // The lock lets the test fail the write by another route than the full disk, with the same
  // result expected.
  ASSERT_EQ(vlsystem_SetFileLocked(Path().c_str(), 1), 1);
  EXPECT_EQ(Write("QQQQ"), MorseWrite::kWriteFailed);
  vlsystem_SetFileLocked(Path().c_str(), 0);
  EXPECT_EQ(Read(Path()), old);
  EXPECT_FALSE(std::filesystem::exists(Path() + ".tmp"));
  // A folder that does not exist: nothing can be opened.
  EXPECT_EQ(WriteMorseFile("Nowhere\\x.wav", "E", tone), MorseWrite::kOpenFailed);
}

TEST_F(MorseTest, TheOldFileIsLetGoOfBeforeTheWholeTemporaryReplacesIt) {
  ASSERT_EQ(Write("E"), MorseWrite::kWritten);
  struct Seen {
    std::string path;
    uintmax_t oldSize = 0, temporarySize = 0;
  } seen{Path()};
  // Called in the middle of a write, it records both sizes. file_size throws if either file is
  // missing, so both must exist at that moment.
  auto look = [](void* context) {
    auto& s = *static_cast<Seen*>(context);
    s.oldSize = std::filesystem::file_size(s.path);
    s.temporarySize = std::filesystem::file_size(s.path + ".tmp");
  };
  ASSERT_EQ(WriteMorseFile("Sound\\za501morse.wav", "ABC", tone, look, &seen), MorseWrite::kWritten);
  EXPECT_EQ(seen.oldSize, 141164u);
  EXPECT_EQ(seen.temporarySize, 670364u);
  EXPECT_EQ(std::filesystem::file_size(Path()), 670364u);
  // A full disk fails before the old file is let go of.
  vlsystem_SetDiskFull(1);
  // Reset so that a call to look would show: it would store the old file's size, which is not
  // zero.
  seen.oldSize = 0;
  EXPECT_EQ(WriteMorseFile("Sound\\za501morse.wav", "E", tone, look, &seen), MorseWrite::kWriteFailed);
  EXPECT_EQ(seen.oldSize, 0u);
}

}  // namespace
}  // namespace za50::test
