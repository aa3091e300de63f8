/*
 * Builds paths in the radios' folder and judges whether a name may be used in one. The two are
 * independent: RadiosFilePath does not check the name, so a caller with a name from outside asks
 * IsSafeFileName first.
 */
#include "config/radio_files.h"

#include <array>
#include <cctype>

#include "platform/os.h"

namespace config {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts matter: toupper is undefined for a negative char.
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Windows opens these as devices whatever the extension or trailing blanks.
bool IsDeviceName(std::string_view name) {
  // "nul .txt" is cut to "nul ", then trimmed to "nul", which matches.
  std::string_view stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  constexpr std::array<std::string_view, 6> kDevices = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  for (std::string_view device : kDevices) {
    if (EqualsIgnoringCase(stem, device)) return true;
  }
  // "COM1" matches; "COM10" has five characters and does not.
  if (stem.size() == 4 && std::isdigit(static_cast<unsigned char>(stem[3])) &&
      (EqualsIgnoringCase(stem.substr(0, 3), "COM") || EqualsIgnoringCase(stem.substr(0, 3), "LPT"))) {
    return true;
  }
  return false;
}

}  // namespace

bool RadiosFilePath(std::string_view fileName, std::string* path) {
  std::string folder;
  if (!os::LocalAppDataFolder(&folder)) return false;
  std::string built = folder + kRadiosFolder;
  built += fileName;
  // On failure *path keeps its old value.
  if (built.size() >= os::kMaxPath) return false;
  *path = std::move(built);
  return true;
}

bool IsSafeFileName(std::string_view name) {
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
    if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) return false;
  }
  // ".." without a separator stays in the folder ("Cessna..172").
  return !IsDeviceName(name);
}

}  // namespace config
