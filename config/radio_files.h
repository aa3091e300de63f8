// Files in the radios' folder under the user's local application-data folder:
// the assignment file and the saved radio states.
#pragma once

#include <string>
#include <string_view>

namespace config {

inline constexpr char kRadiosFolder[] = "\\Velorin\\Configurations\\Radios\\";
inline constexpr char kAssignmentFile[] = "Velorin.cfg";

// The path of `fileName` in the radios' folder, built afresh. False when the
// local application-data folder is unknown or the path would not fit the
// 260-byte path buffers of the system (259 characters and the terminator).
// [panel thread]
bool RadiosFilePath(std::string_view fileName, std::string* path);

// True when `name` can only name a file inside the radios' folder: no path
// separator, drive or stream colon, control character, character that no
// Windows file name may hold, or Windows device name ("CON", "NUL", "COM1",
// ...). The empty name is safe; so is ".." inside a name, which without a
// separator cannot leave the folder. [any thread]
bool IsSafeFileName(std::string_view name);

}  // namespace config
