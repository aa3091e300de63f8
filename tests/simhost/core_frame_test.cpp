// Frames: services, the draw handshake with a gauge's render thread, and
// presentation of finished surfaces.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/draw.h"
#include "simhost/core/host.h"
#include "simhost/scheduler/simscheduler_host.h"

#if !defined(_WIN32)
#include "platform/posix/sound/vlsound_host.h"
#endif

namespace simhost {
namespace {

// The states form a ring: the pre-draw moves 0 to 1, the render thread 1 to 2, and the next
// pre-draw 2 back to 0. Each side changes only the states that are its own to leave, so no lock is
// needed.
constexpr uint16_t kUpdateDue = 0;
constexpr uint16_t kDrawDue = 1;
constexpr uint16_t kDrawn = 2;

// A gauge object shaped like a radio's: one render thread that draws when
// asked and hands the result back through a 16-bit state.
struct FakeRadio {
  // Null until the post-install service has made the graphics; until then PreDraw does nothing.
  panel::ElementHeader* staticElement = nullptr;
  std::atomic<panel::ElementHeader*> currentElement{nullptr};
  std::unique_ptr<draw::Graphics> graphics;
  std::atomic<uint16_t> redrawState{kUpdateDue};
  std::atomic<bool> stopRender{false};
  std::thread render;
  std::atomic<draw::Argb> colour{0};
  int updates = 0;

  // Polls about once a millisecond until Stop. The acquire load pairs with the release store in
  // PreDraw, so the thread sees what was written before the draw was requested.
  void RenderLoop() {
    while (!stopRender.load()) {
      if (currentElement.load() && redrawState.load(std::memory_order_acquire) == kDrawDue) {
        graphics->Clear(colour.load());
        redrawState.store(kDrawn, std::memory_order_release);
        graphics->Flush();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // One step of the ring per call. An unfinished draw is left alone and not counted as an update,
  // which lets a test tell from the count whether a frame ran into one.
  void PreDraw(panel::GaugeHeader* gauge) {
    if (!staticElement) return;
    currentElement = gauge->elementsList[0];
    uint16_t state = redrawState.load(std::memory_order_acquire);
    if (state == kDrawDue) return;
    ++updates;
    if (state == kUpdateDue) {
      redrawState.store(kDrawDue, std::memory_order_release);
    } else {
      // A cleared on-screen flag marks the surface as ready to present; the host sets the flag
      // again once it has presented it.
      currentElement.load()->imageFlags &= ~panel::kImageOnScreen;
      redrawState.store(kUpdateDue, std::memory_order_release);
    }
  }

  // The flag must be set before the join, or the loop would never end. The joinable check covers
  // tests that start no thread.
  void Stop() {
    stopRender = true;
    if (render.joinable()) render.join();
  }
};

// What the callback observed, shared by all fake gauges: with two open, the later one overwrites
// the single values.
struct Seen {
  std::vector<int32_t> services;
  std::string parametersAtConnect;
  panel::PixPoint dim{};
  bool onScreenAtInstall = false;
};
Seen gSeen;
// Has to be cleared before a gauge is opened, since the post-install service reads it.
bool gStartRenderThread = true;

// Plays the gauge's side of its life cycle. The radio is created at connect, kept in userData and
// deleted at disconnect, so the services between them rely on connect having come first.
void PANEL_API FakeCallback(panel::GaugeHeader* gauge, int32_t service, uintptr_t) {
  gSeen.services.push_back(service);
  auto* radio = reinterpret_cast<FakeRadio*>(gauge->userData);
  switch (service) {
    case panel::kServiceConnectToWindow:
      radio = new FakeRadio;
      radio->colour = std::string(gauge->gaugeName) == "FAKEVC" ? 0xFF0000FFu : 0xFFFF0000u;
      gauge->userData = reinterpret_cast<uintptr_t>(radio);
      gSeen.parametersAtConnect = gauge->parameters ? gauge->parameters : "(none)";
      break;
    case panel::kServicePostInstall: {
      panel::ElementHeader* element = gauge->elementsList[0];
      gSeen.dim = element->image->dim;
      gSeen.onScreenAtInstall = element->imageFlags & panel::kImageOnScreen;
      radio->graphics = draw::CreateGraphicsOnDeviceContext(element->image->deviceContext);
      // A failed ASSERT leaves only this callback, not the test. The static element then stays
      // null and the later pre-draws do nothing.
      ASSERT_NE(radio->graphics, nullptr);
      radio->staticElement = element;
      if (gStartRenderThread) radio->render = std::thread(&FakeRadio::RenderLoop, radio);
      break;
    }
    case panel::kServicePreDraw:
      radio->PreDraw(gauge);
      break;
    case panel::kServicePreKill:
      // The thread must be joined before disconnect deletes the radio: it uses the radio's
      // members, and destroying a joinable std::thread ends the program.
      radio->Stop();
      break;
    case panel::kServiceDisconnect:
      delete radio;
      gauge->userData = 0;
      break;
    default:
      break;
  }
}

// The header points to the list, the list to the element and the element back to the header, all
// inside this object, so a copy would still point into the original.
struct FakeGauge {
  panel::ElementHeader element{};
  panel::ElementHeader* list[1] = {&element};
  panel::GaugeHeader header{};
  explicit FakeGauge(const char* name) {
    element.imageFlags = panel::kStaticImageFlags;
    header.headerVersion = panel::kGaugeHeaderVersion;
    header.gaugeName = name;
    header.elementsList = list;
    element.gauge = &header;
    header.gaugeCallback = &FakeCallback;
  }
};

bool AllPixels(const Image& image, uint32_t pixel) {
  for (uint32_t p : image.pixels) {
    if (p != pixel) return false;
  }
  // An image without pixels does not count as filled, so a missing surface cannot pass.
  return !image.pixels.empty();
}

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These globals outlive a single test, so each test starts by resetting them.
    gSeen = {};
    gStartRenderThread = true;
  }
  // The gauges outlive the host, which closes what is still open.
  FakeGauge vc{"FAKEVC"};
  FakeGauge g2d{"FAKE2D"};
  Host host;
};

TEST_F(FrameTest, ServicesAndThePresentCycle) {
  ASSERT_EQ(host.OpenGauge(g2d.header, GaugeKind::Panel2D, "Section A"), "");
  EXPECT_EQ(gSeen.services, (std::vector<int32_t>{14, 3, 4}));
  EXPECT_EQ(gSeen.parametersAtConnect, "Section A");
  EXPECT_EQ(gSeen.dim.x, 480);
  EXPECT_EQ(gSeen.dim.y, 340);
  EXPECT_TRUE(gSeen.onScreenAtInstall);
  ASSERT_TRUE(AllPixels(*host.PresentedImage("FAKE2D"), 0u));

  std::vector<std::pair<double, double>> frames;
  host.AddFrameListener([&](double t, double dt) { frames.push_back({t, dt}); });
  auto* radio = reinterpret_cast<FakeRadio*>(g2d.header.userData);

  // Frame 1 asks for a draw and waits for it; frame 2 presents it.
  host.RunFrames(1);
  // The pre-draw of frame 1 moves the state from 0 to 1 and leaves the on-screen flag set, so
  // nothing is presented yet.
  EXPECT_EQ(host.PresentCount("FAKE2D"), 0u);
  host.RunFrames(1);
  EXPECT_EQ(host.PresentCount("FAKE2D"), 1u);
  EXPECT_TRUE(AllPixels(*host.PresentedImage("FAKE2D"), 0xFFFF0000u));
  EXPECT_TRUE(g2d.element.imageFlags & panel::kImageOnScreen);

  // The next cycle shows what the gauge draws then, never a draw in progress.
  radio->colour = 0xFF00FF00u;
  // Frame 3 requests a draw in the new colour and frame 4 presents it, which makes two
  // presentations in four frames.
  host.RunFrames(2);
  EXPECT_EQ(host.PresentCount("FAKE2D"), 2u);
  EXPECT_TRUE(AllPixels(*host.PresentedImage("FAKE2D"), 0xFF00FF00u));
  EXPECT_EQ(radio->updates, 4);  // no pre-draw found the draw still due

  // Opening gives three services and each of the four frames adds the pair 6, 10, so 3 + 4 * 2 =
  // 11 entries.
  EXPECT_EQ(gSeen.services, (std::vector<int32_t>{14, 3, 4, 6, 10, 6, 10, 6, 10, 6, 10}));
  ASSERT_EQ(frames.size(), 4u);
  // The listener gets the time at the end of the frame: the fourth frame of 1/18 s reports 4/18 s.
  EXPECT_DOUBLE_EQ(frames[3].first, 4.0 / 18.0);
  EXPECT_DOUBLE_EQ(frames[3].second, 1.0 / 18.0);
  EXPECT_EQ(simscheduler_ElapsedSimTime(), host.Time());

  ASSERT_EQ(host.CloseGauge("FAKE2D"), "");
  EXPECT_EQ(gSeen.services.back(), 15);
  EXPECT_EQ(gSeen.services[gSeen.services.size() - 2], 12);
  // Closing puts the gauge's records back as they were before it was opened, with no image,
  // parameters or user data left over.
  EXPECT_EQ(g2d.element.image, nullptr);
  EXPECT_EQ(g2d.element.imageFlags, panel::kStaticImageFlags);
  EXPECT_EQ(g2d.header.parameters, nullptr);
  EXPECT_EQ(g2d.header.userData, 0u);
}

TEST_F(FrameTest, TwoGaugesEachPresentTheirOwnSurface) {
  ASSERT_EQ(host.OpenGauge(vc.header, GaugeKind::VirtualCockpit), "");
  EXPECT_EQ(gSeen.parametersAtConnect, "(none)");
  ASSERT_EQ(host.OpenGauge(g2d.header, GaugeKind::Panel2D), "");
  host.RunFrames(2);
  Image vcImage = *host.PresentedImage("FAKEVC");
  EXPECT_EQ(vcImage.width, 512);
  EXPECT_EQ(vcImage.height, 256);
  // The two gauges use different colours, so a surface presented under the wrong name would show.
  EXPECT_TRUE(AllPixels(vcImage, 0xFF0000FFu));
  EXPECT_TRUE(AllPixels(*host.PresentedImage("FAKE2D"), 0xFFFF0000u));
  EXPECT_EQ(host.OpenGauges(), (std::vector<std::string>{"FAKEVC", "FAKE2D"}));
}

TEST_F(FrameTest, AGaugeThatNeverDrawsDoesNotHoldFramesUp) {
  gStartRenderThread = false;
  // Ten milliseconds keep the test short, as no draw will ever finish here.
  ASSERT_EQ(host.SetDrawWaitLimit(0.01), "");
  ASSERT_EQ(host.OpenGauge(g2d.header, GaugeKind::Panel2D), "");
  uint64_t mark = host.LogMark();
  host.RunFrames(5);
  std::vector<LogLine> warnings = host.LogSince(mark, LogLevel::Warning);
  // The state stays at draw due from frame 1 on, so later pre-draws return at once. Five frames
  // still log one warning, not one per frame.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].text.find("FAKE2D did not finish its requested draw"), std::string::npos);
  EXPECT_EQ(host.PresentCount("FAKE2D"), 0u);
  EXPECT_EQ(host.FrameCount(), 5u);
}

TEST_F(FrameTest, AdvanceRunsFramesUntilTheTimeIsReached) {
  // Both values are refused with an error text, and the default step stays in force: the next
  // second takes 18 frames.
  EXPECT_NE(host.SetFrameStep(0), "");
  EXPECT_NE(host.SetDrawWaitLimit(-1), "");
  host.Advance(1.0);
  EXPECT_EQ(host.FrameCount(), 18u);
  // Eighteen additions of 1/18 collect rounding errors, so the sum is compared with a tolerance.
  // Steps of 0.25 are exact in binary and need almost none.
  EXPECT_NEAR(host.Time(), 1.0, 1e-12);
  ASSERT_EQ(host.SetFrameStep(0.25), "");
  host.Advance(1.0);
  EXPECT_EQ(host.FrameCount(), 22u);
  EXPECT_DOUBLE_EQ(host.Time(), 2.0);
  host.Advance(0.1);  // a part of a step takes a whole frame
  EXPECT_DOUBLE_EQ(host.Time(), 2.25);
  // The target time is already reached, so no frame runs and the count stays at 22 + 1 = 23.
  host.Advance(0);
  EXPECT_EQ(host.FrameCount(), 23u);
}

#if defined(ZC310A_MODULE) && !defined(_WIN32)
// The real module: both gauges draw and present; a module loaded again
// works from a fresh start.
TEST_F(FrameTest, Zc310aModuleRunsAndLoadsAgain) {
  std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("simhost_core_zc310a_" + std::to_string(::getpid()));
  // The folder stands in for the user's data folders, so the module neither reads nor changes real
  // saved settings through those two variables.
  std::filesystem::create_directories(scratch);
  ::setenv("LOCALAPPDATA", scratch.c_str(), 1);
  ::setenv("APPDATA", scratch.c_str(), 1);
  ASSERT_EQ(vlsound_SetMode(VLSOUND_SILENT), 1);  // a test plays nothing aloud
  ASSERT_EQ(host.SetAircraftVar("AVIONICS MASTER SWITCH", 1), "");
  ASSERT_EQ(host.SetAircraftVar("ELECTRICAL MAIN BUS VOLTAGE", 28), "");
  for (int run = 0; run < 2; ++run) {
    std::string name;
    ASSERT_EQ(host.LoadModule(ZC310A_MODULE, &name), "") << "run " << run;
    ASSERT_EQ(host.OpenGauge("ZC310A"), "");
    ASSERT_EQ(host.OpenGauge("ZC310A2D"), "");
    host.RunFrames(6);
    // A presentation takes two frames, so six frames allow three; asking for two leaves room for a
    // slow first draw.
    EXPECT_GE(host.PresentCount("ZC310A"), 2u);
    EXPECT_GE(host.PresentCount("ZC310A2D"), 2u);
    // The virtual-cockpit face always fills its texture black.
    Image vcImage = *host.PresentedImage("ZC310A");
    EXPECT_EQ(vcImage.pixels[0], 0xFF000000u);
    // Only one gauge is closed by hand. The other is still open when the module is unloaded, and
    // the unloading must close it.
    ASSERT_EQ(host.CloseGauge("ZC310A2D"), "");
    ASSERT_EQ(host.UnloadModule(name), "");
    EXPECT_TRUE(host.OpenGauges().empty());
  }
  // Joined into one string, so that a failure lists every unknown name at once.
  std::string reports;
  for (const std::string& r : host.UnknownNameReports()) reports += r + "\n";
  EXPECT_EQ(reports, "");
  std::filesystem::remove_all(scratch);
}
#endif

}  // namespace
}  // namespace simhost
