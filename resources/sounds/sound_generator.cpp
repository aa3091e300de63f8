#include "resources/sounds/sound_generator.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace soundgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFullScale = 32767.0;

size_t Samples(double seconds) { return size_t(std::lround(seconds * kSampleRate)); }

// Deterministic white noise in -1..1, the same on every run and system.
class Noise {
 public:
  explicit Noise(uint64_t seed) : state_(seed) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return double(state_ >> 11) / double(uint64_t(1) << 52) - 1.0;
  }

 private:
  uint64_t state_;
};

// A second-order Butterworth section.
class Biquad {
 public:
  static Biquad LowPass(double cutoff) { return Make(cutoff, false); }
  static Biquad HighPass(double cutoff) { return Make(cutoff, true); }
  double Process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  static Biquad Make(double cutoff, bool high) {
    const double w = 2 * kPi * cutoff / kSampleRate;
    const double alpha = std::sin(w) / std::sqrt(2.0);
    const double cosw = std::cos(w);
    const double a0 = 1 + alpha;
    Biquad f;
    f.b1_ = (high ? -(1 + cosw) : (1 - cosw)) / a0;
    f.b0_ = f.b2_ = (high ? (1 + cosw) : (1 - cosw)) / 2 / a0;
    f.a1_ = -2 * cosw / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
  }
  double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

std::vector<int16_t> ToPcm(const std::vector<double>& signal, double peak) {
  double largest = 0;
  for (double v : signal) largest = std::max(largest, std::abs(v));
  const double gain = largest > 0 ? peak * kFullScale / largest : 0;
  std::vector<int16_t> pcm(signal.size());
  std::transform(signal.begin(), signal.end(), pcm.begin(), [gain](double v) {
    return int16_t(std::lround(std::clamp(v * gain, -kFullScale, kFullScale)));
  });
  return pcm;
}

// Linear fades at both ends, so no sound starts or stops with a step.
void Fade(std::vector<double>* signal, double inSeconds, double outSeconds) {
  const size_t in = std::min(Samples(inSeconds), signal->size());
  const size_t out = std::min(Samples(outSeconds), signal->size());
  for (size_t i = 0; i < in; ++i) (*signal)[i] *= double(i) / double(in);
  for (size_t i = 0; i < out; ++i) (*signal)[signal->size() - 1 - i] *= double(i) / double(out);
}

// A mechanical click: a short noise snap that excites a few damped
// resonances of the switch body.
struct ClickPart {
  double start;      // s
  double level;      // relative amplitude
  double snapDecay;  // s, time constant of the noise snap
  double ringHz;
  double ringDecay;  // s
  double bodyHz;
  double bodyDecay;  // s
};

std::vector<double> Click(const std::vector<ClickPart>& parts, double seconds, uint64_t seed) {
  std::vector<double> signal(Samples(seconds), 0.0);
  Noise noise(seed);
  for (const ClickPart& part : parts) {
    for (size_t i = Samples(part.start); i < signal.size(); ++i) {
      const double t = double(i - Samples(part.start)) / kSampleRate;
      const double snap = noise.Next() * std::exp(-t / part.snapDecay);
      const double ring = std::sin(2 * kPi * part.ringHz * t) * std::exp(-t / part.ringDecay);
      const double body = 0.5 * std::sin(2 * kPi * part.bodyHz * t) * std::exp(-t / part.bodyDecay);
      signal[i] += part.level * (snap + ring + body);
    }
  }
  Fade(&signal, 0.0, 0.003);
  return signal;
}

// Press of a push button: a firm snap and the contact bouncing shut.
std::vector<int16_t> ButtonClick() {
  return ToPcm(
      Click({{0.000, 1.0, 0.0005, 2300, 0.004, 650, 0.008}, {0.009, 0.4, 0.0004, 2600, 0.003, 700, 0.005}},
            0.035, 0x5EED0002),
      0.7);
}

// One detent of a rotary knob: lighter, higher and quieter than a button.
std::vector<int16_t> KnobClick() {
  return ToPcm(Click({{0.000, 1.0, 0.00025, 3600, 0.0022, 1200, 0.003}}, 0.018, 0x5EED0003), 0.4);
}

// Receiver hiss with the squelch open: noise in the voice band.
std::vector<int16_t> SquelchNoise() {
  std::vector<double> signal(Samples(3.0));
  Noise noise(0x5EED5E1C);
  Biquad high1 = Biquad::HighPass(300), high2 = Biquad::HighPass(300);
  Biquad low1 = Biquad::LowPass(3000), low2 = Biquad::LowPass(3000);
  for (double& v : signal) v = low2.Process(low1.Process(high2.Process(high1.Process(noise.Next()))));
  Fade(&signal, 0.01, 0.01);
  return ToPcm(signal, 0.6);
}

// A marker-beacon keying: tone units on and off in a repeating pattern.
// Each tone starts at phase 0 with a short raised-cosine edge.
std::vector<int16_t> Keyed(double hz, double unitSeconds, const std::vector<int>& pattern, int repeats) {
  constexpr double kEdgeSeconds = 0.004;
  std::vector<double> signal;
  for (int r = 0; r < repeats; ++r) {
    for (size_t p = 0; p < pattern.size(); ++p) {
      const size_t length = Samples(unitSeconds * std::abs(pattern[p]));
      const bool tone = p % 2 == 0;  // tone, gap, tone, gap, ...
      const size_t edge = std::min(Samples(kEdgeSeconds), length / 2);
      for (size_t i = 0; i < length; ++i) {
        double v = 0;
        if (tone) {
          v = std::sin(2 * kPi * hz * double(i) / kSampleRate);
          const size_t fromEdge = std::min(i, length - 1 - i);
          if (fromEdge < edge) v *= 0.5 - 0.5 * std::cos(kPi * double(fromEdge) / double(edge));
        }
        signal.push_back(v);
      }
    }
  }
  return ToPcm(signal, 0.5);
}

// Inner marker: 3000 Hz, six dots a second.
std::vector<int16_t> InnerMarker() { return Keyed(3000, 1.0 / 12, {1, 1}, 12); }
// Middle marker: 1300 Hz, dot and dash alternating, 95 pairs a minute.
std::vector<int16_t> MiddleMarker() { return Keyed(1300, 60.0 / 95 / 6, {1, 1, 3, 1}, 3); }
// Outer marker: 400 Hz, two dashes a second.
std::vector<int16_t> OuterMarker() { return Keyed(400, 0.125, {3, 1}, 4); }
// A module's ident file: its letters keyed at 1020 Hz, 0.1 s a dot (dash 3
// units, 1 between marks, 3 between letters), then a word's gap. The ADF and
// the ZC310 load theirs but never play them: the audio panel keys the
// station's own ident.
std::vector<int16_t> IdentFile(const std::vector<int>& marks) { return Keyed(1020, 0.1, marks, 1); }
// "ZR"
std::vector<int16_t> AdfMorse() { return IdentFile({3, 1, 3, 1, 1, 1, 1, 3, 1, 1, 3, 1, 1, 7}); }
// "ZC"
std::vector<int16_t> NavComMorse() { return IdentFile({3, 1, 3, 1, 1, 1, 1, 3, 3, 1, 1, 1, 3, 1, 1, 7}); }

void PutLe(std::vector<uint8_t>* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(uint8_t(value >> (8 * i)));
}

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string* error) {
  FILE* file = std::fopen(path.string().c_str(), "wb");
  if (file == nullptr) {
    *error = "cannot create " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int writeErrno = errno;
  if (std::fclose(file) != 0 || !written) {
    *error = "cannot write " + path.string() + ": " + std::strerror(written ? errno : writeErrno);
    return false;
  }
  return true;
}

constexpr StandardSound kStandardSounds[] = {
    {"SND2.wav", ButtonClick},    {"SND3.wav", KnobClick},          {"vl_squelch.wav", SquelchNoise},
    {"INNERMK.wav", InnerMarker}, {"MIDDMK.wav", MiddleMarker},     {"OUTERMK.wav", OuterMarker},
    {"zr40_morse.wav", AdfMorse}, {"zc310_morse.wav", NavComMorse},
};

}  // namespace

std::span<const StandardSound> StandardSounds() { return kStandardSounds; }

std::vector<uint8_t> WavFile(const std::vector<int16_t>& samples) {
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  std::vector<uint8_t> file;
  file.reserve(44 + dataBytes);
  file.insert(file.end(), {'R', 'I', 'F', 'F'});
  PutLe(&file, 36 + dataBytes, 4);
  file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLe(&file, 16, 4);
  PutLe(&file, 1, 2);  // PCM
  PutLe(&file, 1, 2);  // mono
  PutLe(&file, kSampleRate, 4);
  PutLe(&file, kSampleRate * 2, 4);
  PutLe(&file, 2, 2);
  PutLe(&file, 16, 2);
  file.insert(file.end(), {'d', 'a', 't', 'a'});
  PutLe(&file, dataBytes, 4);
  for (int16_t sample : samples) PutLe(&file, uint16_t(sample), 2);
  return file;
}

bool WriteStandardSounds(const std::string& soundFolder, std::string* error) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  const std::filesystem::path folder(soundFolder);
  std::error_code code;
  std::filesystem::create_directories(folder, code);
  if (code) {
    *error = "cannot create the folder " + soundFolder + ": " + code.message();
    return false;
  }
  for (const StandardSound& sound : StandardSounds()) {
    if (!WriteFile(folder / sound.fileName, WavFile(sound.synthesise()), error)) return false;
  }
  return true;
}

}  // namespace soundgen
