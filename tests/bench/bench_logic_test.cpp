// The bench's command line and the grouping of its pictures into moments.
#include <gtest/gtest.h>

#include "apps/bench/contact_sheet.h"
#include "apps/bench/line_edit.h"
#include "apps/bench/options.h"

namespace bench {
namespace {

TEST(BenchOptions, CommandLines) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // An empty error text marks a command line that must be accepted. The others must fail with
  // exactly the given message, which repeats the offending value where there is one.
  const Case cases[] = {
      {{"--headless", "--out", "o", "--params", "N2", "--params", "ZC310A2D=left seat"}, ""},
      {{"--window", "--frames", "30", "--screenshot", "w.png", "--silent", "--scale", "0.5"}, ""},
      {{"--headless", "--window"}, "--window and another mode were both given"},
      {{"--out"}, "--out needs a value"},
      {{"--frames", "2.5"}, "--frames needs a whole number, not 2.5"},
      {{"--scale", "0"}, "--scale needs a number above 0, not 0"},
      {{"--screenshot", "w.png"}, "--screenshot needs --frames N: the window is saved after N frames"},
      {{"--headless", "--frames", "3"}, "--frames, --screenshot, --size and --zoom belong to --window"},
      {{"--size", "1024x700"}, ""},
      {{"--size", "big"}, "--size needs WIDTHxHEIGHT from 320x240 up, not big"},
      {{"--zoom", "ZC310A2D:4"}, ""},
      {{"--zoom", "ZC310A2D:3"}, "--zoom needs GAUGE or GAUGE:F with F 1, 2 or 4, not ZC310A2D:3"},
      {{"--fly"}, "unknown option --fly"},
  };
  for (const Case& c : cases) {
    // Labels a failure with the first argument, so each case needs at least one.
    SCOPED_TRACE(c.args.front());
    Options options;
    std::string error;
    // Success and an empty error text must go together: the return value is compared with whether
    // the case expects no error.
    EXPECT_EQ(ParseOptions(c.args, &options, &error), std::string(c.error).empty());
    EXPECT_EQ(error, c.error);
  }
  Options options;
  std::string error;
  // The first case again, now for what it stores. A --params value without an equals sign becomes
  // the common parameters; "ZC310A2D=left seat" is split into the gauge and its own parameters.
  ASSERT_TRUE(ParseOptions(cases[0].args, &options, &error));
  EXPECT_EQ(options.mode, Mode::Headless);
  EXPECT_EQ(options.parameters, "N2");
  ASSERT_EQ(options.gaugeParameters.size(), 1u);
  EXPECT_EQ(options.gaugeParameters[0], (std::pair<std::string, std::string>{"ZC310A2D", "left seat"}));
}

TEST(BenchContactSheet, RendersAtOneTimeWithOneNameAreOneMoment) {
  // The first two shots share time 1.0 and the label left once folder, gauge suffix and extension
  // are removed, so they form one moment. The third differs in label, the fourth only in time, and
  // the last has no gauge suffix to remove: four moments from five shots.
  const std::vector<Shot> shots = {
      {"ZC310A2D", "faces/zc310a-01-off-ZC310A2D.png", 1.0, {}},
      {"ZC310A", "faces/zc310a-01-off-ZC310A.png", 1.0, {}},
      {"ZC310A", "faces/zc310a-02-on-ZC310A.png", 1.0, {}},
      {"ZC310A2D", "faces/zc310a-02-on-ZC310A2D.png", 2.0, {}},
      {"ZC310A2D", "odd.png", 2.0, {}},
  };
  const std::vector<Moment> moments = GroupMoments(shots);
  ASSERT_EQ(moments.size(), 4u);
  EXPECT_EQ(moments[0].label, "zc310a-01-off");
  EXPECT_EQ(moments[0].shots.size(), 2u);
  EXPECT_EQ(moments[1].label, "zc310a-02-on");
  EXPECT_EQ(moments[2].time, 2.0);
  EXPECT_EQ(moments[3].label, "odd");
}

TEST(BenchLineEdit, EditsWholeCharactersAndASelectionIsReplaced) {
  LineEdit line;
  line.Set("set 28\u00B0");  // the degree sign is two bytes
  // False erases the character before the cursor, which Set left at the end. Both bytes of the
  // degree sign must go, or half a character would remain.
  line.Erase(false);
  EXPECT_EQ(line.text, "set 28");
  // Two steps left from the end of "set 28" put the cursor before the 2, where the inserted 1
  // makes 128.
  line.Move(-1);
  line.Move(-1);
  line.Insert("1");
  EXPECT_EQ(line.text, "set 128");
  line.Home();
  // True erases the character after the cursor, here the leading s.
  line.Erase(true);
  EXPECT_EQ(line.text, "et 128");
  line.Set("frobnicate 3");
  line.selected = true;  // after a mistake
  line.Insert("frame");
  EXPECT_EQ(line.text, "frame");
  EXPECT_EQ(line.cursor, 5u);
  line.selected = true;
  // Moving the cursor drops the selection, so the next insert appends instead of replacing the
  // text.
  line.End();  // a cursor key keeps the text to mend it
  line.Insert(" 2");
  EXPECT_EQ(line.text, "frame 2");
}

}  // namespace
}  // namespace bench
