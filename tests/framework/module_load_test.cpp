// The built VL_ZC310A module, loaded as the panel system loads it: bound to a
// fake function table, both gauges opened on drawing surfaces and driven
// through frames, closed, the module unloaded and loaded again from zero.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/panel.h"
#include "platform/posix/sound/vlsound_host.h"
#include "platform/posix/system/vlsystem.h"
#include "resources/sounds/sound_generator.h"
#include "simhost/client/simclient_host.h"
#include "simhost/scheduler/simscheduler_host.h"
#include "tests/fakes/fake_host.h"
#include "tests/framework/scratch_folder.h"

namespace {

// Takes the built shared library through its whole life in one process: dlopen, the table pointer
// set, moduleInit, two gauges opened, drawn and closed, moduleDeinit, dlclose, then a second
// dlopen. OpenGauge plays the panel system's side of one gauge and reaches it through its
// callback, while LoadedModule owns the dlopen handle. The order matters: the gauges are closed
// before moduleDeinit, and that runs before the unload. ExpectPristine runs after both loads, so
// static data that outlived the unload would show.
constexpr const char* kModulePath = VL_ZC310A_MODULE;

// Polls about once a millisecond for up to 20 seconds. The condition is tested before the
// deadline, so one that already holds returns true at once.
template <typename Condition>
bool Eventually(Condition condition) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void CountBox(const char*, const char*, void* boxes) { ++*static_cast<int*>(boxes); }
void DropDebug(const char*, void*) {}

// A gauge of the module as the panel system holds it while it is open.
struct OpenGauge {
  // Points into the loaded module, so it must not be followed after the module is unloaded.
  panel::GaugeHeader* header;
  std::vector<uint32_t> pixels;
  panel::DrawingSurface surface{};
  panel::ElementImage image{};

  // The fill value differs from what the test expects to be drawn, so an untouched pixel can be
  // told apart. The surface points at the pixel storage and the image at the surface, both inside
  // this object, so a copy would still refer to the original.
  OpenGauge(panel::GaugeHeader* gauge, int width, int height)
      : header(gauge), pixels(static_cast<size_t>(width) * height, 0x12345678u) {
    // The pitch is in bytes at four per pixel: a width of 512 gives 2048.
    surface = {pixels.data(), width, height, width * 4, 0};
    image = {0, {width, height}, &surface};
  }
  panel::ElementHeader* Element() const { return header->elementsList[0]; }
  void Service(int32_t service) { header->gaugeCallback(header, service, 0); }
  // The count changes while Eventually waits, hence the atomic read; acquire keeps later pixel
  // reads from moving ahead of it.
  uint32_t Flushes() const { return __atomic_load_n(&surface.flushCount, __ATOMIC_ACQUIRE); }

  // Connect, install the element on the surface, post-install, pre-initialise.
  void Open() {
    Service(panel::kServiceConnectToWindow);
    Element()->image = &image;
    // Set here so that PresentOneDrawing can check that the flag is gone after its second frame.
    Element()->imageFlags |= panel::kImageOnScreen;
    Service(panel::kServicePostInstall);
    Service(panel::kServicePreInitialize);
  }
  // Frames until one drawing is presented.
  bool PresentOneDrawing() {
    Service(panel::kServicePreUpdate);
    Service(panel::kServicePreDraw);
    const uint32_t flushes = Flushes();
    // Compares for inequality, so a wrapped 32-bit count still registers as a change.
    if (!Eventually([&] { return Flushes() != flushes; })) return false;
    Service(panel::kServicePreUpdate);
    Service(panel::kServicePreDraw);
    return (Element()->imageFlags & panel::kImageOnScreen) == 0;
  }
  void Close() {
    Service(panel::kServicePreKill);
    Service(panel::kServiceDisconnect);
  }
};

class LoadedModule {
 public:
  // RTLD_NOW makes an unresolved symbol fail here instead of at its first call. RTLD_LOCAL keeps
  // the module's names out of global lookup, so the records are fetched through the handle.
  LoadedModule() : handle_(dlopen(kModulePath, RTLD_NOW | RTLD_LOCAL)) {}
  ~LoadedModule() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  void* handle() const { return handle_; }
  panel::Linkage* linkage() const { return static_cast<panel::Linkage*>(dlsym(handle_, "Linkage")); }
  panel::ImportTableRecord* importTable() const {
    return static_cast<panel::ImportTableRecord*>(dlsym(handle_, "ImportTable"));
  }
  void Unload() {
    dlclose(handle_);
    // Cleared so the destructor does not close the handle a second time.
    handle_ = nullptr;
  }

 private:
  void* handle_;
};

// What a freshly loaded module holds before the panel system touches it.
void ExpectPristine(const LoadedModule& module) {
  const panel::ImportTableRecord* imports = module.importTable();
  ASSERT_NE(imports, nullptr);
  EXPECT_EQ(imports->panels.id, panel::kPanelsTableId);
  EXPECT_EQ(imports->panels.pointer, nullptr);
  const panel::Linkage* linkage = module.linkage();
  ASSERT_NE(linkage, nullptr);
  for (int i = 0; i < 2; ++i) {
    const panel::GaugeHeader* gauge = linkage->gaugeHeaders[i];
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->userData, 0u) << gauge->gaugeName;
    EXPECT_EQ(gauge->parameters, nullptr) << gauge->gaugeName;
    EXPECT_EQ(gauge->elementsList[0]->image, nullptr) << gauge->gaugeName;
  }
}

class ModuleLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(soundgen::WriteStandardSounds((folder.path() / "Sound").string(), &error)) << error;
    vlsound_SetMode(VLSOUND_SILENT);
    // The sink keeps the address of this fixture's counter, which is why TearDown removes it
    // before the fixture dies.
    vlsystem_SetSinks(&CountBox, &DropDebug, &messageBoxes);
    simclient_Reset();
    simscheduler_SetElapsedSimTime(1.0);
  }
  void TearDown() override { vlsystem_SetSinks(nullptr, nullptr, nullptr); }

  vltest::ScratchFolder folder;
  vltest::FakeHost host;
  int messageBoxes = 0;
};

TEST_F(ModuleLoadTest, ServesBothGaugesAndStartsFromZeroWhenLoadedAgain) {
  LoadedModule module;
  ASSERT_NE(module.handle(), nullptr) << dlerror();
  ExpectPristine(module);
  panel::Linkage* linkage = module.linkage();
  EXPECT_EQ(linkage->moduleId, panel::kLinkageModuleId);
  EXPECT_STREQ(linkage->gaugeHeaders[0]->gaugeName, "ZC310A");
  EXPECT_STREQ(linkage->gaugeHeaders[1]->gaugeName, "ZC310A2D");
  EXPECT_EQ(linkage->gaugeHeaders[1]->sizeXmm, 165u);
  EXPECT_EQ(linkage->gaugeHeaders[2], nullptr);

  // Must precede moduleInit, because the import record starts with a null pointer.
  module.importTable()->panels.pointer = host.TableAddress();
  linkage->moduleInit();
  EXPECT_EQ(messageBoxes, 0);  // every sound loaded
  // One client serves the module, although it carries two gauges.
  ASSERT_EQ(simclient_ClientCount(), 1);
  EXPECT_STREQ(simclient_ClientName(0), "ZC310A");

  OpenGauge vc(linkage->gaugeHeaders[0], 512, 256);
  OpenGauge panel2D(linkage->gaugeHeaders[1], 480, 340);
  vc.Open();
  panel2D.Open();
  EXPECT_NE(vc.header->userData, 0u);
  EXPECT_NE(panel2D.header->userData, vc.header->userData);
  ASSERT_TRUE(vc.PresentOneDrawing());
  ASSERT_TRUE(panel2D.PresentOneDrawing());
  // The virtual-cockpit face covers its texture in black.
  EXPECT_EQ(vc.pixels.front(), 0xFF000000u);
  EXPECT_EQ(vc.pixels.back(), 0xFF000000u);
#if defined(VL_ZC310A_HAS_ART)
  // The 2D face shows the front panel across the whole surface.
  EXPECT_EQ(panel2D.pixels[240 + 170 * 480] >> 24, 0xFFu);
#endif
  vc.Close();
  panel2D.Close();
  EXPECT_EQ(vc.header->userData, 0u);
  EXPECT_EQ(panel2D.header->userData, 0u);

  linkage->moduleDeinit();
  EXPECT_EQ(simclient_ClientCount(), 0);
  module.Unload();
  // RTLD_NOLOAD returns a handle only for a library still in memory, so null proves the unload was
  // real.
  EXPECT_EQ(dlopen(kModulePath, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the module stayed resident";

  LoadedModule again;
  ASSERT_NE(again.handle(), nullptr) << dlerror();
  // The first load had its table pointer set, so finding null again shows that the data was loaded
  // afresh.
  ExpectPristine(again);
}

}  // namespace
