// DirectSound as the stand-in's modules see it: the real devices and buffers,
// each buffer behind a thin wrapper that reports play, stop, volume, pan and
// position calls to the observer of vlsound_host.h, named by the hash of the
// samples the module filled in. In the silent mode a buffer's playing status
// follows the host's simulated clock (vlsound_Render), so scripted runs repeat
// exactly whatever the sound hardware does; the live mode reports the
// device's own status.
// The system headers need this order.
// clang-format off
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>
// clang-format on

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/posix/sound/vlsound_host.h"
#include "platform/win32/host/system_capture.h"

namespace winhost {
namespace {

// State shared by the wrappers and the vlsound functions: wrappers read the mode and clock, count
// themselves in openObjects and report through the observer.
struct Settings {
  int mode = VLSOUND_LIVE;
  double clock = 0;  // simulated seconds rendered in the silent mode
  vlsound_Observer observer = nullptr;
  void* observerContext = nullptr;
  // Raised before use, so the first buffer gets 1; a mode change does not restart the numbering.
  uint32_t lastBufferId = 0;
  int openObjects = 0;  // devices and buffers handed out and not yet released
};
Settings settings;

bool OnHostClock() { return settings.mode != VLSOUND_LIVE; }

// Playback position on the host's clock: a buffer played to its end stops
// there and starts again from the top.
class ClockPosition {
 public:
  // The length is rounded down to whole blocks: 1003 bytes in 4-byte blocks count as 1000. A block
  // size of 0 is taken as 1, which keeps the divisions here and below defined.
  void Load(const WAVEFORMATEX& format, uint32_t bytes) {
    Pause();
    blockAlign_ = std::max<uint32_t>(format.nBlockAlign, 1);
    bytesPerSecond_ = double(format.nSamplesPerSec) * blockAlign_;
    length_ = bytes / blockAlign_ * blockAlign_;
    pausedByte_ = 0;
  }
  // A call while the sound plays changes only the looping flag. An empty buffer does not start,
  // which also keeps fmod in CurrentByte from a length of 0.
  void Play(bool looping) {
    looping_ = looping;
    if (Playing() || length_ == 0) return;
    // With a length of 1000, a paused byte of 996 goes on from 996, while one of 1000 or more
    // starts from the top.
    startByte_ = pausedByte_ < length_ ? pausedByte_ : 0;
    startClock_ = settings.clock;
    playing_ = true;
  }
  // The byte is taken while playing_ is still set, as CurrentByte would otherwise return the old
  // paused byte.
  void Pause() {
    pausedByte_ = CurrentByte();
    playing_ = false;
  }
  void SetPosition(uint32_t byte) {
    // Called for its side effect of noticing the end. Without it a sound that has run out would
    // still count as playing, and the move below would set it going again.
    CurrentByte();
    byte = byte / blockAlign_ * blockAlign_;
    // A playing sound moves by counting its time anew from the given byte; a stopped one remembers
    // the byte for the next Play.
    if (playing_) {
      startByte_ = byte;
      startClock_ = settings.clock;
    } else {
      pausedByte_ = byte;
    }
  }
  // Not const, because asking is what notices that the clock has passed the end.
  bool Playing() {
    CurrentByte();
    return playing_;
  }
  bool Looping() const { return looping_; }

 private:
  // Works the position out from the time since the start. At 44100 blocks of 4 bytes a second, a
  // sound started at byte 0 is at byte 88200 after 0.5 seconds. If its length is 50000, looping
  // wraps that to 38200; without looping the sound has ended, so playing_ is cleared and the next
  // start is from byte 0.
  uint32_t CurrentByte() {
    if (!playing_) return pausedByte_;
    double position = startByte_ + (settings.clock - startClock_) * bytesPerSecond_;
    if (looping_) position = std::fmod(position, double(length_));
    if (position >= double(length_)) {
      playing_ = false;
      pausedByte_ = 0;
      return 0;
    }
    return uint32_t(position) / blockAlign_ * blockAlign_;
  }

  double bytesPerSecond_ = 1;
  uint32_t blockAlign_ = 1;
  uint32_t length_ = 0;
  bool looping_ = false;
  bool playing_ = false;
  uint32_t startByte_ = 0;
  double startClock_ = 0;
  uint32_t pausedByte_ = 0;
};

// Wraps one real buffer and takes over the reference its creator was given. A reported call goes
// to the device first, then updates the fields and clock if it succeeded, and reports last, so the
// event carries the new volume and pan, or the old ones after a failure.
class CapturedBuffer final : public IDirectSoundBuffer8 {
 public:
  CapturedBuffer(IDirectSoundBuffer* inner, const WAVEFORMATEX& format, uint32_t bytes)
      : inner_(inner), id_(++settings.lastBufferId), format_(format) {
    // What a fresh buffer holds before any fill: silence.
    samples_.assign(bytes, format.wBitsPerSample == 8 ? 0x80 : 0);
    // Hashed at once, so that a buffer played before any fill has a name too.
    contentHash_ = vlsound_HashPcm(samples_.data(), samples_.size());
    clock_.Load(format_, bytes);
    ++settings.openObjects;
  }

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDirectSoundBuffer || riid == IID_IDirectSoundBuffer8) {
      *out = static_cast<IDirectSoundBuffer8*>(this);
      AddRef();
      return S_OK;
    }
    // Other interfaces come from the real buffer itself, so calls through them are not reported.
    return inner_->QueryInterface(riid, out);
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
  STDMETHODIMP_(ULONG) Release() override {
    // Kept in a local, since the object may be deleted before the return.
    const ULONG left = --references_;
    if (left == 0) {
      // If inner8_ was fetched it holds a reference of its own, which the destructor gives up
      // after this one.
      inner_->Release();
      --settings.openObjects;
      delete this;
    }
    return left;
  }

  // The calls the gauges make, reported.
  STDMETHODIMP Play(DWORD reserved, DWORD priority, DWORD flags) override {
    // Read before the call, which can change the answer; the event thus tells a repeated Play from
    // a first start.
    const bool wasPlaying = Playing();
    const HRESULT hr = inner_->Play(reserved, priority, flags);
    if (SUCCEEDED(hr)) clock_.Play((flags & DSBPLAY_LOOPING) != 0);
    Report(VLSOUND_EVENT_PLAY, hr, wasPlaying);
    return hr;
  }
  STDMETHODIMP Stop() override {
    const bool wasPlaying = Playing();
    const HRESULT hr = inner_->Stop();
    // Stopping keeps the place, so the next Play goes on from there unless the sound had already
    // run out.
    if (SUCCEEDED(hr)) clock_.Pause();
    Report(VLSOUND_EVENT_STOP, hr, wasPlaying);
    return hr;
  }
  STDMETHODIMP SetCurrentPosition(DWORD position) override {
    const bool wasPlaying = Playing();
    const HRESULT hr = inner_->SetCurrentPosition(position);
    // The clock rounds the position down to a whole block, while the event carries it as the
    // module gave it.
    if (SUCCEEDED(hr)) clock_.SetPosition(position);
    Report(VLSOUND_EVENT_SET_POSITION, hr, wasPlaying, position);
    return hr;
  }
  STDMETHODIMP SetVolume(LONG volume) override {
    const bool wasPlaying = Playing();
    const HRESULT hr = inner_->SetVolume(volume);
    if (SUCCEEDED(hr)) volume_ = volume;
    Report(VLSOUND_EVENT_SET_VOLUME, hr, wasPlaying);
    return hr;
  }
  STDMETHODIMP SetPan(LONG pan) override {
    const bool wasPlaying = Playing();
    const HRESULT hr = inner_->SetPan(pan);
    if (SUCCEEDED(hr)) pan_ = pan;
    Report(VLSOUND_EVENT_SET_PAN, hr, wasPlaying);
    return hr;
  }
  STDMETHODIMP GetStatus(LPDWORD status) override {
    const HRESULT hr = inner_->GetStatus(status);
    // On the host's clock only the playing and looping bits are replaced; others, such as
    // DSBSTATUS_BUFFERLOST, stay as the device set them.
    if (FAILED(hr) || status == nullptr || !OnHostClock()) return hr;
    *status &= ~static_cast<DWORD>(DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    // The clock keeps its looping flag after a stop, so that bit is given only together with
    // playing.
    if (clock_.Playing()) *status |= DSBSTATUS_PLAYING | (clock_.Looping() ? DSBSTATUS_LOOPING : 0);
    return hr;
  }
  STDMETHODIMP Lock(DWORD offset, DWORD bytes, LPVOID* part1, LPDWORD bytes1, LPVOID* part2, LPDWORD bytes2,
                    DWORD flags) override {
    const HRESULT hr = inner_->Lock(offset, bytes, part1, bytes1, part2, bytes2, flags);
    // Unlock receives pointers but no offset, so the latest successful lock's offset is remembered
    // for it.
    if (SUCCEEDED(hr)) lockOffset_ = (flags & DSBLOCK_ENTIREBUFFER) != 0 ? 0 : offset;
    return hr;
  }
  // Keeps a copy of what the module filled in, to name the sound by it.
  STDMETHODIMP Unlock(LPVOID part1, DWORD bytes1, LPVOID part2, DWORD bytes2) override {
    // The parts are copied before the real Unlock, after which their pointers are no longer valid.
    // The second part is the wrapped one and starts at byte 0: in a 1000-byte buffer, 300 bytes
    // locked at 800 come as 200 at 800 and 100 at 0.
    Keep(lockOffset_, part1, bytes1);
    Keep(0, part2, bytes2);
    contentHash_ = vlsound_HashPcm(samples_.data(), samples_.size());
    return inner_->Unlock(part1, bytes1, part2, bytes2);
  }

  // Everything else goes straight to the device.
  STDMETHODIMP GetCaps(LPDSBCAPS caps) override { return inner_->GetCaps(caps); }
  STDMETHODIMP GetCurrentPosition(LPDWORD play, LPDWORD write) override {
    return inner_->GetCurrentPosition(play, write);
  }
  STDMETHODIMP GetFormat(LPWAVEFORMATEX format, DWORD size, LPDWORD written) override {
    return inner_->GetFormat(format, size, written);
  }
  STDMETHODIMP GetVolume(LPLONG volume) override { return inner_->GetVolume(volume); }
  STDMETHODIMP GetPan(LPLONG pan) override { return inner_->GetPan(pan); }
  STDMETHODIMP GetFrequency(LPDWORD frequency) override { return inner_->GetFrequency(frequency); }
  STDMETHODIMP Initialize(LPDIRECTSOUND device, LPCDSBUFFERDESC desc) override {
    return inner_->Initialize(device, desc);
  }
  STDMETHODIMP SetFormat(LPCWAVEFORMATEX format) override { return inner_->SetFormat(format); }
  STDMETHODIMP SetFrequency(DWORD frequency) override { return inner_->SetFrequency(frequency); }
  STDMETHODIMP Restore() override { return inner_->Restore(); }
  STDMETHODIMP SetFX(DWORD count, LPDSEFFECTDESC desc, LPDWORD results) override {
    return Inner8() == nullptr ? DSERR_UNSUPPORTED : inner8_->SetFX(count, desc, results);
  }
  STDMETHODIMP AcquireResources(DWORD flags, DWORD count, LPDWORD results) override {
    return Inner8() == nullptr ? DSERR_UNSUPPORTED : inner8_->AcquireResources(flags, count, results);
  }
  STDMETHODIMP GetObjectInPath(REFGUID object, DWORD index, REFGUID iid, LPVOID* out) override {
    return Inner8() == nullptr ? DSERR_UNSUPPORTED : inner8_->GetObjectInPath(object, index, iid, out);
  }

 private:
  // Private, so the object can go only through Release.
  ~CapturedBuffer() {
    if (inner8_ != nullptr) inner8_->Release();
  }

  // Fetched on first use and then held until the destructor. If the device's buffer lacks the
  // version-8 interface this stays null, and the callers answer DSERR_UNSUPPORTED.
  IDirectSoundBuffer8* Inner8() {
    if (inner8_ == nullptr)
      inner_->QueryInterface(IID_IDirectSoundBuffer8, reinterpret_cast<void**>(&inner8_));
    return inner8_;
  }

  // In the live mode a status that cannot be read counts as not playing.
  bool Playing() {
    if (OnHostClock()) return clock_.Playing();
    DWORD status = 0;
    return SUCCEEDED(inner_->GetStatus(&status)) && (status & DSBSTATUS_PLAYING) != 0;
  }

  // Copies one locked part into samples_, cut at the buffer's end: 200 bytes at 900 of 1000 keep
  // only 100. A null part, as when a lock did not wrap, is skipped.
  void Keep(size_t at, const void* part, DWORD bytes) {
    if (part == nullptr || at >= samples_.size()) return;
    const size_t n = std::min<size_t>(bytes, samples_.size() - at);
    std::memcpy(samples_.data() + at, part, n);
  }

  // Calls the observer directly, on the thread that made the sound call. Failed calls are reported
  // too, with their result; the position is 0 for kinds other than a position change.
  void Report(int32_t kind, HRESULT result, bool wasPlaying, uint32_t position = 0) const {
    if (settings.observer == nullptr) return;
    const vlsound_Event event{kind, result, id_, volume_, pan_, position, wasPlaying ? 1 : 0, contentHash_};
    settings.observer(&event, settings.observerContext);
  }

  IDirectSoundBuffer* inner_;
  IDirectSoundBuffer8* inner8_ = nullptr;
  ULONG references_ = 1;
  uint32_t id_;
  WAVEFORMATEX format_;
  std::vector<uint8_t> samples_;
  uint64_t contentHash_ = 0;
  DWORD lockOffset_ = 0;
  // In DirectSound 0 is full volume, and for pan the centre, so both start as a new buffer's do.
  LONG volume_ = 0;
  LONG pan_ = 0;
  ClockPosition clock_;
};

// Wraps the real device so that the buffers created through it can be wrapped in turn. It owns one
// reference to the device, released when its own count reaches 0.
class CapturedDevice final : public IDirectSound8 {
 public:
  explicit CapturedDevice(IDirectSound8* inner) : inner_(inner) { ++settings.openObjects; }

  STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDirectSound || riid == IID_IDirectSound8) {
      *out = static_cast<IDirectSound8*>(this);
      AddRef();
      return S_OK;
    }
    return inner_->QueryInterface(riid, out);
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
  STDMETHODIMP_(ULONG) Release() override {
    const ULONG left = --references_;
    if (left == 0) {
      inner_->Release();
      --settings.openObjects;
      delete this;
    }
    return left;
  }

  // Secondary buffers come wrapped; the primary buffer is the device's own.
  STDMETHODIMP CreateSoundBuffer(LPCDSBUFFERDESC desc, LPLPDIRECTSOUNDBUFFER out, IUnknown* outer) override {
    const HRESULT hr = inner_->CreateSoundBuffer(desc, out, outer);
    // A failed call leaves nothing to wrap, and without a format the block size and silence value
    // of the copy would be unknown; such results pass through as they are.
    if (FAILED(hr) || out == nullptr || *out == nullptr || desc == nullptr ||
        (desc->dwFlags & DSBCAPS_PRIMARYBUFFER) != 0 || desc->lpwfxFormat == nullptr) {
      return hr;
    }
    // The buffer interface is the first part of the version-8 one.
    IDirectSoundBuffer8* buffer = new CapturedBuffer(*out, *desc->lpwfxFormat, desc->dwBufferBytes);
    *out = reinterpret_cast<IDirectSoundBuffer*>(buffer);
    return hr;
  }
  STDMETHODIMP GetCaps(LPDSCAPS caps) override { return inner_->GetCaps(caps); }
  STDMETHODIMP DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER original, LPLPDIRECTSOUNDBUFFER duplicate) override {
    return inner_->DuplicateSoundBuffer(original, duplicate);
  }
  STDMETHODIMP SetCooperativeLevel(HWND window, DWORD level) override {
    return inner_->SetCooperativeLevel(window, level);
  }
  STDMETHODIMP Compact() override { return inner_->Compact(); }
  STDMETHODIMP GetSpeakerConfig(LPDWORD config) override { return inner_->GetSpeakerConfig(config); }
  STDMETHODIMP SetSpeakerConfig(DWORD config) override { return inner_->SetSpeakerConfig(config); }
  STDMETHODIMP Initialize(LPCGUID guid) override { return inner_->Initialize(guid); }
  STDMETHODIMP VerifyCertification(LPDWORD certified) override {
    return inner_->VerifyCertification(certified);
  }

 private:
  ~CapturedDevice() = default;

  IDirectSound8* inner_;
  ULONG references_ = 1;
};

}  // namespace

// Creates the real device and hands out a wrapper holding its only reference. On failure the
// caller's pointer becomes null and the system's result is returned.
HRESULT WINAPI CapturedDirectSoundCreate8(LPCGUID device, void** out, IUnknown* outer) {
  IDirectSound8* inner = nullptr;
  const HRESULT hr = DirectSoundCreate8(device, &inner, outer);
  if (out == nullptr) return hr;
  *out = SUCCEEDED(hr) && inner != nullptr ? static_cast<IDirectSound8*>(new CapturedDevice(inner)) : nullptr;
  return hr;
}

}  // namespace winhost

using winhost::settings;

// Only the clock modes of the host's choice: there is no mixdown here, the
// sounds go to the system's own output.
int vlsound_SetMode(int mode) {
  if (mode != VLSOUND_LIVE && mode != VLSOUND_SILENT) return 0;
  // Refused while wrappers are alive: a playing buffer remembers its start on the clock that is
  // reset below, and would compute a negative elapsed time.
  if (settings.openObjects > 0) return 0;
  settings.mode = mode;
  settings.clock = 0;
  return 1;
}

int vlsound_Mode(void) { return settings.mode; }

// Tries the system by creating a device and releasing it at once. The trial device is not wrapped,
// so it does not count in openObjects; in the silent mode the hardware is not touched.
int vlsound_LiveAvailable(void) {
  if (settings.mode != VLSOUND_LIVE) return 0;
  IDirectSound8* device = nullptr;
  if (FAILED(DirectSoundCreate8(nullptr, &device, nullptr)) || device == nullptr) return 0;
  device->Release();
  return 1;
}

// Only moves the clock; buffers work out their positions from it when next asked. Zero and
// negative times change nothing, so the clock cannot run backwards here. The result is 0 because
// no frames are mixed.
uint64_t vlsound_Render(double seconds) {
  if (settings.mode != VLSOUND_LIVE && seconds > 0) settings.clock += seconds;
  return 0;
}

uint64_t vlsound_MixdownFrames(void) { return 0; }

int vlsound_WriteMixdown(const char*) { return 0; }

// A null observer turns reporting off. The context is handed back unchanged with each event.
void vlsound_SetObserver(vlsound_Observer observer, void* context) {
  settings.observer = observer;
  settings.observerContext = context;
}

// The 64-bit FNV-1a hash: each byte is xored in before the multiplication, which wraps modulo 2 to
// the 64th. The order of the bytes matters, and empty input gives the offset basis without reading
// data.
uint64_t vlsound_HashPcm(const void* data, size_t size) {
  constexpr uint64_t kOffsetBasis = 0xCBF29CE484222325ull;
  constexpr uint64_t kPrime = 0x100000001B3ull;
  uint64_t hash = kOffsetBasis;
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kPrime;
  return hash;
}
