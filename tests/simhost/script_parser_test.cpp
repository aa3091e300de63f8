/*
 * Checks how scenario text becomes commands, from the splitting of one line into tokens up to the
 * parsed command's fields. Most of the work is table driven: a row holds a line and either the
 * tokens it gives or the error it must cause. Accepted lines go through ParseOne, which parses one
 * line as the file t.sim and returns its command for the test to inspect. Rejected lines are
 * placed third in a small script, so the error text also proves the line count. Parsed commands
 * are only looked at here, not run.
 */
#include <gtest/gtest.h>

#include "simhost/script/script.h"
#include "simhost/script/tokenizer.h"

namespace simhost::script {
namespace {

// A row with an error leaves tokens empty, because the loop moves on before it compares them.
struct TokenCase {
  const char* line;
  std::vector<std::pair<std::string, bool>> tokens;  // text, quoted
  const char* error;                                 // part of the error, or null
};

TEST(ScriptTokenizer, SplitsWordsStringsAndComments) {
  // A doubled quote inside a string stands for one quote: "say ""hi""" gives the text say "hi". A
  // pair of quotes with nothing between them still gives a token, with empty text and quoted set.
  const TokenCase cases[] = {
      {"load VL_ZC310A", {{"load", false}, {"VL_ZC310A", false}}, nullptr},
      {"  set \"NAV ACTIVE FREQUENCY:1\"\t110.5  # tune",
       {{"set", false}, {"NAV ACTIVE FREQUENCY:1", true}, {"110.5", false}},
       nullptr},
      {"expect sound \"Sound\\SND2.wav\"",
       {{"expect", false}, {"sound", false}, {"Sound\\SND2.wav", true}},
       nullptr},
      {"write-file a \"say \"\"hi\"\"\" \"\"",
       {{"write-file", false}, {"a", false}, {"say \"hi\"", true}, {"", true}},
       nullptr},
      {"\"# kept\" # dropped \"too\"", {{"# kept", true}}, nullptr},
      {"frame 2#comment", {{"frame", false}, {"2", false}}, nullptr},
      // An ordinal standing alone is a word; anything else after '#' a comment.
      {"call VL_ZR40 #6 \"X\" # set", {{"call", false}, {"VL_ZR40", false}, {"#6", false}, {"X", true}}, nullptr},
      {"frame #6th", {{"frame", false}}, nullptr},
      {"   # only a comment", {}, nullptr},
      {"open \"ZC310A", {}, "column 6 has no closing quote"},
      {"open ab\"c\"", {}, "quote inside the word in column 6"},
      {"open \"a\"b", {}, "runs into the text"},
  };
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<Token> tokens;
    std::string error;
    const bool ok = Tokenize(c.line, &tokens, &error);
    // Only a fragment is looked for, anywhere in the message, so the wording around it may change.
    // Columns count from 1: in open "ZC310A the quote stands in column 6.
    if (c.error != nullptr) {
      EXPECT_FALSE(ok);
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      continue;
    }
    ASSERT_TRUE(ok) << error;
    // Fatal on purpose: the loop below indexes both lists by the same i, so their lengths must
    // agree first.
    ASSERT_EQ(tokens.size(), c.tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
      EXPECT_EQ(tokens[i].text, c.tokens[i].first);
      // The text alone cannot tell a quoted "# kept" from a bare word, so the flag is compared as
      // well.
      EXPECT_EQ(tokens[i].quoted, c.tokens[i].second);
    }
  }
}

// Uses EXPECT because gtest's fatal ASSERT needs a function that returns void. A failed parse
// therefore goes on to the return, which hands back a default Command instead of indexing an empty
// list.
Command ParseOne(const std::string& line) {
  Script script;
  std::string error;
  EXPECT_TRUE(ParseScript(line, "t.sim", &script, &error)) << error;
  EXPECT_EQ(script.commands.size(), 1u);
  return script.commands.empty() ? Command{} : script.commands[0];
}

TEST(ScriptParser, ReadsArgumentsOfEachForm) {
  Command c = ParseOne("open ZC310A2D params \"com2, nav2\"");
  EXPECT_EQ(c.op, Op::Open);
  EXPECT_EQ(c.name, "ZC310A2D");
  EXPECT_EQ(c.text, "com2, nav2");

  c = ParseOne("expect event 0x1009C 0x11897");
  EXPECT_EQ(c.op, Op::ExpectEvent);
  // The fields are shared between commands: id is the event number here, but the expected size in
  // "expect file a/b size 12" below.
  EXPECT_EQ(c.id, 0x1009Cu);
  EXPECT_EQ(c.value, 0x11897u);

  c = ParseOne("set \"ATC ID\" \"N123\"");
  EXPECT_EQ(c.op, Op::Set);
  EXPECT_EQ(c.text, "N123");
  // The quotes decide where the value goes: "N123" fills text, while a bare -45.5 leaves text
  // unset and fills number.
  c = ParseOne("set \"NAV OBS:1\" -45.5");
  EXPECT_FALSE(c.text);
  EXPECT_DOUBLE_EQ(c.number, -45.5);

  c = ParseOne("expect sound \"Sound\\SND2.wav\" pan 0 volume -100");
  EXPECT_EQ(c.op, Op::ExpectSound);
  EXPECT_EQ(c.volume, -100);
  EXPECT_EQ(c.pan, 0);

  // Each string becomes one line with its own CR LF, the last one too: 8 + 2 + 5 + 2 = 17 bytes
  // here.
  c = ParseOne("write-file Velorin\\a.cfg \"[Radios]\" \"Com=2\"");
  EXPECT_EQ(std::string(c.bytes.begin(), c.bytes.end()), "[Radios]\r\nCom=2\r\n");
  // Hex digits may be run together, spaced inside quotes or spread over several tokens; 5249 and
  // "46 46" join into four bytes.
  c = ParseOne("sim-bytes Sound/x.wav 5249 \"46 46\"");
  EXPECT_EQ(c.op, Op::SimFile);
  EXPECT_EQ(c.bytes, (std::vector<uint8_t>{0x52, 0x49, 0x46, 0x46}));

  c = ParseOne("expect file a/b size 12");
  EXPECT_EQ(c.op, Op::ExpectFileSize);
  EXPECT_EQ(c.id, 12u);
  // Pause has no op of its own: it becomes a system event with the name filled in and the state as
  // its value.
  c = ParseOne("pause 1");
  EXPECT_EQ(c.op, Op::SystemEvent);
  EXPECT_EQ(c.name, "Pause");
  EXPECT_EQ(c.value, 1u);
  c = ParseOne("station 113.9 -24.5 abeam 3 nodme");
  EXPECT_EQ(c.op, Op::Station);
  EXPECT_DOUBLE_EQ(c.number, 113.9);
  EXPECT_DOUBLE_EQ(c.aheadNm, -24.5);
  EXPECT_DOUBLE_EQ(c.abeamNm, 3);
  EXPECT_TRUE(c.withoutDme);
  EXPECT_FALSE(ParseOne("station 110.3 12").withoutDme);
  EXPECT_DOUBLE_EQ(ParseOne("fly 120").number, 120);
  EXPECT_EQ(ParseOne("expect no file x").op, Op::ExpectNoFile);
  // Without a count, frame means one frame.
  EXPECT_EQ(ParseOne("frame").count, 1);

  // Files of the simulator's folder, and the faults that make writes fail.
  c = ParseOne("expect sim-file Sound\\a.wav bytes 52 49");
  EXPECT_EQ(c.op, Op::ExpectFileBytes);
  // The op is the same for both folders; simRoot alone tells the simulator's folder from the
  // default one, so a check that ignored it would look in the wrong place.
  EXPECT_TRUE(c.simRoot);
  EXPECT_EQ(c.bytes, (std::vector<uint8_t>{0x52, 0x49}));
  c = ParseOne("expect no sim-file \"Sound\\a.wav.tmp\"");
  EXPECT_EQ(c.op, Op::ExpectNoFile);
  EXPECT_TRUE(c.simRoot);
  EXPECT_FALSE(ParseOne("expect file a size 3").simRoot);
  c = ParseOne("disk-full 1");
  EXPECT_EQ(c.op, Op::DiskFull);
  EXPECT_EQ(c.value, 1u);
  // Locking and unlocking share one op, with value 0 for unlock.
  c = ParseOne("unlock-sim-file Sound/a.wav");
  EXPECT_EQ(c.op, Op::LockFile);
  EXPECT_EQ(c.value, 0u);
}

TEST(ScriptParser, OpenTakesAPanelRectangleAndRenderTheRawSurface) {
  Command c = ParseOne("open ZC310A2D size 1024 330 params \"N1\"");
  // size is optional, so it must be known to be set before the lines below read through it.
  ASSERT_TRUE(c.size);
  EXPECT_EQ(c.size->width, 1024);
  EXPECT_EQ(c.size->height, 330);
  EXPECT_EQ(c.text, "N1");
  // The options may come in either order and the keyword in capitals. The quoted "size" after
  // params is plain text, not the start of a rectangle, and 0x200 is read as 512.
  c = ParseOne("open ZC310A2D params \"size\" SIZE 0x200 165");
  ASSERT_TRUE(c.size);
  EXPECT_EQ(c.size->width, 512);
  EXPECT_EQ(c.text, "size");
  c = ParseOne("open ZC310A2D");
  EXPECT_FALSE(c.size);
  EXPECT_FALSE(c.text);

  EXPECT_FALSE(ParseOne("render ZC310A2D a.png").raw);
  EXPECT_TRUE(ParseOne("render ZC310A2D a.png raw").raw);
}

// Quotes make a string, the bare word null a null pointer, a decimal point or an exponent a
// double, and other numbers, hex included, an int. So 3 and 3.0 are different arguments to the
// called export.
TEST(ScriptParser, ACallsArgumentsAreTypedByHowTheyAreWritten) {
  Command c = ParseOne("call VL_ZR40 #6 \"X\" null 2.5");
  EXPECT_EQ(c.op, Op::Call);
  EXPECT_EQ(c.name, "VL_ZR40");
  EXPECT_EQ(c.text, "#6");
  // With no "->" at the end of the line the result is taken as an int.
  EXPECT_EQ(c.result, ResultKind::kInt);
  ASSERT_EQ(c.callArgs.size(), 3u);
  EXPECT_EQ(c.callArgs[0].kind, ArgKind::kString);
  EXPECT_EQ(c.callArgs[0].text, "X");
  EXPECT_EQ(c.callArgs[1].kind, ArgKind::kNull);
  EXPECT_EQ(c.callArgs[2].kind, ArgKind::kDouble);
  EXPECT_EQ(c.callArgs[2].number, 2.5);

  // The arrow and the type after it are not counted as arguments: -1, 0x10 and 3 make three.
  c = ParseOne("call VL_ZR40 GetAVarValue -1 0x10 3 -> double");
  EXPECT_EQ(c.result, ResultKind::kDouble);
  ASSERT_EQ(c.callArgs.size(), 3u);
  EXPECT_EQ(c.callArgs[0].kind, ArgKind::kInt);
  EXPECT_EQ(c.callArgs[0].integer, -1);
  EXPECT_EQ(c.callArgs[1].integer, 16);
  EXPECT_EQ(ParseOne("call M F -> none").result, ResultKind::kNone);
  EXPECT_EQ(ParseOne("call M F 1e3").callArgs[0].kind, ArgKind::kDouble);

  c = ParseOne("expect result 0.5 0.01");
  EXPECT_EQ(c.op, Op::ExpectResult);
  EXPECT_EQ(c.number, 0.5);
  EXPECT_EQ(c.tolerance, 0.01);
}

TEST(ScriptParser, BadLinesNameFileLineAndProblem) {
  // Two forms of usage error occur in the click, station, open and call rows. A line with too few
  // or too many words gets "usage: ..." at once; one whose word count fits but whose words do not
  // gets the command's name first. The limits are probed from outside: 9000 is above 8192, and
  // 3000000000 is above the largest 32-bit signed integer, 2147483647.
  const std::pair<const char*, const char*> cases[] = {
      {"frobnicate 1", "t.sim:3: unknown command frobnicate"},
      {"expect weather", "t.sim:3: unknown check weather"},
      {"frame 0", "t.sim:3: frame: the frame count must be from 1 to 10000000"},
      {"frame two", "t.sim:3: frame: the frame count must be a whole number"},
      {"advance -1", "t.sim:3: advance: the time must be above 0"},
      {"click ZC310A2D 10 20 middle", "t.sim:3: click: no mouse event middle"},
      {"click ZC310A2D 10", "t.sim:3: usage: click GAUGE X Y EVENT"},
      {"keydown Tabb", "t.sim:3: keydown: no key named Tabb"},
      {"pause 2", "t.sim:3: pause: the state must be 0 or 1"},
      {"render ZC310A a.bmp", "t.sim:3: render: the image file a.bmp must end in .png"},
      {"render ZC310A a.png scaled", "t.sim:3: render: usage: render GAUGE FILE.png [raw]"},
      {"open ZC310A2D size 512", "t.sim:3: open: usage: open GAUGE [size W H] [params \"TEXT\"]"},
      {"open ZC310A2D size 1 1 size 2 2", "t.sim:3: usage: open GAUGE [size W H]"},
      {"open ZC310A2D params \"a\" params \"b\"", "t.sim:3: open: usage: open GAUGE [size W H]"},
      {"open ZC310A2D size 0 165", "t.sim:3: open: the width must be a whole number from 1 to 8192, not 0"},
      {"open ZC310A2D size 512 wide",
       "t.sim:3: open: the height must be a whole number from 1 to 8192, not wide"},
      {"open ZC310A2D size 9000 165", "t.sim:3: open: the width must be a whole number from 1 to 8192"},
      {"write-file ../outside \"x\"", "t.sim:3: write-file: path ../outside must stay inside"},
      {"write-bytes /etc/x 00", "t.sim:3: write-bytes: path /etc/x must be relative"},
      {"write-bytes a 0", "t.sim:3: write-bytes: the bytes: an odd number of hex digits"},
      {"expect sound \"x\" volume", "t.sim:3: expect sound: usage"},
      {"expect avar \"ATC ID\" \"N1\" 0.5", "t.sim:3: expect avar: a string value has no tolerance"},
      {"expect lvar X \"1\"", "t.sim:3: expect lvar: the value must be a number, not the string"},
      {"expect no events", "t.sim:3: expect no: usage"},
      {"station 113.9 10 abeam", "t.sim:3: station: usage: station FREQ AHEAD [abeam NM] [nodme]"},
      {"station 113.9", "t.sim:3: usage: station FREQ AHEAD"},
      {"fly -10", "t.sim:3: fly: the ground speed must not be negative"},
      {"expect no sim-file", "t.sim:3: expect no: usage"},
      {"expect sim-file a count 3", "t.sim:3: expect sim-file: usage"},
      {"disk-full yes", "t.sim:3: disk-full: the state must be a whole number"},
      {"lock-sim-file ../x", "t.sim:3: lock-sim-file: path ../x must stay inside"},
      {"set \"A\" \"unterminated", "t.sim:3: string starting in column 9 has no closing quote"},
      {"call VL_ZR40", "t.sim:3: usage: call MODULE EXPORT|#ORDINAL"},
      {"call M F 1 2 3 4 5", "t.sim:3: call: at most 4 arguments, not 5"},
      {"call M F 3000000000", "t.sim:3: call: an integer argument (write 2.0 for a double) must be a whole number"},
      {"call M F 1 -> float", "t.sim:3: call: the result type is int, double or none, not float"},
      {"call M F -> int 2", "t.sim:3: call: usage"},
      {"expect result x", "t.sim:3: expect result: the value must be a number"},
  };
  for (const auto& [line, expected] : cases) {
    SCOPED_TRACE(line);
    // A valid frame follows the bad line, so the parse has to fail as a whole even though a good
    // command comes after the error.
    Script script;
    std::string error;
    // A comment and a blank line first: lines count from 1 as an editor does.
    EXPECT_FALSE(ParseScript(std::string("# scenario\n\n") + line + "\nframe\n", "t.sim", &script, &error));
    // rfind with position 0 can match only at the start, so this is a prefix test: a row may leave
    // out the end of a long message, but file, line and command must be exact.
    EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
  }
}

}  // namespace
}  // namespace simhost::script
