// Loading, binding and unloading gauge modules.
#include <gtest/gtest.h>

#include <string>

#include "simhost/core/host.h"

namespace simhost {
namespace {

// The host reports failure as text and success as an empty string, so each row here pairs a path
// with the cause its message must contain.
TEST(Modules, LoadErrorsSayWhatAndWhere) {
  Host host;
  struct Case {
    const char* path;
    const char* says;
  };
  for (const Case& c : {Case{"/nonexistent/VL_NOPE.so", "cannot load module \"/nonexistent/VL_NOPE.so\""},
                        Case{FAKE_MODULE_NO_EXPORTS, "does not export Linkage and ImportTable"},
                        Case{FAKE_MODULE_BAD_IMPORT, "first entry has id 0x5, not 0xF"}}) {
    std::string error = host.LoadModule(c.path);
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_NE(error.find(c.path), std::string::npos) << error;
  }
  // Three failed loads must leave no trace: no module is listed, so unloading by name and opening
  // a gauge are refused too.
  EXPECT_TRUE(host.LoadedModules().empty());
  EXPECT_NE(host.UnloadModule("VL_NOPE"), "");
  EXPECT_NE(host.OpenGauge("FAKE2D"), "");
}

TEST(Modules, LoadOpenUnloadAndLoadAgainFromZero) {
  Host host;
  std::string name;
  ASSERT_EQ(host.LoadModule(FAKE_MODULE_GOOD, &name), "");
  EXPECT_EQ(name, "libsimhost_core_fake_good");
  EXPECT_EQ(host.LoadedModules(), std::vector<std::string>{name});
  EXPECT_EQ(host.ModuleGauges(name), (std::vector<std::string>{"FAKEVC", "FAKE2D"}));
  EXPECT_EQ(host.NamedValue("FAKE_INITS"), 1.0);     // module init ran, through the table it was given
  EXPECT_NE(host.LoadModule(FAKE_MODULE_GOOD), "");  // already loaded

  ASSERT_EQ(host.OpenGauge("FAKEVC"), "");
  // Gauge names match without regard to case. The second argument is the gauge's parameter text,
  // which the module reports through FAKE_HAS_PARAMETERS.
  ASSERT_EQ(host.OpenGauge("fake2d", "Section1"), "");
  EXPECT_EQ(host.NamedValue("FAKE_HAS_PARAMETERS"), 1.0);
  EXPECT_EQ(host.KindOf("FAKEVC"), GaugeKind::VirtualCockpit);
  EXPECT_EQ(host.KindOf("FAKE2D"), GaugeKind::Panel2D);
  EXPECT_EQ(host.SurfaceSize("FAKEVC")->x, 512);
  EXPECT_EQ(host.SurfaceSize("FAKE2D")->y, 340);
  EXPECT_NE(host.OpenGauge("FAKE2D"), "");  // already open
  EXPECT_NE(host.OpenGauge("NOGAUGE").find("offered: FAKEVC, FAKE2D"), std::string::npos);
  // The limit is set before any frame runs, because a frame may wait this long for gauges that
  // never draw.
  ASSERT_EQ(host.SetDrawWaitLimit(0.01), "");
  host.RunFrames(2);  // the fake gauges never draw; frames go on
  ASSERT_EQ(host.CloseGauge("FAKEVC"), "");
  EXPECT_NE(host.CloseGauge("FAKEVC"), "");

  // Unloading closes the gauge still open and runs de-init.
  ASSERT_EQ(host.UnloadModule(name), "");
  EXPECT_TRUE(host.OpenGauges().empty());
  // Named variables belong to the host, so the count can still be read after the module is gone.
  EXPECT_EQ(host.NamedValue("FAKE_DEINITS"), 1.0);
  EXPECT_TRUE(host.LoadedModules().empty());

  ASSERT_EQ(host.LoadModule(FAKE_MODULE_GOOD), "");
  // FAKE_INITS outlives the unload in the host, so a module whose own counter had survived would
  // write 2 here.
  EXPECT_EQ(host.NamedValue("FAKE_INITS"), 1.0);  // its state started from zero again
  ASSERT_EQ(host.OpenGauge("FAKE2D"), "");
  EXPECT_EQ(host.NamedValue("FAKE_CONNECTS"), 1.0);
  // This time the gauge is opened without parameters, so the flag goes from 1 back to 0.
  EXPECT_EQ(host.NamedValue("FAKE_HAS_PARAMETERS"), 0.0);
}

}  // namespace
}  // namespace simhost
