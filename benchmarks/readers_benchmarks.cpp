// The readers of outside bytes on the panel thread: the INI lookup behind
// the radio assignment file, and the WAVE reader behind every sound load.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/ini_reader.h"
#include "resources/sounds/sound_generator.h"
#include "sound/riff_reader.h"

namespace {

constexpr int kSections = 300;

// An assignment file as a fleet builds one up: a comment header, then one
// section per aircraft (named by its panel's parameters string) with the
// keys of the radios it carries, some commented out, blank lines between.
std::string AssignmentFile() {
  std::string text =
      "; Which receiver each radio serves, by aircraft.\r\n"
      "; Section: the parameters string of the aircraft's panel.\r\n\r\n";
  for (int i = 0; i < kSections; ++i) {
    const std::string n = std::to_string(i);
    text += "[Fleet_" + n + "]\r\n";
    text += "ZC310A_COM2=" + std::to_string(i % 2) + "\r\n";
    text += std::string("ZC310A_NAV2 = ") + (i % 3 == 0 ? "1" : "0") + "\r\n";
    if (i % 4 == 0) text += ";ZC310_COM2=1\r\n";
    text += std::string("ZC310_NAV2=\"") + (i % 5 == 0 ? "1" : "0") + "\"\r\n";
    text += "ZD70A_NAV2=1\r\n\r\n";
  }
  return text;
}

// One key of one section, as ReadAssignment asks at a gauge's
// initialisation: near the top, at the end, and a section the file lacks
// (the whole file is read for the default).
void BM_IniGetProfileString(benchmark::State& state, const char* section) {
  const std::string file = AssignmentFile();
  char value[12];
  for (auto _ : state) {
    size_t n =
        ini::GetProfileString(file.data(), file.size(), section, "ZD70A_NAV2", "0", value, sizeof value);
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(value);
  }
  state.counters["file_bytes"] = static_cast<double>(file.size());
}
BENCHMARK_CAPTURE(BM_IniGetProfileString, first_section, "Fleet_0");
BENCHMARK_CAPTURE(BM_IniGetProfileString, last_section, "Fleet_299");
BENCHMARK_CAPTURE(BM_IniGetProfileString, missing_section, "Fleet_300");

// A second of the gauges' own 16-bit mono sound format.
std::vector<uint8_t> OneSecondWav() {
  std::vector<int16_t> samples(soundgen::kSampleRate);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(static_cast<int>(i * 37 % 20000) - 10000);
  return soundgen::WavFile(samples);
}

void BM_WaveReaderOpenMemory(benchmark::State& state) {
  const std::vector<uint8_t> wav = OneSecondWav();
  for (auto _ : state) {
    riff::WaveReader reader;
    int32_t result = reader.OpenMemory(wav.data(), wav.size());
    if (result != riff::kOk) {
      state.SkipWithError("the WAV did not open");
      break;
    }
    benchmark::DoNotOptimize(reader.format());
  }
}
BENCHMARK(BM_WaveReaderOpenMemory);

// Open and read every sample, as a sound load fills its buffer.
void BM_WaveReaderOpenAndRead(benchmark::State& state) {
  const std::vector<uint8_t> wav = OneSecondWav();
  std::vector<uint8_t> samples(wav.size());
  for (auto _ : state) {
    riff::WaveReader reader;
    uint32_t read = 0;
    if (reader.OpenMemory(wav.data(), wav.size()) != riff::kOk ||
        reader.ReadData(samples.data(), reader.dataSize(), &read) != riff::kOk || read != reader.dataSize()) {
      state.SkipWithError("the WAV did not read");
      break;
    }
    benchmark::DoNotOptimize(samples.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(wav.size()));
}
BENCHMARK(BM_WaveReaderOpenAndRead);

}  // namespace
