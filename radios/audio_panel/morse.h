// Morse idents as WAV files: an identifier becomes tone and silent units
// (dot 1, dash 3, 1 after each symbol, 3 between characters, 7 after the
// last), a 1350 Hz sine at 44100 Hz, stereo 16-bit PCM. The file's length
// is known before the first byte is written, one tone unit is computed
// once and every unit is written from it or from silence.
#pragma once

#include <cstdint>
#include <string_view>

namespace za50 {

inline constexpr uint32_t kMorseSampleRate = 44100;
inline constexpr uint32_t kMorseChannels = 2;
inline constexpr uint32_t kUnitFrames = 4410;  // 0.1 s, the dot at 12 words per minute
inline constexpr uint32_t kFrameBytes = kMorseChannels * sizeof(int16_t);
inline constexpr uint32_t kUnitBytes = kUnitFrames * kFrameBytes;
inline constexpr uint32_t kWavHeaderBytes = 44;

// One tone unit as stereo frames; zero at load, computed by its first use.
struct MorseTone {
  int16_t samples[kUnitFrames * kMorseChannels];
  bool ready;
};

// The tone unit: sample i is sin(6.283185307 * 1350 * i / 44100) * 27851.95,
// truncated toward zero, in both channels. [panel thread]
const int16_t* ToneUnit(MorseTone& tone);

// The dots and dashes of a byte ("-.-." for 'C' and 'c'); empty for every
// byte but the ASCII letters and digits. [any thread]
std::string_view MorsePattern(unsigned char c);

// The units of an identifier, and the size of its file. [any thread]
uint32_t MorseUnits(std::string_view ident);
constexpr uint32_t MorseFileBytes(uint32_t units) { return kWavHeaderBytes + units * kUnitBytes; }

// The 44-byte RIFF WAVE header for `units` units. [any thread]
void MorseHeader(uint32_t units, uint8_t (&header)[kWavHeaderBytes]);

enum class MorseWrite : uint8_t {
  kWritten,
  kOpenFailed,   // the file could not be made: nothing was written
  kWriteFailed,  // a write, the flush or the replace failed: the old file stays
};

// Writes the identifier's file at `path` (Windows-style, relative to the
// simulator's folder) through a temporary that replaces it only when whole.
// `beforeReplace(context)`, when given, runs once the temporary is whole and
// before it replaces the file: the place to let go of the old file.
// [panel thread]
MorseWrite WriteMorseFile(const char* path, std::string_view ident, MorseTone& tone,
                          void (*beforeReplace)(void* context) = nullptr, void* context = nullptr);

}  // namespace za50
