// The ZT20's rows: both faces and one update, in flight in ALT with IDENT
// and the reply arcs, a flight ID, the cursor over the third digit and the
// armed monitor on page 0: the display at its fullest outside the editor.
#include <cstring>
#include <memory>
#include <type_traits>

#include "benchmarks/support/faces.h"
#include "benchmarks/support/updates.h"
#include "framework/fonts.h"
#include "radios/transponder/zt20.h"
#include "tests/fakes/fake_host.h"

namespace {

void FlyAlt(zt20::FaceState& face) {
  face.controls.knob = 3;
  face.indicatedAltitude = 6580;
  zt20::TransponderState& radio = face.radio;
  radio.powered = true;
  radio.knob = 3;
  std::memcpy(radio.entryText, "4571", 4);
  radio.cursor = 2;
  std::memcpy(radio.flightId, "VLR123", 6);
  radio.identActive = true;
  radio.identSeconds = 3;
  radio.replyPhase = 0.3;
  radio.blinkPhase = 0.7;
  radio.monitorArmed = true;
  radio.monitorOffset = 8;
}

template <class Radio>
class Face final : public benchsupport::FaceUnderTest {
 public:
  Face(int32_t width, int32_t height) : radio_(*module_) {
    radio_.surfaceWidth = width;
    radio_.surfaceHeight = height;
    if constexpr (std::is_same_v<Radio, zt20::ZT202D>) radio_.LoadFaceImages();
    FlyAlt(radio_.face);
  }
  ~Face() override { framework::ReleaseModuleFonts(module_->core); }
  void Draw(draw::Graphics& graphics) override {
    if (radio_.variant == framework::ZX::VariantVC)
      zt20::DrawVC(radio_, graphics);
    else
      zt20::Draw2D(radio_, graphics);
  }
  // The reply arcs grow, the cursor blinks and the monitor's dot moves, as
  // in flight.
  void Change(uint64_t frame) override {
    radio_.face.radio.replyPhase = 0.1 * static_cast<double>(frame % 20);
    radio_.face.radio.blinkPhase = 0.1 * static_cast<double>(frame % 10);
    radio_.face.radio.monitorOffset = static_cast<float>(frame % 9) - 4.0f;
  }

 private:
  std::unique_ptr<zt20::ModuleState> module_ = std::make_unique<zt20::ModuleState>();
  Radio radio_;
};

double simTime = 100.0;
double SimTime() { return simTime; }

class UpdateStep final : public benchsupport::UpdateUnderTest {
 public:
  explicit UpdateStep(panel::HostFunctionTable& host) {
    state_->core.host = &host;
    state_->core.getElapsedSimTime = &SimTime;
    zt20::InitializeRadio(*state_, nullptr);
    vltest::FakeHost& fake = *vltest::FakeHost::Current();
    fake.SetAircraftVar("AVIONICS MASTER SWITCH", "bool", 0, 1);
    fake.SetAircraftVar("ELECTRICAL MAIN BUS VOLTAGE", "volts", 0, 28);
    fake.SetAircraftVar("TRANSPONDER CODE", "number", 1, 4571);
    fake.SetAircraftVar("INDICATED ALTITUDE", "feet", 0, 6500);
    fake.SetNamed("ZEPHZT20012", 3);
    state_->radio.monitorArmed = true;
  }
  ~UpdateStep() override { framework::ReleaseModuleFonts(state_->core); }
  // The update and the time step of a pre-draw, as a frame runs them.
  void Update() override {
    simTime += 1.0 / 18.0;
    zt20::UpdateRadio(*state_);
    zt20::AdvanceRadio(*state_, simTime);
  }

 private:
  std::unique_ptr<zt20::ModuleState> state_ = std::make_unique<zt20::ModuleState>();
};

const bool registered = [] {
  benchsupport::AddFaceBenchmarks(
      {"ZT20 VC", 512, 256, [](int32_t w, int32_t h) { return std::make_unique<Face<zt20::ZT20>>(w, h); }});
  benchsupport::AddFaceBenchmarks(
      {"ZT20 2D", 480, 340, [](int32_t w, int32_t h) { return std::make_unique<Face<zt20::ZT202D>>(w, h); }});
  benchsupport::AddUpdateBenchmarks(
      {"ZT20", [](panel::HostFunctionTable& host) { return std::make_unique<UpdateStep>(host); }});
  return true;
}();

}  // namespace
