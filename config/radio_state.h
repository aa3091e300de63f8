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
  kNoFile,       // load: the file could not be opened (nothing changed)
  kUnsafeName,   // the name could leave the radios' folder: refused
  kNoPath,       // no local application-data folder, or the path is too long
  kWriteFailed,  // save: the previous file is kept as it was
};

// Fills the leading fields that `bytes` holds whole; a field cut short and the
// fields after it keep their values, bytes after the record are ignored.
// Returns the number of fields read. [any thread]
size_t DecodeStateRecord(std::span<const uint8_t> bytes, std::span<const StateField> fields);
std::vector<uint8_t> EncodeStateRecord(std::span<const StateField> fields);

// Reads "<name>.vlrd" into the fields. A missing file changes nothing; the
// folder is never created. [panel thread]
StateFileResult LoadRadioState(const char* name, std::span<const StateField> fields);

// Writes the record to "<name>.vlrd.tmp" beside the file and replaces the file
// with it, so a failed or interrupted save leaves the last good file whole.
// [panel thread]
StateFileResult SaveRadioState(const char* name, std::span<const StateField> fields);

}  // namespace config
