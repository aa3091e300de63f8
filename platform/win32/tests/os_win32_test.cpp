/*
 * Runs the os functions against the real Windows system and checks both their answers and how they
 * report that something is absent. Each test sets up its own state, such as environment variables,
 * a temporary ini file or a thread, and then reads it back through os. The module test takes its
 * expected handle and addresses from the loaded test module, and its expected image bytes from a
 * data file. Failure shows as false, a null pointer, an empty text or the default value, depending
 * on the function.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/os.h"
#include "platform/win32/tests/test_module.h"

namespace {

// Reads in binary mode so that no line ending is translated and the bytes can be compared with a
// resource. A file that can't be opened gives an empty vector.
std::vector<char> FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(Win32Os, EnvironmentAndFolders) {
  std::string value;
  SetEnvironmentVariableA("VL_TEST_VALUE", "abc");
  ASSERT_TRUE(os::GetEnv("VL_TEST_VALUE", &value));
  EXPECT_EQ(value, "abc");
  // A long value must come back whole, not cut to some fixed buffer length.
  SetEnvironmentVariableA("VL_TEST_VALUE", std::string(1000, 'x').c_str());
  ASSERT_TRUE(os::GetEnv("VL_TEST_VALUE", &value));
  EXPECT_EQ(value.size(), 1000u);
  SetEnvironmentVariableA("VL_TEST_VALUE", nullptr);
  EXPECT_FALSE(os::GetEnv("VL_TEST_VALUE", &value));

  SetEnvironmentVariableA("APPDATA", "C:\\roaming\\here");
  ASSERT_TRUE(os::AppDataFolder(&value));
  EXPECT_EQ(value, "C:\\roaming\\here");

  std::string local;
  ASSERT_TRUE(os::LocalAppDataFolder(&local));
  EXPECT_FALSE(local.empty());
  // The folder comes without a closing backslash, so callers add their own separator.
  EXPECT_NE(local.back(), '\\');
}

TEST(Win32Os, PrivateProfileStrings) {
  char folder[MAX_PATH];
  GetTempPathA(sizeof folder, folder);
  const std::string path = std::string(folder) + "vl-win32-test.ini";
  {
    // Binary mode writes each \r\n as it stands. The enclosing block closes the stream, so the
    // text is on disk before the first lookup.
    std::ofstream ini(path, std::ios::binary);
    ini << "[N2]\r\nZC310A_COM2=1\r\nlong=0123456789\r\n[DEVICE]\r\nPrimaryDevice={DEF00000-9C6D-47ED-AAF1-"
           "4DDA8F2B5C03}\r\n";
  }
  // bufferSize counts the closing null: size 5 leaves room for "0123", and the 38 characters of
  // the braced id need 39. The returned length leaves the null out.
  struct Case {
    const char* section;
    const char* key;
    size_t bufferSize;
    const char* file;
    std::string expected;
  };
  const std::string missing = std::string(folder) + "vl-no-such-file.ini";
  const Case cases[] = {
      {"N2", "ZC310A_COM2", 12, path.c_str(), "1"},
      {"n2", "zc310a_com2", 12, path.c_str(), "1"},  // names compare without case
      {"N2", "ZC310A_NAV2", 12, path.c_str(), "0"},  // missing key: the default
      {"N1", "ZC310A_COM2", 12, path.c_str(), "0"},  // missing section
      {"N2", "ZC310A_COM2", 12, missing.c_str(), "0"},
      {"N2", "long", 5, path.c_str(), "0123"},  // cut to the buffer
      {"DEVICE", "PrimaryDevice", 39, path.c_str(), "{DEF00000-9C6D-47ED-AAF1-4DDA8F2B5C03}"},
  };
  for (const Case& c : cases) {
    // The array is larger than the biggest bufferSize in the table, 39, and is zeroed anew for
    // each case.
    char buffer[64] = {};
    const size_t n = os::GetPrivateProfileString(c.section, c.key, "0", buffer, c.bufferSize, c.file);
    EXPECT_EQ(std::string(buffer), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(n, c.expected.size()) << c.section << "/" << c.key;
  }
  DeleteFileA(path.c_str());
}

TEST(Win32Os, ModuleResourcesAndExports) {
  const testmodule::Exports& m = testmodule::Load();
  ASSERT_NE(m.module, nullptr);
  void* instance = m.instance();
  EXPECT_EQ(instance, m.module);

  os::Resource png{};
  ASSERT_TRUE(os::FindModuleResource(instance, "PNG", testmodule::kPngId, &png));
  const std::vector<char> file = FileBytes(testmodule::DataFile("tiny.png"));
  ASSERT_EQ(png.size, file.size());
  EXPECT_EQ(std::memcmp(png.data, file.data(), file.size()), 0);
  os::Resource bitmap{};
  EXPECT_TRUE(os::FindModuleResource(instance, "BITMAP", testmodule::kBitmapId, &bitmap));
  EXPECT_GT(bitmap.size, 0u);
  // Type and id must both match: 101 is not among the PNG resources, and the PNG's own id is not
  // found under BITMAP.
  EXPECT_FALSE(os::FindModuleResource(instance, "PNG", 101, &png));
  EXPECT_FALSE(os::FindModuleResource(instance, "BITMAP", testmodule::kPngId, &png));

  os::LoadedModule loaded{};
  ASSERT_TRUE(os::FindLoadedModule(testmodule::kFileName, &loaded));
  EXPECT_EQ(loaded.handle, m.module);
  EXPECT_EQ(loaded.base, reinterpret_cast<uintptr_t>(m.module));
  // The name and the ordinal must both lead to the address that GetProcAddress gave the test
  // module's loader.
  EXPECT_EQ(os::ModuleExportByName(loaded, "TestModuleAnswer"), reinterpret_cast<void*>(m.answer));
  EXPECT_EQ(os::ModuleExportByOrdinal(loaded, testmodule::kAnswerOrdinal), reinterpret_cast<void*>(m.answer));
  EXPECT_EQ(os::ModuleExportByName(loaded, "NoSuchExport"), nullptr);
  EXPECT_TRUE(os::IsModuleLoaded(testmodule::kFileName));
  EXPECT_FALSE(os::IsModuleLoaded("vl-no-such-module.dll"));
  EXPECT_FALSE(os::FindLoadedModule("vl-no-such-module.dll", &loaded));
}

TEST(Win32Os, ThreadsRunAndAreWaitedForAgain) {
  struct Work {
    std::atomic<int> runs{0};
    void* seen = nullptr;
  } work;
  // The lambda captures nothing, so it converts to a plain function pointer and gets its data
  // through arg. The work object lives on this stack, so the thread must end before the test
  // returns.
  const intptr_t thread = os::StartThread(
      [](void* arg) -> uint32_t {
        auto* w = static_cast<Work*>(arg);
        w->seen = arg;
        ++w->runs;
        return 0;
      },
      &work);
  ASSERT_NE(thread, -1);
  os::WaitThread(thread);
  // These reads come after the wait because seen is not atomic; the thread's end is what makes it
  // safe to read.
  EXPECT_EQ(work.runs, 1);
  EXPECT_EQ(work.seen, &work);
  os::WaitThread(thread);  // an ended thread: returns at once
  os::WaitThread(-1);      // no thread
}

TEST(Win32Os, SignalsEndWaitsUntilReset) {
  const intptr_t signal = os::CreateSignal();
  ASSERT_NE(signal, -1);
  // A new signal starts unset, and a timeout of 0 only polls it.
  EXPECT_FALSE(os::WaitSignal(signal, 0));
  os::SetSignal(signal);
  EXPECT_TRUE(os::WaitSignal(signal, INFINITE));  // set: returns at once
  // The earlier successful wait did not use up the signal; it stays set until ResetSignal.
  EXPECT_TRUE(os::WaitSignal(signal, 0));
  os::ResetSignal(signal);
  EXPECT_FALSE(os::WaitSignal(signal, 1));
  os::CloseSignal(signal);
  EXPECT_FALSE(os::WaitSignal(-1, 1));  // no signal: a pause
}

TEST(Win32Os, SystemMessageTexts) {
  EXPECT_FALSE(os::SystemMessageText(ERROR_FILE_NOT_FOUND, nullptr).empty());
  // A null module name asks for the system's own texts. Naming a module that isn't loaded gives an
  // empty text, even for a code the system knows.
  EXPECT_TRUE(os::SystemMessageText(ERROR_FILE_NOT_FOUND, "vl-no-such-module.dll").empty());
  EXPECT_TRUE(os::SystemMessageText(0x2FFFFFFF, nullptr).empty());
}

}  // namespace
