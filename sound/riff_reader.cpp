/*
 * Reads WAVE data through a Source, either a stdio file or a memory block. OpenFile and OpenMemory
 * pass theirs to Open, which checks the RIFF header, copies the format chunk and calls RewindData
 * to stand at the first sample; a failure on the way closes the reader again. ReadData simply
 * continues from the source's position. Chunk searches move that position, so RewindData must
 * finish before samples are read.
 */
#include "sound/riff_reader.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>

#include "platform/os.h"

namespace riff {
namespace {

constexpr uint32_t kRiff = FourCc("RIFF");
constexpr uint32_t kWave = FourCc("WAVE");
constexpr uint32_t kFmt = FourCc("fmt ");
constexpr uint32_t kData = FourCc("data");
constexpr uint16_t kFormatPcm = 1;
constexpr uint64_t kChunkHeaderBytes = 8;
constexpr uint64_t kFirstChildOffset = 12;  // after "RIFF", its size and the form type
constexpr uint32_t kBaseFormatBytes = 16;

uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
// Each byte is widened before its shift, because a promoted int would overflow for a top byte of
// 0x80 or more. Building from bytes also works for unaligned data and any host byte order.
uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Owns the stdio file from construction on and closes it when destroyed. The size is the one
// measured at opening.
class FileSource final : public Source {
 public:
  FileSource(FILE* file, uint64_t size) : file_(file), size_(size) {}
  ~FileSource() override { std::fclose(file_); }
  uint64_t Size() const override { return size_; }
  bool Seek(uint64_t offset) override {
    // fseek takes a long, which has 32 bits on Windows; larger offsets are refused instead of
    // being cut.
    return offset <= uint64_t(LONG_MAX) && std::fseek(file_, long(offset), SEEK_SET) == 0;
  }
  size_t Read(void* out, size_t bytes, bool* failed) override {
    size_t got = std::fread(out, 1, bytes, file_);
    // A short count at the end of the file is no error; only the stream's error flag is.
    if (got < bytes && std::ferror(file_)) *failed = true;
    return got;
  }

 private:
  FILE* file_;
  uint64_t size_;
};

// Refers to the caller's bytes without copying or owning them.
class MemorySource final : public Source {
 public:
  MemorySource(const void* data, size_t size) : data_(static_cast<const uint8_t*>(data)), size_(size) {}
  uint64_t Size() const override { return size_; }
  bool Seek(uint64_t offset) override {
    // Clamping keeps the subtraction in Read from wrapping; a seek past the end just makes the
    // next read return 0 bytes.
    position_ = std::min<uint64_t>(offset, size_);
    return true;
  }
  size_t Read(void* out, size_t bytes, bool*) override {
    size_t got = size_t(std::min<uint64_t>(bytes, size_ - position_));
    if (got > 0) std::memcpy(out, data_ + position_, got);
    position_ += got;
    return got;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  uint64_t position_ = 0;
};

int32_t OpenErrorFromErrno(int error) {
  switch (error) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
      return kPathNotFound;
    case EACCES:
    case EPERM:
      return kAccessDenied;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    default:
      return kCannotOpen;
  }
}

// Reads exactly `bytes` or reports why not.
int32_t ReadExact(Source& source, void* out, size_t bytes, int32_t shortResult) {
  bool failed = false;
  size_t got = source.Read(out, bytes, &failed);
  // A read error outranks a short count. For a plain early end the caller picks the code, such as
  // kChunkNotFound during a chunk search.
  if (failed) return kCannotRead;
  return got == bytes ? kOk : shortResult;
}

}  // namespace

int32_t WaveReader::OpenFile(const char* path) {
  Close();
  if (path == nullptr || *path == '\0') return kFileNotFound;
  // Cleared so that a failure which sets no errno maps to kCannotOpen and not to a stale cause.
  errno = 0;
  FILE* file = os::OpenFile(path, "rb");
  if (file == nullptr) return OpenErrorFromErrno(errno);
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
    std::fclose(file);
    return kCannotSeek;
  }
  std::unique_ptr<Source> source;
  try {
    source = std::make_unique<FileSource>(file, uint64_t(size));
  } catch (const std::bad_alloc&) {
    // No FileSource exists yet to own the file, so it is closed by hand here.
    std::fclose(file);
    return kCannotOpen;
  }
  return Open(std::move(source));
}

int32_t WaveReader::OpenMemory(const void* data, size_t size) {
  Close();
  return Open(std::make_unique<MemorySource>(data, size));
}

void WaveReader::Close() {
  source_.reset();
  formatStorage_.reset();
  format_ = nullptr;
  riff_ = {};
  data_ = {};
  dataPosition_ = 0;
}

const uint8_t* WaveReader::extraBytes() const {
  // With no extra bytes this points just past the format and must not be read through.
  return format_ == nullptr ? nullptr
                            : reinterpret_cast<const uint8_t*>(format_) + sizeof(sounddev::WaveFormat);
}

uint32_t WaveReader::dataBytesInFile() const {
  if (source_ == nullptr || data_.dataOffset > source_->Size()) return 0;
  // A chunk at offset 44 that declares 1000 bytes in a file of 544 gives 500.
  return uint32_t(std::min<uint64_t>(data_.size, source_->Size() - data_.dataOffset));
}

int32_t WaveReader::Open(std::unique_ptr<Source> source) {
  source_ = std::move(source);
  uint8_t header[kFirstChildOffset];
  int32_t result = source_->Seek(0) ? ReadExact(*source_, header, sizeof header, kInvalidFile) : kCannotSeek;
  if (result == kOk && (Le32(header) != kRiff || Le32(header + 8) != kWave)) result = kInvalidFile;
  if (result == kOk) {
    // The declared size counts from offset 8 and so includes the form type: 1036 means the
    // children end at 1044.
    riff_ = {kRiff, Le32(header + 4), kChunkHeaderBytes, kWave};
    Chunk fmt{};
    result = FindChunk(kFmt, kFirstChildOffset, riff_.dataOffset + riff_.size, &fmt);
    if (result == kOk) result = ReadFormat(fmt);
  }
  if (result == kOk) result = RewindData();
  // Callers thus never see a half-open reader.
  if (result != kOk) Close();
  return result;
}

int32_t WaveReader::FindChunk(uint32_t id, uint64_t from, uint64_t end, Chunk* out) {
  // A RIFF size larger than the file must not lead the search past its end.
  end = std::min(end, source_->Size());
  for (uint64_t position = from; position + kChunkHeaderBytes <= end;) {
    uint8_t header[kChunkHeaderBytes];
    if (!source_->Seek(position)) return kCannotSeek;
    int32_t result = ReadExact(*source_, header, sizeof header, kChunkNotFound);
    if (result != kOk) return result;
    uint32_t size = Le32(header + 4);
    if (Le32(header) == id) {
      *out = {id, size, position + kChunkHeaderBytes, 0};
      return kOk;
    }
    // The sum is 64-bit, so a huge declared size cannot wrap and loop. A 5-byte chunk at 12 puts
    // the next one at 12 + 8 + 5 + 1 = 26.
    position += kChunkHeaderBytes + size + (size & 1);  // chunks are word-aligned
  }
  return kChunkNotFound;
}

int32_t WaveReader::ReadFormat(const Chunk& chunk) {
  if (chunk.size < kBaseFormatBytes) return kInvalidFile;
  if (!source_->Seek(chunk.dataOffset)) return kCannotSeek;
  uint8_t base[kBaseFormatBytes];
  int32_t result = ReadExact(*source_, base, sizeof base, kShortRead);
  if (result != kOk) return result;
  sounddev::WaveFormat format{
      Le16(base), Le16(base + 2), Le32(base + 4), Le32(base + 8), Le16(base + 12), Le16(base + 14), 0};
  // A format without room for the count of extra bytes simply has none.
  if (format.formatTag != kFormatPcm && chunk.size >= kBaseFormatBytes + 2) {
    uint8_t count[2];
    result = ReadExact(*source_, count, sizeof count, kShortRead);
    if (result != kOk) return result;
    format.extraSize = Le16(count);
    // The extra bytes must fit behind the base fields and the count: a 40-byte chunk has room for
    // 22.
    if (format.extraSize > chunk.size - kBaseFormatBytes - 2) return kShortRead;
  }
  // One block holds the format and its extra bytes, as they must be adjacent for CreateBuffer.
  formatStorage_ = std::make_unique<std::byte[]>(sizeof(sounddev::WaveFormat) + format.extraSize);
  format_ = new (formatStorage_.get()) sounddev::WaveFormat(format);
  if (format.extraSize == 0) return kOk;
  // The source already stands right behind the count, so no seek is needed.
  return ReadExact(*source_, formatStorage_.get() + sizeof(sounddev::WaveFormat), format.extraSize,
                   kShortRead);
}

int32_t WaveReader::RewindData() {
  if (source_ == nullptr) return kInvalidFile;
  // Searches from the first child again, so the format and data chunks may come in either order.
  int32_t result = FindChunk(kData, kFirstChildOffset, riff_.dataOffset + riff_.size, &data_);
  if (result != kOk) return result;
  dataPosition_ = 0;
  return source_->Seek(data_.dataOffset) ? kOk : kCannotSeek;
}

int32_t WaveReader::ReadData(void* out, uint32_t bytes, uint32_t* read) {
  *read = 0;
  if (source_ == nullptr) return kInvalidFile;
  // The position never passes the chunk size, so this cannot wrap: with 900 of 1000 bytes read, a
  // request for 200 becomes 100.
  uint32_t wanted = uint32_t(std::min<uint64_t>(bytes, data_.size - dataPosition_));
  bool failed = false;
  size_t got = source_->Read(out, wanted, &failed);
  dataPosition_ += got;
  *read = uint32_t(got);
  // A short read without an error is still kOk, so callers must compare the count, as FillBuffer
  // does.
  return failed ? kCannotRead : kOk;
}

}  // namespace riff
