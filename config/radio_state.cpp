/*
 * Saves and loads a radio's state as a packed record whose layout is the order and sizes of the
 * caller's field list. Both directions first turn the name into a checked path. Loading then reads
 * at most one record and decodes it into the fields; saving encodes the fields and writes them
 * through an AtomicFile. Since the file holds no field names, reordering or resizing fields
 * changes the meaning of files already saved.
 */
#include "config/radio_state.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "config/atomic_file.h"
#include "config/radio_files.h"
#include "platform/os.h"

namespace config {
namespace {

constexpr char kExtension[] = ".vlrd";

void Report(const char* what, const std::string& file) {
  os::DebugOutput((std::string("radio state file ") + file + ": " + what + "\n").c_str());
}

// The parameters string becomes part of the file name, so a name that could
// reach outside the radios' folder is refused before any path is built.
StateFileResult StatePath(const char* name, std::string* path) {
  // A null name counts as the empty one, which passes the check and gives the file ".vlrd".
  const std::string_view given = name != nullptr ? std::string_view(name) : std::string_view();
  std::string fileName(given);
  fileName += kExtension;
  if (!IsSafeFileName(given)) {
    Report("refused, the name could leave the radios' folder or name a device", fileName);
    return StateFileResult::kUnsafeName;
  }
  // Every temporary must fit as well, or a save could never finish.
  std::string temporary;
  // The last temporary name has the longest suffix, ".9.tmp", six characters more than the file
  // itself. If it fits, so do the others.
  if (!RadiosFilePath(AtomicFile::TemporaryName(fileName, AtomicFile::kTemporaryNames - 1), &temporary) ||
      !RadiosFilePath(fileName, path)) {
    Report("no path: no local application-data folder, or the path is too long", fileName);
    return StateFileResult::kNoPath;
  }
  return StateFileResult::kDone;
}

size_t RecordSize(std::span<const StateField> fields) {
  size_t size = 0;
  for (const StateField& field : fields) size += field.size;
  return size;
}

}  // namespace

size_t DecodeStateRecord(std::span<const uint8_t> bytes, std::span<const StateField> fields) {
  size_t at = 0;
  size_t read = 0;
  for (const StateField& field : fields) {
    // at never exceeds the size, so the subtraction cannot wrap. With 10 bytes and three fields of
    // 4, two are decoded and the third keeps its value.
    if (bytes.size() - at < field.size) break;
    // A field without a target still takes up its bytes and counts as read, which keeps the later
    // offsets right.
    if (field.loadInto != nullptr) {
      if (field.encoding == StateEncoding::kFloat32 && field.size == 4) {
        // The lowest byte comes first whatever the machine's byte order: 00 00 80 3F gives
        // 0x3F800000, which is 1.0f.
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
  FILE* file = os::OpenRegularFile(path.c_str());
  if (file == nullptr) {
    if (!os::ExistsButIsNotRegular(path.c_str())) return StateFileResult::kNoFile;
    Report("not read, it is not a regular file", path);
    return StateFileResult::kReadFailed;
  }
  // Sized to the record, so bytes beyond it in a longer file are never read.
  std::vector<uint8_t> bytes(RecordSize(fields));
  const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    Report("not read, the read failed", path);
    return StateFileResult::kReadFailed;
  }
  // Only the bytes actually read are passed on, so a short file fills the leading fields and still
  // counts as done.
  DecodeStateRecord(std::span<const uint8_t>(bytes.data(), got), fields);
  return StateFileResult::kDone;
}

StateFileResult SaveRadioState(const char* name, std::span<const StateField> fields) {
  std::string path;
  if (StateFileResult result = StatePath(name, &path); result != StateFileResult::kDone) return result;
  // Replacing would reset what the user set: the file stays, the save fails.
  if (os::IsReadOnlyFile(path.c_str())) {
    Report("not saved, the file is read-only", path);
    return StateFileResult::kWriteFailed;
  }
  const std::vector<uint8_t> record = EncodeStateRecord(fields);
  AtomicFile file(path.c_str());
  // A temporary that could not be opened also ends here, as Write then returns false. On each
  // early return the destructor cleans up what is left.
  if (!file.Write(record.data(), record.size()) || !file.Finish()) {
    Report("not saved, the temporary file could not be written", path);
    return StateFileResult::kWriteFailed;
  }
  if (!file.Replace()) {
    Report("not saved, the file could not be replaced", path);
    return StateFileResult::kWriteFailed;
  }
  return StateFileResult::kDone;
}

}  // namespace config
