// The sounds the gauges load from the simulator's "Sound" folder: button and
// knob clicks, squelch noise, the three marker-beacon tones and the ADF's
// and the ZC310's Morse files, synthesised
// reproducibly as 16-bit PCM WAV files.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace soundgen {

constexpr uint32_t kSampleRate = 22050;

struct StandardSound {
  const char* fileName;  // as the gauges name it inside "Sound"
  std::vector<int16_t> (*synthesise)();
};

// Every sound, in a fixed order: SND2.wav, SND3.wav, vl_squelch.wav,
// INNERMK.wav, MIDDMK.wav, OUTERMK.wav, zr40_morse.wav, zc310_morse.wav.
std::span<const StandardSound> StandardSounds();

// Mono samples at kSampleRate as a complete WAV file.
std::vector<uint8_t> WavFile(const std::vector<int16_t>& samples);

// Writes every standard sound into `soundFolder` (a native path, created
// when missing), replacing older files. False with `*error` saying which
// file failed and why.
bool WriteStandardSounds(const std::string& soundFolder, std::string* error);

}  // namespace soundgen
