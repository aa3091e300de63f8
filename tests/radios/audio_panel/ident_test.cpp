// The idents: rewritten only on a change of the identifier, played in the
// first two seconds of each 15-second cycle at the source radio's volume,
// silent when deselected, and a source left silent by a failed write.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "radios/audio_panel/ident_steps.h"
#include "tests/radios/audio_panel/panel_fixture.h"

namespace za50::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class IdentTest : public PanelTest {
 protected:
  // NAV1 received with `ident`, selected, its radio's volume at `volume`.
  void ReceiveNav1(const std::string& ident, double volume = 100) {
    PowerUp();
    SetAvar("NAV HAS NAV", "bool", 1, 1);
    SetIdent(kNav1Source, ident);
    host.SetNamed("ZEPH310AVOL", volume);
    Press(kNav1);
  }
  int CreatedBuffers() const { return sound.Count(fakesound::Call::kCreateBuffer); }
  std::vector<uint8_t> Nav1File() const { return FileBytes("za501morse.wav"); }
  // Frames until the next ident cycle starts.
  void ToNextCycle() {
    const double start = state->panel.identCycleStart;
    while (state->panel.identCycleStart == start) Frame();
  }
};

TEST_F(IdentTest, AChangedIdentIsWrittenOnceAndReloaded) {
  ReceiveNav1("ABC");
  EXPECT_EQ(Nav1File().size(), 670364u);
  EXPECT_STREQ(state->panel.idents[kNav1Source].lastIdent, "ABC");
  const int created = CreatedBuffers();
  Frame(30);
  EXPECT_EQ(CreatedBuffers(), created);  // the same ident: never rewritten
  EXPECT_THAT(captured.debug, ElementsAre("Morse Create\n", "Morse Created\n"));
  // Five letters, the last one changed: a new file.
  SetIdent(kNav1Source, "ABCDE");
  Frame();
  SetIdent(kNav1Source, "ABCDF");
  Frame();
  EXPECT_STREQ(state->panel.idents[kNav1Source].lastIdent, "ABCDF");
  EXPECT_EQ(Nav1File().size(), MorseFileBytes(MorseUnits("ABCDF")));
  EXPECT_EQ(CreatedBuffers(), created + 2);
  // Beyond the bound only the first 15 bytes count.
  SetIdent(kNav1Source, "ABCDEFGHIJKLMNOPQ");
  Frame();
  SetIdent(kNav1Source, "ABCDEFGHIJKLMNOXY");
  Frame();
  EXPECT_STREQ(state->panel.idents[kNav1Source].lastIdent, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(CreatedBuffers(), created + 3);
}

TEST_F(IdentTest, NoTextIsNoChangeAndAStationNotReceivedIsNotRewritten) {
  ReceiveNav1("VLN");
  const std::vector<uint8_t> file = Nav1File();
  host.SetCalculatorAnswer(kIdentExpressions[kNav1Source], 0, "");
  SetAvar("NAV HAS NAV", "bool", 1, 0);
  Frame(3);
  EXPECT_EQ(Nav1File(), file);
  // A host that answers with no string at all.
  host.Table().executeCalculatorCode = [](const char*, double*, int32_t*, const char** text) -> int32_t {
    if (text != nullptr) *text = nullptr;
    return 0;
  };
  SetAvar("NAV HAS NAV", "bool", 1, 1);
  Frame(3);
  EXPECT_EQ(Nav1File(), file);
}

TEST_F(IdentTest, EPlaysThreeTimesInTheTwoSecondWindowAndNotAgainUntilTheNextCycle) {
  ReceiveNav1("E");
  ToNextCycle();
  const int ident = NewestBuffer();
  sound.FinishPlaying(ident);  // the last cycle's playback
  sound.ClearCalls();
  // The device says when a playback ends: E lasts 0.8 s.
  double started = testClock;
  for (int frame = 0; frame < 15 * 18; ++frame) {
    if (sound.buffer(ident).playing && testClock - started >= 0.8) sound.FinishPlaying(ident);
    const int before = sound.buffer(ident).plays;
    Frame();
    if (sound.buffer(ident).plays != before) started = testClock;
  }
  EXPECT_EQ(Plays(ident).size(), 3u);
  EXPECT_THAT(Plays(ident), ::testing::Each(0));  // volume 100: +4 clamped to full
}

TEST_F(IdentTest, TheCycleRestartsOnlyOnceItsAgeExceedsFifteenSeconds) {
  PanelState panel{};
  panel.identCycleStart = 10.0;
  AdvanceIdentCycle(panel, 25.0);
  EXPECT_EQ(panel.identCycleStart, 10.0);
  AdvanceIdentCycle(panel, 25.0001);
  EXPECT_EQ(panel.identCycleStart, 25.0001);
  AdvanceIdentCycle(panel, 3.0);  // the clock went back: a new cycle
  EXPECT_EQ(panel.identCycleStart, 3.0);
  EXPECT_EQ(panel.identCycleAge, 0.0);
}

TEST_F(IdentTest, TheLevelFollowsTheSourceRadiosVolume) {
  EXPECT_EQ(static_cast<int32_t>(IdentLevel(60)), -1417);
  EXPECT_EQ(IdentLevel(20), -20000.0f);
  EXPECT_EQ(static_cast<int32_t>(IdentLevel(50)), -1873);  // "about -1874"
  ReceiveNav1("E", 60);
  ToNextCycle();
  Frame();
  EXPECT_EQ(sound.buffer(NewestBuffer()).volume, -1417);
  host.SetNamed("ZEPH310AVOL", 20);
  ToNextCycle();
  Frame();
  EXPECT_EQ(sound.buffer(NewestBuffer()).volume, -10000);
}

TEST_F(IdentTest, DeselectedOrPausedTheIdentIsSilent) {
  ReceiveNav1("E", 80);
  Press(kNav1);  // deselected
  EXPECT_EQ(state->panel.idents[kNav1Source].level, -20000.0f);
  host.SetNamed("ZEPH310AVOL", 100);  // no longer followed
  ToNextCycle();
  Frame();
  EXPECT_EQ(sound.buffer(NewestBuffer()).volume, -10000);
  Press(kNav1);
  state->core.simClient.simPaused = true;
  ToNextCycle();
  Frame();
  EXPECT_EQ(sound.buffer(NewestBuffer()).volume, -10000);
}

TEST_F(IdentTest, AFailedWriteLeavesTheSourceSilentAndTheOldFileWholeAndRetriesNextCycle) {
  ReceiveNav1("ABC");
  const std::vector<uint8_t> old = Nav1File();
  const int created = CreatedBuffers();
  vlsystem_SetDiskFull(1);
  SetIdent(kNav1Source, "XYZ");
  Frame(3);  // one attempt in this cycle
  EXPECT_EQ(Nav1File(), old);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "Sound" / "za501morse.wav.tmp"));
  EXPECT_EQ(state->core.sounds[kNav1Ident], nullptr);  // never the old station's ident
  EXPECT_THAT(captured.errors, ElementsAre("Write failed: Sound\\za501morse.wav\n"));
  ToNextCycle();
  Frame();
  EXPECT_EQ(captured.errors.size(), 2u);  // tried again once
  vlsystem_SetDiskFull(0);
  ToNextCycle();
  Frame();
  EXPECT_EQ(Nav1File().size(), MorseFileBytes(MorseUnits("XYZ")));
  EXPECT_NE(state->core.sounds[kNav1Ident], nullptr);
  EXPECT_EQ(CreatedBuffers(), created + 1);
}

class FreshInstallTest : public PanelTest {
 protected:
  FreshInstallTest() : PanelTest(false) {}
};

TEST_F(FreshInstallTest, ModuleStartMakesTheMissingIdentFilesAndKeepsTheOthers) {
  MorseTone tone{};
  ASSERT_EQ(WriteMorseFile(kSoundPaths[kAdfIdent], "VR", tone), MorseWrite::kWritten);
  const std::vector<uint8_t> adf = FileBytes("za503morse.wav");
  PrepareIdentFiles(*state);
  EXPECT_EQ(FileBytes("za501morse.wav").size(), 70604u);  // an empty ident
  EXPECT_EQ(FileBytes("za502morse.wav").size(), 70604u);
  EXPECT_EQ(FileBytes("za503morse.wav"), adf);
}

// The files missing at the first load (a Sound folder the panel could not
// write then): the library's boxes, and a later written ident still heard.
TEST_F(FreshInstallTest, WithoutIdentFilesTheFirstIdentIsWrittenLoadedAndHeard) {
  EXPECT_EQ(state->core.sounds[kNav1Ident], nullptr);
  EXPECT_EQ(captured.boxes, 3);  // the three failed loads
  PowerUp();
  SetAvar("NAV HAS NAV", "bool", 1, 1);
  SetIdent(kNav1Source, "VLN");
  Press(kNav1);
  Frame(2);
  EXPECT_EQ(FileBytes("za501morse.wav").size(), MorseFileBytes(MorseUnits("VLN")));
  // The written file is loaded although its first load failed.
  ASSERT_NE(state->core.sounds[kNav1Ident], nullptr);
  EXPECT_EQ(captured.boxes, 3);
  EXPECT_EQ(sound.buffer(NewestBuffer()).plays, 1);
}

}  // namespace
}  // namespace za50::test
