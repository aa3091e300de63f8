// The ZC310A's rows: both faces and one update, in a flight on an approach
// (powered, tuned, NAV on the CDI page with a station a little left of
// course: the page that draws the most of the display).
#include <memory>

#include "benchmarks/support/faces.h"
#include "benchmarks/support/updates.h"
#include "framework/fonts.h"
#include "radios/navcom_cdi/zc310a.h"
#include "tests/fakes/fake_host.h"

namespace {

// The face rows call neither InitializeRadio nor UpdateRadio, so the page is drawn from these
// values and the state's own defaults. A field the painters need for the CDI page has to be set
// here.
void FlyApproach(zc310a::FaceState& face) {
  face.controls.comVolume = 50;
  face.controls.navVolume = 50;
  face.com = {118.975f, 121.5f, true};
  face.nav.activeFrequency = 110.5f;
  face.nav.standbyFrequency = 113.9f;
  face.nav.cdi = -35.0f;
  face.nav.radial = 183.0f;
  face.nav.obs = 184.0f;
  face.nav.toFrom = 1.0f;
  face.nav.hasNav = true;
  face.radio.radioPowered = true;
  face.radio.comTuned = 121.5f;
  face.radio.navTuned = 113.9f;
  face.radio.navPage = zc310a::kCdiPage;
  face.radio.blinkPhase = 0.7;
}

template <class Radio>
class Face final : public benchsupport::FaceUnderTest {
 public:
  Face(int32_t width, int32_t height) : radio_(*module_) {
    radio_.surfaceWidth = width;
    radio_.surfaceHeight = height;
    FlyApproach(radio_.face);
  }
  // Runs before the members are destroyed, so the module's core still exists when its fonts are
  // released.
  ~Face() override { framework::ReleaseModuleFonts(module_->core); }
  void Draw(draw::Graphics& graphics) override {
    if (radio_.variant == framework::ZX::VariantVC)
      zc310a::DrawVC(radio_, graphics);
    else
      zc310a::Draw2D(radio_, graphics);
  }
  // The needle wanders and the standby frequency steps, as while tuning on
  // an approach.
  void Change(uint64_t frame) override {
    // Both values follow from the frame number alone, so every run draws the same sequence. The
    // needle goes from -35 to 25 in steps of 10 and the standby from 121.5 to 121.575; frame 9
    // gives -15 and 121.525. The pair repeats after 28 frames.
    radio_.face.nav.cdi = -35.0f + static_cast<float>(frame % 7) * 10.0f;
    radio_.face.com.standbyFrequency = 121.5f + static_cast<float>(frame % 4) * 0.025f;
  }

 private:
  // Must stay declared before radio_, which is constructed from *module_ and destroyed ahead of
  // it.
  std::unique_ptr<zc310a::ModuleState> module_ = std::make_unique<zc310a::ModuleState>();
  Radio radio_;
};

// Nothing here advances this clock, so each measured update sees the same elapsed time.
double simTime = 100.0;
double SimTime() { return simTime; }

class UpdateStep final : public benchsupport::UpdateUnderTest {
 public:
  // Needs a current FakeHost, which is dereferenced below to set a powered, tuned aircraft. The
  // host table and the clock go into the core before InitializeRadio runs on it.
  explicit UpdateStep(panel::HostFunctionTable& host) {
    state_->core.host = &host;
    state_->core.getElapsedSimTime = &SimTime;
    panel::GaugeHeader gauge{};
    gauge.gaugeName = "ZC310A";
    zc310a::InitializeRadio(*state_, &gauge);
    vltest::FakeHost& fake = *vltest::FakeHost::Current();
    fake.SetAircraftVar("AVIONICS MASTER SWITCH", "bool", 0, 1);
    fake.SetAircraftVar("ELECTRICAL MAIN BUS VOLTAGE", "volts", 0, 28);
    fake.SetAircraftVar("COM ACTIVE FREQUENCY", "megahertz", 1, 118.975);
    fake.SetAircraftVar("NAV ACTIVE FREQUENCY", "megahertz", 1, 110.5);
    fake.SetNamed("ZEPH310A00", 50);
    fake.SetNamed("ZEPH310A07", 50);
  }
  ~UpdateStep() override { framework::ReleaseModuleFonts(state_->core); }
  void Update() override { zc310a::UpdateRadio(*state_); }

 private:
  std::unique_ptr<zc310a::ModuleState> state_ = std::make_unique<zc310a::ModuleState>();
};

// The initializer registers the rows during static initialization, so no call from elsewhere is
// needed.
const bool registered = [] {
  benchsupport::AddFaceBenchmarks({"ZC310A VC", 512, 256, [](int32_t w, int32_t h) {
                                     return std::make_unique<Face<zc310a::ZC310A>>(w, h);
                                   }});
  benchsupport::AddFaceBenchmarks({"ZC310A 2D", 480, 340, [](int32_t w, int32_t h) {
                                     return std::make_unique<Face<zc310a::ZC310A2D>>(w, h);
                                   }});
  benchsupport::AddUpdateBenchmarks(
      {"ZC310A", [](panel::HostFunctionTable& host) { return std::make_unique<UpdateStep>(host); }});
  return true;
}();

}  // namespace
