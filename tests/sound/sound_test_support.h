// Scratch simulator and application-data folders, WAV bytes built from
// chunks, and captured message boxes, for the sound tests.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/posix/system/vlsystem.h"

namespace soundtest {

using Bytes = std::vector<uint8_t>;

// Appends the low byte first: 0x1234 in 2 bytes becomes 34 12. Higher bits are dropped, and bytes
// must not exceed 4, the width of value.
inline void PutLe(Bytes* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(uint8_t(value >> (8 * i)));
}

// A chunk with its header and the pad byte of an odd size.
inline Bytes Chunk(const char* id, const Bytes& body) {
  // Copies exactly four characters, so shorter ids need trailing spaces, as in "fmt ".
  Bytes chunk(id, id + 4);
  // The size field leaves out the pad byte: a 3-byte body is stored with size 3 but makes a
  // 12-byte chunk.
  PutLe(&chunk, uint32_t(body.size()), 4);
  chunk.insert(chunk.end(), body.begin(), body.end());
  if (body.size() % 2 == 1) chunk.push_back(0);
  return chunk;
}

// The outer RIFF is itself a chunk whose body starts with the form name, so its size covers that
// name and the inner chunks with their headers and pads.
inline Bytes Riff(const char* form, std::initializer_list<Bytes> chunks) {
  Bytes body(form, form + 4);
  for (const Bytes& chunk : chunks) body.insert(body.end(), chunk.begin(), chunk.end());
  return Chunk("RIFF", body);
}

inline Bytes Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  Bytes format;
  // Bytes per frame across all channels: 16-bit stereo gives 4, and at 22050 Hz a byte rate of
  // 88200.
  const uint16_t block = uint16_t(channels * bits / 8);
  PutLe(&format, tag, 2);
  PutLe(&format, channels, 2);
  PutLe(&format, rate, 4);
  PutLe(&format, rate * block, 4);
  PutLe(&format, block, 2);
  PutLe(&format, bits, 2);
  return format;
}

// Takes raw bytes, not 16-bit values. With the default format the headers take 44 bytes, so 200
// bytes of samples make a 244-byte file.
inline Bytes PcmWav(const Bytes& samples, uint16_t channels = 1, uint32_t rate = 22050, uint16_t bits = 16) {
  return Riff("WAVE", {Chunk("fmt ", Format(1, channels, rate, bits)), Chunk("data", samples)});
}

inline Bytes Ramp(size_t size) {
  Bytes bytes(size);
  // Gives 3, 10, 17 and so on, modulo 256. As 7 is odd, values repeat only after 256 bytes, so
  // data read from a wrong offset shows up.
  for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i * 7 + 3);
  return bytes;
}

inline Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A fresh folder that is the current folder (the simulator's folder) and
// holds the "APPDATA" folder, for the test's lifetime.
class ScratchSimulator {
 public:
  ScratchSimulator() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vl-sound-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in place, hence the mutable buffer;
    // root_ is set only once it has succeeded.
    if (mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "cannot make a scratch folder";
      return;
    }
    root_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::create_directories(root_ / "Sound");
    std::filesystem::create_directories(root_ / "appdata");
    std::filesystem::current_path(root_);
    setenv("APPDATA", (root_ / "appdata").c_str(), 1);
  }
  ~ScratchSimulator() {
    // An empty root_ means the constructor gave up before changing the current folder, so there is
    // nothing to restore or delete.
    if (root_.empty()) return;
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    // The error_code overload reports failure without a filesystem exception, which must not
    // escape a destructor.
    std::filesystem::remove_all(root_, ignored);
  }
  ScratchSimulator(const ScratchSimulator&) = delete;
  ScratchSimulator& operator=(const ScratchSimulator&) = delete;

  const std::filesystem::path& root() const { return root_; }
  void Write(const std::string& relative, const Bytes& bytes) const {
    const std::filesystem::path file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  void WriteText(const std::string& relative, const std::string& text) const {
    Write(relative, Bytes(text.begin(), text.end()));
  }
  void WriteDeviceConfiguration(const std::string& text) const {
    WriteText("appdata/tqr_sound/sound.cfg", text);
  }

 private:
  std::filesystem::path root_;
  std::filesystem::path previous_;
};

// The message boxes shown while it lives.
class CapturedBoxes {
 public:
  // Registers this object's address as the callback context, which is why copying is disabled. The
  // destructor clears the sinks instead of restoring earlier ones, so two of these must not
  // overlap.
  CapturedBoxes() { vlsystem_SetSinks(&CapturedBoxes::OnBox, nullptr, this); }
  ~CapturedBoxes() { vlsystem_SetSinks(nullptr, nullptr, nullptr); }
  CapturedBoxes(const CapturedBoxes&) = delete;
  CapturedBoxes& operator=(const CapturedBoxes&) = delete;

  const std::vector<std::string>& texts() const { return texts_; }
  const std::vector<std::string>& titles() const { return titles_; }

 private:
  // Static so that it can serve as a plain callback; the object arrives through context. Text and
  // title are appended together, so equal indices belong to the same box.
  static void OnBox(const char* text, const char* title, void* context) {
    auto* self = static_cast<CapturedBoxes*>(context);
    self->texts_.emplace_back(text);
    self->titles_.emplace_back(title);
  }
  std::vector<std::string> texts_;
  std::vector<std::string> titles_;
};

}  // namespace soundtest
