#include "config/radio_state.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "config/radio_files.h"
#include "platform/os.h"

namespace config {
namespace {

constexpr char kExtension[] = ".vlrd";
constexpr char kTemporarySuffix[] = ".tmp";

// The parameters string becomes part of the file name, so a name that could
// reach outside the radios' folder is refused before any path is built.
StateFileResult StatePath(const char* name, std::string* path) {
  const std::string_view given = name != nullptr ? std::string_view(name) : std::string_view();
  if (!IsSafeFileName(given)) return StateFileResult::kUnsafeName;
  std::string fileName(given);
  fileName += kExtension;
  // The temporary must fit as well, or a save could never finish.
  std::string temporary;
  if (!RadiosFilePath(fileName + kTemporarySuffix, &temporary) || !RadiosFilePath(fileName, path)) {
    return StateFileResult::kNoPath;
  }
  return StateFileResult::kDone;
}

size_t RecordSize(std::span<const StateField> fields) {
  size_t size = 0;
  for (const StateField& field : fields) size += field.size;
  return size;
}

void RemoveFile(const std::string& path) { std::remove(os::NativePath(path.c_str()).c_str()); }

}  // namespace

size_t DecodeStateRecord(std::span<const uint8_t> bytes, std::span<const StateField> fields) {
  size_t at = 0;
  size_t read = 0;
  for (const StateField& field : fields) {
    if (bytes.size() - at < field.size) break;
    if (field.loadInto != nullptr) {
      if (field.encoding == StateEncoding::kFloat32 && field.size == 4) {
        const uint32_t bits = uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 |
                              uint32_t{bytes[at + 2]} << 16 | uint32_t{bytes[at + 3]} << 24;
        // Copied as bits: a float register load could quiet a signalling NaN.
        std::memcpy(field.loadInto, &bits, sizeof bits);
      } else {
        std::memcpy(field.loadInto, bytes.data() + at, field.size);
      }
    }
    at += field.size;
    ++read;
  }
  return read;
}

std::vector<uint8_t> EncodeStateRecord(std::span<const StateField> fields) {
  std::vector<uint8_t> record;
  record.reserve(RecordSize(fields));
  for (const StateField& field : fields) {
    if (field.encoding == StateEncoding::kFloat32 && field.size == 4) {
      uint32_t bits;
      std::memcpy(&bits, field.saveFrom, sizeof bits);
      for (int shift = 0; shift < 32; shift += 8) record.push_back(static_cast<uint8_t>(bits >> shift));
    } else {
      const auto* bytes = static_cast<const uint8_t*>(field.saveFrom);
      record.insert(record.end(), bytes, bytes + field.size);
    }
  }
  return record;
}

StateFileResult LoadRadioState(const char* name, std::span<const StateField> fields) {
  std::string path;
  if (StateFileResult result = StatePath(name, &path); result != StateFileResult::kDone) return result;
  FILE* file = os::OpenFile(path.c_str(), "rb");
  if (file == nullptr) return StateFileResult::kNoFile;
  std::vector<uint8_t> bytes(RecordSize(fields));
  const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  DecodeStateRecord(std::span<const uint8_t>(bytes.data(), got), fields);
  return StateFileResult::kDone;
}

StateFileResult SaveRadioState(const char* name, std::span<const StateField> fields) {
  std::string path;
  if (StateFileResult result = StatePath(name, &path); result != StateFileResult::kDone) return result;
  const std::string temporary = path + kTemporarySuffix;
  const std::vector<uint8_t> record = EncodeStateRecord(fields);
  FILE* file = os::OpenFile(temporary.c_str(), "wb");
  if (file == nullptr) return StateFileResult::kWriteFailed;
  bool written = std::fwrite(record.data(), 1, record.size(), file) == record.size();
  written = std::fflush(file) == 0 && written;
  written = std::fclose(file) == 0 && written;
  if (!written || !os::ReplaceFile(temporary.c_str(), path.c_str())) {
    RemoveFile(temporary);
    return StateFileResult::kWriteFailed;
  }
  return StateFileResult::kDone;
}

}  // namespace config
