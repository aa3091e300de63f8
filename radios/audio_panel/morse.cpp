/*
 * Turns an identifier into a complete WAV file, written front to back. The header holds the data
 * size and comes first, so MorseUnits adds up the length before WriteMorseFile walks the same
 * characters again and writes whole units of tone or silence. Both walks take their symbols from
 * MorsePattern and their lengths from the same constants; a change to the spacing in one must be
 * made in the other, or the header no longer matches the data.
 */
#include "radios/audio_panel/morse.h"

#include <algorithm>
#include <cmath>

#include "config/atomic_file.h"

namespace za50 {
namespace {

constexpr double kTwoPi = 6.283185307;
constexpr double kToneHz = 1350.0;
// 85 % of 32767, so the sine's peaks fit in an int16_t.
constexpr double kAmplitude = 27851.95;
constexpr uint32_t kDotUnits = 1;
constexpr uint32_t kDashUnits = 3;
constexpr uint32_t kSymbolGapUnits = 1;
constexpr uint32_t kCharacterGapUnits = 2;  // after the symbol gap: 3 in all
constexpr uint32_t kIdentGapUnits = 4;      // after the character gap: 7 in all

// International Morse code, letters and digits.
constexpr std::string_view kLetters[26] = {
    ".-", "-...", "-.-.", "-..",  ".",   "..-.", "--.", "....", "..",   ".---", "-.-",  ".-..", "--",
    "-.", "---",  ".--.", "--.-", ".-.", "...",  "-",   "..-",  "...-", ".--",  "-..-", "-.--", "--.."};
constexpr std::string_view kDigits[10] = {"-----", ".----", "..---", "...--", "....-",
                                          ".....", "-....", "--...", "---..", "----."};

constexpr uint8_t kSilence[kUnitBytes] = {};

// Low byte first, whatever the host's byte order: the value 16 in two bytes becomes 10 00 in hex.
void PutLe(uint8_t* at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

const int16_t* ToneUnit(MorseTone& tone) {
  if (!tone.ready) {
    // A unit holds 135 whole cycles (1350 Hz for 0.1 s), so it ends where it began and the three
    // units of a dash join without a click.
    for (uint32_t i = 0; i < kUnitFrames; ++i) {
      const double sample =
          std::sin(kTwoPi * kToneHz * static_cast<double>(i) / kMorseSampleRate) * kAmplitude;
      const auto value = static_cast<int16_t>(sample);  // truncated toward zero
      tone.samples[2 * i] = value;
      tone.samples[2 * i + 1] = value;
    }
    tone.ready = true;
  }
  return tone.samples;
}

std::string_view MorsePattern(unsigned char c) {
  // Only ASCII: bytes of 0x80 and above never reach a table or a locale.
  if (c >= 'a' && c <= 'z') return kLetters[c - 'a'];
  if (c >= 'A' && c <= 'Z') return kLetters[c - 'A'];
  if (c >= '0' && c <= '9') return kDigits[c - '0'];
  return {};
}

// "A" (.-) takes 2 + 4 units for its symbols, 2 after the character and 4 at the end: 12 units, or
// 1.2 s. A byte without a pattern still adds 2, and an empty identifier gives 4 units of silence.
uint32_t MorseUnits(std::string_view ident) {
  uint32_t units = 0;
  for (const char c : ident) {
    for (const char symbol : MorsePattern(static_cast<unsigned char>(c)))
      units += (symbol == '-' ? kDashUnits : kDotUnits) + kSymbolGapUnits;
    units += kCharacterGapUnits;
  }
  return units + kIdentGapUnits;
}

void MorseHeader(uint32_t units, uint8_t (&header)[kWavHeaderBytes]) {
  const uint32_t dataBytes = units * kUnitBytes;
  uint8_t* h = header;
  std::copy_n("RIFF", 4, h);
  // The RIFF size leaves out its own 8 bytes of tag and size, hence 36 and not 44: 12 units are
  // 211680 data bytes and give 211716 here.
  PutLe(h + 4, 36 + dataBytes, 4);
  std::copy_n("WAVEfmt ", 8, h + 8);
  PutLe(h + 16, 16, 4);
  PutLe(h + 20, 1, 2);  // PCM
  PutLe(h + 22, kMorseChannels, 2);
  PutLe(h + 24, kMorseSampleRate, 4);
  PutLe(h + 28, kMorseSampleRate * kFrameBytes, 4);
  PutLe(h + 32, kFrameBytes, 2);
  PutLe(h + 34, 16, 2);
  std::copy_n("data", 4, h + 36);
  PutLe(h + 40, dataBytes, 4);
}

MorseWrite WriteMorseFile(const char* path, std::string_view ident, MorseTone& tone,
                          void (*beforeReplace)(void* context), void* context) {
  config::AtomicFile file(path);
  if (!file.IsOpen()) return MorseWrite::kOpenFailed;
  uint8_t header[kWavHeaderBytes];
  MorseHeader(MorseUnits(ident), header);
  const void* toneUnit = ToneUnit(tone);
  bool ok = file.Write(header, sizeof header);
  // After a failed write, ok keeps this and later calls from writing, so one check after the loops
  // is enough.
  auto units = [&](const void* unit, uint32_t count) {
    for (uint32_t i = 0; i < count && ok; ++i) ok = file.Write(unit, kUnitBytes);
  };
  for (const char c : ident) {
    for (const char symbol : MorsePattern(static_cast<unsigned char>(c))) {
      units(toneUnit, symbol == '-' ? kDashUnits : kDotUnits);
      units(kSilence, kSymbolGapUnits);
    }
    units(kSilence, kCharacterGapUnits);
  }
  units(kSilence, kIdentGapUnits);
  if (!ok || !file.Finish()) return MorseWrite::kWriteFailed;
  if (beforeReplace != nullptr) beforeReplace(context);
  // A replace that fails here comes after beforeReplace has run, so the caller has already let go
  // of the old file.
  return file.Replace() ? MorseWrite::kWritten : MorseWrite::kWriteFailed;
}

}  // namespace za50
