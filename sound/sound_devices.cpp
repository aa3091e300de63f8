// Device set-up: the primary device that plays every sound and the voice
// device, chosen by the device configuration file.
#include <memory>
#include <string>

#include "platform/os.h"
#include "sound/device_guid.h"
#include "sound/gauge_sound.h"
#include "sound/sound_library.h"

namespace {

using sounddev::Result;

constexpr const char* kConfigurationFile = "\\tqr_sound\\sound.cfg";
constexpr const char* kDeviceSection = "DEVICE";
constexpr int kPrimaryBufferAttempts = 3;
constexpr uint32_t kPrimaryBufferRetryMs = 1000;
constexpr sounddev::WaveFormat kPrimaryFormat{1, 2, 22050, 88200, 4, 16, 0};

bool Failed(Result result) { return result < 0; }

// Where each step of one device's set-up reports; 0 means the step drops the
// device silently instead of stopping.
struct DeviceRole {
  const char* key;
  sounddev::Guid defaultGuid;
  int32_t creationLocation;
  int32_t cooperativeLocation;
  int32_t primaryBufferLocation;
  int32_t formatLocation;
  sounddev::Device* SoundLibraryState::*slot;
};

constexpr DeviceRole kPrimaryRole{
    "PrimaryDevice", sounddev::kDefaultPlayback, 10, 11, 12, 120, &SoundLibraryState::primaryDevice};
constexpr DeviceRole kVoiceRole{"VoiceDevice", sounddev::kDefaultVoicePlayback, 13, 0, 0,
                                130,           &SoundLibraryState::voiceDevice};

std::string ConfigurationPath() {
  std::string folder;
  if (!os::AppDataFolder(&folder)) folder.clear();
  return folder + kConfigurationFile;
}

sounddev::Guid ConfiguredGuid(const std::string& path, const DeviceRole& role) {
  char value[64] = "";
  // The path lived in a buffer of the system's path length; a longer one
  // cannot name the file, so the defaults apply.
  if (path.size() < os::kMaxPath) {
    os::GetPrivateProfileString(kDeviceSection, role.key, "", value, sizeof value, path.c_str());
  }
  return gaugesound::ParseDeviceGuid(value, role.defaultGuid);
}

Result CreateDevice(const sounddev::Guid& guid, const sounddev::Guid& fallback,
                    std::unique_ptr<sounddev::Device>* device) {
  sounddev::System& system = sounddev::CurrentSystem();
  Result result = system.CreateDevice(guid, device);
  if (!Failed(result) && *device) return result;
  device->reset();
  result = system.CreateDevice(fallback, device);
  if (Failed(result) || !*device) {
    device->reset();
    return Failed(result) ? result : sounddev::kFail;
  }
  return result;
}

// Up to three attempts, each failed one followed by a wait.
Result CreatePrimaryBuffer(sounddev::Device& device, std::unique_ptr<sounddev::Buffer>* buffer) {
  Result result = sounddev::kFail;
  for (int attempt = 0; attempt < kPrimaryBufferAttempts; ++attempt) {
    result = device.CreateBuffer(sounddev::kPrimaryBufferFlags, nullptr, 0, buffer);
    if (!Failed(result) && *buffer) return result;
    buffer->reset();
    if (!Failed(result)) result = sounddev::kFail;
    SoundWait(kPrimaryBufferRetryMs);
  }
  return result;
}

// Steps without a location drop the device silently and let the set-up go on.
Result SetUpDevice(const std::string& configurationPath, const DeviceRole& role) {
  sounddev::Device*& slot = soundLibrary.*role.slot;
  delete slot;
  slot = nullptr;

  std::unique_ptr<sounddev::Device> device;
  Result result = CreateDevice(ConfiguredGuid(configurationPath, role), role.defaultGuid, &device);
  if (Failed(result)) {
    cGaugeSoundClass::ShowSoundError(result, role.creationLocation, "");
    return result;
  }
  slot = device.release();

  auto dropOrReport = [&](Result failure, int32_t location) {
    if (location == 0) {
      delete slot;
      slot = nullptr;
      return sounddev::kOk;
    }
    cGaugeSoundClass::ShowSoundError(failure, location, "");
    return failure;
  };

  result =
      slot->SetCooperativeLevel(sounddev::CurrentSystem().FindMainWindow(), sounddev::kCooperativePriority);
  if (Failed(result)) return dropOrReport(result, role.cooperativeLocation);

  std::unique_ptr<sounddev::Buffer> primaryBuffer;
  result = CreatePrimaryBuffer(*slot, &primaryBuffer);
  if (Failed(result) || (result != sounddev::kOk && result != sounddev::kSuccessNoVirtualization)) {
    return dropOrReport(result, role.primaryBufferLocation);
  }

  result = primaryBuffer->SetFormat(kPrimaryFormat);
  if (Failed(result)) {
    cGaugeSoundClass::ShowSoundError(result, role.formatLocation, "");
    return result;
  }
  return sounddev::kOk;
}

}  // namespace

sounddev::Result cGaugeSoundClass::InitSoundDevices() {
  const std::string path = ConfigurationPath();
  Result result = SetUpDevice(path, kPrimaryRole);
  if (result != sounddev::kOk) return result;
  result = SetUpDevice(path, kVoiceRole);
  if (result != sounddev::kOk) return result;
  soundLibrary.soundDevicesReady = true;
  return sounddev::kOk;
}
