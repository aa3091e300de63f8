/*
 * Runs cGaugeSoundClass against a fake sound system, a scratch simulator folder and captured
 * message boxes, so that device set-up, loading, playback and shutdown can be checked without
 * sound hardware. The class keeps its devices, loaded sounds and failed paths in static state, so
 * the fixture installs the fake before each test and shuts the library down after it. Tests
 * arrange failures or files first, call the class, then read back the fake's call log, buffer
 * states, recorded waits and box texts. Parameterized tables cover device choice, set-up failures,
 * load failures and playback settings.
 */
#include "sound/gauge_sound.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/fakes/fake_sound_system.h"
#include "tests/sound/sound_test_support.h"

namespace {

using fakesound::Call;
using soundtest::Bytes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The GUID and its text must stay in step: the first two of the eight trailing bytes form the
// fourth text group (0123) and the other six the last group (456789ABCDEF).
constexpr sounddev::Guid kOtherDevice{
    0x12345678, 0x9ABC, 0xDEF0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
constexpr const char* kOtherDeviceText = "{12345678-9ABC-DEF0-0123-456789ABCDEF}";
// No test adds this device to the fake, so creating it fails.
constexpr sounddev::Guid kAbsentDevice{0xABCDEF01, 0x1111, 0x2222, {3, 3, 4, 4, 5, 5, 6, 6}};
constexpr const char* kAbsentDeviceText = "{ABCDEF01-1111-2222-0303-040405050606}";

// A file-level variable because the wait hook is a plain function that cannot carry a fixture
// pointer. Recording the waits instead of sleeping lets the retry tests finish at once and check
// each delay in milliseconds.
std::vector<uint32_t> waits;
void RecordWait(uint32_t milliseconds) { waits.push_back(milliseconds); }

// Builds the exact text a message box must show. The code appears in hexadecimal and the location
// in decimal, so code 272 at location 5 reads "0x110" and "Location 5". The message line comes
// from MmErrorText itself, so a wrong entry there would not show up in tests that compare through
// this helper.
std::string Box(uint32_t code, int location, const std::string& file) {
  char text[512];
  std::snprintf(text, sizeof text, "Error Encountered\n%s\nFull Error Code 0x%x\nLocation %d\nFile %s",
                cGaugeSoundClass::MmErrorText(code), code, location, file.c_str());
  return text;
}

class GaugeSoundTest : public ::testing::Test {
 protected:
  // The fake has to be in place before the class makes any device call, and the waits are cleared
  // because they outlive the fixture object.
  void SetUp() override {
    waits.clear();
    sounddev::SetSystem(&fake_);
    cGaugeSoundClass::SetWaitFunction(&RecordWait);
  }
  // Shutdown comes first, while the fake is still installed to take the releases; the fake is
  // destroyed with the fixture soon afterwards. It also runs after tests that set up no device or
  // have already shut down, so ShutdownSoundLibrary must cope with having nothing to release.
  void TearDown() override {
    cGaugeSoundClass::ShutdownSoundLibrary();
    sounddev::SetSystem(nullptr);
  }

  // Lists the GUIDs of creation attempts in call order, failed attempts included, which is how the
  // fallback from one device to another becomes visible.
  std::vector<sounddev::Guid> CreatedGuids() const {
    std::vector<sounddev::Guid> guids;
    for (const auto& call : fake_.CallsOf(Call::kCreateDevice)) guids.push_back(call.guid);
    return guids;
  }
  // A loaded sound and its buffer's id.
  cGaugeSoundClass* Load(const std::string& path, const Bytes& samples, int* buffer) {
    // The scratch folder is written with forward slashes, while the class is given the Windows
    // path unchanged.
    std::string relative = path;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    sim_.Write(relative, soundtest::PcmWav(samples));
    cGaugeSoundClass* sound = cGaugeSoundClass::LoadSound(path.c_str());
    // A failed load is recorded but does not end the test, so the caller may get null. The id
    // stored next is that of the newest buffer, which is right just for the first load of a path:
    // a shared sound creates no buffer of its own.
    EXPECT_NE(sound, nullptr);
    *buffer = fake_.bufferCount();
    return sound;
  }

  soundtest::ScratchSimulator sim_;
  soundtest::CapturedBoxes boxes_;
  fakesound::FakeSoundSystem fake_;
};

// The two GUIDs are the devices expected to be created, given the configuration text in file.
struct ConfigurationCase {
  const char* name;
  const char* file;  // null: no configuration file
  sounddev::Guid primary;
  sounddev::Guid voice;
};

class DeviceConfigurationTest : public GaugeSoundTest,
                                public ::testing::WithParamInterface<ConfigurationCase> {};

// The extra device is present in each case, so a case that ends up with the defaults does so
// because of its configuration text and not because the device is missing.
TEST_P(DeviceConfigurationTest, ChoosesDevicesAndSetsThemUp) {
  fake_.AddDevice(kOtherDevice);
  if (GetParam().file != nullptr) sim_.WriteDeviceConfiguration(GetParam().file);

  EXPECT_EQ(cGaugeSoundClass::InitSoundDevices(), sounddev::kOk);

  EXPECT_TRUE(cGaugeSoundClass::SoundDevicesReady());
  // The primary device is created before the voice device, and the exact list also rules out
  // further attempts.
  EXPECT_THAT(CreatedGuids(), ElementsAre(GetParam().primary, GetParam().voice));
  for (const auto& call : fake_.CallsOf(Call::kSetCooperativeLevel)) {
    EXPECT_EQ(call.window, fakesound::FakeMainWindow());
    EXPECT_EQ(call.value, sounddev::kCooperativePriority);
  }
  const auto buffers = fake_.CallsOf(Call::kCreateBuffer);
  ASSERT_EQ(buffers.size(), 2u);
  for (const auto& call : buffers) {
    EXPECT_EQ(call.value, 0x11u);
    // The primary buffers are created without a format; it is applied afterwards through the
    // set-format call checked below.
    EXPECT_FALSE(call.hasFormat);
  }
  const auto formats = fake_.CallsOf(Call::kSetFormat);
  ASSERT_EQ(formats.size(), 2u);
  for (const auto& call : formats) {
    // The derived fields must agree with the basic ones: 2 channels of 16 bits give a block of 4
    // bytes, and 22050 blocks a second give 88200 bytes a second.
    const sounddev::WaveFormat& f = call.format;
    EXPECT_EQ(f.formatTag, 1);
    EXPECT_EQ(f.channels, 2);
    EXPECT_EQ(f.samplesPerSec, 22050u);
    EXPECT_EQ(f.avgBytesPerSec, 88200u);
    EXPECT_EQ(f.blockAlign, 4);
    EXPECT_EQ(f.bitsPerSample, 16);
  }
  // The primary buffers are let go once formatted; the devices stay.
  EXPECT_EQ(fake_.Count(Call::kReleaseBuffer), 2);
  EXPECT_EQ(fake_.Count(Call::kReleaseDevice), 0);
  EXPECT_THAT(boxes_.texts(), IsEmpty());
}

// The case table keeps just a character pointer into this string, so it has to live as long as the
// tests do.
const std::string kBothOther =
    std::string("[DEVICE]\nPrimaryDevice=") + kOtherDeviceText + "\nVoiceDevice=" + kOtherDeviceText + "\n";

// Keys, section name and hex digits are matched without regard to case, and a key left out keeps
// its own default, as the voice device does in the lower-case example. In the last case the
// primary text lacks its closing brace, 37 characters instead of 38, and the voice GUID starts
// with a zero field. Both are rejected while the text is read, so no creation is tried with them.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceConfigurationTest,
    ::testing::Values(ConfigurationCase{"NoFile", nullptr, sounddev::kDefaultPlayback,
                                        sounddev::kDefaultVoicePlayback},
                      ConfigurationCase{"NoDeviceSection",
                                        "[OTHER]\nPrimaryDevice={12345678-9ABC-DEF0-0123-456789ABCDEF}\n",
                                        sounddev::kDefaultPlayback, sounddev::kDefaultVoicePlayback},
                      ConfigurationCase{"BothConfigured", kBothOther.c_str(), kOtherDevice, kOtherDevice},
                      ConfigurationCase{"LowerCaseKeysAndDigits",
                                        "[device]\nprimarydevice={12345678-9abc-def0-0123-456789abcdef}\n",
                                        kOtherDevice, sounddev::kDefaultVoicePlayback},
                      ConfigurationCase{"WrongLengthAndZeroFirstField",
                                        "[DEVICE]\nPrimaryDevice={12345678-9ABC-DEF0-0123-456789ABCDEF\n"
                                        "VoiceDevice={00000000-9ABC-DEF0-0123-456789ABCDEF}\n",
                                        sounddev::kDefaultPlayback, sounddev::kDefaultVoicePlayback}),
    [](const auto& info) { return std::string(info.param.name); });

// A well-formed GUID whose device cannot be created costs one extra attempt: the configured
// device, then the default, then the voice device. The first failure is absorbed and shows no box
// because the default works.
TEST_F(GaugeSoundTest, AbsentPrimaryDeviceFallsBackToTheDefaultWithoutAMessage) {
  sim_.WriteDeviceConfiguration(std::string("[DEVICE]\nPrimaryDevice=") + kAbsentDeviceText + "\n");

  EXPECT_EQ(cGaugeSoundClass::InitSoundDevices(), sounddev::kOk);

  EXPECT_THAT(CreatedGuids(),
              ElementsAre(kAbsentDevice, sounddev::kDefaultPlayback, sounddev::kDefaultVoicePlayback));
  EXPECT_THAT(boxes_.texts(), IsEmpty());
}

// Each case arranges one failure and states where set-up must stop. The waits are the expected
// delays in order, and voiceKept is read just when location is 0, since otherwise set-up as a
// whole has failed.
struct SetUpFailureCase {
  const char* name;
  std::function<void(fakesound::FakeSoundSystem&)> arrange;
  sounddev::Result code;  // the code the box shows
  int location;           // 0: no box, the set-up goes on
  std::vector<uint32_t> waits;
  bool voiceKept;
};

class DeviceSetUpFailureTest : public GaugeSoundTest,
                               public ::testing::WithParamInterface<SetUpFailureCase> {};

TEST_P(DeviceSetUpFailureTest, ReportsWhereItStopped) {
  const SetUpFailureCase& c = GetParam();
  c.arrange(fake_);

  const sounddev::Result result = cGaugeSoundClass::InitSoundDevices();

  // Checked in both branches, since retries can cost time even when set-up succeeds in the end.
  EXPECT_EQ(waits, c.waits);
  if (c.location == 0) {
    EXPECT_EQ(result, sounddev::kOk);
    EXPECT_TRUE(cGaugeSoundClass::SoundDevicesReady());
    EXPECT_THAT(boxes_.texts(), IsEmpty());
    // Index 1 is the voice device. Set-up can succeed without it: when a later step on it fails,
    // the device is released and the primary carries on alone.
    EXPECT_EQ(fake_.devices().at(1).released, !c.voiceKept);
  } else {
    EXPECT_EQ(result, c.code);
    EXPECT_FALSE(cGaugeSoundClass::SoundDevicesReady());
    // Set-up has no sound file to name, so the file line of the box stays empty.
    EXPECT_THAT(boxes_.texts(), ElementsAre(Box(uint32_t(c.code), c.location, "")));
    EXPECT_THAT(boxes_.titles(), ElementsAre("cGaugeSoundClass"));
  }
}

// One wait follows each of the three failed attempts, including the last one before giving up.
const std::vector<uint32_t> kThreeSeconds{1000, 1000, 1000};

// The third argument of Fail limits how many calls fail, and the fourth lets that many succeed
// first; (1, 1) on set-format therefore spares the primary device and hits the voice device.
// Without a limit the failure lasts, so PrimaryCreation also defeats the fallback. Voice creation
// and format failures stop set-up, whereas cooperative level and buffer failures just drop the
// voice device. Buffer creation is retried on error codes, but the odd success code 1 stops it at
// once without a wait, while kSuccessNoVirtualization is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceSetUpFailureTest,
    ::testing::Values(
        SetUpFailureCase{"PrimaryCreation",
                         [](auto& f) { f.Fail(Call::kCreateDevice, sounddev::kFail); },
                         sounddev::kFail,
                         10,
                         {},
                         false},
        SetUpFailureCase{"PrimaryCooperativeLevel",
                         [](auto& f) { f.Fail(Call::kSetCooperativeLevel, sounddev::kFail); },
                         sounddev::kFail,
                         11,
                         {},
                         false},
        SetUpFailureCase{"PrimaryBufferThreeTimes",
                         [](auto& f) { f.Fail(Call::kCreateBuffer, sounddev::kOutOfMemory, 3); },
                         sounddev::kOutOfMemory, 12, kThreeSeconds, false},
        SetUpFailureCase{"PrimaryBufferOddSuccessCode",
                         [](auto& f) { f.Fail(Call::kCreateBuffer, 1, 1); },
                         1,
                         12,
                         {},
                         false},
        SetUpFailureCase{"PrimaryFormat",
                         [](auto& f) { f.Fail(Call::kSetFormat, sounddev::kFail, 1); },
                         sounddev::kFail,
                         120,
                         {},
                         false},
        SetUpFailureCase{"VoiceCreation",
                         [](auto& f) { f.RemoveDevice(sounddev::kDefaultVoicePlayback); },
                         sounddev::kNoDriver,
                         13,
                         {},
                         false},
        SetUpFailureCase{"VoiceFormat",
                         [](auto& f) { f.Fail(Call::kSetFormat, sounddev::kFail, 1, 1); },
                         sounddev::kFail,
                         130,
                         {},
                         false},
        SetUpFailureCase{"VoiceCooperativeLevelDropsIt",
                         [](auto& f) { f.Fail(Call::kSetCooperativeLevel, sounddev::kFail, 1, 1); },
                         sounddev::kOk,
                         0,
                         {},
                         false},
        SetUpFailureCase{"VoicePrimaryBufferDropsIt",
                         [](auto& f) { f.Fail(Call::kCreateBuffer, sounddev::kFail, 3, 1); }, sounddev::kOk,
                         0, kThreeSeconds, false},
        SetUpFailureCase{"PrimaryBufferTwiceThenWorks",
                         [](auto& f) { f.Fail(Call::kCreateBuffer, sounddev::kFail, 2); },
                         sounddev::kOk,
                         0,
                         {1000, 1000},
                         true},
        SetUpFailureCase{"NoVirtualizationCountsAsSuccess",
                         [](auto& f) { f.Fail(Call::kCreateBuffer, sounddev::kSuccessNoVirtualization); },
                         sounddev::kOk,
                         0,
                         {},
                         true}),
    [](const auto& info) { return std::string(info.param.name); });

// A failed set-up leaves nothing behind that would suppress the next attempt. Two different paths
// are used so that the second load is not simply refused as an already failed path.
TEST_F(GaugeSoundTest, FailedSetUpRunsAgainAtEveryLoad) {
  fake_.Fail(Call::kCreateDevice, sounddev::kFail);
  sim_.Write("Sound/a.wav", soundtest::PcmWav(soundtest::Ramp(8)));
  sim_.Write("Sound/b.wav", soundtest::PcmWav(soundtest::Ramp(8)));

  EXPECT_EQ(cGaugeSoundClass::LoadSound("Sound\\a.wav"), nullptr);
  EXPECT_EQ(cGaugeSoundClass::LoadSound("Sound\\b.wav"), nullptr);

  // Each load tries the primary device and then the default: four attempts, two boxes.
  EXPECT_EQ(fake_.Count(Call::kCreateDevice), 4);
  EXPECT_EQ(boxes_.texts().size(), 2u);
  fake_.ClearFailures();
  // The devices become ready although this load returns null, which shows that set-up runs before
  // the path is looked up among the failed ones.
  EXPECT_EQ(cGaugeSoundClass::LoadSound("Sound\\a.wav"), nullptr);  // a failed path stays failed
  EXPECT_TRUE(cGaugeSoundClass::SoundDevicesReady());
}

// The format comes from the file, here 44100 Hz stereo, and not from the 22050 Hz format of the
// primary buffer.
TEST_F(GaugeSoundTest, LoadFillsASecondaryBufferWithTheDataChunk) {
  const Bytes samples = soundtest::Ramp(64);
  sim_.Write("Sound/Tone.wav", soundtest::PcmWav(samples, 2, 44100, 16));

  cGaugeSoundClass* sound = cGaugeSoundClass::LoadSound("Sound\\Tone.wav");

  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(cGaugeSoundClass::IsKnownSound(sound));
  EXPECT_TRUE(sound->loaded());
  EXPECT_EQ(sound->referenceCount(), 1);
  const fakesound::BufferState& buffer = fake_.buffer(fake_.bufferCount());
  EXPECT_EQ(buffer.flags, 0xE8u);
  EXPECT_EQ(buffer.format.channels, 2);
  EXPECT_EQ(buffer.format.samplesPerSec, 44100u);
  EXPECT_EQ(buffer.data, samples);
  // The samples go in with a single lock and unlock, and the unlock must report the full 64 bytes
  // as written.
  const auto unlocks = fake_.CallsOf(Call::kUnlock);
  ASSERT_EQ(unlocks.size(), 1u);
  EXPECT_EQ(unlocks[0].bytes, samples.size());
}

// A format chunk other than PCM continues after its 16 basic bytes with a two-byte count, here 6,
// and that many extra bytes. The buffer must be created with them, because such a format is
// incomplete without its extra data.
TEST_F(GaugeSoundTest, NonPcmFormatKeepsItsExtraBytes) {
  const Bytes extra{0xF4, 0x01, 0x07, 0x00, 0x00, 0x01};
  Bytes format = soundtest::Format(2, 1, 22050, 4);
  soundtest::PutLe(&format, uint32_t(extra.size()), 2);
  format.insert(format.end(), extra.begin(), extra.end());
  sim_.Write("Sound/adpcm.wav", soundtest::Riff("WAVE", {soundtest::Chunk("fmt ", format),
                                                         soundtest::Chunk("data", soundtest::Ramp(32))}));

  ASSERT_NE(cGaugeSoundClass::LoadSound("Sound\\adpcm.wav"), nullptr);

  // The last creation is the sound's own; the earlier ones are the primary buffers made during
  // set-up.
  const auto created = fake_.CallsOf(Call::kCreateBuffer).back();
  EXPECT_EQ(created.format.formatTag, 2);
  EXPECT_EQ(created.format.extraSize, extra.size());
  EXPECT_EQ(created.extra, extra);
  EXPECT_EQ(created.bytes, 32u);
}

// Paths are compared without regard to case, so the second load finds the first sound and raises
// its count to 2. The first release lowers it to 1 and the sound must still play; the second
// brings it to 0 and removes it.
TEST_F(GaugeSoundTest, SamePathSharesOneSoundUntilTheLastRelease) {
  int buffer = 0;
  cGaugeSoundClass* first = Load("Sound\\SND2.wav", soundtest::Ramp(16), &buffer);
  cGaugeSoundClass* second = cGaugeSoundClass::LoadSound("sound\\snd2.WAV");

  EXPECT_EQ(second, first);
  EXPECT_EQ(first->referenceCount(), 2);
  EXPECT_EQ(fake_.Count(Call::kCreateBuffer), 3);  // two primary buffers, one sound

  first->ReleaseSound();
  ASSERT_TRUE(cGaugeSoundClass::IsKnownSound(first));
  EXPECT_EQ(first->Play(-100, 0), sounddev::kOk);
  EXPECT_TRUE(first->IsPlaying());

  first->ReleaseSound();
  // After the last release the pointer is used just as a value to look up, and must not be
  // dereferenced.
  EXPECT_FALSE(cGaugeSoundClass::IsKnownSound(first));
  EXPECT_TRUE(fake_.buffer(buffer).released);
  EXPECT_FALSE(fake_.buffer(buffer).playing);  // stopped before it went
  EXPECT_FALSE(cGaugeSoundClass::IsKnownSound(nullptr));
}

// An empty arrange means that the file alone causes the failure.
struct LoadFailureCase {
  const char* name;
  Bytes file;  // empty: no file at all
  std::function<void(fakesound::FakeSoundSystem&)> arrange;
  sounddev::Result code;
  int location;
};

class LoadFailureTest : public GaugeSoundTest, public ::testing::WithParamInterface<LoadFailureCase> {};

TEST_P(LoadFailureTest, ReportsOnceAndTheFailedPathStaysFailed) {
  const LoadFailureCase& c = GetParam();
  // Set-up is done before the failure is arranged. Otherwise a failing buffer creation would hit
  // the primary buffer and be reported at location 12 instead of the sound's own location 6.
  ASSERT_EQ(cGaugeSoundClass::InitSoundDevices(), sounddev::kOk);
  if (!c.file.empty()) sim_.Write("Sound/broken.wav", c.file);
  if (c.arrange) c.arrange(fake_);

  EXPECT_EQ(cGaugeSoundClass::LoadSound("Sound\\broken.wav"), nullptr);
  EXPECT_THAT(boxes_.texts(), ElementsAre(Box(uint32_t(c.code), c.location, "Sound\\broken.wav")));

  fake_.ClearFailures();
  // A good file now replaces the broken one and the arranged failure is gone, so a null result can
  // come just from the remembered path. The unchanged buffer and box counts show that the load is
  // refused without another try or message.
  sim_.Write("Sound/broken.wav", soundtest::PcmWav(soundtest::Ramp(8)));
  const int buffersBefore = fake_.Count(Call::kCreateBuffer);
  EXPECT_EQ(cGaugeSoundClass::LoadSound("Sound\\broken.wav"), nullptr);
  EXPECT_EQ(fake_.Count(Call::kCreateBuffer), buffersBefore);
  EXPECT_EQ(boxes_.texts().size(), 1u);
  // Once the failure is forgotten (the module wrote the file anew) it loads.
  cGaugeSoundClass::ForgetFailedLoad("sound\\BROKEN.wav");
  // The path was forgotten under different letter case, so failed paths are matched the same way
  // as loaded ones.
  cGaugeSoundClass* sound = cGaugeSoundClass::LoadSound("Sound\\broken.wav");
  ASSERT_NE(sound, nullptr);
  cGaugeSoundClass::ForgetFailedLoad("Sound\\broken.wav");  // a loaded sound stays
  EXPECT_TRUE(cGaugeSoundClass::IsKnownSound(sound));
  EXPECT_EQ(boxes_.texts().size(), 1u);
}

// The data chunk still claims 100 bytes but 90 are left in the file, so opening succeeds and the
// shortage shows up while the buffer is filled.
Bytes TruncatedData() {
  Bytes file = soundtest::PcmWav(soundtest::Ramp(100));
  file.resize(file.size() - 10);
  return file;
}

// The location tells how far the load got: 5 while opening and parsing the file, 6 at buffer
// creation, 8 when the samples run short and 9 at the lock. Location 5 carries a multimedia file
// code such as 272, while the later steps carry sound device results; the short data counts as
// kFail.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadFailureTest,
    ::testing::Values(LoadFailureCase{"MissingFile", {}, nullptr, 257, 5},
                      LoadFailureCase{"NotRiff", Bytes{'J', 'U', 'N', 'K', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},
                                      nullptr, 272, 5},
                      LoadFailureCase{"NoFormatChunk",
                                      soundtest::Riff("WAVE", {soundtest::Chunk("data", soundtest::Ramp(8))}),
                                      nullptr, 265, 5},
                      LoadFailureCase{
                          "NoDataChunk",
                          soundtest::Riff("WAVE",
                                          {soundtest::Chunk("fmt ", soundtest::Format(1, 1, 22050, 16))}),
                          nullptr, 265, 5},
                      LoadFailureCase{"BufferCreation", soundtest::PcmWav(soundtest::Ramp(8)),
                                      [](auto& f) { f.Fail(Call::kCreateBuffer, sounddev::kOutOfMemory); },
                                      sounddev::kOutOfMemory, 6},
                      LoadFailureCase{"DataEndsEarly", TruncatedData(), nullptr, sounddev::kFail, 8},
                      LoadFailureCase{"Lock", soundtest::PcmWav(soundtest::Ramp(8)),
                                      [](auto& f) { f.Fail(Call::kLock, sounddev::kBufferLost); },
                                      sounddev::kBufferLost, 9}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole text is spelled out here instead of being built by Box, so the layout and the message
// are checked independently. The code 0x110 is 272.
TEST_F(GaugeSoundTest, NonRiffFileShowsTheInvalidFileBox) {
  sim_.WriteText("Sound/bad.wav", "this is not a wave file");

  EXPECT_EQ(cGaugeSoundClass::LoadSound("Sound\\bad.wav"), nullptr);

  EXPECT_THAT(boxes_.texts(), ElementsAre("Error Encountered\nMMIOERR_INVALIDFILE: default file error\n"
                                          "Full Error Code 0x110\nLocation 5\nFile Sound\\bad.wav"));
  EXPECT_THAT(boxes_.titles(), ElementsAre("cGaugeSoundClass"));
}

// The one box comes from device set-up, as its location 10 and empty file line show; the load adds
// no second box for the path.
TEST_F(GaugeSoundTest, WithoutAPrimaryDeviceLoadsNothingSilently) {
  fake_.RemoveDevice(sounddev::kDefaultPlayback);
  sim_.Write("Sound/a.wav", soundtest::PcmWav(soundtest::Ramp(8)));

  EXPECT_EQ(cGaugeSoundClass::LoadSound("Sound\\a.wav"), nullptr);

  EXPECT_THAT(boxes_.texts(), ElementsAre(Box(uint32_t(sounddev::kNoDriver), 10, "")));
}

// The starting values come from a first Play(-300, 0), so a setting that is skipped can be told
// from one that is applied.
struct PlayCase {
  const char* name;
  int32_t volume;
  int32_t pan;
  int32_t bufferVolume;  // the buffer's volume afterwards (it starts at -300)
  int32_t bufferPan;     // and its pan (it starts at 0)
  int32_t remembered;    // volume()
};

class PlayTest : public GaugeSoundTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayTest, AppliesOnlyInRangeSettingsAndAlwaysPlays) {
  int buffer = 0;
  cGaugeSoundClass* sound = Load("Sound\\SND2.wav", soundtest::Ramp(16), &buffer);
  ASSERT_EQ(sound->Play(-300, 0), sounddev::kOk);
  // Ending the first playback makes the later IsPlaying check prove that the second Play really
  // started the buffer.
  fake_.FinishPlaying(buffer);

  EXPECT_EQ(sound->Play(GetParam().volume, GetParam().pan), sounddev::kOk);

  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_EQ(fake_.buffer(buffer).plays, 2);
  EXPECT_EQ(fake_.buffer(buffer).volume, GetParam().bufferVolume);
  EXPECT_EQ(fake_.buffer(buffer).pan, GetParam().bufferPan);
  EXPECT_EQ(sound->volume(), GetParam().remembered);
  const auto play = fake_.CallsOf(Call::kPlay).back();
  EXPECT_EQ(play.value, 0u);
  EXPECT_FALSE(play.looping);
}

// Volume runs from -10000 to 0 and pan from -10000 to 10000, both ends included. A value outside
// its range is ignored, not clamped: volume 5 leaves the buffer and the remembered volume at -300,
// and the sound plays all the same.
INSTANTIATE_TEST_SUITE_P(Cases, PlayTest,
                         ::testing::Values(PlayCase{"VolumeAboveFull", 5, 0, -300, 0, -300},
                                           PlayCase{"BothOutOfRange", -20000, 10001, -300, 0, -300},
                                           PlayCase{"FullAndLeft", 0, -10000, 0, -10000, 0},
                                           PlayCase{"QuietestAndRight", -10000, 10000, -10000, 10000,
                                                    -10000}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike Play, SetVolume clamps: a request of -20000 sets the buffer to -10000, yet volume() still
// returns -20000.
TEST_F(GaugeSoundTest, SetVolumeClampsButRemembersTheRequest) {
  int buffer = 0;
  cGaugeSoundClass* sound = Load("Sound\\SND2.wav", soundtest::Ramp(16), &buffer);
  const struct {
    int32_t requested;
    int32_t applied;
  } cases[] = {{5, 0}, {-20000, -10000}, {-2500, -2500}};
  for (const auto& c : cases) {
    EXPECT_EQ(sound->SetVolume(c.requested), sounddev::kOk);
    EXPECT_EQ(fake_.buffer(buffer).volume, c.applied) << c.requested;
    EXPECT_EQ(sound->volume(), c.requested);
  }
}

TEST_F(GaugeSoundTest, StopRewindsOnlyWhenAsked) {
  int buffer = 0;
  cGaugeSoundClass* sound = Load("Sound\\SND2.wav", soundtest::Ramp(16), &buffer);
  sound->Play(0, 0);
  // Clears the log so that positions set during loading or playing are not counted as rewinds.
  fake_.ClearCalls();

  EXPECT_EQ(sound->Stop(false), sounddev::kOk);
  EXPECT_EQ(fake_.Count(Call::kSetCurrentPosition), 0);
  // This second Stop follows the first with no Play between them, and it must still rewind.
  EXPECT_EQ(sound->Stop(true), sounddev::kOk);
  const auto rewinds = fake_.CallsOf(Call::kSetCurrentPosition);
  ASSERT_EQ(rewinds.size(), 1u);
  EXPECT_EQ(rewinds[0].value, 0u);
  EXPECT_FALSE(sound->IsPlaying());
}

// Restoring a lost buffer brings back its memory but not its contents, so the samples must be
// written again before playing. Two failed restores and a third that works give two 10 ms waits.
// The two unlocks are the original fill and the refill.
TEST_F(GaugeSoundTest, LostBufferIsRestoredAndRefilledBeforePlaying) {
  const Bytes samples = soundtest::Ramp(16);
  int buffer = 0;
  cGaugeSoundClass* sound = Load("Sound\\SND2.wav", samples, &buffer);
  fake_.LoseBuffer(buffer);
  fake_.Fail(Call::kRestore, sounddev::kBufferLost, 2);

  EXPECT_EQ(sound->Play(0, 0), sounddev::kOk);

  EXPECT_EQ(fake_.Count(Call::kRestore), 3);
  EXPECT_EQ(waits, (std::vector<uint32_t>{10, 10}));
  EXPECT_EQ(fake_.buffer(buffer).data, samples);
  EXPECT_EQ(fake_.CallsOf(Call::kUnlock).size(), 2u);
  EXPECT_TRUE(sound->IsPlaying());

  // The sound can be refilled again: the file is read from its data chunk's start.
  fake_.FinishPlaying(buffer);
  // A second loss shows that the refill left the sound's file usable, with reading starting from
  // the first sample again.
  fake_.LoseBuffer(buffer);
  EXPECT_EQ(sound->Play(0, 0), sounddev::kOk);
  EXPECT_EQ(fake_.buffer(buffer).data, samples);
}

// The retry loop is bounded at 100 attempts with a wait after each, the last included. At 10 ms
// apiece Play can block its caller for about a second before it returns kBufferLost.
TEST_F(GaugeSoundTest, BufferThatNeverComesBackIsGivenUpOnWithoutPlaying) {
  int buffer = 0;
  cGaugeSoundClass* sound = Load("Sound\\SND2.wav", soundtest::Ramp(16), &buffer);
  fake_.LoseBuffer(buffer);
  fake_.Fail(Call::kRestore, sounddev::kBufferLost);

  EXPECT_EQ(sound->Play(0, 0), sounddev::kBufferLost);

  EXPECT_EQ(fake_.Count(Call::kRestore), 100);
  EXPECT_EQ(waits.size(), 100u);
  EXPECT_EQ(fake_.Count(Call::kPlay), 0);
}

// Shutdown disregards reference counts: the sound still has one holder and is playing, yet it is
// released, and pointers held by callers become invalid. The failed load puts a path on record so
// that its removal can be checked too.
TEST_F(GaugeSoundTest, ShutdownReleasesEverythingSoAReloadStartsFresh) {
  int buffer = 0;
  cGaugeSoundClass* sound = Load("Sound\\SND2.wav", soundtest::Ramp(16), &buffer);
  sound->Play(0, 0);
  EXPECT_EQ(cGaugeSoundClass::LoadSound("Sound\\missing.wav"), nullptr);

  cGaugeSoundClass::ShutdownSoundLibrary();

  EXPECT_FALSE(cGaugeSoundClass::IsKnownSound(sound));
  EXPECT_FALSE(cGaugeSoundClass::SoundDevicesReady());
  EXPECT_TRUE(fake_.buffer(buffer).released);
  for (const auto& device : fake_.devices()) EXPECT_TRUE(device.released);
  // The failed path is forgotten with the rest.
  sim_.Write("Sound/missing.wav", soundtest::PcmWav(soundtest::Ramp(8)));
  // The devices were released as well, so this load has to set them up again before it can create
  // the buffer.
  EXPECT_NE(cGaugeSoundClass::LoadSound("Sound\\missing.wav"), nullptr);
}

// The path has 270 characters: 6 for the folder, 260 and 4 for the extension. It is refused before
// device set-up, hence no creation attempt, and the box must show it uncut.
TEST_F(GaugeSoundTest, TooLongPathIsRefusedWithItsName) {
  const std::string path = "Sound\\" + std::string(260, 'x') + ".wav";

  EXPECT_EQ(cGaugeSoundClass::LoadSound(path.c_str()), nullptr);

  EXPECT_THAT(boxes_.texts(), ElementsAre(Box(267, 5, path)));
  EXPECT_EQ(fake_.Count(Call::kCreateDevice), 0);
}

// Codes without an entry, whether 0, a gap such as 22 or a device result such as 0x80004005, share
// one fallback text. For those the number on the box's code line is what identifies the error.
TEST(MmErrorTextTest, KnownAndUnknownCodes) {
  const struct {
    uint32_t code;
    const char* text;
  } cases[] = {
      {1, "MMSYSERR_ERROR: unspecified error"},
      {12, "MMSYSERR_HANDLEBUSY: handle being used simultaneously on another thread eg callback"},
      {71, "MIDIERR_DONT_CONTINUE: thru device 'eating' a message"},
      {266, "MMIOERR_UNBUFFERED"},
      {272, "MMIOERR_INVALIDFILE: default file error"},
      {1026, "MIXERR_INVALVALUE"},
      {0, "MMSystem - Unspecified Error"},
      {22, "MMSystem - Unspecified Error"},
      {0x80004005u, "MMSystem - Unspecified Error"},
  };
  for (const auto& c : cases) EXPECT_STREQ(cGaugeSoundClass::MmErrorText(c.code), c.text) << c.code;
}

}  // namespace
