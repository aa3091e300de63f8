// Inside the POSIX sound system: the one mixer that every module's devices
// share, and the voices that play the buffers on it. [panel thread]
#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/posix/sound/vlsound_host.h"
#include "platform/sound_device.h"

namespace vlsound {

constexpr uint32_t kMixdownRate = 22050;
constexpr uint32_t kMixdownChannels = 2;

// One buffer's samples on the mixer.
class Voice {
 public:
  virtual ~Voice() = default;
  // `bytes` whole frames of the format's PCM.
  virtual void Load(const sounddev::WaveFormat& format, const uint8_t* data, uint32_t bytes) = 0;
  virtual void Play(bool looping) = 0;  // from the current position; no restart while playing
  virtual void Pause() = 0;
  virtual void SetPosition(uint32_t byte) = 0;
  virtual bool Playing() = 0;
  virtual void SetGain(float gain) = 0;
  virtual void SetPan(float pan) = 0;  // -1 left .. 1 right
};

class Engine {
 public:
  // The engine of the host's chosen mode, started on first use.
  static Engine& Get();
  // The running engine, or null.
  static Engine* Current();
  // Closes the engine (and its mixdown); no voice may be left.
  static void Drop();

  std::unique_ptr<Voice> NewVoice();
  // Seconds the sounds have played for: rendered time in the loopback and
  // silent modes, the wall clock in live mode.
  double Clock() const;
  uint64_t Render(double seconds);
  bool hasOutput() const { return context_ != nullptr; }
  const std::vector<int16_t>& mixdown() const { return mixdown_; }
  bool stereoAngles() const { return stereoAngles_; }

  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

 private:
  explicit Engine(int mode);
  bool OpenLive();
  bool OpenLoopback();
  bool Start(ALCdevice* device, const ALCint* attributes);

  int mode_;
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  LPALCRENDERSAMPLESSOFT renderSamples_ = nullptr;
  bool stereoAngles_ = false;
  double renderedSeconds_ = 0;
  uint64_t renderedFrames_ = 0;
  std::vector<int16_t> mixdown_;
  int64_t startNanoseconds_ = 0;
};

// The host's settings, kept while engines come and go.
struct HostSettings {
  int mode;
  bool mainWindowAbsent;
  vlsound_Observer observer;
  void* observerContext;
};
extern constinit HostSettings hostSettings;
extern constinit int openDevices;
extern constinit int openBuffers;

}  // namespace vlsound
