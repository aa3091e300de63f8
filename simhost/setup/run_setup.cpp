/*
 * Sets the process up for one run: makes a unique scratch folder, picks the given or a scratch
 * place for each folder, creates them, sets the environment and enters the simulator's folder.
 * Environment and current folder belong to the whole process, so given paths are made absolute
 * before the current folder moves. The caller keeps the Scratch object for as long as the run uses
 * its folders, because its destructor removes them.
 */
#include "simhost/setup/run_setup.h"

#include <stdlib.h>
#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "resources/sounds/sound_generator.h"

namespace fs = std::filesystem;

namespace simhost::setup {
namespace {

// A folder that exists already is a success, since create_directories reports no error for it.
bool MakeFolder(const std::string& path, std::string* error) {
  std::error_code code;
  fs::create_directories(path, code);
  if (code) *error = "cannot create the folder " + path + ": " + code.message();
  return !code;
}

// Modules read the variable through the system, the runner through the C
// library; both must see it.
void SetEnvironment(const char* name, const std::string& value) {
#if defined(_WIN32)
  SetEnvironmentVariableA(name, value.c_str());
  _putenv((std::string(name) + "=" + value).c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

// mkdtemp: replaces the trailing "XXXXXX" and creates the folder.
char* MakeUniqueFolder(char* pattern) {
#if defined(_WIN32)
  const size_t n = std::strlen(pattern);
  if (n < 6) return nullptr;
  const unsigned seed = static_cast<unsigned>(GetCurrentProcessId()) * 2654435761u ^ GetTickCount();
  for (unsigned attempt = 0; attempt < 1000; ++attempt) {
    // The mask leaves at most six hex digits and the format pads to six, so they exactly replace
    // the X's; the seventh byte is the terminator.
    std::snprintf(pattern + n - 6, 7, "%06x", (seed + attempt * 7919u) & 0xFFFFFFu);
    if (CreateDirectoryA(pattern, nullptr)) return pattern;
    // Only a name already taken is worth another try; a bad path or missing rights would fail each
    // time.
    if (GetLastError() != ERROR_ALREADY_EXISTS) return nullptr;
  }
  return nullptr;
#else
  return mkdtemp(pattern);
#endif
}

}  // namespace

std::string Absolute(const std::string& path) { return fs::absolute(path).lexically_normal().string(); }

std::string RunnerFolder() {
#if defined(_WIN32)
  char self[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
  // A length equal to the buffer means the path was cut off, so the current folder is used
  // instead.
  return n == 0 || n >= sizeof self ? fs::current_path().string() : fs::path(self).parent_path().string();
#else
  std::error_code code;
  const fs::path self = fs::read_symlink("/proc/self/exe", code);
  return code ? fs::current_path().string() : self.parent_path().string();
#endif
}

Scratch::~Scratch() {
  if (root_.empty()) return;
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

bool Scratch::Make(std::string* error) {
  std::string pattern = (fs::temp_directory_path() / "simhost-run-XXXXXX").string();
  if (MakeUniqueFolder(pattern.data()) == nullptr) {
    *error = "cannot create a scratch folder in " + fs::temp_directory_path().string();
    return false;
  }
  // Set only after the folder exists, so a failed Make leaves the destructor nothing to remove.
  root_ = pattern;
  return true;
}

std::string PrepareRun(const RunPlaces& places, Scratch& scratch, script::RunFolders* folders) {
  std::string error;
  if (!scratch.Make(&error)) return error;
  // A given folder is the parent of both Local and Roaming, not the local folder itself.
  const std::string appData = places.appData ? Absolute(*places.appData) : scratch.root() + "/AppData";
  folders->localAppData = appData + "/Local";
  folders->appData = appData + "/Roaming";
  folders->simRoot = places.simRoot ? Absolute(*places.simRoot) : scratch.root() + "/Simulator";
  folders->out = Absolute(places.out);
  folders->moduleDir = RunnerFolder();
  folders->baseDir = fs::current_path().string();
  for (const std::string* folder :
       {&folders->localAppData, &folders->appData, &folders->simRoot, &folders->out}) {
    if (!MakeFolder(*folder, &error)) return error;
  }
  // A simulator folder given by the caller keeps its own sounds; only the scratch one is filled.
  if (!places.simRoot && !soundgen::WriteStandardSounds(folders->simRoot + "/Sound", &error)) {
    return "cannot write the standard sounds: " + error;
  }
  if (!fs::is_directory(folders->simRoot))
    return "the simulator folder " + folders->simRoot + " does not exist";
  // Modules read these when they load, and open their sounds relative to the
  // simulator's folder.
  SetEnvironment("LOCALAPPDATA", folders->localAppData);
  SetEnvironment("APPDATA", folders->appData);
  std::error_code code;
  // The last step, so a failure before it leaves the caller's current folder as it was.
  fs::current_path(folders->simRoot, code);
  if (code) return "cannot enter " + folders->simRoot + ": " + code.message();
  return "";
}

}  // namespace simhost::setup
