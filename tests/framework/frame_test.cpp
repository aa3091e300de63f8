// The radio frame: services, the update/draw handshake and the render thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/module.h"
#include "framework/zx.h"

namespace framework {
namespace {

// Waits for a condition another thread brings about. The limit only keeps a
// broken build from hanging; nothing is measured.
template <typename Condition>
bool Eventually(Condition condition) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The condition is tested before the clock, so one that already holds returns without sleeping.
  // It runs on the waiting thread, so whatever it reads from the render thread must be atomic.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Holds a draw until the test lets it finish.
class Gate {
 public:
  // Holds back only draws that reach Pass afterwards; one that is already through goes on.
  void Close() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = false;
  }
  void Open() {
    {
      // The flag changes under the mutex that Pass waits with, so a wake-up cannot slip in between
      // its check and its sleep. If Open comes first, Pass finds the flag set and returns at once.
      std::lock_guard<std::mutex> lock(mutex_);
      open_ = true;
    }
    changed_.notify_all();
  }
  void Pass() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = true;
};

double simTime = 0.0;  // the test's simulator clock, read on the panel thread
double SimTime() { return simTime; }

// What the steps saw. Draw counters are touched by the render thread.
struct Seen {
  // These plain counters belong to the thread that runs the services. The atomic ones below are
  // written by the render thread while the test polls them.
  int installs = 0;
  int initializes = 0;
  panel::GaugeHeader* initializedGauge = nullptr;
  int preUpdates = 0;
  int updates = 0;
  std::vector<double> advances;
  std::atomic<int> drawsStarted{0};
  std::atomic<int> drawsFinished{0};
  std::atomic<int> drawVariant{0};
  Gate gate;
};
// The steps are plain functions with no context argument, so they reach the running test's record
// through this global. TearDown clears it, so the render thread must have ended by then.
Seen* seen = nullptr;

void Install(ZX&) { ++seen->installs; }
void Initialize(ZX&, panel::GaugeHeader* gauge) {
  ++seen->initializes;
  seen->initializedGauge = gauge;
}
void PreUpdate(ZX&) { ++seen->preUpdates; }
void Update(ZX&) { ++seen->updates; }
void Advance(ZX&, double t) { seen->advances.push_back(t); }
void DrawWith(int variant) {
  // Counted before the gate, while drawsFinished is counted after it. Started 1 and finished 0
  // therefore means a draw is held at the gate.
  seen->drawsStarted.fetch_add(1);
  seen->drawVariant.store(variant);
  seen->gate.Pass();
  seen->drawsFinished.fetch_add(1);
}
void DrawVC(ZX&, draw::Graphics&) { DrawWith(ZX::VariantVC); }
void Draw2D(ZX&, draw::Graphics&) { DrawWith(ZX::Variant2D); }

constexpr RadioSteps kSteps{&Install, &Initialize, &PreUpdate, &Update, &Advance, &DrawVC, &Draw2D};

// A radio whose destruction notes whether its render thread was still drawing.
class WatchedRadio : public ZX {
 public:
  explicit WatchedRadio(ModuleCore& module) : ZX(module, kSteps) {}
  ~WatchedRadio() override {
    // This body runs before the ZX destructor, so the values show what had been done by the time
    // destruction began. They are static so that the test can read them once the radio is gone.
    drawsFinishedAtDestruction = seen->drawsFinished.load();
    stoppedAtDestruction = stopRender.load();
  }
  static inline int drawsFinishedAtDestruction = -1;
  static inline bool stoppedAtDestruction = false;
};
ZX* CreateWatched(ModuleCore& module) { return new WatchedRadio(module); }

// One gauge with its element, image and drawing surface.
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seen = &steps;
    simTime = 0.0;
    module.getElapsedSimTime = &SimTime;
    // A row of 16 pixels at 4 bytes each gives the 64 passed here, and the pixel vector holds 16 *
    // 8 = 128 entries.
    surface = {pixels.data(), 16, 8, 16 * 4, 0};
    // The image size differs from the 16 by 8 surface on purpose of contrast: the post-install
    // test expects 480 and 340, so the radio must take its size from the image.
    image = {0, {480, 340}, &surface};
    element.image = &image;
    // The on-screen bit starts set, so a presented frame shows up as the bit being cleared.
    element.imageFlags = panel::kStaticImageFlags | panel::kImageOnScreen;
    gauge.elementsList = elements;
  }
  void TearDown() override { seen = nullptr; }

  void Service(ZX& radio, int32_t service) { radio.HandleService(&gauge, service); }
  void PreDraw(ZX& radio, double t) {
    simTime = t;
    Service(radio, panel::kServicePreDraw);
  }
  // The count is a plain field that changes while the render thread runs, hence the built-in
  // atomic load.
  uint32_t Flushes() const { return __atomic_load_n(&surface.flushCount, __ATOMIC_ACQUIRE); }
  bool OnScreen() const { return (element.imageFlags & panel::kImageOnScreen) != 0; }

  Seen steps;
  ModuleCore module{};
  std::vector<uint32_t> pixels = std::vector<uint32_t>(16 * 8);
  panel::DrawingSurface surface{};
  panel::ElementImage image{};
  panel::ElementHeader element{};
  panel::ElementHeader* elements[2] = {&element, nullptr};
  panel::GaugeHeader gauge{};
};

TEST_F(FrameTest, ServicesReachTheirStepsAndOthersAreIgnored) {
  ZX radio(module, kSteps);
  radio.variant = ZX::VariantVC;
  // The three skipped services start the render thread, run a frame and stop the thread. The
  // others are sent once each, so a count of 1 means exactly one of them reaches that step.
  for (int32_t service = 0; service <= 16; ++service) {
    if (service == panel::kServicePostInstall || service == panel::kServicePreDraw) continue;
    if (service == panel::kServicePreKill) continue;
    Service(radio, service);
  }
  EXPECT_EQ(steps.initializes, 1);
  EXPECT_EQ(steps.initializedGauge, &gauge);
  EXPECT_EQ(steps.preUpdates, 1);
  EXPECT_EQ(steps.installs, 0);
  EXPECT_EQ(steps.updates, 0);
  EXPECT_EQ(radio.renderThread, -1);
}

TEST_F(FrameTest, PostInstallSetsUpDrawingAndTheRenderThread) {
  ZX radio(module, kSteps);
  radio.variant = ZX::VariantVC;
  Service(radio, panel::kServicePostInstall);
  EXPECT_EQ(radio.staticElement, &element);
  EXPECT_NE(radio.graphics, nullptr);
  EXPECT_NE(radio.renderThread, -1);
  EXPECT_EQ(radio.surfaceWidth, 480);
  EXPECT_EQ(radio.surfaceHeight, 340);
  EXPECT_EQ(steps.installs, 1);
  // Ends the render thread before the radio and the fixture's surface go out of scope.
  Service(radio, panel::kServicePreKill);
}

TEST_F(FrameTest, OneFrameIsUpdateAndRequestThenDrawThenUpdateAndPresent) {
  ZX radio(module, kSteps);
  radio.variant = ZX::Variant2D;
  Service(radio, panel::kServicePostInstall);

  // Updates run both when a draw is requested and when one is presented. The pre-draw at 1.0
  // updates and requests, the one at 2.0 updates and presents, and the one at 3.0 updates and
  // requests again: three updates for two draws.
  PreDraw(radio, 1.0);
  EXPECT_EQ(steps.updates, 1);
  EXPECT_EQ(radio.currentElement.load(), &element);
  ASSERT_TRUE(Eventually([&] { return Flushes() == 1; }));
  // The flush comes after the hand-over, so the host sees Drawn now.
  EXPECT_EQ(radio.redrawState.load(std::memory_order_acquire), ZX::Drawn);
  EXPECT_EQ(steps.drawVariant.load(), ZX::Variant2D);
  EXPECT_TRUE(OnScreen());

  PreDraw(radio, 2.0);
  EXPECT_EQ(steps.updates, 2);
  EXPECT_FALSE(OnScreen());  // presented
  EXPECT_EQ(radio.redrawState.load(), ZX::UpdateDue);
  EXPECT_EQ(steps.advances, (std::vector<double>{1.0, 2.0}));

  PreDraw(radio, 3.0);
  EXPECT_EQ(steps.updates, 3);
  ASSERT_TRUE(Eventually([&] { return Flushes() == 2; }));
  Service(radio, panel::kServicePreKill);
  // Pre-kill has ended the thread, so the count can no longer change.
  EXPECT_EQ(steps.drawsFinished.load(), 2);
}

TEST_F(FrameTest, TheRenderThreadIdlesBeforeTheFirstPreDraw) {
  ZX radio(module, kSteps);
  radio.variant = ZX::VariantVC;
  Service(radio, panel::kServicePostInstall);
  // Sets the draw due by hand, with no pre-draw so far, to show that this state alone does not
  // start a draw.
  radio.redrawState.store(ZX::DrawDue, std::memory_order_release);
  const uint32_t passes = radio.renderPasses.load();
  // One more pass could be the one already under way when the count was read. Waiting for two
  // leaves room for a full cycle that began with the draw due.
  ASSERT_TRUE(Eventually([&] { return radio.renderPasses.load() >= passes + 2; }));
  EXPECT_EQ(steps.drawsStarted.load(), 0);
  EXPECT_EQ(radio.redrawState.load(), ZX::DrawDue);

  PreDraw(radio, 1.0);  // the draw is due: no update, but now it may draw
  EXPECT_EQ(steps.updates, 0);
  ASSERT_TRUE(Eventually([&] { return Flushes() == 1; }));
  EXPECT_EQ(steps.drawVariant.load(), ZX::VariantVC);
  Service(radio, panel::kServicePreKill);
}

TEST_F(FrameTest, WhileADrawIsDueTheUpdateWaitsAndTheTimeStepStillRuns) {
  ZX radio(module, kSteps);
  radio.variant = ZX::VariantVC;
  Service(radio, panel::kServicePostInstall);
  // Closed before the pre-draw, so the requested draw stays unfinished and the state stays at
  // DrawDue through the loop below.
  steps.gate.Close();

  PreDraw(radio, 0.5);
  ASSERT_TRUE(Eventually([&] { return steps.drawsStarted.load() == 1; }));
  for (double t : {0.6, 0.7, 0.8}) PreDraw(radio, t);
  // Four pre-draws have run, but only the first, at 0.5, found no draw pending. All four advanced
  // the time.
  EXPECT_EQ(steps.updates, 1);
  EXPECT_EQ(steps.advances, (std::vector<double>{0.5, 0.6, 0.7, 0.8}));
  EXPECT_TRUE(OnScreen());

  steps.gate.Open();
  ASSERT_TRUE(Eventually([&] { return Flushes() == 1; }));
  PreDraw(radio, 0.9);
  EXPECT_EQ(steps.updates, 2);
  EXPECT_FALSE(OnScreen());
  Service(radio, panel::kServicePreKill);
}

TEST_F(FrameTest, WithoutTheSimulatorClockTheTimeStepIsSkipped) {
  module.getElapsedSimTime = nullptr;
  ZX radio(module, kSteps);
  radio.variant = ZX::VariantVC;
  Service(radio, panel::kServicePostInstall);
  PreDraw(radio, 1.0);
  EXPECT_EQ(steps.updates, 1);
  EXPECT_TRUE(steps.advances.empty());
  Service(radio, panel::kServicePreKill);
}

TEST_F(FrameTest, PreKillThenPostInstallRestartsTheThreadAndASecondPreKillReturnsAtOnce) {
  ZX radio(module, kSteps);
  radio.variant = ZX::VariantVC;
  Service(radio, panel::kServicePostInstall);
  Service(radio, panel::kServicePreKill);
  EXPECT_TRUE(radio.stopRender.load());
  // Kept to compare with the handle of the second thread, which must be a different one.
  const intptr_t ended = radio.renderThread;
  EXPECT_NE(ended, -1);                    // the handle stays
  Service(radio, panel::kServicePreKill);  // waits on an ended thread

  Service(radio, panel::kServicePostInstall);
  EXPECT_FALSE(radio.stopRender.load());
  EXPECT_NE(radio.renderThread, ended);
  // The install step runs on each post-install, not just on the first.
  EXPECT_EQ(steps.installs, 2);
  PreDraw(radio, 1.0);
  ASSERT_TRUE(Eventually([&] { return Flushes() == 1; }));  // the new thread draws
  Service(radio, panel::kServicePreKill);
}

TEST_F(FrameTest, AGaugeWithoutADeviceContextNeverUpdatesOrDraws) {
  struct Case {
    const char* what;
    bool hasImage;
  };
  for (const Case& c : {Case{"image without a device context", true}, Case{"no image at all", false}}) {
    SCOPED_TRACE(c.what);
    // The fixture's counters are shared by both cases, so they are reset before each.
    steps.updates = 0;
    steps.advances.clear();
    image.deviceContext = nullptr;
    element.image = c.hasImage ? &image : nullptr;
    ZX radio(module, kSteps);
    radio.variant = ZX::VariantVC;
    radio.staticElement = &element;  // as the gauge callback sets it
    Service(radio, panel::kServicePostInstall);
    EXPECT_EQ(radio.staticElement, nullptr);
    EXPECT_EQ(radio.graphics, nullptr);
    EXPECT_EQ(radio.renderThread, -1);
    EXPECT_EQ(steps.installs, 0);
    // The simulator clock is available here, so the empty advances show that the missing device
    // context stops the time step too. No thread was started, so no pre-kill follows.
    for (double t : {1.0, 2.0, 3.0}) PreDraw(radio, t);
    EXPECT_EQ(steps.updates, 0);
    EXPECT_TRUE(steps.advances.empty());
    EXPECT_EQ(radio.currentElement.load(), nullptr);
  }
}

TEST_F(FrameTest, PreKillWaitsForADrawInProgress) {
  ZX radio(module, kSteps);
  radio.variant = ZX::VariantVC;
  Service(radio, panel::kServicePostInstall);
  steps.gate.Close();
  PreDraw(radio, 1.0);
  ASSERT_TRUE(Eventually([&] { return steps.drawsStarted.load() == 1; }));

  // The panel thread ends the gauge while the render thread draws.
  int finishedWhenStopped = -1;
  // Pre-kill blocks until the draw ends, and the draw waits for the gate that this thread opens
  // below. Called directly here it would deadlock.
  std::thread panelThread([&] {
    Service(radio, panel::kServicePreKill);
    finishedWhenStopped = steps.drawsFinished.load();
  });
  steps.gate.Open();
  // The join also makes the plain int written by the other thread readable here.
  panelThread.join();
  EXPECT_EQ(finishedWhenStopped, 1);
}

// Pre-kill at any point of the render thread's cycle: before the requested
// draw begins, during it, and in the pause after it (which the stop ends at
// once). Each time the thread ends, with the draw it began finished, and a
// post-install starts it again.
TEST_F(FrameTest, PreKillEndsTheRenderThreadAtAnyPointOfItsCycle) {
  ZX radio(module, kSteps);
  radio.variant = ZX::VariantVC;
  for (int round = 0; round < 3; ++round) {
    // The counters run on across the rounds, so each round compares with its own starting value.
    const int finishedBefore = steps.drawsFinished.load();
    Service(radio, panel::kServicePostInstall);
    steps.gate.Close();
    PreDraw(radio, round + 1.0);
    // A drawn frame is presented first; the next pre-draw asks for a draw.
    if (radio.redrawState.load() == ZX::UpdateDue) PreDraw(radio, round + 1.5);
    // The state carries over from the previous round. If that left Drawn, the first pre-draw
    // presents and leaves UpdateDue, and the second requests the draw; if it left DrawDue, the
    // first pre-draw leaves it so.
    ASSERT_EQ(radio.redrawState.load(), ZX::DrawDue);
    if (round == 1) {
      ASSERT_TRUE(Eventually([&] { return steps.drawsStarted.load() > finishedBefore; }));
    }
    // Opening the gate early and waiting for Drawn puts the stop after the hand-over. Round 0
    // waits for nothing, so its draw may not have begun.
    if (round == 2) {
      steps.gate.Open();
      ASSERT_TRUE(Eventually([&] { return radio.redrawState.load() == ZX::Drawn; }));
    }
    std::thread panelThread([&] { Service(radio, panel::kServicePreKill); });
    steps.gate.Open();
    panelThread.join();
    EXPECT_TRUE(radio.stopRender.load());
    // Equal counts mean no draw was abandoned halfway. In round 0 they also match when the draw
    // never started.
    EXPECT_EQ(steps.drawsStarted.load(), steps.drawsFinished.load()) << "round " << round;
  }
}

TEST_F(FrameTest, DisconnectWithoutPreKillJoinsTheThreadBeforeTheRadioGoes) {
  gauge.elementsList = elements;
  // Goes through the gauge callback, which creates the radio and keeps it in userData, because the
  // order of stopping and destroying is what is tested.
  HandleGaugeCallback(module, &CreateWatched, ZX::VariantVC, &gauge, panel::kServiceConnectToWindow);
  ASSERT_NE(gauge.userData, 0u);
  HandleGaugeCallback(module, &CreateWatched, ZX::VariantVC, &gauge, panel::kServicePostInstall);
  steps.gate.Close();
  HandleGaugeCallback(module, &CreateWatched, ZX::VariantVC, &gauge, panel::kServicePreDraw);
  ASSERT_TRUE(Eventually([&] { return steps.drawsStarted.load() == 1; }));

  // Runs on its own thread for the same reason as pre-kill: disconnect has to wait for the draw
  // held at the gate.
  std::thread panelThread(
      [&] { HandleGaugeCallback(module, &CreateWatched, ZX::VariantVC, &gauge, panel::kServiceDisconnect); });
  steps.gate.Open();
  panelThread.join();
  EXPECT_EQ(gauge.userData, 0u);
  // Both values were noted as destruction began, so the stop and the finished draw must come
  // before the radio is deleted. A join left to the base destructor would come too late.
  EXPECT_TRUE(WatchedRadio::stoppedAtDestruction);
  EXPECT_EQ(WatchedRadio::drawsFinishedAtDestruction, 1);
}

}  // namespace
}  // namespace framework
