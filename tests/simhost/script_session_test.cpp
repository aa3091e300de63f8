/*
 * Runs short scenarios through a Session and compares the failure text, where "" means that all
 * lines passed. A test first causes happenings, either by calling the host and platform functions
 * directly or by script lines, and then checks them with expect commands. The session lives as
 * long as the test while each Run parses a new script, so line numbers start again at 1 but
 * whatever an earlier Run consumed stays consumed. Files are kept below a temporary folder made
 * for each test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/posix/sound/vlsound_host.h"
#include "platform/posix/system/vlsystem.h"
#include "platform/simclient.h"
#include "resources/sounds/sound_generator.h"
#include "simhost/client/simclient_host.h"
#include "simhost/script/session.h"
#include "sound/gauge_sound.h"

namespace simhost::script {
namespace {

// The session works on host_, so host_ is declared first and outlives it. Events triggered on
// host_ between two runs are seen by the next check.
class ScriptSession : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X in place, so it needs a writable buffer, and pattern holds the
    // finished folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "script-session-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // Each role gets its own subfolder, so a file written to the wrong place is noticed. Modules
    // and relative paths start at root_ itself.
    RunFolders folders;
    folders.localAppData = root_ + "/Local";
    folders.appData = root_ + "/Roaming";
    folders.simRoot = root_ + "/Simulator";
    folders.out = root_ + "/out";
    folders.moduleDir = root_;
    folders.baseDir = root_;
    session_ = std::make_unique<Session>(host_, folders);
  }
  void TearDown() override {
    // The session goes first, so that its destructor still finds the folders it was given.
    session_.reset();
    std::filesystem::remove_all(root_);
  }

  // "" when the lines run through, else the failure.
  std::string Run(const std::string& lines) {
    // The "parse: " prefix keeps a mistake in a test's own script apart from a failed check, whose
    // text starts with "s.sim:" and the line.
    Script script;
    std::string error;
    if (!ParseScript(lines, "s.sim", &script, &error)) return "parse: " + error;
    return session_->Run(script, &error) ? "" : error;
  }

  Host host_;
  std::string root_;
  std::unique_ptr<Session> session_;
};

TEST_F(ScriptSession, AnExpectedEventConsumesItAndEverythingBefore) {
  host_.TriggerKeyEvent(66371, 0x11897);
  host_.TriggerKeyEvent(66372, 0);
  host_.TriggerKeyEvent(66371, 0x12000);
  // The value rules out the first 66371, sent with 0x11897, so the third event matches and takes
  // the two before it along.
  EXPECT_EQ(Run("expect event 66371 0x12000"), "");
  // The swap came before the match, so it is gone.
  const std::string error = Run("expect event 66372");
  EXPECT_EQ(
      error.rfind("s.sim:1: expected key event 66372, but no key event was sent since the last check", 0), 0u)
      << error;
  EXPECT_EQ(Run("expect no event"), "");

  host_.TriggerKeyEvent(66372, 0);
  host_.TriggerKeyEvent(66371, 0x11897);
  // Without a value any 66371 matches. The 66372 before it goes too, which is why nothing is left
  // for the second line.
  EXPECT_EQ(Run("expect event 66371\nexpect no event"), "");

  host_.TriggerKeyEvent(66372, 0);
  const std::string listed = Run("expect event 66371 5");
  EXPECT_NE(listed.find("but the key events since the last check were: 66372 value 0"), std::string::npos)
      << listed;
}

TEST_F(ScriptSession, MessageBoxesAreCheckedByTextAndConsumed) {
  vlsystem_MessageBox("Error Encountered\nfirst", "cGaugeSoundClass");
  // Boxes from other threads are taken in when the next command has run.
  std::thread([] { vlsystem_MessageBox("Error Encountered\nsecond", "cGaugeSoundClass"); }).join();
  // A line break in the box shows as " | " in the text that is searched, and part of the text is
  // enough.
  EXPECT_EQ(Run("frame\nexpect message \"Encountered | second\""), "");
  // This box was shown before the one just matched, so it was consumed with it.
  EXPECT_NE(Run("expect message \"first\"").find("but none was shown since the last check"),
            std::string::npos);
  vlsystem_MessageBox("third", "t");
  EXPECT_NE(Run("expect no message").find("expected no message box, but 1 appeared, first \"t\": \"third\""),
            std::string::npos);
  // The failed check above has already used up the third box; a happening is reported once and
  // does not fail later checks again.
  EXPECT_EQ(Run("expect no message"), "");
  // The log is kept apart from the list of boxes: the entry is still there after the box was
  // consumed.
  EXPECT_EQ(Run("expect log \"message box \"\"t\"\": third\""), "");
}

TEST_F(ScriptSession, LogChecksSeeWhatHappenedButNotTheScriptItself) {
  // If script lines were searched too, this check would find its own text and could not fail.
  EXPECT_NE(Run("expect log \"never logged\"").find("found none"), std::string::npos);
  // 3.0000001 is off by 1e-07, inside the default tolerance of 1e-06, and the variable's name
  // matches without regard to case.
  EXPECT_EQ(Run("lvar ZEPHTEST 3\nexpect log \"lvar ZEPHTEST set to 3\"\nexpect lvar zephtest 3.0000001"),
            "");
  // The entry was matched in the run before, and log checks consume like the others.
  EXPECT_NE(Run("expect log \"lvar ZEPHTEST set to 3\"").find("found none"), std::string::npos);
  // The difference is 0.4, within the 0.5 given.
  EXPECT_EQ(Run("expect lvar ZEPHTEST 3.4 0.5"), "");
  EXPECT_EQ(Run("expect lvar ZEPHTEST 4"), "s.sim:1: lvar ZEPHTEST is 3, expected 4 (tolerance 1e-06)");
  EXPECT_EQ(Run("expect lvar NOSUCH 0"), "s.sim:1: no lvar named NOSUCH exists");
}

TEST_F(ScriptSession, FilesAreWrittenAndCheckedBelowTheRunFolders) {
  // The ten bytes are [A] CR LF B=1 CR LF. The check spells the path with other case and
  // backslashes and must still find the same file.
  EXPECT_EQ(Run("write-file Velorin/Radios/a.cfg \"[A]\" \"B=1\"\n"
                "expect file velorin\\RADIOS\\A.CFG bytes 5B415D0D0A 423D310D0A\n"
                "expect file Velorin/Radios/a.cfg size 10\n"
                "expect no file Velorin/Radios/b.cfg"),
            "");
  EXPECT_TRUE(std::filesystem::is_regular_file(root_ + "/Local/Velorin/Radios/a.cfg"));
  // The expected bytes are a true prefix, so the first difference is where they end: offset 2,
  // counted from 0.
  EXPECT_EQ(
      Run("expect file Velorin/Radios/a.cfg bytes 5B41"),
      "s.sim:1: file Velorin/Radios/a.cfg (local application data) differs from byte 2: it holds 5B 41 5D 0D "
      "0A 42 3D 31 0D 0A (10 bytes), expected 5B 41 (2 bytes)");
  EXPECT_EQ(Run("expect no file Velorin/Radios/a.cfg"),
            "s.sim:1: file Velorin/Radios/a.cfg (local application data) exists, 10 bytes");
  // sim-bytes writes below the simulator's folder, unlike write-file, which goes to the local
  // application data.
  EXPECT_EQ(Run("sim-bytes Sound/x.wav 00 01"), "");
  EXPECT_EQ(std::filesystem::file_size(root_ + "/Simulator/Sound/x.wav"), 2u);
}

// Sounds are named by the file in the simulator's Sound folder that holds
// their samples, as a module's sound library loads it.
TEST_F(ScriptSession, SoundsAreNamedByTheirFileAndConsumedLikeEvents) {
  std::string error;
  // LoadSound reads its samples from disk, so the files must exist before the first sound is
  // loaded.
  ASSERT_TRUE(soundgen::WriteStandardSounds(root_ + "/Simulator/Sound", &error)) << error;
  ASSERT_EQ(vlsound_SetMode(VLSOUND_SILENT), 1);
  // The sounds are loaded by relative path, so the simulator's folder has to be the working
  // directory. That setting belongs to the whole process and is put back at the end.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(root_ + "/Simulator");
  setenv("APPDATA", (root_ + "/Roaming").c_str(), 1);
  cGaugeSoundClass* click = cGaugeSoundClass::LoadSound("Sound\\SND2.wav");
  cGaugeSoundClass* knob = cGaugeSoundClass::LoadSound("Sound\\SND3.wav");
  ASSERT_NE(click, nullptr);
  ASSERT_NE(knob, nullptr);

  click->Play(-100, 0);
  knob->Play(-300, 2000);
  click->Play(-100, 0);
  // The knob was played second, so matching it drops the first click but leaves the third sound,
  // the second click, for the next check. The file name matches despite its slash and case.
  EXPECT_EQ(Run("expect sound \"sound/snd3.WAV\" volume -300 pan 2000"), "");
  EXPECT_EQ(Run("expect sound \"Sound\\SND2.wav\" volume -100 pan 0\nexpect no sound"), "");
  EXPECT_EQ(Run("expect sound \"Sound\\SND2.wav\""),
            "s.sim:1: expected the sound \"Sound\\SND2.wav\", but no sound played since the last check");
  knob->Play(-100, 0);
  // The right file at another volume is no match; the pan was not asked for and plays no part.
  EXPECT_EQ(Run("expect sound \"Sound\\SND3.wav\" volume 0"),
            "s.sim:1: expected the sound \"Sound\\SND3.wav\" at volume 0, but the sounds played since the "
            "last check "
            "were: Sound\\SND3.wav volume -100 pan 0;");
  EXPECT_EQ(Run("expect log \"sound play \"\"Sound\\SND3.wav\"\" volume -100 pan 0\""), "");

  // Both sounds are released before the library shuts down, and the working directory leaves root_
  // before TearDown deletes it.
  click->ReleaseSound();
  knob->ReleaseSound();
  cGaugeSoundClass::ShutdownSoundLibrary();
  std::filesystem::current_path(before);
}

// A client's writes into an area, checked as happenings: each check looks at
// what came since the last one, and a match consumes it and what came before.
TEST_F(ScriptSession, ClientWritesAreCheckedByAreaOffsetAndBytes) {
  EXPECT_EQ(Run("clientdata \"Pilot Area\" 0 01 01"), "");
  simclient::Handle handle = nullptr;
  ASSERT_EQ(SimConnect_Open(&handle, "TEST", nullptr, 0, nullptr, 0), simclient::kOk);
  SimConnect_MapClientDataNameToID(handle, "Pilot Area", 0);
  // Definition 2 covers one byte at offset 17, which is where the writes below land.
  SimConnect_AddToClientDataDefinition(handle, 2, 17, 1, 0.0f, 0);
  uint8_t byte = 1;
  SimConnect_SetClientData(handle, 0, 2, 0, 0, 1, &byte);
  byte = 0;
  SimConnect_SetClientData(handle, 0, 2, 0, 0, 1, &byte);

  // The two checks read different things: clientwrite finds the first write, 01, in the list of
  // happenings, while clientdata reads the area as it is now, after the second write made it 00.
  EXPECT_EQ(Run("expect clientwrite \"Pilot Area\" 17 01\nexpect clientdata \"Pilot Area\" 17 00"), "");
  EXPECT_EQ(
      Run("expect no clientwrite \"Pilot Area\""),
      "s.sim:1: expected no client-data write, but 1 came, first client \"TEST\" wrote 00 at offset 17 of "
      "\"Pilot Area\"");
  // The failed check before this one reported the 00 write and thereby consumed it.
  EXPECT_EQ(
      Run("expect clientwrite \"Pilot Area\" 17 00"),
      "s.sim:1: expected a client to write 00 at offset 17 of \"Pilot Area\", but no client wrote into it "
      "since the last check");
  EXPECT_EQ(Run("expect no clientwrite \"Other Area\""), "");
  EXPECT_EQ(Run("clientdata \"Pilot Area\" 17 05\nexpect no clientwrite"), "");  // the script is no client
  SimConnect_Close(handle);
}

TEST_F(ScriptSession, UnknownModulesGaugesAndVariablesStopTheRun) {
  EXPECT_EQ(Run("frame\nload VL_NOSUCH"),
            "s.sim:2: unknown module VL_NOSUCH: there is no VL_NOSUCH.so in " + root_);
  // A name with a path is taken as a file relative to root_, and the leading ./ drops out of the
  // message.
  EXPECT_EQ(Run("load ./lib/VL_X.so"),
            "s.sim:1: unknown module ./lib/VL_X.so: there is no file " + root_ + "/lib/VL_X.so");
  EXPECT_NE(Run("open ZC310A").find("s.sim:1: no loaded module offers gauge \"ZC310A\""), std::string::npos);
  EXPECT_NE(Run("render ZC310A a.png").find("s.sim:1: gauge \"ZC310A\" is not open"), std::string::npos);
  EXPECT_EQ(Run("call VL_ZR40 #6 \"X\" null 1.0"), "s.sim:1: module VL_ZR40 is not loaded");
  // Having made no call is an error of its own and does not pass for a result of 0.
  EXPECT_EQ(Run("expect result 0"), "s.sim:1: expected a call's result, but no call was made yet");
}

#if defined(ZC310A_MODULE)
// A PNG's size from its header (IHDR: big-endian width and height at 16).
std::pair<uint32_t, uint32_t> PngSize(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // 8 bytes of signature, 4 of chunk length and 4 of chunk type come before the width at 16 and
  // the height at 20, so 24 bytes are enough.
  unsigned char head[24] = {};
  file.read(reinterpret_cast<char*>(head), sizeof head);
  // A missing or short file gives 0 x 0, which none of the expected sizes equals.
  if (!file) return {0, 0};
  // The bytes are widened before the shift, since shifting a promoted int by 24 could reach its
  // sign bit. For 480 the bytes 00 00 01 E0 give 256 + 224.
  auto be32 = [&](int at) {
    return uint32_t{head[at]} << 24 | uint32_t{head[at + 1]} << 16 | uint32_t{head[at + 2]} << 8 |
           head[at + 3];
  };
  return {be32(16), be32(20)};
}

// The panel stretches the 2D gauge's 480 x 340 surface into its rectangle;
// the simulator passes clicks in surface pixels all the same.
TEST_F(ScriptSession, RendersShowThePanelRectangleWhileClicksStayOnTheSurface) {
  ASSERT_EQ(vlsound_SetMode(VLSOUND_SILENT), 1);
  ::setenv("LOCALAPPDATA", (root_ + "/Local").c_str(), 1);
  ::setenv("APPDATA", (root_ + "/Roaming").c_str(), 1);
  // The power variables are set before the frames that the renders follow. The click tells the two
  // coordinate systems apart: taken as a point of the 1024 x 330 rectangle, 106, 226 would fall on
  // about 50, 233 of the surface (106 * 480 / 1024 and 226 * 340 / 330).
  ASSERT_EQ(
      Run("load " ZC310A_MODULE "\nopen ZC310A\nopen ZC310A2D size 1024 330\n"
          "set \"AVIONICS MASTER SWITCH\" 1\nset \"ELECTRICAL MAIN BUS VOLTAGE\" 28\nlvar ZEPH310A00 50\n"
          "frame 3\nrender ZC310A2D wide.png\nrender ZC310A2D surface.png raw\nrender ZC310A vc.png\n"
          // On the surface this is the COM transfer button; read in the
          // 1024 x 330 rectangle it would be the COM volume knob.
          "click ZC310A2D 106 226 left\nframe\nexpect lvar ZEPH310A01 1\nexpect lvar ZEPH310A22 0\n"
          "click ZC310A2D 106 226 leftup\nframe\n"
          "close ZC310A2D\nopen zc310a2d\nframe 2\nrender ZC310A2D default.png"),
      "");
  const std::string out = root_ + "/out/";
  EXPECT_EQ(PngSize(out + "wide.png"), std::make_pair(1024u, 330u));
  EXPECT_EQ(PngSize(out + "surface.png"), std::make_pair(480u, 340u));
  EXPECT_EQ(PngSize(out + "vc.png"), std::make_pair(512u, 256u));
  // Opened again without a size: the face's design size, whatever the case.
  EXPECT_EQ(PngSize(out + "default.png"), std::make_pair(512u, 165u));
  // The gauge was opened again as zc310a2d, yet its rectangle is found under the usual spelling.
  EXPECT_EQ(session_->PanelRectangle("ZC310A2D").width, 512);
}
#endif

}  // namespace
}  // namespace simhost::script
