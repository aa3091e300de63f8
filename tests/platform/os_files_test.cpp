/*
 * Checks the file side of the platform layer against real files in a scratch folder: Windows paths
 * resolved to the spelling on disk, files replaced, profiles read and kept, and the user's data
 * folders found. The folder tests change environment variables, which belong to the whole process,
 * so they go through a guard that restores them when it leaves scope.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

#include "platform/os.h"
#include "scratch_folder.h"

namespace {

TEST(NativePath, ResolvesExistingComponentsIgnoringCase) {
  ScratchFolder scratch;
  scratch.Write("Velorin/Configurations/Radios/Velorin.cfg", "");
  scratch.Write("Sound/SND2.wav", "");
  scratch.Write("Both/a.txt", "");
  scratch.Write("Both/A.TXT", "");
  const std::string root = scratch.Path();
  // Each component is looked up ignoring case. From the first one that does not exist, the given
  // spelling stays and only the separators change, so a path for a new file still lands in the
  // existing folders. Repeated separators become one, and a trailing one is kept. For \"a.Txt\",
  // which matches two files, \"A.TXT\" is taken because 'A' (65) sorts before 'a' (97).
  struct Case {
    std::string given;
    std::string expected;
  } cases[] = {
      {root + "\\velorin\\CONFIGURATIONS\\radios\\velorin.CFG",
       root + "/Velorin/Configurations/Radios/Velorin.cfg"},
      {root + "\\Velorin\\Configurations\\Radios\\ZC310A.vlrd",
       root + "/Velorin/Configurations/Radios/ZC310A.vlrd"},
      {root + "\\VELORIN\\Missing\\Sub\\x.vlrd", root + "/Velorin/Missing/Sub/x.vlrd"},
      {root + "\\sound\\snd2.WAV", root + "/Sound/SND2.wav"},
      {root + "\\both\\A.TXT", root + "/Both/A.TXT"},  // an exact match wins
      {root + "\\both\\a.txt", root + "/Both/a.txt"},
      {root + "\\both\\a.Txt", root + "/Both/A.TXT"},  // several: the first in byte order
      {root + "\\\\Sound\\\\", root + "/Sound/"},
  };
  for (const Case& c : cases) EXPECT_EQ(os::NativePath(c.given.c_str()), c.expected) << c.given;
}

TEST(NativePath, RelativePathsResolveFromTheCurrentFolder) {
  ScratchFolder scratch;
  scratch.Write("Sound/SND3.wav", "knob");
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(scratch.Path());
  // A relative path stays relative; it is not joined to the current folder.
  EXPECT_EQ(os::NativePath("sound\\snd3.wav"), "Sound/SND3.wav");
  FILE* f = os::OpenFile("SOUND\\SND3.WAV", "rb");
  ASSERT_NE(f, nullptr);
  char content[8] = {};
  // Asking for 8 bytes gets the 4 of \"knob\", which shows that the right file was opened.
  EXPECT_EQ(std::fread(content, 1, sizeof content, f), 4u);
  std::fclose(f);
  std::filesystem::current_path(previous);
}

TEST(ReplaceFile, ReplacesTheExistingSpelling) {
  ScratchFolder scratch;
  scratch.Write("Radios/ZC310A.vlrd", "old");
  scratch.Write("Radios/new.tmp", "new");
  const std::string root = scratch.Path();
  // The target is given in another case than on disk. It has to resolve to the existing file, or a
  // second file differing only in case would appear beside the old one.
  EXPECT_TRUE(
      os::ReplaceFile((root + "\\radios\\new.tmp").c_str(), (root + "\\radios\\zc310a.VLRD").c_str()));
  EXPECT_EQ(scratch.Read("Radios/ZC310A.vlrd"), "new");
  EXPECT_FALSE(std::filesystem::exists(root + "/Radios/new.tmp"));
  // A source that does not exist makes the call fail.
  EXPECT_FALSE(os::ReplaceFile((root + "\\radios\\gone.tmp").c_str(), (root + "\\radios\\x").c_str()));
}

TEST(GetPrivateProfileString, ReadsTheFileByItsWindowsPath) {
  ScratchFolder scratch;
  scratch.Write("Velorin/Configurations/Radios/Velorin.cfg", "[N2]\r\nZC310A_COM2 = 1\r\n");
  const std::string path = scratch.Path() + "\\velorin\\configurations\\radios\\VELORIN.CFG";
  char value[12];
  EXPECT_EQ(os::GetPrivateProfileString("n2", "zc310a_com2", "0", value, sizeof value, path.c_str()), 1u);
  EXPECT_STREQ(value, "1");
  const std::string missing = scratch.Path() + "\\Velorin\\nothing.cfg";
  // A missing file is no error to the caller: the default is copied and its length, 1, returned.
  EXPECT_EQ(os::GetPrivateProfileString("N2", "ZC310A_COM2", "0", value, sizeof value, missing.c_str()), 1u);
  EXPECT_STREQ(value, "0");
}

TEST(GetPrivateProfileString, ReadsOnlyRegularFilesUpToTheirBoundAndUtf16WithItsMark) {
  ScratchFolder scratch;
  const std::string path = scratch.Path() + "/Velorin.cfg";
  const auto lookUp = [&] {
    char value[12];
    os::GetPrivateProfileString("N2", "ZC310A_COM2", "0", value, sizeof value, path.c_str());
    return std::string(value);
  };
  // Puts the byte order mark first and widens each character to two bytes: 'N' becomes 4E 00 in
  // little-endian and 00 4E in big-endian. This holds for ASCII text only.
  const auto utf16 = [](std::string_view text, bool little) {
    std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
    for (char c : text) bytes += little ? std::string{c, '\0'} : std::string{'\0', c};
    return bytes;
  };
  const std::string entry = "[N2]\r\nZC310A_COM2=1\r\n";
  struct Case {
    const char* name;
    // Returns void because ASSERT_EQ leaves the enclosing function with a plain return; in the
    // FIFO case that ends just this step.
    std::function<void()> make;
    const char* value;
  };
  // The entry has 21 bytes. Within the bound, the padding is shortened by 21 so that the file is
  // exactly kMaxProfileBytes long and the entry comes last. Beyond it, the entry starts right at
  // the bound, so the default is expected whether a reader stops there or refuses the file.
  const Case cases[] = {
      {"UTF-16 little-endian", [&] { scratch.Write("Velorin.cfg", utf16(entry, true)); }, "1"},
      {"UTF-16 big-endian", [&] { scratch.Write("Velorin.cfg", utf16(entry, false)); }, "1"},
      {"within the bound",
       [&] { scratch.Write("Velorin.cfg", std::string(os::kMaxProfileBytes - entry.size(), '\n') + entry); },
       "1"},
      {"beyond the bound",
       [&] { scratch.Write("Velorin.cfg", std::string(os::kMaxProfileBytes, '\n') + entry); }, "0"},
      // Returns at once: a plain open of a FIFO without a writer would block.
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "0"},
      {"a link to an endless device", [&] { std::filesystem::create_symlink("/dev/zero", path); }, "0"},
  };
  for (const Case& c : cases) {
    // The path may hold a FIFO or a link from the case before, and mkfifo and create_symlink both
    // fail on an existing name. remove_all deletes a link itself and does not follow it to the
    // device.
    std::filesystem::remove_all(path);
    c.make();
    EXPECT_EQ(lookUp(), c.value) << c.name;
  }
}

// The lookups of one service read a settled file once; any change of the
// file shows at the next lookup.
TEST(GetPrivateProfileString, AKeptFileIsReadAgainWhenItChanged) {
  ScratchFolder scratch;
  const std::string path = scratch.Path() + "/Velorin.cfg";
  const auto lookUp = [&] {
    char value[12];
    os::GetPrivateProfileString("A", "k", "0", value, sizeof value, path.c_str());
    return std::string(value);
  };
  // Sets the modification time back after writing, so the file looks settled instead of just
  // changed.
  const auto writeAged = [&](const std::string& name, const std::string& text, int minutesAgo) {
    scratch.Write(name, text);
    std::filesystem::last_write_time(
        scratch.Path() + "/" + name,
        std::filesystem::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
  };
  writeAged("Velorin.cfg", "[A]\nk=1\n", 60);
  EXPECT_EQ(lookUp(), "1");
  EXPECT_EQ(lookUp(), "1");
  // Both texts have 8 bytes, so the size alone could not reveal this change.
  writeAged("Velorin.cfg", "[A]\nk=2\n", 30);  // the same size, another time
  EXPECT_EQ(lookUp(), "2");
  writeAged("Velorin.cfg", "[A]\nk=22\n", 30);  // another size
  EXPECT_EQ(lookUp(), "22");
  writeAged("other.cfg", "[A]\nk=33\n", 30);  // another file put in its place
  // A rename keeps the file's own modification time, and \"k=33\" is as long as \"k=22\", so
  // neither the size nor a recent time gives the exchange away.
  std::filesystem::rename(scratch.Path() + "/other.cfg", path);
  EXPECT_EQ(lookUp(), "33");
  std::filesystem::remove(path);
  // Once the file is gone the default must come back, not the contents kept from before.
  EXPECT_EQ(lookUp(), "0");
}

// Sets or clears environment variables for one test and puts them back.
class Environment {
 public:
  // Variables that did not exist before are removed rather than left empty, since the two states
  // can mean different things.
  ~Environment() {
    for (auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  // A null value clears the variable. The old value is saved on the first call for a name only, so
  // setting it twice still restores the original. It is copied before setenv, which may invalidate
  // the pointer from getenv.
  void Set(const std::string& name, const char* value) {
    if (!saved_.contains(name)) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      setenv(name.c_str(), value, 1);
    } else {
      unsetenv(name.c_str());
    }
  }

 private:
  // The values from before the first change; nullopt marks a variable that was not set.
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(Folders, WindowsVariablesThenXdgThenHome) {
  struct Case {
    const char* windows;
    const char* xdg;
    const char* home;
    const char* localExpected;    // LOCALAPPDATA / XDG_DATA_HOME
    const char* roamingExpected;  // APPDATA / XDG_CONFIG_HOME
  } cases[] = {
      {"/w/local/", "/x", "/h", "/w/local", "/w/local"},
      {nullptr, "/x/", "/h", "/x", "/x"},
      {"", "", "/h/", "/h/.local/share", "/h/.config"},
      {nullptr, nullptr, "/h", "/h/.local/share", "/h/.config"},
  };
  // Each row has its own guard, so the variables are restored before the next row begins. The
  // first row shows the Windows value winning and losing its trailing slash; the third shows that
  // empty variables count as unset, so \"/h/\" leads to \"/h/.local/share\" and \"/h/.config\".
  for (const Case& c : cases) {
    Environment env;
    env.Set("LOCALAPPDATA", c.windows);
    env.Set("APPDATA", c.windows);
    env.Set("XDG_DATA_HOME", c.xdg);
    env.Set("XDG_CONFIG_HOME", c.xdg);
    env.Set("HOME", c.home);
    std::string local, roaming;
    ASSERT_TRUE(os::LocalAppDataFolder(&local));
    ASSERT_TRUE(os::AppDataFolder(&roaming));
    EXPECT_EQ(local, c.localExpected);
    EXPECT_EQ(roaming, c.roamingExpected);
  }
}

TEST(Folders, GetEnvTellsUnsetFromEmpty) {
  Environment env;
  env.Set("VL_TEST_VARIABLE", "");
  // Starts as \"x\" so that the empty result proves the value was written.
  std::string value = "x";
  EXPECT_TRUE(os::GetEnv("VL_TEST_VARIABLE", &value));
  EXPECT_EQ(value, "");
  env.Set("VL_TEST_VARIABLE", nullptr);
  EXPECT_FALSE(os::GetEnv("VL_TEST_VARIABLE", &value));
}

}  // namespace
