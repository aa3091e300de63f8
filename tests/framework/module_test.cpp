// A module's exported records, module init and de-init, and the gauge
// callbacks, on a test module built in this program from its definition.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/module_records.h"
#include "platform/posix/system/vlsystem.h"
#include "resources/sounds/sound_generator.h"
#include "simhost/scheduler/simscheduler_host.h"
#include "sound/gauge_sound.h"
#include "tests/fakes/fake_host.h"
#include "tests/fakes/fake_sound_system.h"
#include "tests/framework/fake_simclient.h"
#include "tests/framework/scratch_folder.h"

namespace framework {
namespace {

// Exercises a GaugeModule instantiated in this program: the constant records it builds, what
// moduleInit acquires and moduleDeinit gives back, and how a gauge callback creates and destroys a
// radio object. The tests call the function pointers in the linkage and gauge headers as a host
// would, with fakes behind the host table, simulator client and sound system. The core, import
// record and linkage are static and outlive each test. SetUp resets the core but not the gauge
// headers, so a test that opens a gauge must close it and one that calls moduleInit must call
// moduleDeinit.
constinit ModuleCore testCore{};
int sharedUpdates = 0;  // module-wide radio state of the test module

// Declared ahead because the TestRadio constructor needs the steps, while the step function needs
// the complete TestRadio type.
const RadioSteps& Steps();

// Construction raises both counters and destruction lowers only alive. So created shows whether an
// opening made a new object, and alive shows whether closing destroyed it.
class TestRadio : public ZX {
 public:
  explicit TestRadio(ModuleCore& module) : ZX(module, Steps()) {
    ++created;
    ++alive;
  }
  ~TestRadio() override { --alive; }
  static inline int created = 0;
  static inline int alive = 0;
  int updatesSeen = 0;
};

// The downcast holds because both factories of the test module build a TestRadio. Each call
// records the new shared total, so two radios updated in turn see 1 and then 2.
void CountUpdate(ZX& radio) { static_cast<TestRadio&>(radio).updatesSeen = ++sharedUpdates; }
constexpr RadioSteps kSteps{.updateRadio = &CountUpdate};
const RadioSteps& Steps() { return kSteps; }

// Ownership passes to the module, which has to destroy the object on disconnect; the alive counter
// checks that.
ZX* CreateRadio(ModuleCore& module) { return new TestRadio(module); }
// Does nothing; the tests only compare its address with the routine registered at the client.
void SIMCLIENT_CALL OnMessage(simclient::Recv*, uint32_t, void*) {}

const panel::MouseRect kMouseRects2D[] = {
    {.rectType = panel::kMouseRectParent, .relativeBox = {0, 0, 480, 340}, .cursor = panel::kCursorNone},
    {.rectType = panel::kMouseRectChild,
     .relativeBox = {10, 20, 30, 40},
     .cursor = panel::kCursorHand,
     .mouseFlags = panel::kMouseLeftSingle},
    {.rectType = panel::kMouseRectEndParent, .cursor = panel::kCursorNone},
    {.rectType = panel::kMouseRectEnd},
};

// SetUp writes no file for the middle entry, so a failed load sits between two good ones. The
// backslashes must lead to the files SetUp writes with forward slashes.
constexpr const char* kSounds[] = {"Sound\\first.wav", "Sound\\missing.wav", "Sound\\third.wav"};

// Being constexpr, it can point only at objects with static storage, such as the core and the
// tables above. The count is stated separately and has to match the three entries of kSounds.
constexpr ModuleDefinition kTestModule{
    .core = &testCore,
    .vcGaugeName = "TEST42",
    .gauge2DName = "TEST422D",
    .size2DMm = 123,
    .soundPaths = kSounds,
    .soundCount = 3,
    .onSimMessage = &OnMessage,
    .createVC = &CreateRadio,
    .create2D = &CreateRadio,
    .mouseRects2D = kMouseRects2D,
};
// The table pointer stays null until SetUp stores the fake host's address; the record with id 0
// ends the table.
constinit panel::ImportTableRecord testImport{{panel::kPanelsTableId, nullptr}, {0, nullptr}};
using TestModule = GaugeModule<kTestModule, testImport>;
// constinit makes the build fail unless MakeLinkage can be evaluated at compile time, so the
// linkage is complete before any dynamic initialisation runs.
constinit panel::Linkage linkage = TestModule::MakeLinkage();

panel::GaugeHeader& VcGauge() { return *linkage.gaugeHeaders[0]; }
panel::GaugeHeader& Gauge2D() { return *linkage.gaugeHeaders[1]; }
void Call(panel::GaugeHeader& gauge, int32_t service) { gauge.gaugeCallback(&gauge, service, 0xDEAD); }

void IgnoreBox(const char*, const char*, void* boxes) { ++*static_cast<int*>(boxes); }
void IgnoreDebug(const char*, void*) {}

// A fresh module-wide state, a fake host and sound system, and a simulator
// folder holding two of the three sounds.
class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Overwrites the pointers without freeing what they refer to, so the previous test must
    // already have run moduleDeinit.
    testCore = ModuleCore{};
    testImport.panels.pointer = host.TableAddress();
    fakeclient::record = fakeclient::Record{};
    sharedUpdates = 0;
    // Has to be in place before a test calls moduleInit, which loads the sounds.
    sounddev::SetSystem(&sound);
    vlsystem_SetSinks(&IgnoreBox, &IgnoreDebug, &messageBoxes);
    const std::vector<int16_t> samples(200, 1000);
    folder.Write("Sound/first.wav", soundgen::WavFile(samples));
    folder.Write("Sound/third.wav", soundgen::WavFile(std::vector<int16_t>(300, -1000)));
  }
  // Both registrations refer to members of this fixture, so they are withdrawn before those
  // members are destroyed.
  void TearDown() override {
    vlsystem_SetSinks(nullptr, nullptr, nullptr);
    sounddev::SetSystem(nullptr);
  }

  vltest::FakeHost host;
  fakesound::FakeSoundSystem sound;
  vltest::ScratchFolder folder;
  int messageBoxes = 0;
};

TEST_F(ModuleTest, TheRecordsStateTheModulesTable) {
  // Written as plain numbers, so a changed constant in the headers is caught as well.
  EXPECT_EQ(linkage.moduleId, 0x13u);
  EXPECT_EQ(linkage.flags, 0u);
  EXPECT_EQ(linkage.modulePriority, 0u);
  EXPECT_EQ(linkage.moduleVersion, 0x900u);
  EXPECT_EQ(linkage.gaugeHeaders[2], nullptr);
  EXPECT_EQ(testImport.panels.id, 0x0Fu);
  EXPECT_EQ(testImport.end.id, 0u);
  EXPECT_EQ(testImport.end.pointer, nullptr);

  struct Expected {
    panel::GaugeHeader& gauge;
    const char* name;
    uint32_t sizeMm;
  };
  // The test definition gives 123 for the 2D gauge but no size for the virtual cockpit, so 256
  // comes from GaugeModule itself.
  for (const Expected& e : {Expected{VcGauge(), "TEST42", 256}, Expected{Gauge2D(), "TEST422D", 123}}) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.gauge.headerVersion, 1000u);
    EXPECT_STREQ(e.gauge.gaugeName, e.name);
    EXPECT_EQ(e.gauge.sizeXmm, e.sizeMm);
    EXPECT_EQ(e.gauge.userData, 0u);
    ASSERT_NE(e.gauge.elementsList, nullptr);
    const panel::ElementHeader* element = e.gauge.elementsList[0];
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(e.gauge.elementsList[1], nullptr);
    EXPECT_EQ(element->elementType, 0u);
    EXPECT_EQ(element->resourceId, 4096u);
    EXPECT_EQ(element->position.x, 0);
    EXPECT_EQ(element->position.y, 0);
    EXPECT_EQ(element->imageFlags, 0x16027u);
    // Each element must point back to its own header, not to that of the other gauge.
    EXPECT_EQ(element->gauge, &e.gauge);
    EXPECT_EQ(element->previousElement, nullptr);
    EXPECT_EQ(element->nextElement, nullptr);
    EXPECT_EQ(element->failureRecords, nullptr);
    // Both headers share the seven standard routines.
    EXPECT_EQ(e.gauge.queryRoutine, VcGauge().queryRoutine);
    EXPECT_EQ(e.gauge.killRoutine, VcGauge().killRoutine);
    EXPECT_NE(e.gauge.drawRoutine, nullptr);
  }
  // The callbacks differ because each gauge has its own factory and variant.
  EXPECT_NE(VcGauge().gaugeCallback, Gauge2D().gaugeCallback);
  EXPECT_EQ(Gauge2D().mouseRect, kMouseRects2D);

  const panel::MouseRect* vc = VcGauge().mouseRect;
  EXPECT_EQ(vc[0].rectType, panel::kMouseRectParent);
  // The virtual cockpit's parent rectangle has no extent and no children, unlike the 2D table,
  // which is passed through by address.
  EXPECT_EQ(vc[0].relativeBox.width, 0);
  EXPECT_EQ(vc[0].relativeBox.height, 0);
  EXPECT_EQ(vc[0].cursor, panel::kCursorNone);
  EXPECT_EQ(vc[1].rectType, panel::kMouseRectEndParent);
  EXPECT_EQ(vc[2].rectType, panel::kMouseRectEnd);
}

TEST_F(ModuleTest, TheStandardRoutinesForwardTheFirstVirtualCockpitElement) {
  linkage.moduleInit();
  // Calling through the 2D header shows that the element handed on is still the virtual cockpit's,
  // whichever header is used.
  panel::GaugeHeader& gauge = Gauge2D();  // either header: they share the routines
  gauge.queryRoutine();
  gauge.installRoutine(7, &gauge);
  gauge.initializeRoutine();
  gauge.updateRoutine();
  gauge.generateRoutine(3);
  gauge.drawRoutine();
  gauge.killRoutine();
  linkage.moduleDeinit();

  panel::ElementHeader* first = VcGauge().elementsList[0];
  const std::vector<std::string> expected = {"query",    "install", "initialize", "update",
                                             "generate", "draw",    "kill"};
  const auto& calls = host.ElementCalls();
  // Guards the indexing of expected below, and also fails if moduleInit or moduleDeinit made
  // element calls of their own.
  ASSERT_EQ(calls.size(), expected.size());
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].routine, expected[i]);
    EXPECT_EQ(calls[i].element, first) << calls[i].routine;
  }
  // The header given to the install routine and the phase given to the generate routine must
  // arrive unchanged.
  EXPECT_EQ(calls[1].gauge, &gauge);
  EXPECT_EQ(calls[4].phase, 3u);
}

TEST_F(ModuleTest, InitOpensTheClientUnderTheGaugeNameAndRegistersTheRoutineOnlyWhenOpen) {
  struct Case {
    simclient::Result open;
    int dispatches;
    int closes;
  };
  // An open that succeeds gives one registration and one close; a failed one gives neither, so
  // moduleDeinit must not close a client that was not opened.
  for (const Case& c : {Case{simclient::kOk, 1, 1}, Case{simclient::kFail, 0, 0}}) {
    SCOPED_TRACE(c.open);
    // Reset first, since the counts would otherwise carry over from the previous case and the
    // reset would wipe the chosen result.
    fakeclient::record = fakeclient::Record{};
    fakeclient::record.openResult = c.open;
    linkage.moduleInit();
    const fakeclient::Record& r = fakeclient::record;
    EXPECT_EQ(testCore.host, &host.Table());
    EXPECT_EQ(r.opens, 1);
    EXPECT_EQ(r.openName, "TEST42");
    EXPECT_EQ(r.openWindow, nullptr);
    EXPECT_EQ(r.openUserEvent, 0u);
    EXPECT_EQ(r.openEventHandle, nullptr);
    EXPECT_EQ(r.openConfigIndex, 0u);
    EXPECT_EQ(r.dispatches, c.dispatches);
    if (c.dispatches > 0) {
      EXPECT_EQ(r.dispatchProc, &OnMessage);
      EXPECT_EQ(r.dispatchContext, nullptr);
    }
    linkage.moduleDeinit();
    EXPECT_EQ(fakeclient::record.closes, c.closes);
    if (c.closes > 0) {
      EXPECT_EQ(fakeclient::record.closedHandle, fakeclient::TheHandle());
    }
    EXPECT_EQ(testCore.client, nullptr);
  }
}

TEST_F(ModuleTest, InitLoadsTheSoundsInOrderAndFindsTheSimulatorClock) {
  simscheduler_SetElapsedSimTime(12.5);
  linkage.moduleInit();
  // Slots keep the index of their path: the missing second file leaves slot 1 null and does not
  // move the third sound down. The count therefore stays 3, and code walking the slots must expect
  // null entries.
  ASSERT_NE(testCore.sounds[0], nullptr);
  EXPECT_EQ(testCore.sounds[1], nullptr);  // its file is missing
  ASSERT_NE(testCore.sounds[2], nullptr);
  EXPECT_NE(testCore.sounds[0]->fileName().find("first.wav"), std::string::npos);
  EXPECT_NE(testCore.sounds[2]->fileName().find("third.wav"), std::string::npos);
  EXPECT_EQ(testCore.soundCount, 3u);
  EXPECT_GT(messageBoxes, 0);  // the sound library reported the missing file
  ASSERT_NE(testCore.getElapsedSimTime, nullptr);
  // 12.5 is exact in binary, so a plain equality check is enough.
  EXPECT_EQ(testCore.getElapsedSimTime(), 12.5);
  EXPECT_NE(testCore.moduleInstance, nullptr);
  linkage.moduleDeinit();
}

TEST_F(ModuleTest, DeinitStopsAPlayingSoundBeforeFreeingItAndClearsTheSlots) {
  linkage.moduleInit();
  ASSERT_NE(testCore.sounds[2], nullptr);
  testCore.sounds[2]->Play(0, 0);
  const std::vector<fakesound::CallRecord> plays = sound.CallsOf(fakesound::Call::kPlay);
  ASSERT_EQ(plays.size(), 1u);
  const int playing = plays[0].buffer;
  // Drops the calls made so far, so that a stop or release found below can only come from
  // moduleDeinit.
  sound.ClearCalls();

  linkage.moduleDeinit();
  for (cGaugeSoundClass* slot : testCore.sounds) EXPECT_EQ(slot, nullptr);
  const auto& calls = sound.calls();
  // Finds the first call of the given kind on the buffer that was playing, ignoring calls on other
  // buffers.
  auto on = [&](fakesound::Call call) {
    return std::find_if(calls.begin(), calls.end(), [&](const fakesound::CallRecord& r) {
      return r.call == call && r.buffer == playing;
    });
  };
  const auto stop = on(fakesound::Call::kStop);
  const auto release = on(fakesound::Call::kReleaseBuffer);
  // Both searches must succeed before their positions are compared, since a missing call would
  // yield the end iterator.
  ASSERT_NE(stop, calls.end());
  ASSERT_NE(release, calls.end());
  EXPECT_LT(stop - calls.begin(), release - calls.begin());
  EXPECT_TRUE(sound.buffer(playing).released);
}

TEST_F(ModuleTest, EachOpeningOfAGaugeGetsAFreshObjectAndClosingClearsTheUserData) {
  linkage.moduleInit();
  // The counter runs on across tests, so it is set to zero to match the opening number. The alive
  // counter is not reset and must come back to zero by itself.
  TestRadio::created = 0;
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    Call(Gauge2D(), panel::kServiceConnectToWindow);
    // userData carries the object's address as an integer. Reading it as a TestRadio works because
    // ZX is its single base.
    auto* radio = reinterpret_cast<TestRadio*>(Gauge2D().userData);
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(TestRadio::created, opening);
    EXPECT_EQ(TestRadio::alive, 1);
    EXPECT_EQ(radio->variant, ZX::Variant2D);
    EXPECT_EQ(radio->staticElement, Gauge2D().elementsList[0]);
    EXPECT_EQ(&radio->module, &testCore);
    Call(Gauge2D(), panel::kServiceDisconnect);
    EXPECT_EQ(Gauge2D().userData, 0u);
    EXPECT_EQ(TestRadio::alive, 0);
  }
  // Services to a gauge without an object do nothing.
  Call(Gauge2D(), panel::kServicePreDraw);
  Call(Gauge2D(), panel::kServiceDisconnect);
  // Still 2, so neither service after the last close created another object.
  EXPECT_EQ(TestRadio::created, 2);
  linkage.moduleDeinit();
}

TEST_F(ModuleTest, BothGaugesShareTheModuleWideState) {
  linkage.moduleInit();
  Call(VcGauge(), panel::kServiceConnectToWindow);
  Call(Gauge2D(), panel::kServiceConnectToWindow);
  auto* vc = reinterpret_cast<TestRadio*>(VcGauge().userData);
  auto* panel2D = reinterpret_cast<TestRadio*>(Gauge2D().userData);
  ASSERT_NE(vc, nullptr);
  ASSERT_NE(panel2D, nullptr);
  EXPECT_EQ(vc->variant, ZX::VariantVC);
  EXPECT_EQ(&vc->module, &panel2D->module);

  // The first update raises the shared total to 1 and the second to 2. With separate state for
  // each gauge, both would see 1.
  Call(VcGauge(), panel::kServicePreDraw);
  Call(Gauge2D(), panel::kServicePreDraw);
  EXPECT_EQ(vc->updatesSeen, 1);
  EXPECT_EQ(panel2D->updatesSeen, 2);  // it saw the virtual cockpit's update

  Call(VcGauge(), panel::kServiceDisconnect);
  Call(Gauge2D(), panel::kServiceDisconnect);
  linkage.moduleDeinit();
}

// A factory that throws: nothing may leave the module.
constinit ModuleCore throwingCore{};
ZX* Throw(ModuleCore&) { throw std::runtime_error("no radio"); }
// Has its own core and import record, so this instantiation shares nothing with the test module
// above.
constexpr ModuleDefinition kThrowingModule{.core = &throwingCore,
                                           .vcGaugeName = "THROW",
                                           .gauge2DName = "THROW2D",
                                           .createVC = &Throw,
                                           .create2D = &Throw};
constinit panel::ImportTableRecord throwingImport{{panel::kPanelsTableId, nullptr}, {0, nullptr}};

TEST(GaugeCallback, AFailingFactoryLeavesTheGaugeWithoutAnObject) {
  panel::Linkage throwing = GaugeModule<kThrowingModule, throwingImport>::MakeLinkage();
  panel::GaugeHeader& gauge = *throwing.gaugeHeaders[0];
  // Runs without the fixture and without moduleInit, so the import pointer is still null and only
  // the factory call matters. An exception escaping the callback would end the test as a failure.
  gauge.gaugeCallback(&gauge, panel::kServiceConnectToWindow, 0);
  EXPECT_EQ(gauge.userData, 0u);
}

}  // namespace
}  // namespace framework
