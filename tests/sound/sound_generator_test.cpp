/*
 * Generates the standard sound files into a scratch folder before each fixture test, reads them
 * back through the RIFF reader and measures the samples rather than comparing them with stored
 * recordings. ReadSound turns a file into samples, Bursts splits them at silences, and
 * ZeroCrossingHz and Peak measure pitch and loudness. The scratch folder is also the current
 * folder, so the relative "Sound\\" paths reach the files just written. The last test does without
 * the fixture because it needs the writing to fail.
 */
#include "resources/sounds/sound_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "sound/riff_reader.h"
#include "tests/sound/sound_test_support.h"

namespace {

constexpr double kRate = soundgen::kSampleRate;

// The samples of a generated file, checked to be 22050 Hz mono 16-bit PCM.
std::vector<int16_t> ReadSound(const std::string& name) {
  riff::WaveReader reader;
  EXPECT_EQ(reader.OpenFile(("Sound\\" + name).c_str()), riff::kOk) << name;
  // EXPECT_EQ does not leave the function, so a file that failed to open returns here as an empty
  // vector before format() is used.
  if (!reader.isOpen()) return {};
  EXPECT_EQ(reader.format()->formatTag, 1) << name;
  EXPECT_EQ(reader.format()->channels, 1) << name;
  EXPECT_EQ(reader.format()->samplesPerSec, soundgen::kSampleRate) << name;
  EXPECT_EQ(reader.format()->bitsPerSample, 16) << name;
  std::vector<int16_t> samples(reader.dataSize() / 2);
  uint32_t read = 0;
  EXPECT_EQ(reader.ReadData(samples.data(), uint32_t(samples.size() * 2), &read), riff::kOk);
  EXPECT_EQ(read, reader.dataSize()) << name;
  return samples;
}

// A half-open range of sample indices: end is one past the last nonzero sample, so end - begin is
// the length.
struct Burst {
  size_t begin;
  size_t end;
};

// Stretches of sound separated by at least 2 ms of exact silence.
std::vector<Burst> Bursts(const std::vector<int16_t>& samples) {
  const size_t gap = size_t(0.002 * kRate);
  std::vector<Burst> bursts;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    // Since end is one past the last nonzero sample, i - end counts the zeros between. The gap is
    // 44 samples (0.002 * 22050 = 44.1, cut down): after a burst ending at 100, a nonzero sample
    // at 144 extends it and one at 145 starts a new burst. Lone zeros where a tone crosses the
    // axis therefore don't split it.
    if (bursts.empty() || i - bursts.back().end > gap) {
      bursts.push_back({i, i + 1});
    } else {
      bursts.back().end = i + 1;
    }
  }
  return bursts;
}

// Cycles per second from the sign changes inside [begin, end).
double ZeroCrossingHz(const std::vector<int16_t>& samples, size_t begin, size_t end) {
  int crossings = 0;
  int previous = 0;
  for (size_t i = begin; i < end; ++i) {
    const int sign = samples[i] > 0 ? 1 : samples[i] < 0 ? -1 : 0;
    // Zero samples leave previous alone, so +, 0, - counts as one crossing and +, 0, + as none.
    if (sign != 0 && previous != 0 && sign != previous) ++crossings;
    if (sign != 0) previous = sign;
  }
  // A cycle crosses zero twice. A 0.375 s burst at 400 Hz has about 300 crossings, and 300 / 2 /
  // 0.375 gives 400. The range must not be empty, or this divides zero by zero.
  return crossings / 2.0 / (double(end - begin) / kRate);
}

int Peak(const std::vector<int16_t>& samples) {
  int peak = 0;
  // Widened to int before abs, because 32768, the magnitude of the lowest sample, does not fit in
  // int16_t.
  for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

class SoundGeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on missing files.
    ASSERT_TRUE(soundgen::WriteStandardSounds((sim_.root() / "Sound").string(), &error)) << error;
  }
  soundtest::ScratchSimulator sim_;
};

TEST_F(SoundGeneratorTest, WritesEverySoundWithItsOwnSamples) {
  std::set<uint64_t> hashes;
  std::vector<std::string> names;
  for (const soundgen::StandardSound& sound : soundgen::StandardSounds()) {
    const std::vector<int16_t> samples = ReadSound(sound.fileName);
    ASSERT_FALSE(samples.empty()) << sound.fileName;
    EXPECT_GT(Peak(samples), 3000) << sound.fileName;
    // Equal sample data would collapse into one set entry, so the size comparison at the end fails
    // if two files sound the same.
    hashes.insert(std::hash<std::string>{}(
        std::string(reinterpret_cast<const char*>(samples.data()), samples.size() * 2)));
    names.push_back(sound.fileName);
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"SND2.wav", "SND3.wav", "vl_squelch.wav", "INNERMK.wav", "MIDDMK.wav",
                                      "OUTERMK.wav", "zr40_morse.wav", "zc310_morse.wav"}));
  EXPECT_EQ(hashes.size(), names.size());
}

// Checks each burst's length and pitch. The quotients in the table come to about 0.083 s for
// INNERMK and to 0.105 s and 0.316 s in turn for MIDDMK.
TEST_F(SoundGeneratorTest, MarkerTonesAndTheMorseIdentKeyTheirFrequencyInTheirPattern) {
  const struct {
    const char* file;
    double hz;
    std::vector<double> pattern;  // burst lengths in seconds, repeating
  } cases[] = {
      {"INNERMK.wav", 3000, {1.0 / 12}},
      {"MIDDMK.wav", 1300, {60.0 / 95 / 6, 60.0 / 95 / 2}},
      {"OUTERMK.wav", 400, {0.375}},
      {"zc310_morse.wav", 1020, {0.3, 0.3, 0.1, 0.1, 0.3, 0.1, 0.3, 0.1}},  // Z, C
  };
  // The ADF's ident file keys "ZR": dash dash dot dot, dot dash dot.
  {
    const std::vector<Burst> bursts = Bursts(ReadSound("zr40_morse.wav"));
    ASSERT_EQ(bursts.size(), 7u);
    // Lengths in units of 0.1 s: a dash is 0.3 s and a dot 0.1 s. The count asserted above keeps
    // the index inside this array.
    const double units[] = {3, 3, 1, 1, 1, 3, 1};
    for (size_t i = 0; i < bursts.size(); ++i)
      EXPECT_NEAR(double(bursts[i].end - bursts[i].begin) / kRate, units[i] * 0.1, 0.01) << i;
  }
  for (const auto& c : cases) {
    const std::vector<int16_t> samples = ReadSound(c.file);
    const std::vector<Burst> bursts = Bursts(samples);
    // Three bursts are enough to see a two-length pattern begin again, and the assertion makes
    // front() valid.
    ASSERT_GE(bursts.size(), 3u) << c.file;
    EXPECT_LT(bursts.front().begin, 10u) << c.file;  // the tone starts the file
    for (size_t i = 0; i < bursts.size(); ++i) {
      const double seconds = double(bursts[i].end - bursts[i].begin) / kRate;
      EXPECT_NEAR(seconds, c.pattern[i % c.pattern.size()], 0.003) << c.file << " burst " << i;
      // Counting whole crossings is coarse on short bursts: one crossing more or less in 0.1 s
      // moves the result by 5 Hz, well inside the 20.4 Hz allowed at 1020 Hz.
      EXPECT_NEAR(ZeroCrossingHz(samples, bursts[i].begin, bursts[i].end), c.hz, c.hz * 0.02)
          << c.file << " burst " << i;
    }
  }
}

TEST_F(SoundGeneratorTest, ClicksAreShortAndTheKnobIsSofter) {
  const std::vector<int16_t> button = ReadSound("SND2.wav");
  const std::vector<int16_t> knob = ReadSound("SND3.wav");
  EXPECT_LT(double(button.size()) / kRate, 0.1);
  EXPECT_LT(knob.size(), button.size());
  EXPECT_LT(Peak(knob), Peak(button));
  EXPECT_EQ(button.back(), 0);  // no step at the end
  EXPECT_EQ(knob.back(), 0);
}

TEST_F(SoundGeneratorTest, SquelchIsSecondsOfVoiceBandNoise) {
  const std::vector<int16_t> noise = ReadSound("vl_squelch.wav");
  EXPECT_GE(double(noise.size()) / kRate, 2.0);
  // White noise at this rate crosses zero about 11000 times a second; noise
  // between 300 and 3000 Hz about 3600 times.
  const double crossingsPerSecond = 2 * ZeroCrossingHz(noise, 0, noise.size());
  // The limits lie around the 3600 expected of band-limited noise and shut out the 11000 of white
  // noise.
  EXPECT_GT(crossingsPerSecond, 2000);
  EXPECT_LT(crossingsPerSecond, 6000);
}

TEST(SoundGeneratorErrorTest, SaysWhichFolderCannotBeMade) {
  soundtest::ScratchSimulator sim;
  // A regular file stands where a parent folder is needed, so creating "Sound" beneath it must
  // fail.
  sim.WriteText("plain-file", "x");
  const std::string folder = (sim.root() / "plain-file" / "Sound").string();
  std::string error;

  EXPECT_FALSE(soundgen::WriteStandardSounds(folder, &error));
  EXPECT_NE(error.find(folder), std::string::npos) << error;
}

}  // namespace
