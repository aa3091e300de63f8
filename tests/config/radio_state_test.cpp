/*
 * Checks how a radio's state goes to its .vlrd file and back. A list of fields pointing into the
 * radio's data sets the order of the bytes; SaveRadioState writes them through a temporary file,
 * and LoadRadioState fills the same places again. A failed save must leave the previous file
 * whole. The results tell a missing file from an unreadable one and from a refused name, and
 * MaySaveAfterLoad turns a load's result into leave to save later.
 */
#include "config/radio_state.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

#include "tests/config/radios_folder.h"

namespace config {
namespace {

// The nav/com radio's channel table and the transponder's record.
struct Channels {
  // 33 floats of 4 bytes make the 132-byte file the tests expect.
  float table[33];
};

struct Transponder {
  char flightId[8];
  float squawk;
  float ball;
  float verticalSpeed;
  // Only four characters are saved; the fifth stays zero and ends the text.
  char vfrCodeText[5];
};
// Fills four bytes of the record with zeros. It can be const because a saved float field is
// written to the file but not read back.
constexpr float kZero = 0.0f;

// The order here is the file's layout: id at byte 0, squawk at 8, ball at 12, vertical speed at
// 16, the zero at 20 and the code at 24, 28 bytes in all. The fields point into the record, which
// must outlive them.
std::array<StateField, 6> TransponderFields(Transponder& t) {
  return {BytesField(t.flightId, 8),         SavedFloatField(&t.squawk), SavedFloatField(&t.ball),
          SavedFloatField(&t.verticalSpeed), SavedFloatField(&kZero),    BytesField(t.vfrCodeText, 4)};
}

// Taking ints lets a test write bytes above 0x7F, such as 0x96, without a cast at each one.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}

using RadioStateTest = vltest::RadiosFolderTest;

TEST_F(RadioStateTest, SaveThenLoadIsBitForBitInLittleEndianFloats) {
  Channels saved{};
  // Each channel gets its own value, so a swapped or shifted one shows; the first five are then
  // replaced by values that are easily lost in a conversion.
  for (int i = 0; i < 33; ++i) saved.table[i] = 118.0f + 0.025f * static_cast<float>(i);
  saved.table[0] = 1.0f;
  saved.table[1] = -0.0f;
  saved.table[2] = std::bit_cast<float>(0x7FA00001u);  // a signalling NaN with a payload
  saved.table[3] = std::numeric_limits<float>::denorm_min();
  saved.table[4] = -std::numeric_limits<float>::infinity();
  ASSERT_EQ(SaveRadioState("N2", FloatFields(saved.table)), StateFileResult::kDone);

  const std::string file = Read("N2.vlrd");
  ASSERT_EQ(file.size(), 132u);
  // 1.0f is 0x3F800000, stored with its low byte first.
  EXPECT_EQ(file.substr(0, 4), Bytes({0x00, 0x00, 0x80, 0x3F}));
  EXPECT_FALSE(std::filesystem::exists(Radios() / "N2.vlrd.tmp"));

  Channels loaded{};
  ASSERT_EQ(LoadRadioState("N2", FloatFields(loaded.table)), StateFileResult::kDone);
  // Compared as bytes, because a NaN is unequal to itself and -0.0 equals 0.0.
  EXPECT_EQ(std::memcmp(saved.table, loaded.table, sizeof saved.table), 0);
}

TEST_F(RadioStateTest, ShortFilesFillLeadingFieldsAndExtraBytesAreIgnored) {
  struct Case {
    size_t bytes;
    int filled;
  };
  // 102 bytes hold 25 whole floats and two spare bytes, which must not touch channel 25. 140 bytes
  // are 8 more than the table takes.
  const Case cases[] = {{100, 25}, {102, 25}, {0, 0}, {140, 33}};
  for (const Case& c : cases) {
    std::string file;
    for (size_t i = 0; i < c.bytes; i += 4) file += Bytes({0x00, 0x00, 0x80, 0x3F});  // 1.0
    // The loop adds whole floats, so for 102 it has made 104 bytes; this cuts them to the exact
    // size.
    file.resize(c.bytes);
    Write("N2.vlrd", file);
    Channels channels{};
    // 7.0 marks the channels the load didn't reach.
    std::fill(std::begin(channels.table), std::end(channels.table), 7.0f);
    ASSERT_EQ(LoadRadioState("N2", FloatFields(channels.table)), StateFileResult::kDone);
    for (int i = 0; i < 33; ++i) {
      EXPECT_EQ(channels.table[i], i < c.filled ? 1.0f : 7.0f) << c.bytes << " bytes, channel " << i;
    }
  }
}

TEST_F(RadioStateTest, MissingFileLeavesTheFieldsAsTheyAre) {
  Channels channels{};
  // A value set before the load, as a default would be, has to survive it.
  channels.table[5] = 121.5f;
  EXPECT_EQ(LoadRadioState("N2", FloatFields(channels.table)), StateFileResult::kNoFile);
  EXPECT_EQ(channels.table[5], 121.5f);
}

TEST_F(RadioStateTest, NoParametersGiveTheFileNamedVlrd) {
  Channels channels{};
  channels.table[0] = 122.8f;
  // With an empty name only the extension is left as the file's name.
  ASSERT_EQ(SaveRadioState("", FloatFields(channels.table)), StateFileResult::kDone);
  EXPECT_EQ(Read(".vlrd").size(), 132u);
}

TEST_F(RadioStateTest, TheFolderIsNeverCreated) {
  std::filesystem::remove_all(Radios());
  Channels channels{};
  EXPECT_EQ(SaveRadioState("N2", FloatFields(channels.table)), StateFileResult::kWriteFailed);
  EXPECT_FALSE(std::filesystem::exists(Radios()));
}

TEST_F(RadioStateTest, FailedSaveKeepsThePreviousFile) {
  Channels good{};
  good.table[0] = 118.5f;
  ASSERT_EQ(SaveRadioState("N2", FloatFields(good.table)), StateFileResult::kDone);
  // No temporary can be written: folders stand in the place of every name.
  std::filesystem::create_directory(Radios() / "N2.vlrd.tmp");
  // With the unnumbered name, ten folders stand in the way.
  for (int n = 1; n < 10; ++n)
    std::filesystem::create_directory(Radios() / ("N2.vlrd." + std::to_string(n) + ".tmp"));
  Channels changed{};
  changed.table[0] = 136.0f;
  EXPECT_EQ(SaveRadioState("N2", FloatFields(changed.table)), StateFileResult::kWriteFailed);

  Channels loaded{};
  ASSERT_EQ(LoadRadioState("N2", FloatFields(loaded.table)), StateFileResult::kDone);
  // Still the first save's value, not the 136.0 of the failed one.
  EXPECT_EQ(loaded.table[0], 118.5f);
  EXPECT_EQ(Read("N2.vlrd").size(), 132u);
}

TEST_F(RadioStateTest, AStaleTemporaryNeitherBlocksASaveNorOutlivesIt) {
  // One that can be removed, and one that cannot (a folder with a file in it).
  Write("N2.vlrd.1.tmp", "stale");
  std::filesystem::create_directory(Radios() / "N2.vlrd.tmp");
  // The file inside keeps the folder from being removed as an empty one would be, so the save has
  // to go on to another temporary name.
  Write("N2.vlrd.tmp/inside", "x");
  Channels channels{};
  channels.table[0] = 121.5f;
  ASSERT_EQ(SaveRadioState("N2", FloatFields(channels.table)), StateFileResult::kDone);
  EXPECT_EQ(Read("N2.vlrd").size(), 132u);
  // The stale file must be gone after the save, whichever name the save used for its own
  // temporary.
  EXPECT_FALSE(std::filesystem::exists(Radios() / "N2.vlrd.1.tmp"));
  EXPECT_FALSE(std::filesystem::exists(Radios() / "N2.vlrd.2.tmp"));
}

TEST_F(RadioStateTest, AReadOnlyFileIsKeptAndTheSaveFails) {
  // The content differs from the zeros the save would write, so the comparison below shows any
  // replacement.
  Write("N2.vlrd", std::string(132, '\x42'));
  std::filesystem::permissions(Radios() / "N2.vlrd", std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::group_read |
                                                         std::filesystem::perms::others_read);
  Channels channels{};
  // On POSIX systems a rename over a file needs write access to the folder, not to the file, so a
  // save by renaming must look at the file's own permissions to fail here.
  EXPECT_EQ(SaveRadioState("N2", FloatFields(channels.table)), StateFileResult::kWriteFailed);
  EXPECT_EQ(Read("N2.vlrd"), std::string(132, '\x42'));
  EXPECT_EQ(std::filesystem::status(Radios() / "N2.vlrd").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                std::filesystem::perms::others_read);
}

TEST_F(RadioStateTest, WhatIsNotARegularFileIsAFailedReadNeverAMissingFile) {
  const std::filesystem::path file = Radios() / "N2.vlrd";
  // The ASSERT leaves only this lambda, not the test.
  const auto fifo = [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); };
  // /dev/zero never ends and would fill the channels with 0.0; the 121.5 checked below would then
  // be lost.
  const auto deviceLink = [&] { std::filesystem::create_symlink("/dev/zero", file); };
  const auto folder = [&] { std::filesystem::create_directory(file); };
  for (const auto& make :
       {std::function<void()>(fifo), std::function<void()>(deviceLink), std::function<void()>(folder)}) {
    // Clears the previous round's object. A link is removed itself, its target is left alone, and
    // a missing path is no error.
    std::filesystem::remove_all(file);
    make();
    Channels channels{};
    channels.table[0] = 121.5f;
    // Returns at once (a FIFO without a writer would block a plain open).
    const StateFileResult result = LoadRadioState("N2", FloatFields(channels.table));
    EXPECT_EQ(result, StateFileResult::kReadFailed);
    // A save after such a result could replace something the load never understood.
    EXPECT_FALSE(MaySaveAfterLoad(result));
    EXPECT_EQ(channels.table[0], 121.5f);
  }
}

TEST_F(RadioStateTest, NamesThatCouldLeaveTheFolderAreRefused) {
  // A file one level up that an escaping name would reach.
  std::ofstream(Radios().parent_path() / "evil.vlrd", std::ios::binary) << Bytes({0x00, 0x00, 0x80, 0x3F});
  // Counted after the planted file, so any file a refused save creates changes the number.
  const size_t files = FileCount();
  // These hold path separators, a drive or stream colon, a control character, wildcards and
  // Windows device names. The device names count in either case, with an extension or with a
  // trailing blank.
  const char* unsafe[] = {"..\\evil", "../evil", "a/b",  "a\\b",     "C:evil", "N2:stream", "x\x01y",
                          "CON",      "nul",     "Com1", "lpt9.txt", "aux ",   "a*b",       "a|b"};
  for (const char* name : unsafe) {
    Channels channels{};
    EXPECT_EQ(LoadRadioState(name, FloatFields(channels.table)), StateFileResult::kUnsafeName) << name;
    // The planted file begins with 1.0, so a load that got out of the folder would show here.
    EXPECT_EQ(channels.table[0], 0.0f) << name;
    EXPECT_EQ(SaveRadioState(name, FloatFields(channels.table)), StateFileResult::kUnsafeName) << name;
  }
  EXPECT_EQ(FileCount(), files);
  // Near misses that must pass: CONSOLE only begins with a device name, COM10 has one digit too
  // many, and ".." becomes the plain file name "...vlrd" once the extension is added.
  const char* safe[] = {"N2",   "Cessna 310 left", "CONSOLE", "COM10", "N2.backup",
                        "ZT20", "Cessna..172",     ".."};
  for (const char* name : safe) {
    Channels channels{};
    EXPECT_EQ(SaveRadioState(name, FloatFields(channels.table)), StateFileResult::kDone) << name;
  }
}

TEST_F(RadioStateTest, TransponderRecordKeepsOnlyItsIdAndVfrCode) {
  Transponder saved{};
  // Seven characters are copied; the zeroed record supplies the eighth byte.
  std::memcpy(saved.flightId, "VLR1234", 7);
  saved.squawk = 1200.0f;
  saved.ball = 0.5f;
  saved.verticalSpeed = -2.0f;
  std::memcpy(saved.vfrCodeText, "7000", 4);
  ASSERT_EQ(SaveRadioState("ZT20", TransponderFields(saved)), StateFileResult::kDone);
  const std::string file = Read("ZT20.vlrd");
  ASSERT_EQ(file.size(), 28u);
  EXPECT_EQ(file.substr(0, 8), std::string("VLR1234\0", 8));
  // 1200.0f is 0x44960000, again low byte first.
  EXPECT_EQ(file.substr(8, 4), Bytes({0x00, 0x00, 0x96, 0x44}));  // 1200.0
  EXPECT_EQ(file.substr(20, 4), Bytes({0, 0, 0, 0}));
  EXPECT_EQ(file.substr(24, 4), "7000");

  Transponder loaded{};
  // A value other than the file's 1200 shows whether the load writes this field.
  loaded.squawk = 4321.0f;
  ASSERT_EQ(LoadRadioState("ZT20", TransponderFields(loaded)), StateFileResult::kDone);
  EXPECT_EQ(std::string(loaded.flightId, 8), std::string("VLR1234\0", 8));
  EXPECT_STREQ(loaded.vfrCodeText, "7000");
  EXPECT_EQ(loaded.squawk, 4321.0f);  // ignored when read
}

}  // namespace
}  // namespace config
