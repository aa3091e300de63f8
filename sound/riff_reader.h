// Reader of RIFF WAVE files with the multimedia-file error codes, over a file
// or over bytes in memory. [panel thread]
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "platform/sound_device.h"

namespace riff {

// Results: 0 success, else a multimedia-file code or a device-style failure.
constexpr int32_t kOk = 0;
constexpr int32_t kFileNotFound = 257;
constexpr int32_t kCannotOpen = 259;
constexpr int32_t kCannotRead = 261;
constexpr int32_t kCannotSeek = 263;
constexpr int32_t kChunkNotFound = 265;
constexpr int32_t kPathNotFound = 267;
constexpr int32_t kAccessDenied = 268;
constexpr int32_t kTooManyOpenFiles = 271;
constexpr int32_t kInvalidFile = 272;
constexpr int32_t kShortRead = sounddev::kFail;

constexpr uint32_t FourCc(const char (&code)[5]) {
  return uint32_t(uint8_t(code[0])) | uint32_t(uint8_t(code[1])) << 8 | uint32_t(uint8_t(code[2])) << 16 |
         uint32_t(uint8_t(code[3])) << 24;
}

struct Chunk {
  uint32_t id;
  uint32_t size;        // bytes of the chunk's data, as declared
  uint64_t dataOffset;  // file offset of the chunk's data
  uint32_t formType;    // "RIFF" chunks only
};

// Random-access bytes: a file or a memory block.
class Source {
 public:
  virtual ~Source() = default;
  virtual uint64_t Size() const = 0;
  virtual bool Seek(uint64_t offset) = 0;
  // Bytes read, fewer at the end; `*failed` set on a read error.
  virtual size_t Read(void* out, size_t bytes, bool* failed) = 0;
};

// An open WAVE file: its format and the "data" chunk, positioned for reading
// the samples from the start.
class WaveReader {
 public:
  WaveReader() = default;
  WaveReader(const WaveReader&) = delete;
  WaveReader& operator=(const WaveReader&) = delete;

  // A Windows-style path, relative to the current folder.
  int32_t OpenFile(const char* path);
  // Bytes that outlive the reader (tests, fuzzing).
  int32_t OpenMemory(const void* data, size_t size);
  void Close();
  bool isOpen() const { return source_ != nullptr; }

  // The format, followed in memory by its `extraSize` extra bytes (the
  // layout CreateBuffer receives). Valid while open.
  const sounddev::WaveFormat* format() const { return format_; }
  const uint8_t* extraBytes() const;
  const Chunk& riffChunk() const { return riff_; }
  const Chunk& dataChunk() const { return data_; }
  uint32_t dataSize() const { return data_.size; }
  // The bytes of the "data" chunk that the file really holds.
  uint32_t dataBytesInFile() const;

  // Reads up to `bytes` of the "data" chunk from the current position, never
  // past the chunk. `*read` counts what arrived; a file that ends inside the
  // chunk reads short.
  int32_t ReadData(void* out, uint32_t bytes, uint32_t* read);
  // Finds the "data" chunk again, so the next read starts at its first byte.
  int32_t RewindData();

 private:
  int32_t Open(std::unique_ptr<Source> source);
  int32_t ReadFormat(const Chunk& chunk);
  int32_t FindChunk(uint32_t id, uint64_t from, uint64_t end, Chunk* out);

  std::unique_ptr<Source> source_;
  std::unique_ptr<std::byte[]> formatStorage_;
  sounddev::WaveFormat* format_ = nullptr;
  Chunk riff_{};
  Chunk data_{};
  uint64_t dataPosition_ = 0;  // bytes of the data chunk already read
};

}  // namespace riff
