// The POSIX sound system under the gauge sound library, in the modes a
// headless run uses: mixed down to a file, and silent on the rendered clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/posix/sound/vlsound_host.h"
#include "resources/sounds/sound_generator.h"
#include "sound/gauge_sound.h"
#include "sound/riff_reader.h"
#include "tests/sound/sound_test_support.h"

namespace {

// Each test gets freshly written sounds, captured message boxes and a log of sound events. A test
// picks its mode before loading a sound, because the mode cannot change while devices are open.
class VlsoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(soundgen::WriteStandardSounds((sim_.root() / "Sound").string(), &error)) << error;
    vlsound_SetObserver(&VlsoundTest::Observe, this);
  }
  void TearDown() override {
    // The library shuts down first: with its devices still open, the return to live mode below
    // would be refused. The observer is removed here too, before events_ is destroyed.
    cGaugeSoundClass::ShutdownSoundLibrary();
    vlsound_SetObserver(nullptr, nullptr);
    vlsound_SetMode(VLSOUND_LIVE);
  }
  static void Observe(const vlsound_Event* event, void* context) {
    // Stores a copy, so the tests can inspect the event after the callback has returned.
    static_cast<VlsoundTest*>(context)->events_.push_back(*event);
  }
  // The hash of a file's "data" chunk, as a host names its sounds.
  uint64_t DataHash(const char* path) {
    riff::WaveReader reader;
    EXPECT_EQ(reader.OpenFile(path), riff::kOk);
    std::vector<uint8_t> data(reader.dataSize());
    uint32_t read = 0;
    reader.ReadData(data.data(), uint32_t(data.size()), &read);
    return vlsound_HashPcm(data.data(), read);
  }

  soundtest::ScratchSimulator sim_;
  soundtest::CapturedBoxes boxes_;
  std::vector<vlsound_Event> events_;
};

TEST_F(VlsoundTest, LoopbackMixesPlayedSoundsIntoAStereoWave) {
  ASSERT_EQ(vlsound_SetMode(VLSOUND_LOOPBACK), 1);
  cGaugeSoundClass* tone = cGaugeSoundClass::LoadSound("Sound\\OUTERMK.wav");
  ASSERT_NE(tone, nullptr) << (boxes_.texts().empty() ? "" : boxes_.texts()[0]);

  EXPECT_EQ(tone->Play(-600, 0), sounddev::kOk);
  EXPECT_TRUE(tone->IsPlaying());
  // Half a second at 22050 Hz is 11025 frames. Each stereo 16-bit frame takes 4 bytes, so the
  // mixdown below must hold 44100 bytes of data.
  EXPECT_EQ(vlsound_Render(0.5), 11025u);
  const std::string mixdown = (sim_.root() / "mixdown.wav").string();
  ASSERT_EQ(vlsound_WriteMixdown(mixdown.c_str()), 1);

  riff::WaveReader reader;
  ASSERT_EQ(reader.OpenFile(mixdown.c_str()), riff::kOk);
  EXPECT_EQ(reader.format()->formatTag, 1);
  EXPECT_EQ(reader.format()->channels, 2);
  EXPECT_EQ(reader.format()->samplesPerSec, 22050u);
  EXPECT_EQ(reader.format()->bitsPerSample, 16);
  ASSERT_EQ(reader.dataSize(), 11025u * 4);
  std::vector<int16_t> samples(11025 * 2);
  uint32_t read = 0;
  ASSERT_EQ(reader.ReadData(samples.data(), reader.dataSize(), &read), riff::kOk);
  int left = 0;
  int right = 0;
  // Samples alternate left and right, so the step of 2 visits one frame at a time. With pan 0 both
  // sides must be audible.
  for (size_t i = 0; i < samples.size(); i += 2) {
    left = std::max(left, std::abs(int(samples[i])));
    right = std::max(right, std::abs(int(samples[i + 1])));
  }
  EXPECT_GT(left, 1000);
  EXPECT_GT(right, 1000);

  ASSERT_FALSE(events_.empty());
  const vlsound_Event& play = events_.back();
  EXPECT_EQ(play.kind, VLSOUND_EVENT_PLAY);
  EXPECT_EQ(play.volume, -600);
  EXPECT_EQ(play.pan, 0);
  EXPECT_EQ(play.wasPlaying, 0);
  EXPECT_EQ(play.contentHash, DataHash("Sound\\OUTERMK.wav"));

  // The two-second tone ends on the rendered clock, not the wall clock, and
  // plays again from its start, as a marker tone repeats.
  EXPECT_TRUE(tone->IsPlaying());
  // With the 0.5 s rendered earlier this makes 2.1 s, just past the end of the tone.
  vlsound_Render(1.6);
  EXPECT_FALSE(tone->IsPlaying());
  tone->Play(-600, 0);
  // 1.9 s is short of the full two seconds, so the tone still plays only if the second Play began
  // at its start.
  vlsound_Render(1.9);
  EXPECT_TRUE(tone->IsPlaying());
  tone->Stop(true);
  EXPECT_FALSE(tone->IsPlaying());
}

TEST_F(VlsoundTest, SilentModePlaysOnTheRenderedClock) {
  ASSERT_EQ(vlsound_SetMode(VLSOUND_SILENT), 1);
  cGaugeSoundClass* click = cGaugeSoundClass::LoadSound("Sound\\SND3.wav");  // 18 ms
  ASSERT_NE(click, nullptr);

  click->Play(0, 0);
  vlsound_Render(0.010);
  EXPECT_TRUE(click->IsPlaying());
  click->Play(0, 0);  // a playing sound plays on
  // 20 ms have now been rendered, more than the 18 ms click. Had the second Play restarted it,
  // only 10 ms would have passed and it would still be playing.
  vlsound_Render(0.010);
  EXPECT_FALSE(click->IsPlaying());

  // Stopped halfway, it resumes where it stood unless rewound.
  click->Play(0, 0);
  vlsound_Render(0.012);
  click->Stop(false);
  click->Play(0, 0);
  // 12 ms were played before the stop, leaving 6 ms, so these 7 ms reach the end only if the
  // position was kept.
  vlsound_Render(0.007);
  EXPECT_FALSE(click->IsPlaying());
  click->Play(0, 0);
  vlsound_Render(0.012);
  click->Stop(true);
  click->Play(0, 0);
  // After the rewind, 12 of 18 ms leave the click playing; resuming at 12 ms would have ended it
  // after 6.
  vlsound_Render(0.012);
  EXPECT_TRUE(click->IsPlaying());
  // The calls above rendered 63 ms in all, yet silent mode adds no frames to the mixdown.
  EXPECT_EQ(vlsound_MixdownFrames(), 0u);
}

TEST_F(VlsoundTest, ModeStaysWhileDevicesAreOpenAndUnknownDevicesFail) {
  ASSERT_EQ(vlsound_SetMode(VLSOUND_SILENT), 1);
  ASSERT_NE(cGaugeSoundClass::LoadSound("Sound\\SND2.wav"), nullptr);
  // Loading the sound opened the devices, so the change is refused with 0 and the mode stays
  // silent. After the shutdown below the same call returns 1.
  EXPECT_EQ(vlsound_SetMode(VLSOUND_LOOPBACK), 0);
  EXPECT_EQ(vlsound_Mode(), VLSOUND_SILENT);

  const sounddev::Guid absent{0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
  std::unique_ptr<sounddev::Device> device;
  // Asks for a device id the system does not have: the call must report kNoDriver and leave the
  // pointer null.
  EXPECT_EQ(sounddev::CurrentSystem().CreateDevice(absent, &device), sounddev::kNoDriver);
  EXPECT_EQ(device, nullptr);

  cGaugeSoundClass::ShutdownSoundLibrary();
  EXPECT_EQ(vlsound_SetMode(VLSOUND_LOOPBACK), 1);
}

TEST_F(VlsoundTest, WithoutTheMainWindowTheDevicesFailAtTheCooperativeLevel) {
  ASSERT_EQ(vlsound_SetMode(VLSOUND_SILENT), 1);
  vlsound_SetMainWindowPresent(0);

  EXPECT_EQ(cGaugeSoundClass::InitSoundDevices(), static_cast<sounddev::Result>(0x80070057u));
  // Put back before the assertion below, which would leave the test on failure; TearDown does not
  // reset this flag.
  vlsound_SetMainWindowPresent(1);

  // Exactly one box is expected for the failed initialisation, and the fatal check keeps the index
  // below valid.
  ASSERT_EQ(boxes_.texts().size(), 1u);
  EXPECT_NE(boxes_.texts()[0].find("Location 11"), std::string::npos);
}

}  // namespace
