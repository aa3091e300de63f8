/*
 * Feeds RIFF wave images built in memory, and one file on disk, to riff::WaveReader and checks
 * what it reports. Opening parses the chunks and yields the format, any extra format bytes and the
 * data size; reading then goes through the data chunk until it ends or is rewound. The malformed
 * images pin down which code each kind of damage gives, and that a failed open leaves the reader
 * closed.
 */
#include "sound/riff_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/sound/sound_test_support.h"

namespace {

using soundtest::Bytes;
using soundtest::Chunk;
using soundtest::Format;
using soundtest::Riff;

// The count is passed separately from the bytes so that a test can declare more extra bytes than
// the chunk holds.
Bytes WithExtra(uint16_t count, const Bytes& extra) {
  Bytes format = Format(0x11, 1, 22050, 4);
  soundtest::PutLe(&format, count, 2);
  format.insert(format.end(), extra.begin(), extra.end());
  return format;
}

// Asks for 8 bytes more than the data chunk claims, so a reader that ran past the chunk's end
// would return too many bytes and fail the comparison. It starts at the reader's current position
// and does not rewind.
Bytes ReadAll(riff::WaveReader& reader) {
  Bytes data(reader.dataSize() + 8, 0xEE);
  uint32_t read = 0;
  EXPECT_EQ(reader.ReadData(data.data(), uint32_t(data.size()), &read), riff::kOk);
  data.resize(read);
  return data;
}

TEST(RiffReaderTest, FindsFormatAndDataPastOtherChunks) {
  const Bytes samples = soundtest::Ramp(10);
  // An odd-sized chunk is padded to an even length before the next one.
  const Bytes file = Riff("WAVE", {Chunk("LIST", soundtest::Ramp(5)), Chunk("fmt ", Format(1, 2, 11025, 8)),
                                   Chunk("fact", Bytes(4)), Chunk("data", samples)});
  riff::WaveReader reader;

  ASSERT_EQ(reader.OpenMemory(file.data(), file.size()), riff::kOk);

  EXPECT_EQ(reader.format()->formatTag, 1);
  EXPECT_EQ(reader.format()->channels, 2);
  EXPECT_EQ(reader.format()->samplesPerSec, 11025u);
  EXPECT_EQ(reader.format()->blockAlign, 2);
  EXPECT_EQ(reader.format()->bitsPerSample, 8);
  EXPECT_EQ(reader.format()->extraSize, 0);
  // A RIFF size field leaves out the 8 bytes of its own chunk header.
  EXPECT_EQ(reader.riffChunk().size, file.size() - 8);
  EXPECT_EQ(reader.dataSize(), samples.size());
  // Reads stop at the chunk's end, and a rewind starts them again.
  EXPECT_EQ(ReadAll(reader), samples);
  // Reading at the end is not an error: ReadAll still expects kOk, with zero bytes read.
  EXPECT_EQ(ReadAll(reader), Bytes{});
  ASSERT_EQ(reader.RewindData(), riff::kOk);
  EXPECT_EQ(ReadAll(reader), samples);
}

TEST(RiffReaderTest, NonPcmFormatsCarryTheirExtraBytes) {
  const Bytes extra{1, 2, 3, 4, 5};
  // A count of 6 with 5 bytes present is a short read, while a 16-byte format with no count at all
  // is accepted as having no extra bytes. For PCM the trailing 99 is not taken as a count, so the
  // missing bytes do no harm.
  const struct {
    const char* name;
    Bytes format;
    int32_t result;
    Bytes extra;
  } cases[] = {
      {"counted", WithExtra(5, extra), riff::kOk, extra},
      {"count longer than the chunk", WithExtra(6, extra), riff::kShortRead, {}},
      {"no room for a count", Format(3, 1, 22050, 32), riff::kOk, {}},
      {"pcm ignores what follows",
       [] {
         Bytes f = Format(1, 1, 22050, 16);
         soundtest::PutLe(&f, 99, 2);
         return f;
       }(),
       riff::kOk,
       {}},
  };
  for (const auto& c : cases) {
    const Bytes file = Riff("WAVE", {Chunk("fmt ", c.format), Chunk("data", Bytes(4))});
    riff::WaveReader reader;
    ASSERT_EQ(reader.OpenMemory(file.data(), file.size()), c.result) << c.name;
    if (c.result != riff::kOk) continue;
    EXPECT_EQ(reader.format()->extraSize, c.extra.size()) << c.name;
    EXPECT_EQ(Bytes(reader.extraBytes(), reader.extraBytes() + reader.format()->extraSize), c.extra)
        << c.name;
  }
}

TEST(RiffReaderTest, MalformedFilesGiveTheirCodes) {
  const Bytes fmt = Chunk("fmt ", Format(1, 1, 22050, 16));
  const Bytes data = Chunk("data", Bytes(4));
  // The format chunk is complete in its header, which claims 16 bytes; the cut below leaves 10 of
  // them, after 12 bytes of RIFF header and 8 of chunk header.
  Bytes shortFormat = Riff("WAVE", {Chunk("fmt ", Bytes(16)), data});
  shortFormat.resize(12 + 8 + 10);  // the file ends inside the format
  Bytes riffTooSmall = Riff("WAVE", {fmt, data});
  // The size is little-endian in bytes 4 to 7, so this makes it 4. The chunks are still in the
  // image but lie beyond the RIFF chunk's end and must not be found.
  riffTooSmall[4] = 4;  // the RIFF chunk claims only its form type
  riffTooSmall[5] = riffTooSmall[6] = riffTooSmall[7] = 0;
  const struct {
    const char* name;
    Bytes file;
    int32_t result;
  } cases[] = {
      {"empty", {}, riff::kInvalidFile},
      {"shorter than a header", Bytes{'R', 'I', 'F', 'F', 4, 0}, riff::kInvalidFile},
      {"not RIFF", Bytes{'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, riff::kInvalidFile},
      {"not WAVE", Riff("AVI ", {fmt, data}), riff::kInvalidFile},
      {"no format", Riff("WAVE", {data}), riff::kChunkNotFound},
      {"format under 16 bytes", Riff("WAVE", {Chunk("fmt ", Bytes(14)), data}), riff::kInvalidFile},
      {"format cut off", shortFormat, riff::kShortRead},
      {"no data", Riff("WAVE", {fmt}), riff::kChunkNotFound},
      {"chunks outside the RIFF chunk", riffTooSmall, riff::kChunkNotFound},
  };
  for (const auto& c : cases) {
    riff::WaveReader reader;
    EXPECT_EQ(reader.OpenMemory(c.file.data(), c.file.size()), c.result) << c.name;
    EXPECT_FALSE(reader.isOpen()) << c.name;
  }
}

// A truncated data chunk does not stop the open. dataSize gives the 40 bytes claimed,
// dataBytesInFile the 25 present, and ReadData returns kOk with 25, so a caller must compare the
// counts to notice the loss.
TEST(RiffReaderTest, DataChunkLongerThanTheFileReadsShort) {
  Bytes file = soundtest::PcmWav(soundtest::Ramp(40));
  file.resize(file.size() - 15);
  riff::WaveReader reader;
  ASSERT_EQ(reader.OpenMemory(file.data(), file.size()), riff::kOk);

  EXPECT_EQ(reader.dataSize(), 40u);
  EXPECT_EQ(reader.dataBytesInFile(), 25u);
  EXPECT_EQ(ReadAll(reader).size(), 25u);
}

TEST(RiffReaderTest, OpensFilesByWindowsPath) {
  soundtest::ScratchSimulator sim;
  const Bytes samples = soundtest::Ramp(6);
  sim.Write("Sound/Click.wav", soundtest::PcmWav(samples));
  riff::WaveReader reader;

  EXPECT_EQ(reader.OpenFile("Sound\\missing.wav"), riff::kFileNotFound);
  // The same reader opens a file after a failed attempt, and the path matches despite its
  // backslash and different letter case.
  ASSERT_EQ(reader.OpenFile("sound\\CLICK.WAV"), riff::kOk);
  EXPECT_EQ(ReadAll(reader), samples);
}

}  // namespace
