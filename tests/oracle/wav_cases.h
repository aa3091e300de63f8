// Good and damaged WAV files, with what the sound library's open and first
// fill report for each on the system's multimedia-file functions: the one
// table our RIFF reader is held to in the sound tests and that the Windows
// test program checks the system's functions against under Wine. A new case
// is one row.
#pragma once

#include <cstdint>
#include <string>

namespace oracle {

// Little-endian pieces of a RIFF file.
inline std::string U16(uint16_t v) { return {char(v & 0xFF), char(v >> 8)}; }
inline std::string U32(uint32_t v) { return U16(uint16_t(v & 0xFFFF)) + U16(uint16_t(v >> 16)); }
inline std::string Chunk(const char* id, const std::string& body, uint32_t declared = UINT32_MAX) {
  std::string chunk =
      std::string(id, 4) + U32(declared == UINT32_MAX ? uint32_t(body.size()) : declared) + body;
  if (body.size() % 2 == 1) chunk += '\0';
  return chunk;
}
inline std::string Riff(const std::string& children, const char* form = "WAVE",
                        uint32_t declared = UINT32_MAX) {
  return "RIFF" + U32(declared == UINT32_MAX ? uint32_t(4 + children.size()) : declared) +
         std::string(form, 4) + children;
}
inline std::string Format(uint16_t tag, uint16_t channels, uint16_t bits, const std::string& extra = "") {
  const uint32_t rate = 22050;
  const uint16_t block = uint16_t(channels * bits / 8);
  return U16(tag) + U16(channels) + U32(rate) + U32(rate * block) + U16(block) + U16(bits) + extra;
}
inline std::string Samples(size_t bytes) {
  std::string samples(bytes, '\0');
  for (size_t i = 0; i < bytes; ++i) samples[i] = char(i * 37);
  return samples;
}

struct WavCase {
  const char* name;
  std::string file;  // the bytes, or the file is missing when `missing`
  int32_t open;      // what opening reports: 0, or the code the sound library shows at location 5
  int32_t fill;      // after a good open, what filling the buffer reports (location 8): 0 or a failure
  bool missing = false;
  // Where our reader answers otherwise than the system's functions on
  // purpose, why; the system's own answer is then `systemOpen`.
  const char* oursDiffers = nullptr;
  int32_t systemOpen = 0;
};

constexpr int32_t kShort = static_cast<int32_t>(0x80004005);

inline const WavCase* WavCases(size_t* count) {
  static const WavCase cases[] = {
      {"PCM 16-bit mono", Riff(Chunk("fmt ", Format(1, 1, 16)) + Chunk("data", Samples(64))), 0, 0},
      {"PCM 8-bit stereo, odd data", Riff(Chunk("fmt ", Format(1, 2, 8)) + Chunk("data", Samples(33))), 0, 0},
      {"other chunks before the data",
       Riff(Chunk("fmt ", Format(1, 1, 16)) + Chunk("LIST", "INFOabc") + Chunk("data", Samples(16))), 0, 0},
      {"data before the format", Riff(Chunk("data", Samples(16)) + Chunk("fmt ", Format(1, 1, 16))), 0, 0},
      {"extra bytes after the data",
       Riff(Chunk("fmt ", Format(1, 1, 16)) + Chunk("data", Samples(16))) + "junk", 0, 0},
      {"non-PCM with extra bytes",
       Riff(Chunk("fmt ", Format(2, 1, 4, U16(4) + "abcd")) + Chunk("data", Samples(16))), 0, 0},
      {"non-PCM without its count", Riff(Chunk("fmt ", Format(3, 1, 32)) + Chunk("data", Samples(16))), 0, 0,
       false,
       "the system's functions read the count from the next chunk's header, past the 16 bytes the chunk "
       "has, and fail a valid file; our reader takes a format without room for the count as having no extra "
       "bytes",
       kShort},
      {"non-PCM with a count past the chunk",
       Riff(Chunk("fmt ", Format(2, 1, 4, U16(40) + "ab")) + Chunk("data", Samples(16))), kShort, 0},
      {"zero channels", Riff(Chunk("fmt ", Format(1, 0, 16)) + Chunk("data", Samples(16))), 0, 0},
      {"format shorter than 16 bytes",
       Riff(Chunk("fmt ", Format(1, 1, 16).substr(0, 14)) + Chunk("data", Samples(16))), 272, 0},
      {"no format chunk", Riff(Chunk("data", Samples(16))), 265, 0},
      {"no data chunk", Riff(Chunk("fmt ", Format(1, 1, 16))), 265, 0},
      {"data chunk larger than the file",
       Riff(Chunk("fmt ", Format(1, 1, 16)) + Chunk("data", Samples(16), 1000)), 0, kShort},
      {"RIFF size larger than the file",
       Riff(Chunk("fmt ", Format(1, 1, 16)) + Chunk("data", Samples(16)), "WAVE", 5000), 0, 0},
      {"truncated in the data",
       Riff(Chunk("fmt ", Format(1, 1, 16)) + Chunk("data", Samples(64))).substr(0, 60), 0, kShort},
      {"truncated in the format",
       Riff(Chunk("fmt ", Format(1, 1, 16)) + Chunk("data", Samples(64))).substr(0, 30), kShort, 0},
      {"truncated header", std::string("RIFF\x10\0\0\0WA", 10), 272, 0},
      {"empty file", "", 272, 0},
      {"not RIFF", "RIFX" + Riff(Chunk("fmt ", Format(1, 1, 16))).substr(4), 272, 0},
      {"RIFF of another form", Riff(Chunk("fmt ", Format(1, 1, 16)) + Chunk("data", Samples(16)), "AVI "),
       272, 0},
      {"missing file", "", 257, 0, true,
       "the library reports the system's last error after the existence test (2, whose multimedia text "
       "names a device error); our reader reports the multimedia code for a missing file",
       2},
  };
  *count = std::size(cases);
  return cases;
}

}  // namespace oracle
