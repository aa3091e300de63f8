// The sound library's open and fill of a WAV file done with the system's
// multimedia-file functions, under Wine, on the table our RIFF reader is
// held to: the codes must be the ones the table (and so our reader) gives.
#include <gtest/gtest.h>
// The system headers need this order.
// clang-format off
#include <windows.h>
#include <mmsystem.h>
// clang-format on

#include <fstream>
#include <vector>

#include "tests/oracle/wav_cases.h"
#include "tests/oracle/wav_open.h"

namespace {

constexpr int32_t kFail = static_cast<int32_t>(0x80004005);

// The steps the sound library takes on Windows.
oracle::OpenAndFill OpenAndFillWithMmio(const std::string& path) {
  oracle::OpenAndFill result;
  std::vector<char> name(path.begin(), path.end());
  name.push_back('\0');
  if (mmioOpenA(name.data(), nullptr, MMIO_EXIST) == nullptr) {
    result.open = static_cast<int32_t>(GetLastError());  // the existence test failed
    return result;
  }
  MMIOINFO info{};
  HMMIO file = mmioOpenA(name.data(), &info, MMIO_READ | MMIO_ALLOCBUF);
  if (file == nullptr) {
    result.open = static_cast<int32_t>(info.wErrorRet);
    return result;
  }
  const auto fail = [&](int32_t code) {
    mmioClose(file, 0);
    result.open = code;
    return result;
  };
  MMCKINFO riff{};
  if (mmioDescend(file, &riff, nullptr, 0) != 0 || riff.ckid != FOURCC_RIFF ||
      riff.fccType != mmioFOURCC('W', 'A', 'V', 'E')) {
    return fail(272);
  }
  MMCKINFO chunk{};
  chunk.ckid = mmioFOURCC('f', 'm', 't', ' ');
  if (const MMRESULT found = mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK); found != 0) return fail(found);
  if (chunk.cksize < 16) return fail(272);
  uint8_t format[16];
  if (mmioRead(file, reinterpret_cast<HPSTR>(format), 16) != 16) return fail(kFail);
  if ((format[0] | format[1] << 8) != WAVE_FORMAT_PCM) {
    uint16_t extra = 0;
    if (mmioRead(file, reinterpret_cast<HPSTR>(&extra), 2) != 2) return fail(kFail);
    std::vector<char> bytes(extra + 1u);
    if (mmioRead(file, bytes.data(), extra) != extra) return fail(kFail);
  }
  mmioAscend(file, &chunk, 0);
  mmioSeek(file, static_cast<LONG>(riff.dwDataOffset + 4), SEEK_SET);
  MMCKINFO data{};
  data.ckid = mmioFOURCC('d', 'a', 't', 'a');
  if (const MMRESULT found = mmioDescend(file, &data, &riff, MMIO_FINDCHUNK); found != 0) return fail(found);
  std::vector<char> block(data.cksize + 1u);
  const LONG read = mmioRead(file, block.data(), static_cast<LONG>(data.cksize));
  if (read < 0) {
    result.fill = 261;
  } else if (static_cast<DWORD>(read) < data.cksize) {
    result.fill = kFail;
  }
  mmioClose(file, 0);
  return result;
}

TEST(WavOracle, TheSystemsFunctionsReportAsTheTableSays) {
  char folder[MAX_PATH];
  GetTempPathA(sizeof folder, folder);
  const std::string path = std::string(folder) + "vl-wav-oracle.wav";
  size_t count = 0;
  const oracle::WavCase* cases = oracle::WavCases(&count);
  for (size_t i = 0; i < count; ++i) {
    const oracle::WavCase& c = cases[i];
    DeleteFileA(path.c_str());
    if (!c.missing)
      std::ofstream(path, std::ios::binary).write(c.file.data(), std::streamsize(c.file.size()));
    const oracle::OpenAndFill system = OpenAndFillWithMmio(path);
    EXPECT_EQ(system.open, c.oursDiffers != nullptr ? c.systemOpen : c.open) << c.name;
    EXPECT_EQ(system.fill, c.fill) << c.name;
    // Our reader, built into the same program, on the very same file.
    const oracle::OpenAndFill ours = oracle::OpenAndFillWithOurReader(path.c_str());
    EXPECT_EQ(ours.open, c.open) << c.name << " (our reader)";
    EXPECT_EQ(ours.fill, c.fill) << c.name << " (our reader)";
  }
  DeleteFileA(path.c_str());
}

}  // namespace
