// The system headers need this order.
// clang-format off
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>
// clang-format on
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/posix/sound/vlsound_host.h"
#include "platform/posix/system/vlsystem.h"
#include "platform/win32/host/winhost.h"
#include "platform/win32/tests/test_module.h"

namespace {

// The test module is loaded once per process, so later tests hand PatchModule the same module
// again and still expect its empty result. The module's system calls are redirected from then on.
class Win32Host : public ::testing::Test {
 protected:
  void SetUp() override {
    winhost::StartSystem();
    module_ = &testmodule::Load();
    ASSERT_NE(module_->module, nullptr);
    ASSERT_EQ(winhost::PatchModule(module_->module), "");
  }
  const testmodule::Exports* module_ = nullptr;
};

// The sinks are plain function pointers, so the static members get their object back through the
// context pointer. One list takes both kinds of line, which lets the test check their order too.
struct Captured {
  std::vector<std::string> lines;
  static void Box(const char* text, const char* title, void* context) {
    static_cast<Captured*>(context)->lines.push_back(std::string("box ") + title + ": " + text);
  }
  static void Debug(const char* text, void* context) {
    static_cast<Captured*>(context)->lines.push_back(std::string("debug ") + text);
  }
};

TEST_F(Win32Host, BoxesAndDebuggerLinesReachTheSinks) {
  Captured captured;
  vlsystem_SetSinks(Captured::Box, Captured::Debug, &captured);
  EXPECT_EQ(module_->showBox("Error Encountered", "cGaugeSoundClass"), IDOK);
  module_->debugOutput("ident written\n");
  // The sinks hold the address of a local, so they are cleared before it goes out of scope. The
  // next message must then leave the list at two lines.
  vlsystem_SetSinks(nullptr, nullptr, nullptr);
  module_->debugOutput("after the sinks\n");  // to the standard error stream
  EXPECT_EQ(captured.lines,
            (std::vector<std::string>{"box cGaugeSoundClass: Error Encountered", "debug ident written\n"}));
}

TEST_F(Win32Host, LocalAppDataFollowsTheEnvironment) {
  char path[MAX_PATH] = {};
  SetEnvironmentVariableA("LOCALAPPDATA", "Z:\\scratch\\Local");
  ASSERT_EQ(module_->localAppData(path), S_OK);
  EXPECT_STREQ(path, "Z:\\scratch\\Local");
  // A null value deletes the variable rather than emptying it, so the next lookup has nothing to
  // follow in the environment.
  SetEnvironmentVariableA("LOCALAPPDATA", nullptr);
  EXPECT_EQ(module_->localAppData(path), S_OK);  // the system's own
  EXPECT_STRNE(path, "Z:\\scratch\\Local");
}

TEST_F(Win32Host, FlushesCopyTheSurfaceAndCountThemselves) {
  // The 512 pixels start at zero, in rows of 32 * 4 = 128 bytes. Finding the colour in both the
  // first and the last one shows that the fill reached both ends.
  std::vector<uint32_t> pixels(32 * 16, 0);
  panel::DrawingSurface surface{pixels.data(), 32, 16, 32 * 4, 0};
  void* dc = winhost::CreateSurfaceContext(&surface);
  ASSERT_NE(dc, nullptr);
  ASSERT_EQ(module_->fill(static_cast<HDC>(dc), 0xFF00FF00u), 0);
  EXPECT_EQ(surface.flushCount, 1u);
  EXPECT_EQ(pixels[0], 0xFF00FF00u);
  EXPECT_EQ(pixels.back(), 0xFF00FF00u);
  winhost::ReleaseSurfaceContext(dc);

  // A device context of someone else's is drawn on but not counted.
  HDC other = CreateCompatibleDC(nullptr);
  module_->fill(other, 0xFF000000u);
  DeleteDC(other);
  EXPECT_EQ(surface.flushCount, 1u);
}

struct Heard {
  std::vector<vlsound_Event> events;
  static void Observe(const vlsound_Event* event, void* context) {
    // Stores a copy of the event, so the test can read it after the callback has returned.
    static_cast<Heard*>(context)->events.push_back(*event);
  }
};

TEST_F(Win32Host, SoundsReportAndPlayOnTheHostClock) {
  // The mode is chosen before any buffer exists, because a change is refused with 0 while one is
  // open.
  ASSERT_EQ(vlsound_SetMode(VLSOUND_SILENT), 1);
  Heard heard;
  vlsound_SetObserver(Heard::Observe, &heard);
  IDirectSound8* device = nullptr;
  ASSERT_EQ(module_->createSoundDevice(&device), DS_OK);
  // Mono 16-bit samples take 2 bytes each, so 22050 a second make 44100 bytes a second.
  WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
  DSBUFFERDESC desc{sizeof desc, 0xE8, 44100, 0, &format};  // one second
  IDirectSoundBuffer* buffer = nullptr;
  ASSERT_EQ(device->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
  EXPECT_EQ(vlsound_SetMode(VLSOUND_LIVE), 0);  // not while buffers are open

  std::vector<uint8_t> samples(44100);
  // The cast keeps the low byte: index 37 gives 259, stored as 3.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<uint8_t>(i * 7);
  void* part = nullptr;
  DWORD bytes = 0;
  ASSERT_EQ(buffer->Lock(0, 44100, &part, &bytes, nullptr, nullptr, 0), DS_OK);
  std::memcpy(part, samples.data(), bytes);
  ASSERT_EQ(buffer->Unlock(part, bytes, nullptr, 0), DS_OK);

  EXPECT_EQ(buffer->SetVolume(-100), DS_OK);
  EXPECT_EQ(buffer->Play(0, 0, 0), DS_OK);
  DWORD status = 0;
  // Rendering moves the playback time, so no real waiting is needed: 0.9 s leaves the one-second
  // sound playing, and 0.2 s more makes 1.1 s and ends it.
  vlsound_Render(0.9);
  buffer->GetStatus(&status);
  EXPECT_TRUE(status & DSBSTATUS_PLAYING);
  vlsound_Render(0.2);  // past its end
  buffer->GetStatus(&status);
  EXPECT_FALSE(status & DSBSTATUS_PLAYING);
  EXPECT_EQ(buffer->Play(0, 0, 0), DS_OK);
  EXPECT_EQ(buffer->Stop(), DS_OK);

  // The four events are the volume, two plays and the stop. Running out at the end of the sound
  // adds none.
  ASSERT_EQ(heard.events.size(), 4u);
  const uint64_t hash = vlsound_HashPcm(samples.data(), samples.size());
  EXPECT_EQ(heard.events[0].kind, VLSOUND_EVENT_SET_VOLUME);
  EXPECT_EQ(heard.events[0].volume, -100);
  EXPECT_EQ(heard.events[1].kind, VLSOUND_EVENT_PLAY);
  EXPECT_EQ(heard.events[1].wasPlaying, 0);
  EXPECT_EQ(heard.events[1].contentHash, hash);
  EXPECT_EQ(heard.events[3].kind, VLSOUND_EVENT_STOP);
  EXPECT_EQ(heard.events[3].wasPlaying, 1);
  for (const vlsound_Event& e : heard.events) EXPECT_EQ(e.bufferId, heard.events[0].bufferId);

  // Both objects are released before the last mode change, which succeeds only once the buffer is
  // gone.
  buffer->Release();
  device->Release();
  vlsound_SetObserver(nullptr, nullptr);
  EXPECT_EQ(vlsound_SetMode(VLSOUND_LIVE), 1);
}

}  // namespace
