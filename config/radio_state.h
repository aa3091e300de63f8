// Saved radio state files ("<name>.vlrd" in the radios' folder): a record of
// fixed fields, no header, no version. A module lists its record as fields;
// floats are stored as little-endian IEEE-754 whatever the machine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace config {

enum class StateEncoding : uint8_t { kBytes, kFloat32 };

struct StateField {
  void* loadInto;        // null: the field's bytes are skipped when read
  const void* saveFrom;  // what a save writes
  uint32_t size;         // bytes in the file; a kFloat32 field other than 4 bytes is copied as bytes
  StateEncoding encoding;
};

constexpr StateField FloatField(float* value) { return {value, value, 4, StateEncoding::kFloat32}; }
// Written by a save, ignored by a load.
constexpr StateField SavedFloatField(const float* value) {
  return {nullptr, value, 4, StateEncoding::kFloat32};
}
constexpr StateField BytesField(void* bytes, uint32_t size) {
  return {bytes, bytes, size, StateEncoding::kBytes};
}

template <size_t N>
constexpr std::array<StateField, N> FloatFields(float (&values)[N]) {
  std::array<StateField, N> fields{};
  for (size_t i = 0; i < N; ++i) fields[i] = FloatField(&values[i]);
  return fields;
}

enum class StateFileResult : uint8_t {
  kDone,
  kNoFile,       // load: there is no such file (nothing changed)
  kReadFailed,   // load: something is there but could not be read as a file (nothing changed)
  kUnsafeName,   // the name could leave the radios' folder: refused
  kNoPath,       // no local application-data folder, or the path is too long
  kWriteFailed,  // save: the previous file is kept as it was (also when it is read-only)
};

// Fills the leading fields that `bytes` holds whole; a field cut short and the
// fields after it keep their values, bytes after the record are ignored.
// Returns the number of fields read. [any thread]
size_t DecodeStateRecord(std::span<const uint8_t> bytes, std::span<const StateField> fields);
std::vector<uint8_t> EncodeStateRecord(std::span<const StateField> fields);

// Reads "<name>.vlrd" into the fields, at most the record's size and only
// from a regular file. A missing file changes nothing; the folder is never
// created. A table may be saved back only when its load gave kDone or
// kNoFile: anything else means the file holds what the table does not.
// [panel thread]
StateFileResult LoadRadioState(const char* name, std::span<const StateField> fields);

// Writes the record to a temporary file beside the file ("<name>.vlrd.tmp",
// or "<name>.vlrd.<n>.tmp" while a stale one cannot be removed) and replaces
// the file with it, so a failed or interrupted save leaves the last good file
// whole. A read-only file is left as it is and the save fails. Each refusal
// and failure writes one line on the debugger channel. [panel thread]
StateFileResult SaveRadioState(const char* name, std::span<const StateField> fields);

}  // namespace config

namespace config {

// True when a table loaded with `result` may be saved over its file. [any thread]
constexpr bool MaySaveAfterLoad(StateFileResult result) {
  return result == StateFileResult::kDone || result == StateFileResult::kNoFile;
}

}  // namespace config
