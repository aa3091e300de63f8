/*
 * Plays the buffers' samples on one shared engine, either through OpenAL or by keeping time alone.
 * The engine is made on first use from the host's mode and tries to open a live device or an
 * in-memory loopback. If that gives it a context, new voices are OpenAL sources; if not, they work
 * out their position from the engine's clock. In live mode that clock is real time, while in the
 * other modes it moves only when Render is called, which in loopback mode also appends mixed
 * samples to the mixdown. Voices depend on the engine's context or clock, so they must be gone
 * before it is dropped.
 */
#include "platform/posix/sound/vlsound_engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/posix/sound/vlsound_host.h"

namespace vlsound {

constinit HostSettings hostSettings{};
constinit int openDevices = 0;
constinit int openBuffers = 0;

namespace {

constinit Engine* engine = nullptr;
constexpr double kPi = 3.14159265358979323846;
constexpr double kStereoHalfAngle = kPi / 6;

int64_t NowNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Treats everything but 8 bits as 16 and everything but two channels as mono, so it relies on the
// format check made when the buffer was created.
ALenum AlFormat(const sounddev::WaveFormat& format) {
  if (format.bitsPerSample == 8) return format.channels == 2 ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8;
  return format.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

class AlVoice final : public Voice {
 public:
  explicit AlVoice(bool stereoAngles) : stereoAngles_(stereoAngles) {
    alGenSources(1, &source_);
    alGenBuffers(1, &buffer_);
    // The position counts from the listener, and a rolloff of zero keeps distance out of the
    // level, so SetPan can use the position for direction alone.
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
    SetPan(0);
  }
  ~AlVoice() override {
    alSourceStop(source_);
    // The buffer is detached first because OpenAL refuses to delete one that is still attached to
    // a source.
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    alDeleteBuffers(1, &buffer_);
  }
  void Load(const sounddev::WaveFormat& format, const uint8_t* data, uint32_t bytes) override {
    stereo_ = format.channels == 2;
    // A buffer in use by a source cannot take new data.
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alBufferData(buffer_, AlFormat(format), data, ALsizei(bytes), ALsizei(format.samplesPerSec));
    alSourcei(source_, AL_BUFFER, ALint(buffer_));
    // Panning works differently for mono and stereo, so the kept pan is applied again now that the
    // channel count may have changed.
    SetPan(pan_);
  }
  void Play(bool looping) override {
    alSourcei(source_, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    // alSourcePlay on a playing source would start it again from the top, so a repeated Play
    // changes only the looping.
    if (!Playing()) alSourcePlay(source_);
  }
  void Pause() override {
    if (Playing()) alSourcePause(source_);
  }
  void SetPosition(uint32_t byte) override {
    if (byte == 0 && !Playing()) {
      alSourceRewind(source_);
    } else {
      alSourcei(source_, AL_BYTE_OFFSET, ALint(byte));
    }
  }
  bool Playing() override {
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }
  void SetGain(float gain) override { alSourcef(source_, AL_GAIN, gain); }
  void SetPan(float pan) override {
    pan_ = pan;
    // A mono source moves on the unit circle in front of the listener; a
    // stereo one turns its two speakers towards the side.
    if (stereo_ && stereoAngles_) {
      // The unpanned speakers stand at +30 and -30 degrees, with positive angles to the left. Full
      // right (pan 1) shifts both by -60, to -30 and -90; full left gives 90 and 30.
      const double shift = -pan * kPi / 3;
      const ALfloat angles[2] = {ALfloat(kStereoHalfAngle + shift), ALfloat(-kStereoHalfAngle + shift)};
      alSourcefv(source_, AL_STEREO_ANGLES, angles);
    } else {
      // A pan of 0.5 gives x = 0.5 and z = -0.866, still at distance 1. The max keeps rounding
      // from handing sqrt a negative number.
      alSource3f(source_, AL_POSITION, pan, 0.0f, -std::sqrt(std::max(0.0f, 1.0f - pan * pan)));
    }
  }

 private:
  ALuint source_ = 0;
  ALuint buffer_ = 0;
  bool stereoAngles_;
  bool stereo_ = false;
  float pan_ = 0;
};

// Playback without output: the position follows the engine's clock.
class ClockVoice final : public Voice {
 public:
  explicit ClockVoice(const Engine& engine) : engine_(engine) {}
  void Load(const sounddev::WaveFormat& format, const uint8_t*, uint32_t bytes) override {
    // Runs before the rate and length change, since the current position is still worked out from
    // the old ones.
    Pause();
    bytesPerSecond_ = double(format.samplesPerSec) * format.blockAlign;
    blockAlign_ = std::max<uint32_t>(format.blockAlign, 1);
    length_ = bytes;
    pausedByte_ = 0;
  }
  void Play(bool looping) override {
    looping_ = looping;
    if (Playing() || length_ == 0) return;
    // A position at or past the loaded length starts from the top. That can happen after a seek
    // into a trailing partial frame, which was never loaded.
    startByte_ = pausedByte_ < length_ ? pausedByte_ : 0;
    startClock_ = engine_.Clock();
    playing_ = true;
  }
  void Pause() override {
    pausedByte_ = CurrentByte();
    playing_ = false;
  }
  void SetPosition(uint32_t byte) override {
    // Called for its side effect: a sound that has run out is marked as stopped, so the new
    // position goes to the paused branch.
    CurrentByte();
    if (playing_) {
      startByte_ = byte;
      startClock_ = engine_.Clock();
    } else {
      pausedByte_ = byte;
    }
  }
  bool Playing() override {
    // Nothing runs in the background to end a sound; its end is noticed when someone asks, here or
    // in another call that uses CurrentByte.
    CurrentByte();
    return playing_;
  }
  void SetGain(float) override {}
  void SetPan(float) override {}

 private:
  // A buffer played to its end stops there and starts again from the top.
  uint32_t CurrentByte() {
    if (!playing_) return pausedByte_;
    // Mono 16-bit sound at 22050 Hz runs at 44100 bytes a second, so half a second after a start
    // at 0 the position is 22050. In a buffer of 10000 bytes a looping sound is then at 2050,
    // while one that plays once has ended. The length cannot be zero here, because Play refuses an
    // empty buffer.
    double position = startByte_ + (engine_.Clock() - startClock_) * bytesPerSecond_;
    if (looping_) position = std::fmod(position, double(length_));
    if (position >= double(length_)) {
      playing_ = false;
      pausedByte_ = 0;
      return 0;
    }
    return uint32_t(position) / blockAlign_ * blockAlign_;
  }

  const Engine& engine_;
  double bytesPerSecond_ = 1;
  uint32_t blockAlign_ = 1;
  uint32_t length_ = 0;
  bool looping_ = false;
  bool playing_ = false;
  uint32_t startByte_ = 0;
  double startClock_ = 0;
  uint32_t pausedByte_ = 0;
};

}  // namespace

Engine& Engine::Get() {
  // The mode is read once, when the engine is made; a later change takes effect only after Drop.
  if (engine == nullptr) engine = new Engine(hostSettings.mode);
  return *engine;
}

Engine* Engine::Current() { return engine; }

void Engine::Drop() {
  delete engine;
  engine = nullptr;
}

// The results of opening are ignored on purpose: without a context the engine still works and
// NewVoice falls back to clock voices.
Engine::Engine(int mode) : mode_(mode), startNanoseconds_(NowNanoseconds()) {
  if (mode_ == VLSOUND_LIVE) OpenLive();
  if (mode_ == VLSOUND_LOOPBACK) OpenLoopback();
}

Engine::~Engine() {
  if (context_ != nullptr) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  if (device_ != nullptr) alcCloseDevice(device_);
}

// Takes over the device: on failure it is closed here, and on success the destructor closes it.
// The members are set only once the context is current, so a non-null context_ means output works.
bool Engine::Start(ALCdevice* device, const ALCint* attributes) {
  ALCcontext* context = alcCreateContext(device, attributes);
  if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
    if (context != nullptr) alcDestroyContext(context);
    alcCloseDevice(device);
    return false;
  }
  device_ = device;
  context_ = context;
  // Sounds keep their level wherever they are panned.
  alDistanceModel(AL_NONE);
  stereoAngles_ = alIsExtensionPresent("AL_EXT_STEREO_ANGLES") == AL_TRUE;
  return true;
}

// While OpenAL Soft looks for a device, it and the ALSA library print their
// failures to the error stream, a dozen lines on a machine without sound;
// the host says in one line what it means. A user who asks OpenAL Soft for
// its log (ALSOFT_LOGLEVEL) still gets everything.
class QuietErrors {
 public:
#if defined(_WIN32)
  QuietErrors() = default;
#else
  QuietErrors() {
    if (std::getenv("ALSOFT_LOGLEVEL") != nullptr) return;
    // Sends out text already waiting in the buffer before the stream is redirected, or it would be
    // lost.
    std::fflush(stderr);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    // If no duplicate can be made, saved_ stays negative, the stream is left alone and the
    // destructor has nothing to restore.
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0) dup2(null, STDERR_FILENO);
    close(null);
  }
  ~QuietErrors() {
    if (saved_ < 0) return;
    // Whatever was printed meanwhile must go to the null device before the real stream returns.
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
#endif
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;

 private:
  int saved_ = -1;
};

bool Engine::OpenLive() {
  ALCdevice* device = nullptr;
  {
    QuietErrors quiet;
    device = alcOpenDevice(nullptr);
  }
  return device != nullptr && Start(device, nullptr);
}

bool Engine::OpenLoopback() {
  // The loopback calls belong to an extension, so they are looked up at run time and may be
  // absent.
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return false;
  auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  renderSamples_ =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (openLoopback == nullptr || renderSamples_ == nullptr) return false;
  ALCdevice* device = openLoopback(nullptr);
  if (device == nullptr) return false;
  // Plain stereo: the file is for speakers, not headphones.
  const bool hrtf = alcIsExtensionPresent(device, "ALC_SOFT_HRTF") == ALC_TRUE;
  // The list is pairs ended by a zero. Without HRTF support the key in the last pair is itself 0,
  // which ends the list early, so the unknown attribute is never passed.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                               ALC_SHORT_SOFT,           ALC_FREQUENCY,   ALCint(kMixdownRate),
                               hrtf ? ALC_HRTF_SOFT : 0, ALC_FALSE,       0};
  return Start(device, attributes);
}

std::unique_ptr<Voice> Engine::NewVoice() {
  if (context_ != nullptr) return std::make_unique<AlVoice>(stereoAngles_);
  return std::make_unique<ClockVoice>(*this);
}

double Engine::Clock() const {
  if (mode_ == VLSOUND_LIVE) return double(NowNanoseconds() - startNanoseconds_) * 1e-9;
  return renderedSeconds_;
}

uint64_t Engine::Render(double seconds) {
  // The negated comparison also turns away NaN, which `seconds <= 0` would let through.
  if (mode_ == VLSOUND_LIVE || !(seconds > 0) || !std::isfinite(seconds)) return 0;
  renderedSeconds_ += seconds;
  if (mode_ != VLSOUND_LOOPBACK || renderSamples_ == nullptr) return 0;
  // The target comes from the total time, so rounding errors do not add up. Steps of 0.0001 s are
  // 2.205 frames each: the totals round to 2, 4 and 7, so the third call mixes 3 frames.
  const uint64_t target = uint64_t(std::llround(renderedSeconds_ * kMixdownRate));
  if (target <= renderedFrames_) return 0;
  const uint64_t frames = target - renderedFrames_;
  const size_t start = mixdown_.size();
  mixdown_.resize(start + frames * kMixdownChannels);
  // Long steps are mixed in pieces so that each count fits ALCsizei: 100000 frames go as 65536 and
  // then 34464.
  constexpr uint64_t kChunkFrames = 1 << 16;
  for (uint64_t done = 0; done < frames;) {
    const uint64_t chunk = std::min(kChunkFrames, frames - done);
    renderSamples_(device_, mixdown_.data() + start + done * kMixdownChannels, ALCsizei(chunk));
    done += chunk;
  }
  renderedFrames_ = target;
  return frames;
}

}  // namespace vlsound
