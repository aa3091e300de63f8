/*
 * Drives the sounddev interface on Windows through a whole playback: device, main window, primary
 * buffer, then a secondary buffer that is filled, played and stopped. It also checks that an
 * unknown device id leaves the caller without a device, and that the current system can be swapped
 * and restored. The current system is shared by the whole process, so a test that replaces it has
 * to put it back.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/sound_device.h"
#include "platform/win32/host/winhost.h"

namespace {

// Two channels of 16 bits make 4 bytes a frame, and 22050 frames a second make 88200 bytes.
constexpr sounddev::WaveFormat kFormat{1, 2, 22050, 88200, 4, 16, 0};

class Win32Sound : public ::testing::Test {
 protected:
  void SetUp() override { winhost::StartSystem(); }  // the main window
};

TEST_F(Win32Sound, DeviceBuffersPlayAndStop) {
  sounddev::System& system = sounddev::CurrentSystem();
  std::unique_ptr<sounddev::Device> device;
  ASSERT_EQ(system.CreateDevice(sounddev::kDefaultPlayback, &device), sounddev::kOk);
  void* window = system.FindMainWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(device->SetCooperativeLevel(window, sounddev::kCooperativePriority), sounddev::kOk);

  std::unique_ptr<sounddev::Buffer> primary;
  // Any result from 0 up counts as success here. The primary buffer is created with no format and
  // size 0, and gets its format afterwards.
  ASSERT_GE(device->CreateBuffer(sounddev::kPrimaryBufferFlags, nullptr, 0, &primary), 0);
  EXPECT_EQ(primary->SetFormat(kFormat), sounddev::kOk);
  primary.reset();

  const uint32_t bytes = 88200;  // one second
  std::unique_ptr<sounddev::Buffer> buffer;
  ASSERT_EQ(device->CreateBuffer(sounddev::kSecondaryBufferFlags, &kFormat, bytes, &buffer), sounddev::kOk);
  void* part1 = nullptr;
  void* part2 = nullptr;
  uint32_t bytes1 = 0;
  uint32_t bytes2 = 0;
  ASSERT_EQ(buffer->Lock(0, bytes, &part1, &bytes1, &part2, &bytes2), sounddev::kOk);
  EXPECT_EQ(bytes1, bytes);
  // A lock of the whole buffer from offset 0 does not wrap round, so the second part is empty.
  EXPECT_EQ(bytes2, 0u);
  std::memset(part1, 0, bytes1);
  EXPECT_EQ(buffer->Unlock(part1, bytes1, part2, bytes2), sounddev::kOk);
  EXPECT_EQ(buffer->SetVolume(-100), sounddev::kOk);
  EXPECT_EQ(buffer->SetPan(0), sounddev::kOk);
  EXPECT_NE(buffer->SetVolume(5), sounddev::kOk);  // above full volume

  EXPECT_EQ(buffer->Play(0, false), sounddev::kOk);
  uint32_t status = 0;
  EXPECT_EQ(buffer->GetStatus(&status), sounddev::kOk);
  EXPECT_TRUE(status & sounddev::kStatusPlaying);
  EXPECT_EQ(buffer->Stop(), sounddev::kOk);
  // Stopping a buffer does not rewind it, so the position is set back separately.
  EXPECT_EQ(buffer->SetCurrentPosition(0), sounddev::kOk);
  EXPECT_EQ(buffer->GetStatus(&status), sounddev::kOk);
  EXPECT_FALSE(status & sounddev::kStatusPlaying);
  EXPECT_EQ(buffer->Restore(), sounddev::kOk);
  // A secondary buffer keeps the format it was made with.
  EXPECT_LT(buffer->SetFormat(kFormat), 0);
}

TEST_F(Win32Sound, UnknownDeviceFailsWithoutADevice) {
  const sounddev::Guid nowhere{0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
  std::unique_ptr<sounddev::Device> device;
  EXPECT_LT(sounddev::CurrentSystem().CreateDevice(nowhere, &device), 0);
  EXPECT_EQ(device, nullptr);
}

TEST_F(Win32Sound, ChosenSystemReplacesThePlatformsOwn) {
  struct NoSound final : sounddev::System {
    sounddev::Result CreateDevice(const sounddev::Guid&, std::unique_ptr<sounddev::Device>*) override {
      return sounddev::kNoDriver;
    }
    void* FindMainWindow() override { return nullptr; }
  } fake;
  sounddev::System& own = sounddev::CurrentSystem();
  sounddev::SetSystem(&fake);
  EXPECT_EQ(&sounddev::CurrentSystem(), &fake);
  // Null brings back the platform's own system, the same object as before. It also drops the
  // pointer to the local fake before that goes out of scope.
  sounddev::SetSystem(nullptr);
  EXPECT_EQ(&sounddev::CurrentSystem(), &own);
}

}  // namespace
